#pragma once
// The transform of interface nodes: a rectangle placed inside the parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of its
// own rectangle), an anchored position (pivot offset from the anchor point)
// and a size delta (size beyond the anchors' span). The position in the
// parent (localPosition x, y) follows from these; code that moves a node by
// its local or world position simply changes its anchored position.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class RectEdge : int { Left, Right, Bottom, Top };
enum class RectAxis : int { Horizontal, Vertical };

class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner) : Transform(owner) {}

    // Creates a game object carrying a RectTransform.
    static GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // The RectTransform of an object, or null when it has a plain transform.
    static RectTransform* Of(const GameObject* object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // The rectangle in local coordinates (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Sets the size along one axis whatever the anchors are.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetSize(Vec2 size);
    // Docks to one edge of the parent: anchors on that edge, `inset` from it,
    // `size` along the axis across the edge.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Fills the parent (anchors 0..1, no size delta, centred).
    void Stretch();

    // Bottom-left, top-left, top-right, bottom-right in world space.
    void GetWorldCorners(Vec3 out[4]) const;
    void GetLocalCorners(Vec3 out[4]) const;

    // The point of this rectangle's plane under a screen point, in local
    // coordinates, as seen by `camera` (null: an overlay canvas). False when
    // the view ray runs parallel to the plane.
    bool ScreenPointToLocal(Vec2 screen, const class Camera* camera, Vec2& local) const;

    // Brings this node's position (and its children's) up to date with the
    // parent's rectangle; called after any change of anchors, pivot or size,
    // and by the canvas once per frame for re-parented nodes.
    void UpdateLayout();

private:
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;  // where the pivot sits with a zero anchored position
    void Relayout();               // this node, then children

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // The anchor reference folded into localPosition_, and the parent it was
    // computed for; a changed parent (re-parenting) keeps the position.
    Vec2 appliedReference_{};
    const GameObject* layoutParent_ = nullptr;
    bool layoutKnown_ = false;
};

}  // namespace engine
