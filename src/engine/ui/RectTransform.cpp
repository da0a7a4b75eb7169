/*
 * Places an interface rectangle in its parent and keeps it placed as anchors, pivot, size or
 * parent change. Sizes are not stored: rect() works them out from the parent chain on every call.
 * What is stored is the anchor reference last folded into the local position; Relayout shifts the
 * node by the difference between the new reference and that one, then goes down to the children.
 * Setters of anchors, pivot and size run Relayout before writing, to settle earlier changes, and
 * again after, to apply their own.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/ui/Camera.h"

namespace engine {

GameObject* RectTransform::CreateObject(std::string name, GameObject* parent) {
    GameObject* g = GameObject::Create(std::move(name), parent, [](GameObject* owner) {
        return std::unique_ptr<Transform>(new RectTransform(owner));
    });
    // A new node sits on its anchor point.
    if (RectTransform* rt = Of(g)) rt->SetAnchoredPosition({0, 0});
    return g;
}

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->transformAs<RectTransform>() : nullptr;
}

// Zero without a RectTransform parent, so the anchor span adds nothing and rect() gives sizeDelta_
// alone. Otherwise the parent's rect() asks for its own parent's size, and so on up the chain.
Vec2 RectTransform::ParentSize() const {
    const GameObject* p = owner_ ? owner_->parent() : nullptr;
    if (const RectTransform* rt = Of(p)) return rt->rect().size();
    return {0, 0};
}

Vec2 RectTransform::AnchorReference() const {
    const GameObject* p = owner_ ? owner_->parent() : nullptr;
    const RectTransform* prt = Of(p);
    if (!prt) return {0, 0};
    Rect pr = prt->rect();
    Vec2 ps = pr.size();
    // The pivot picks the point between the two anchors. With anchors 0 and 1, pivot 0.25 and a
    // centred parent 200 wide, ax is 0.25 and the reference x is -100 + 200 * 0.25 = -50.
    float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + ps.x * ax, pr.y + ps.y * ay};
}

Rect RectTransform::rect() const {
    Vec2 ps = ParentSize();
    // In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give a width of 380; with
    // pivot 0.5 the rectangle then starts at x = -190.
    float w = ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::UpdateLayout() {
    Relayout();
}

void RectTransform::Relayout() {
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    Vec2 ref = AnchorReference();
    if (!layoutKnown_ || parent != layoutParent_) {
        // First layout or a new parent: the current local position stands and
        // the anchored position is measured from the new reference.
        layoutKnown_ = true;
        layoutParent_ = parent;
        appliedReference_ = ref;
    } else if (!(ref == appliedReference_)) {
        // Moving by the difference keeps the anchored position: if the reference goes from 0 to
        // 50, a local x of 10 becomes 60, still 10 from the reference.
        Vec2 d = ref - appliedReference_;
        appliedReference_ = ref;
        SetLocalPosition({localPosition_.x + d.x, localPosition_.y + d.y, localPosition_.z});
    }
    if (!owner_) return;
    // Children are visited even when this node did not move, because a change of its size or pivot
    // can shift their references. A child with a plain transform ends the descent on its branch.
    for (auto& child : owner_->children())
        if (RectTransform* rt = Of(child.get())) rt->Relayout();
}

Vec2 RectTransform::anchoredPosition() const {
    // Before the first layout the reference is whatever the parent says now.
    const GameObject* parent = owner_ ? owner_->parent() : nullptr;
    // The local position still contains the stored reference, so that is the one to subtract while
    // the parent is the same, even if the parent has been resized since.
    Vec2 ref = (layoutKnown_ && parent == layoutParent_) ? appliedReference_ : AnchorReference();
    return {localPosition_.x - ref.x, localPosition_.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Brings the stored reference up to date first; otherwise the next layout would shift the node
    // again by the outstanding difference.
    Relayout();
    SetLocalPosition({appliedReference_.x + v.x, appliedReference_.y + v.y, localPosition_.z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // On a node not yet laid out this also records the reference under the old anchors, which
    // gives the second call something to measure the change from.
    Relayout();
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}
void RectTransform::SetPivot(Vec2 v) {
    Relayout();
    pivot_ = v;
    Relayout();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    Relayout();
    sizeDelta_ = v;
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    // Solves the formula in rect() for the size delta: a width of 300 in a parent 400 wide with
    // anchors 0 and 1 needs a delta of -100.
    Vec2 ps = ParentSize();
    Vec2 sd = sizeDelta_;
    if (axis == RectAxis::Horizontal)
        sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 ps = ParentSize();
    SetSizeDelta({size.x - ps.x * (anchorMax_.x - anchorMin_.x),
                  size.y - ps.y * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    bool far = edge == RectEdge::Right || edge == RectEdge::Top;
    float a = far ? 1.0f : 0.0f;
    // Starts from the current values so that the axis along the edge keeps its anchors, size delta
    // and anchored position.
    Vec2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, pos = anchoredPosition();
    if (horizontal) {
        amin.x = amax.x = a;
        sd.x = size;
        // The position is that of the pivot, so the part of the size between edge and pivot is
        // added to the inset. With inset 10, size 100 and pivot 0.5 it is 60 from the left edge,
        // or -60 from the right one.
        pos.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        amin.y = amax.y = a;
        sd.y = size;
        pos.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    Relayout();
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    Relayout();
    SetAnchoredPosition(pos);
}

void RectTransform::Stretch() {
    Relayout();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    pivot_ = {0.5f, 0.5f};
    Relayout();
    SetAnchoredPosition({0, 0});
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    const Mat4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, const Camera* camera, Vec2& local) const {
    Vec3 origin{screen.x, screen.y, -1}, dir{0, 0, 1};
    // Without a camera, screen coordinates serve as world coordinates and the ray runs straight
    // along z.
    if (camera) {
        // Two points under the same pixel, one unit of depth apart, give the ray for perspective
        // and orthographic views alike.
        Vec3 a = camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
        Vec3 b = camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane + 1});
        origin = a;
        dir = b - a;
    }
    Vec3 normal = rotation() * Vec3{0, 0, 1};
    float denom = Vec3::Dot(normal, dir);
    // A ray almost parallel to the plane would divide by nearly zero; `local` is left unwritten
    // then.
    if (std::fabs(denom) < 1e-8f) return false;
    // t counts lengths of dir, which need not be a unit vector. It may be negative, so an overlay
    // plane lying before the ray's origin is still hit.
    float t = Vec3::Dot(normal, position() - origin) / denom;
    Vec3 hit = origin + dir * t;
    Vec3 l = InverseTransformPoint(hit);
    local = {l.x, l.y};
    return true;
}

}  // namespace engine
