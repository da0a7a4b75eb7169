#pragma once
// A label that shows the text of a key in the current language, styled by the
// language's text style for its kind of text, and refreshes itself when the
// language changes.
#include <string>

#include "data/SupportLanguage.h"
#include "data/TableEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tovran {

class LocalText : public engine::Component {
public:
    engine::Ref<engine::Text> textT;
    // The engine's labels draw their own outline; this switches it on for
    // SetOutLineColor (off: outline colour changes are ignored).
    bool outline = false;
    TextType textType = TextType::None;
    bool autoChange = true;
    bool changeValue = true;
    std::string key;
    int iosChangeSize = 0;
    bool autoFontSize = false;
    int fontSize = 0;  // remembered base size (iosChangeSize)

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Applies the language's style and text; null means the current language.
    void LoadText(const SupportLanguagePtr& language = nullptr);
    void SetOutLineColor(const engine::Color& color);
    // Lowers the size until the text's preferred height fits the box.
    void ChangeFontSize();

    // The language whose texts are loaded now (null without a language table).
    static SupportLanguagePtr CurrentLanguage();

private:
    void OnLanguageSelected();
};

}  // namespace tovran
