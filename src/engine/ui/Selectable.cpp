/*
 * Shows a widget's state by tinting a graphic. Pointer events and SetInteractable change three
 * flags, and ApplyState then works out the state afresh from them and sets the matching colour.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic.Reset(gameObject()->GetComponent<Graphic>());
}
void Selectable::OnEnable() {
    ApplyState();
}
void Selectable::OnDisable() {
    // Forgets the pointer, so a press or hover from before does not reappear when the widget is
    // enabled again.
    inside_ = down_ = false;
    ApplyState();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // The hover flag is kept, so a widget made interactable under the pointer is highlighted at
    // once, while a press has to begin anew.
    if (!on) down_ = false;
    ApplyState();
}

// The order of the tests sets the priority. Pressed needs both flags: holding the button and
// leaving shows Normal, and coming back shows Pressed again.
SelectionState Selectable::state() const {
    if (!interactable_) return SelectionState::Disabled;
    if (down_ && inside_) return SelectionState::Pressed;
    if (inside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (state()) {
        case SelectionState::Normal:
            g->tint = colors.normal;
            break;
        case SelectionState::Highlighted:
            g->tint = colors.highlighted;
            break;
        case SelectionState::Pressed:
            g->tint = colors.pressed;
            break;
        case SelectionState::Disabled:
            g->tint = colors.disabled;
            break;
    }
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    inside_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(const PointerEvent&) {
    inside_ = false;
    ApplyState();
}
void Selectable::OnPointerDown(const PointerEvent& e) {
    if (interactable_ && e.button == PointerButton::Left) down_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(const PointerEvent& e) {
    // Not tied to interactable_, so a release clears the press in either case.
    if (e.button == PointerButton::Left) down_ = false;
    ApplyState();
}

}  // namespace engine
