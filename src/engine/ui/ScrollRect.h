#pragma once
// A scroll area: the content node moves inside the viewport (this node unless
// set) by dragging or the wheel, kept within its bounds. The normalised
// position runs 0..1 on each axis (x: 0 left end shown; y: 1 top shown), and
// onValueChanged reports it whenever the content moves, which is what drives
// recycled rows.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40;  // canvas units per wheel step
    Signal<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    // Reports content moved or resized by others (rows added) since last frame.
    void LateUpdate() override;

private:
    RectTransform* View() const;
    RectTransform* Content() const;
    // How far the content reaches past the viewport, per axis (never negative).
    Vec2 Hidden() const;
    void MoveContent(Vec2 delta);
    void Clamp();
    void Report();
    bool dragging_ = false;
    Vec2 lastPointerLocal_;
    Vec2 lastReported_{-1, -1};
};

}  // namespace engine
