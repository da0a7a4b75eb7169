/*
 * Fills the panel with one entry per non-null achievement and lays the entries out as a grid. Init
 * creates them and starts both the delayed layout and the opening animation. A change of
 * orientation only restarts the layout, which picks the column count anew and reuses the entries.
 */
#include "ui/menu/UIAchievePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "ui/menu/UIAchieve.h"

namespace tovran {

namespace {
constexpr float kLayoutDelay = 0.02f;
// Entries of a two-column grid leave this gap between them.
constexpr float kColumnGap = 10;
}  // namespace

void UIAchievePanel::Init(const std::vector<AchievePtr>& achieves) {
    engine::GameObject* holder = content ? content.Get() : gameObject();
    for (const AchievePtr& a : achieves) {
        if (!a) continue;
        engine::GameObject* g = engine::Instantiate("UIAchieve", holder);
        UIAchieve* entry = g ? g->GetComponent<UIAchieve>() : nullptr;
        if (!entry) continue;
        g->name = std::to_string(a->ID);
        entry->Init(a);
        uiAchieves.emplace_back(entry);
    }
    StartSequence("SetPosition", SetPosition());
    PlayOpenAnimation();
}

void UIAchievePanel::SetDeviceOrientationState() {
    // A layout still waiting is dropped, so that one pass runs, with the latest orientation.
    StopSequence("SetPosition");
    StartSequence("SetPosition", SetPosition());
}

engine::Sequence UIAchievePanel::SetPosition() {
    co_await engine::WaitSecondsRealtime{kLayoutDelay};
    engine::GameObject* c = content.Get();
    if (!c) co_return;
    col = PortraitLayout() ? 1 : 2;
    float h = 0;
    for (const auto& a : uiAchieves)
        if (UIAchieve* entry = a.Get()) {
            h = engine::RectTransform::Of(entry->gameObject())->sizeDelta().y;
            break;
        }
    const int n = static_cast<int>(uiAchieves.size());
    // A part-filled last row counts as a row: 5 entries in 2 columns give 2 + 1 = 3.
    const int rows = n / col + (n % col ? 1 : 0);
    auto* rt = engine::RectTransform::Of(c);
    // Gaps lie between rows only, hence one offsetY less: 3 rows of 100 with gaps of 16 make 332.
    const float height = rows > 0 ? (h + offsetY) * static_cast<float>(rows) - offsetY : 0;
    const float view = scrollRect ? engine::RectTransform::Of(scrollRect.Get())->size().y : 0;
    rt->SetSizeDelta({rt->sizeDelta().x, height});
    rt->SetAnchoredPosition({rt->anchoredPosition().x, (view - height) / 2});
    const float w = rt->size().x;
    const float cw = w / static_cast<float>(col);
    for (int k = 0; k < n; ++k) {
        UIAchieve* entry = uiAchieves[static_cast<size_t>(k)].Get();
        if (!entry) continue;
        const int i = k / col, j = k % col;
        auto* e = engine::RectTransform::Of(entry->gameObject());
        e->SetSizeDelta({col == 1 ? cw : cw - kColumnGap, h});
        // Positions are offsets from the content's middle. With a width of 800 in two columns the
        // centres are at -200 and 200; with a height of 332 and rows of 100 they are at 116, 0 and
        // -116.
        e->SetAnchoredPosition({cw * static_cast<float>(1 - col) / 2 + cw * static_cast<float>(j),
                                (height - h) / 2 - (h + offsetY) * static_cast<float>(i)});
    }
}

}  // namespace tovran
