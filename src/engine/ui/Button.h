#pragma once
// A clickable widget: onClick runs when the left button is pressed and
// released over it without dragging, while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Signal<> onClick;
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
