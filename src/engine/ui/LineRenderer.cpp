/*
 * Builds a camera-facing ribbon with one quad per segment, plus a triangle for the arrow head.
 * Points go to world space, then to camera space to find the sideways direction, and the corners
 * return to world space. Enabled renderers sit in a shared list of unowned pointers, which All
 * filters into a copy.
 */
#include "engine/ui/LineRenderer.h"

#include <algorithm>

#include "engine/ui/Camera.h"

namespace engine {

namespace {
std::vector<LineRenderer*>& Registry() {
    static std::vector<LineRenderer*> r;
    return r;
}
}  // namespace

void LineRenderer::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
// Also here: a component can die without being disabled first.
LineRenderer::~LineRenderer() {
    OnDisable();
}

void LineRenderer::OnDisable() {
    auto& r = Registry();
    // Does nothing when the pointer is absent, so running it on disable and again on destruction
    // is fine.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}
std::vector<LineRenderer*> LineRenderer::All() {
    std::vector<LineRenderer*> out;
    for (auto* s : Registry())
        if (s->isActiveAndEnabled()) out.push_back(s);
    return out;
}

void LineRenderer::Populate(DrawContext& ctx) {
    // One segment needs two points, and the arrow head reads the second-last one.
    if (positions.size() < 2) return;
    std::vector<Vec3> pts;
    for (Vec3 p : positions) pts.push_back(useWorldSpace ? p : transform()->TransformPoint(p));
    // Work in the camera's space so the ribbon lies across the view direction.
    auto toCam = [&](Vec3 w) { return ctx.camera ? ctx.camera->WorldToCameraSpace(w) : w; };
    auto toWorld = [&](Vec3 c) { return ctx.camera ? ctx.camera->CameraSpaceToWorld(c) : c; };
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += Vec3::Distance(pts[i - 1], pts[i]);
    // Also keeps the divisions by total below from dividing by zero.
    if (total <= 0) return;
    // The shaft stops where the head begins: a length of 10 with a head of 2 ends it at 8. A head
    // longer than the line leaves no shaft.
    float shaftEnd = std::max(0.0f, total - arrowLength);
    float walked = 0;
    auto widthAt = [&](float d) { return Lerp(startWidth, endWidth, d / total); };
    auto colorAt = [&](float d) { return Color::Lerp(startColor, endColor, d / total); };
    for (size_t i = 1; i < pts.size() && walked < shaftEnd; ++i) {
        Vec3 a = toCam(pts[i - 1]), b = toCam(pts[i]);
        float len = Vec3::Distance(pts[i - 1], pts[i]);
        // Repeated points would divide by zero below.
        if (len <= 0) continue;
        float d0 = walked, d1 = std::min(walked + len, shaftEnd);
        // Cuts the last segment at the shaft's end: if it runs from 6 to 10 and the shaft ends at
        // 8, the factor is 2 / 4 = 0.5.
        Vec3 bb = Vec3::Lerp(a, b, (d1 - walked) / len);
        Vec2 dir = (bb - a).xy();
        float dl = dir.Length();
        // A segment pointing straight along the view has no sideways direction and is not drawn,
        // but its length still counts, so later widths and colours stay in place.
        if (dl > 0) {
            Vec2 n{-dir.y / dl, dir.x / dl};
            float w0 = widthAt(d0) * 0.5f, w1 = widthAt(d1) * 0.5f;
            Vec3 c[4] = {toWorld(a - Vec3(n * w0)), toWorld(a + Vec3(n * w0)),
                         toWorld(bb + Vec3(n * w1)), toWorld(bb - Vec3(n * w1))};
            DrawItem& item = ctx.AddQuad(sprite.empty() ? DrawKind::Solid : DrawKind::Sprite,
                                         sprite, c, colorAt(d0));
            // Corners 2 and 3 lie at the far end, so the colour blends along the segment.
            item.vertices[2].color = item.vertices[3].color = colorAt(d1);
        }
        walked += len;
    }
    if (arrowLength > 0 && arrowWidth > 0) {
        Vec3 tip = toCam(pts.back());
        Vec3 prev = toCam(pts[pts.size() - 2]);
        Vec2 dir = (tip - prev).xy();
        float dl = dir.Length();
        if (dl <= 0) return;
        dir = dir / dl;
        Vec2 n{-dir.y, dir.x};
        Vec3 base = tip - Vec3(dir * arrowLength);
        Vec3 c[4] = {toWorld(base - Vec3(n * (arrowWidth * 0.5f))),
                     toWorld(base + Vec3(n * (arrowWidth * 0.5f))), toWorld(tip), toWorld(tip)};
        DrawItem& item = ctx.AddQuad(DrawKind::Solid, {}, c, endColor);
        // The last two corners are both the tip, so three vertices make the triangle.
        item.vertexCount = 3;
    }
}

}  // namespace engine
