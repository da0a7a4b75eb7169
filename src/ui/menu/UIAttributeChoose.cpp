/*
 * Sorts the modifiers by type, creates an entry for each and stacks them under their headers. The
 * three lists and uiAttributes share one order, which SetPosition relies on to tell where a group
 * ends. Clicked entries call back into CheckMutexCustom, so the marks stay compatible. Sure then
 * collects the marked modifiers, gives them to the archive manager and closes the panel.
 */
#include "ui/menu/UIAttributeChoose.h"

#include <algorithm>

#include "data/CustomDB.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "run/ArchiveManager.h"
#include "ui/menu/UIAttribute.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {
// Longer than the 0.01 s an entry waits before fitting its height, since SetPosition adds up those
// heights.
constexpr float kLayoutDelay = 0.02f;

// Looks one way only; Excludes asks in both directions. A null on either side counts as no
// exclusion.
bool Lists(const CustomPtr& holder, const CustomPtr& other) {
    return holder && other &&
           std::find(holder->mutexCustomIDs.begin(), holder->mutexCustomIDs.end(), other->ID) !=
               holder->mutexCustomIDs.end();
}

float Height(const engine::Ref<engine::GameObject>& g) {
    return g ? engine::RectTransform::Of(g.Get())->size().y : 0;
}

template <class T>
float Height(const engine::Ref<T>& c) {
    return c ? engine::RectTransform::Of(c->gameObject())->size().y : 0;
}
}  // namespace

bool UIAttributeChoose::Excludes(const CustomPtr& a, const CustomPtr& b) {
    return Lists(a, b) || Lists(b, a);
}

void UIAttributeChoose::Init() {
    DataManager* data = DataManager::GetInstance();
    auto table = data && data->HasDB<CustomDB>() ? data->GetDB<CustomDB>() : nullptr;
    // Without a data manager or table the panel still opens, with no entries.
    Init(table ? table->customs : std::vector<CustomPtr>{});
}

void UIAttributeChoose::Init(const std::vector<CustomPtr>& table) {
    for (const CustomPtr& c : table) {
        if (!c) continue;
        switch (c->customType) {
            case CustomType::Positive:
                positiveCustoms.push_back(c);
                break;
            case CustomType::Negative:
                negativeCustoms.push_back(c);
                break;
            case CustomType::Neutral:
                neutralCustoms.push_back(c);
                break;
            default:
                break;
        }
    }
    engine::GameObject* holder = content ? content.Get() : gameObject();
    // This order must match the group calls in SetPosition, which walk uiAttributes by the sizes
    // of these lists.
    for (const auto* list : {&positiveCustoms, &negativeCustoms, &neutralCustoms}) {
        for (const CustomPtr& c : *list) {
            engine::GameObject* g = engine::Instantiate("UIAttribute", holder);
            UIAttribute* entry = g ? g->GetComponent<UIAttribute>() : nullptr;
            if (!entry) continue;
            g->name = std::to_string(c->ID);
            entry->Init(c, this);
            uiAttributes.emplace_back(entry);
        }
    }
    PlaceHint();
    StartSequence("SetPosition", SetPosition());
    PlayOpenAnimation();
}

void UIAttributeChoose::PlaceHint() {
    engine::Text* hint = hintT.Get();
    engine::GameObject* sure = sureT.Get();
    if (!hint || !sure) return;
    float y = engine::RectTransform::Of(sure)->anchoredPosition().y;
    // Half of each height puts the hint's lower edge on the button's upper edge when both pivot at
    // their centres: a button of 80 and a hint of 40 move it up by 60. In landscape the two share
    // a height.
    if (UIBase::PortraitLayout()) y += 0.5f * Height(sureT) + 0.5f * Height(hintT);
    engine::RectTransform::Of(hint->gameObject())->SetAnchoredPosition({0, y});
}

void UIAttributeChoose::SetDeviceOrientationState() {
    PlaceHint();
    // The entries start refitting before the layout is restarted, so that it reads their new
    // heights.
    for (const auto& a : uiAttributes)
        if (UIAttribute* entry = a.Get()) entry->SetSizeDelta();
    StopSequence("SetPosition");
    StartSequence("SetPosition", SetPosition());
}

engine::Sequence UIAttributeChoose::SetPosition() {
    co_await engine::WaitSecondsRealtime{kLayoutDelay};
    engine::GameObject* c = content.Get();
    if (!c) co_return;
    auto* rt = engine::RectTransform::Of(c);
    // The three headers are all counted at the height of the first, the neutral one even when it
    // is hidden.
    float total = 3 * Height(positiveT);
    for (const auto& a : uiAttributes)
        if (UIAttribute* entry = a.Get()) total += Height(entry->rectTransform);
    const float view = Height(scrollRect);
    // Never less than the view, so a short list still starts at the top. With a view of 800, a
    // total of 500 gives a height of 800 at y 0, while a total of 1000 is kept and placed at y
    // -100.
    rt->SetSizeDelta({rt->sizeDelta().x, std::max(total, view)});
    const float h = rt->sizeDelta().y;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, (view - h) / 2});

    // The top edge of the next part, measured from the content's middle. From 500, a header of 60
    // is centred at 470 and leaves 440 for what follows.
    float y = h / 2;
    auto place = [&](engine::GameObject* g, float height) {
        // Each part hangs from its top edge at y.
        engine::RectTransform::Of(g)->SetAnchoredPosition({0, y - height / 2});
        y -= height;
    };
    size_t next = 0;
    auto group = [&](const engine::Ref<engine::Text>& header, size_t count) {
        // The address tells which header was passed. Only the neutral one is skipped when its
        // group is empty; the other two keep their place.
        if (header && (count > 0 || &header != &neutralT))
            place(header->gameObject(), Height(header));
        // next runs on from group to group, and an entry that is gone still uses up its slot, so
        // the later groups are not shifted.
        for (size_t i = 0; i < count && next < uiAttributes.size(); ++i, ++next)
            if (UIAttribute* entry = uiAttributes[next].Get())
                place(entry->gameObject(), Height(entry->rectTransform));
    };
    group(positiveT, positiveCustoms.size());
    group(negativeT, negativeCustoms.size());
    group(neutralT, neutralCustoms.size());
    if (engine::GameObject* header = neutralT ? neutralT->gameObject() : nullptr)
        header->SetActive(!neutralCustoms.empty());
    engine::RectTransform::Of(gameObject())->SetAnchoredPosition({0, 0});
}

void UIAttributeChoose::CheckMutexCustom(const CustomPtr& newCustom) {
    // Either list naming the other is enough: a table that names the
    // exclusion on one side only still keeps the two apart.
    for (const auto& a : uiAttributes) {
        UIAttribute* entry = a.Get();
        // The clicked modifier is passed over, so it cannot clear its own mark.
        if (entry && entry->Marked() && entry->custom != newCustom &&
            Excludes(entry->custom, newCustom))
            entry->SetMarked(false);
    }
}

void UIAttributeChoose::Sure() {
    // A second confirmation while the panel is closing must not hand over the choice again.
    if (closing()) return;
    std::vector<CustomPtr> chosen;
    for (const auto& a : uiAttributes)
        if (UIAttribute* entry = a.Get(); entry && entry->Marked()) chosen.push_back(entry->custom);
    // With nothing marked an empty list is handed over.
    if (ArchiveManager* archive = ArchiveManager::GetInstance()) archive->SetCustoms(chosen);
    DestroySelf();
}

}  // namespace tovran
