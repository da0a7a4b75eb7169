/*
 * Moves a content rectangle within a viewport and reports the scroll position as fractions. Edges
 * and Hidden measure the content against the viewport, and moves are made as corrections to the
 * content's local position. Dragging and the wheel go through MoveContent, which shifts, clamps
 * and reports; SetNormalizedPosition computes its target directly. Report signals changed
 * positions, and LateUpdate calls it to catch moves made elsewhere.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = RectTransform::Of(viewport.Get())) return v;
    return RectTransform::Of(gameObject());
}
RectTransform* ScrollRect::Content() const {
    return RectTransform::Of(content.Get());
}

Vec2 ScrollRect::Hidden() const {
    RectTransform *v = View(), *c = Content();
    if (!v || !c) return {0, 0};
    Vec2 cs = c->rect().size(), vs = v->rect().size();
    Vec3 s = c->localScale();
    // Content 1000 high in a viewport 400 high hides 600; content smaller than the viewport hides
    // 0.
    return {std::max(0.0f, cs.x * s.x - vs.x), std::max(0.0f, cs.y * s.y - vs.y)};
}

// The content's edges in the viewport's space (content is a child of it).
static void Edges(const RectTransform* v, const RectTransform* c, float& left, float& top) {
    Rect cr = c->rect();
    Vec3 s = c->localScale();
    Vec3 p = c->localPosition();
    // Both offsets are 0 when the edges line up. Scrolling right makes left negative, and
    // scrolling down makes top positive.
    left = p.x + cr.xMin() * s.x - v->rect().xMin();
    top = p.y + cr.yMax() * s.y - v->rect().yMax();
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform *v = View(), *c = Content();
    if (!v || !c) return {0, 1};
    float left, top;
    Edges(v, c, left, top);
    Vec2 hidden = Hidden();
    float x = hidden.x > 0 ? Clamp01(-left / hidden.x) : 0;
    // With 600 hidden and the top edge 150 above the viewport's, y is 1 - 150 / 600 = 0.75. When
    // nothing is hidden the division is skipped and the top counts as shown.
    float y = hidden.y > 0 ? Clamp01(1 - top / hidden.y) : 1;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    RectTransform *v = View(), *c = Content();
    if (!v || !c) return;
    float left, top;
    Edges(v, c, left, top);
    Vec2 hidden = Hidden();
    float wantLeft = -Clamp01(n.x) * hidden.x;
    // The inverse of normalizedPosition: 0.75 with 600 hidden asks for a top offset of 150.
    float wantTop = (1 - Clamp01(n.y)) * hidden.y;
    Vec3 p = c->localPosition();
    // An axis that is switched off and hides nothing keeps the place it already has.
    if (horizontal || hidden.x > 0) p.x += wantLeft - left;
    if (vertical || hidden.y > 0) p.y += wantTop - top;
    c->SetLocalPosition(p);
    Report();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = Content();
    if (!c) return;
    Vec3 p = c->localPosition();
    if (horizontal) p.x += delta.x;
    if (vertical) p.y += delta.y;
    c->SetLocalPosition(p);
    Clamp();
    Report();
}

void ScrollRect::Clamp() {
    RectTransform *v = View(), *c = Content();
    if (!v || !c) return;
    float left, top;
    Edges(v, c, left, top);
    Vec2 hidden = Hidden();
    Vec3 p = c->localPosition();
    // left in [-hidden.x, 0], top in [0, hidden.y]
    if (horizontal) p.x += std::clamp(left, -hidden.x, 0.0f) - left;
    // A top offset of 650 with 600 hidden moves the content back by 50. Content that fits has a
    // range of 0 to 0, so it is held at the top edge.
    if (vertical) p.y += std::clamp(top, 0.0f, hidden.y) - top;
    c->SetLocalPosition(p);
}

void ScrollRect::Report() {
    Vec2 n = normalizedPosition();
    if (n == lastReported_) return;
    // Stored before the signal, so a listener that scrolls to the same position again does not set
    // off another call. The initial -1, -1 lies outside the 0 to 1 range, which makes the first
    // report go through.
    lastReported_ = n;
    onValueChanged.Invoke(n);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (e.button != PointerButton::Left) return;
    RectTransform* v = View();
    if (!v) return;
    // Measured in the viewport's space, which stays put while the content moves. If the pointer's
    // ray misses the plane, no drag starts.
    dragging_ =
        v->ScreenPointToLocal(e.position, Canvas::CameraFor(gameObject()), lastPointerLocal_);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || e.button != PointerButton::Left) return;
    Vec2 local;
    if (!View()->ScreenPointToLocal(e.position, Canvas::CameraFor(gameObject()), local)) return;
    MoveContent(local - lastPointerLocal_);
    // Updated even when clamping held the content back, so it moves as soon as the pointer turns
    // round.
    lastPointerLocal_ = local;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

// The wheel drives the vertical axis when that is on and the horizontal one otherwise; MoveContent
// ignores the step if both are off.
void ScrollRect::OnScroll(const PointerEvent& e) {
    // Wheel up shows what is above: the content moves down.
    MoveContent(vertical ? Vec2{0, -e.scrollDelta * scrollSensitivity}
                         : Vec2{e.scrollDelta * scrollSensitivity, 0});
}

void ScrollRect::LateUpdate() {
    Report();
}

}  // namespace engine
