/*
 * Turns pointer positions and direct calls into a value held between 0 and 1, and shows it through
 * the anchors of the fill and handle nodes. Press and drag go through FromPointer to SetValue;
 * both setters end in Set, which stores, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    v = Clamp01(v);
    // Compared after clamping, so 1.5 on a full slider raises nothing. The anchors are still
    // rewritten, as the public nodes or direction may have changed.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto setAxis = [&](Vec2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    if (RectTransform* fill = RectTransform::Of(fillRect.Get())) {
        // At value 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when reversed; the
        // other axis stays at full stretch.
        Vec2 mn{0, 0}, mx{1, 1};
        if (reversed)
            setAxis(mn, 1 - value_);
        else
            setAxis(mx, value_);
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = RectTransform::Of(handleRect.Get())) {
        Vec2 mn{0, 0}, mx{1, 1};
        float at = reversed ? 1 - value_ : value_;
        setAxis(mn, at);
        setAxis(mx, at);
        handle->SetAnchors(mn, mx);
    }
}

void Slider::FromPointer(const PointerEvent& e) {
    if (!interactable() || e.button != PointerButton::Left) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocal(e.position, Canvas::CameraFor(gameObject()), local)) return;
    Rect r = rt->rect();
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // With r.x -50, width 200 and local.x 100, t is 150 / 200 = 0.75, or 0.25 for RightToLeft. Set
    // clamps a drag past either end.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    FromPointer(e);
}
void Slider::OnBeginDrag(const PointerEvent& e) {
    FromPointer(e);
}
void Slider::OnDrag(const PointerEvent& e) {
    FromPointer(e);
}

}  // namespace engine
