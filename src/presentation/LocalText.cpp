#include "presentation/LocalText.h"

#include "bridge/EventManager.h"
#include "data/LanguageManager.h"
#include "data/TextData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontSettings.h"
#include "engine/ui/RectTransform.h"

namespace tovran {

SupportLanguagePtr LocalText::CurrentLanguage() {
    LanguageManager* texts = LanguageManager::GetInstance();
    if (!texts || !texts->languageDB()) return nullptr;
    return texts->languageDB()->GetSupportLanguage(texts->languageDB()->GetLanguage());
}

void LocalText::Awake() {
    if (!textT) textT.Reset(gameObject()->GetComponent<engine::Text>());
}

void LocalText::Start() {
    if (autoChange) LoadText();
}

void LocalText::OnEnable() {
    EventManager::OnLanguageSelectedEvent.Join(this, &LocalText::OnLanguageSelected);
}

void LocalText::OnDisable() {
    EventManager::OnLanguageSelectedEvent.Leave(this, &LocalText::OnLanguageSelected);
}

void LocalText::OnLanguageSelected() {
    if (autoChange) LoadText();
}

void LocalText::LoadText(const SupportLanguagePtr& languageArg) {
    // The label may have been added after this component.
    if (!textT) textT.Reset(gameObject()->GetComponent<engine::Text>());
    engine::Text* text = textT.Get();
    if (!text) return;
    SupportLanguagePtr language = languageArg ? languageArg : CurrentLanguage();
    TextDataPtr td = language ? language->GetTextDataByType(textType) : nullptr;
    // The engine picks the font files by language (Latin or CJK faces); the
    // style's font name has no file of its own to switch to.
    if (language && engine::FontSettings::language() != language->key)
        engine::FontSettings::SetLanguage(language->key);
    if (td) {
        // A style without a size keeps the label's own (bestFit's largest
        // size is fontSize, so both cases are the same field here).
        if (td->fontSize > 0) text->fontSize = td->fontSize;
        text->lineSpacing = td->lineSpacing;
    }
    if (iosChangeSize > 0) {
        // Remembering the base keeps repeated loads from growing the label.
        int base = fontSize == text->fontSize - iosChangeSize ? fontSize : text->fontSize;
        fontSize = base;
        text->fontSize = base + iosChangeSize;
    }
    if (changeValue) {
        std::string value = LanguageManager::GetValue(key);
        if (td && !td->color.empty()) value = "<color=#" + td->color + ">" + value + "</color>";
        text->text = value;
    }
    if (autoFontSize) ChangeFontSize();
}

void LocalText::SetOutLineColor(const engine::Color& color) {
    if (engine::Text* text = textT.Get(); text && outline) text->outlineColor = color;
}

void LocalText::ChangeFontSize() {
    engine::Text* text = textT.Get();
    if (!text) return;
    auto* rt = engine::RectTransform::Of(text->gameObject());
    if (!rt) return;
    float limit = rt->rect().height - 5;
    // Size 1 is the floor: a box too small for any size must not end at 0.
    while (text->preferredHeight() > limit && text->fontSize > 1) --text->fontSize;
}

}  // namespace tovran
