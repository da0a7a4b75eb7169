/*
 * Fires onClick for a left click while the button is interactable and active.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !interactable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
