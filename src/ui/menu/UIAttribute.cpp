/*
 * Shows one modifier and keeps its mark, which is nothing but the active state of the mark object.
 * Init takes the first mark from the archive, measures the margin, sets the text and starts a
 * delayed fit of the height. Clicks go through the owning panel, which clears conflicting marks
 * before this one is set.
 */
#include "ui/menu/UIAttribute.h"

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "run/ArchiveManager.h"
#include "ui/menu/UIAttributeChoose.h"

namespace tovran {

namespace {
constexpr float kFitDelay = 0.01f;

// The tag is left open; Init closes it after the name, so the description keeps the text's own
// colour.
const char* ColourTag(CustomType type) {
    switch (type) {
        case CustomType::Positive:
            return "<color=#7FFF00>";
        case CustomType::Negative:
            return "<color=#E95D5B>";
        default:
            return "<color=#87CEEB>";
    }
}
}  // namespace

void UIAttribute::Init(const CustomPtr& shown, UIAttributeChoose* panel) {
    custom = shown;
    choosePanel.Reset(panel);
    ArchiveManager* archive = ArchiveManager::GetInstance();
    SetMarked(shown && archive && archive->HaveCustom(shown->ID));
    engine::Text* text = attributeT.Get();
    engine::GameObject* entry = rectTransform ? rectTransform.Get() : gameObject();
    // The margin is measured on the template, before the text is set.
    if (text) offset = engine::RectTransform::Of(entry)->size().y - text->preferredHeight();
    if (text && shown)
        text->text = std::string(ColourTag(shown->customType)) +
                     LanguageManager::GetValue(shown->name) + "</color>" + "\n" +
                     LanguageManager::GetValue(shown->desc);
    SetSizeDelta();
}

void UIAttribute::OnClick() {
    if (!Marked()) {
        // Only marking can create a conflict, so unmarking skips this check.
        if (UIAttributeChoose* panel = choosePanel.Get()) panel->CheckMutexCustom(custom);
        SetMarked(true);
    } else {
        SetMarked(false);
    }
}

bool UIAttribute::Marked() const {
    engine::GameObject* m = mark.Get();
    return m && m->activeSelf();
}

void UIAttribute::SetMarked(bool marked) {
    if (engine::GameObject* m = mark.Get()) m->SetActive(marked);
}

void UIAttribute::SetSizeDelta() {
    StopSequence("SetSizeDeltaDelay");
    StartSequence("SetSizeDeltaDelay", SetSizeDeltaDelay());
}

engine::Sequence UIAttribute::SetSizeDeltaDelay() {
    co_await engine::WaitSecondsRealtime{kFitDelay};
    engine::Text* text = attributeT.Get();
    engine::GameObject* entry = rectTransform ? rectTransform.Get() : gameObject();
    if (!text) co_return;
    auto* rt = engine::RectTransform::Of(entry);
    // Only the height follows the text. If the template was 60 high with 40 of text, offset is 20,
    // and a text of 90 gives an entry of 110.
    rt->SetSizeDelta({rt->sizeDelta().x, text->preferredHeight() + offset});
}

}  // namespace tovran
