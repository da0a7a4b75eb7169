#pragma once
// Base of pointer-driven widgets: interactable or not, and a visual state
// (normal, highlighted under the pointer, pressed, disabled) shown by tinting
// a target graphic with the colour of the state.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

enum class SelectionState : int { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    SelectionState state() const;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void ApplyState();

private:
    bool interactable_ = true;
    bool inside_ = false;
    bool down_ = false;
};

}  // namespace engine
