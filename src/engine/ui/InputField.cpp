/*
 * Edits one line of text for the object that holds the event system's selection. Clicks and the
 * activate calls only change the selection; focus, the caret and the text input request follow in
 * OnSelect and OnDeselect. Every text change passes through Set, which cleans, limits, stores,
 * redraws and then notifies.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::SetText(const std::string& t) {
    Set(t, true);
}
void InputField::SetTextWithoutNotify(const std::string& t) {
    Set(t, false);
}

void InputField::Set(std::string t, bool notify) {
    // One line: control characters (newlines included) are dropped.
    std::string clean;
    for (size_t i = 0; i < t.size();) {
        char32_t cp = utf8::Next(t, i);
        if (cp < 0x20 || cp == 0x7F) continue;
        utf8::Append(clean, cp);
    }
    // The limit covers the whole text, not just the new part: with a limit of 5, "abcd" plus "ef"
    // becomes "abcde".
    if (characterLimit > 0) clean = utf8::Truncate(clean, static_cast<size_t>(characterLimit));
    // Typing at the limit ends here, without a redraw or a notification.
    if (clean == text_) return;
    text_ = std::move(clean);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        t->richText = false;
        // The caret is added to the displayed copy only, so text_ and the signals do not carry it.
        t->text = text_ + (focused_ && caretShown_ ? "|" : "");
    }
    if (Graphic* p = placeholder.Get()) p->gameObject()->SetActive(text_.empty() && !focused_);
}

void InputField::OnEnable() {
    Show();
}
void InputField::OnDisable() {
    // Another object's selection is left alone.
    if (focused_ && EventSystem::selectedObject() == gameObject())
        EventSystem::SetSelectedObject(nullptr);
}

void InputField::LateUpdate() {
    // The caret shows in the first half of each second: at 12.3 the remainder 0.3 shows it, at
    // 12.7 it is hidden.
    bool caret = focused_ && std::fmod(Time::unscaledTime, 1.0) < 0.5;
    if (caret != caretShown_) {
        caretShown_ = caret;
        Show();
    }
}

void InputField::ActivateInputField() {
    if (interactable) EventSystem::SetSelectedObject(gameObject());
}
void InputField::DeactivateInputField() {
    if (EventSystem::selectedObject() == gameObject()) EventSystem::SetSelectedObject(nullptr);
}

void InputField::OnPointerClick(const PointerEvent& e) {
    if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    focused_ = true;
    caretShown_ = true;
    Input::SetTextInputRequested(true);
    Show();
}

void InputField::OnDeselect() {
    // Together with clearing the flag before the signal, this makes onEndEdit fire once per focus.
    if (!focused_) return;
    focused_ = false;
    caretShown_ = false;
    Input::SetTextInputRequested(false);
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_ || !interactable) return;
    Set(text_ + utf8, true);
}

void InputField::OnKeyDown(int code) {
    if (!focused_) return;
    if (code == KeyCode::Backspace) {
        std::string t = text_;
        utf8::PopBack(t);
        Set(t, true);
    } else if (code == KeyCode::Return || code == KeyCode::KeypadEnter || code == KeyCode::Escape) {
        DeactivateInputField();
    }
}

}  // namespace engine
