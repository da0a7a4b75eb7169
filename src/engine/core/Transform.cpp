#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    SetDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    SetDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    SetDirty();
}

Vec3 Transform::position() const {
    const Mat4& w = localToWorldMatrix();
    return {w.m[3][0], w.m[3][1], w.m[3][2]};
}

void Transform::SetPosition(Vec3 p) {
    Transform* t = parent();
    SetLocalPosition(t ? t->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* t = parent(); t; t = t->parent()) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quat q) {
    Transform* t = parent();
    SetLocalRotation(t ? t->rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* t = parent(); t; t = t->parent()) s = Vec3::Scale(t->localScale_, s);
    return s;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        Transform* t = parent();
        world_ = t ? t->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::SetDirty() {
    // A clean transform always has clean ancestors, so a dirty one already has
    // dirty descendants: the walk can stop there.
    if (dirty_) return;
    dirty_ = true;
    if (!owner_) return;
    for (const auto& child : owner_->children())
        if (Transform* t = child->transform()) t->SetDirty();
}

void Transform::OnParentChanged() {
    // Force the walk: this transform may be clean under a parent that is not.
    dirty_ = false;
    SetDirty();
}

}  // namespace engine
