/*
 * Runs a small state machine that decides when a slider's cell is lit and when it sounds. Pointer
 * enter and exit move it between hover and drag states, OnValueChange turns a hover into a drag,
 * and Update ends the drag when the left button is released.
 */
#include "ui/options/UIOptionCell.h"

#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "ui/shell/UISounds.h"

namespace tovran {

void UIOptionCell::OnPointerEnter(const engine::PointerEvent&) {
    if (optionUIState == OptionUIState::MouseDownExit) {
        // Coming back during a drag needs no recolouring: leaving in MouseDown kept the lit
        // colour.
        optionUIState = OptionUIState::MouseDown;
    } else if (optionUIState == OptionUIState::None) {
        optionUIState = OptionUIState::MouseEnter;
        UISounds::Play(UISound::MouseEnter);
        SetColorRed();
    }
}

void UIOptionCell::OnPointerExit(const engine::PointerEvent&) {
    if (optionUIState == OptionUIState::MouseDown) {
        optionUIState = OptionUIState::MouseDownExit;
    } else if (optionUIState == OptionUIState::MouseEnter) {
        optionUIState = OptionUIState::None;
        SetColorGray();
    }
}

void UIOptionCell::Update() {
    if (!engine::Input::GetMouseButtonUp(engine::PointerButton::Left)) return;
    if (optionUIState == OptionUIState::MouseDown) {
        optionUIState = OptionUIState::MouseEnter;
    } else if (optionUIState == OptionUIState::MouseDownExit) {
        optionUIState = OptionUIState::None;
        SetColorGray();
    }
}

void UIOptionCell::OnValueChange() {
    // Only a hovered cell starts a drag, so further changes in MouseDown stay silent, as do
    // changes made without the pointer.
    if (optionUIState != OptionUIState::MouseEnter) return;
    optionUIState = OptionUIState::MouseDown;
    UISounds::Play(UISound::MouseDown);
}

void UIOptionCell::SetColorRed() {
    if (engine::Image* f = full.Get()) f->color = onColor;
}

void UIOptionCell::SetColorGray() {
    if (engine::Image* f = full.Get()) f->color = offColor;
}

}  // namespace tovran
