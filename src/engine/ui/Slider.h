#pragma once
// A value from 0 to 1 set by pressing or dragging along the widget. The fill
// node stretches from the start to the value; the handle node sits at it.
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

enum class SliderDirection : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler, public BeginDragHandler {
public:
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Signal<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnEnable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void Set(float v, bool notify);
    void FromPointer(const PointerEvent& e);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
