/*
 * Toggles a cell's picture; without one the call does nothing.
 */
#include "battle/Slot.h"

namespace tovran {

void Slot::ShowBackground(bool show) {
    if (engine::GameObject* picture = background.Get()) picture->SetActive(show);
}

}  // namespace tovran
