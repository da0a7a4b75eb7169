#pragma once
// A one-line text entry: a click selects it and starts the platform's text
// input (input method included); typed UTF-8 text is appended up to
// `characterLimit` code points (0: no limit), Backspace removes the last
// character, Return or Escape ends the edit. The text shows in `textComponent`
// (without markup, so a typed '<' stays a '<'); `placeholder` shows while empty.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Component, public PointerClickHandler, public SelectHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnKeyDown(int code) override;

private:
    void Set(std::string t, bool notify);
    void Show();
    std::string text_;
    bool focused_ = false;
    bool caretShown_ = false;
};

}  // namespace engine
