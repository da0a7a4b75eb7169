/*
 * Keeps a shared list of enabled sprite renderers and turns each into one textured or plain quad.
 * Enabling adds to the list, disabling or destruction removes, and All hands out a filtered copy
 * of non-owning pointers.
 */
#include "engine/ui/SpriteRenderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> r;
    return r;
}
}  // namespace

void SpriteRenderer::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
// Also here: a component can die without being disabled first.
SpriteRenderer::~SpriteRenderer() {
    OnDisable();
}

void SpriteRenderer::OnDisable() {
    auto& r = Registry();
    // Removes nothing when the object is not listed, so the destructor can run this again after a
    // normal disable.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
std::vector<SpriteRenderer*> SpriteRenderer::All() {
    std::vector<SpriteRenderer*> out;
    for (auto* s : Registry())
        if (s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

void SpriteRenderer::GetWorldCorners(Vec3 out[4]) const {
    // The pivot is a fraction of the size: size 2 by 1 with pivot 0.5, 0.5 gives x -1 to 1 and y
    // -0.5 to 0.5.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    const Mat4& m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({x0, y0, 0});
    out[1] = m.MultiplyPoint3x4({x0, y1, 0});
    out[2] = m.MultiplyPoint3x4({x1, y1, 0});
    out[3] = m.MultiplyPoint3x4({x1, y0, 0});
}

void SpriteRenderer::Populate(DrawContext& ctx) {
    if (color.a <= 0) return;
    Vec3 c[4];
    GetWorldCorners(c);
    // Flipping swaps texture coordinates, so the corners and their order stay the same.
    float u0 = flipX ? 1.f : 0.f, u1 = flipX ? 0.f : 1.f;
    float v0 = flipY ? 1.f : 0.f, v1 = flipY ? 0.f : 1.f;
    DrawItem& item = ctx.AddQuad(sprite.empty() ? DrawKind::Solid : DrawKind::Sprite, sprite, c,
                                 color, u0, v0, u1, v1);
    item.dissolve = dissolve;
}

}  // namespace engine
