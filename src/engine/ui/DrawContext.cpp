/*
 * Turns world corners into draw items stamped with the context's camera, clip and source, and
 * projects points to screen pixels. Without a camera, coordinates already are pixels and pass
 * through unchanged.
 */
#include "engine/ui/DrawContext.h"

#include <algorithm>

#include "engine/ui/Camera.h"

namespace engine {

DrawItem& DrawContext::AddQuad(DrawKind kind, const std::string& texture, const Vec3 corners[4],
                               Color color, float u0, float v0, float u1, float v1) {
    DrawItem item;
    item.kind = kind;
    item.camera = camera;
    item.texture = texture;
    item.clipped = clipped;
    item.clip = clip;
    item.source = source;
    // Corners go bottom-left, top-left, top-right, bottom-right; v grows down.
    const Vec2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    for (int i = 0; i < 4; ++i) item.vertices[i] = {corners[i], uv[i], color};
    list->items.push_back(std::move(item));
    // The reference lets the caller fill in further fields, but it points into a vector: the next
    // item added may invalidate it.
    return list->items.back();
}

Vec3 DrawContext::ToScreen(Vec3 world) const {
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// The box grows from the first point, so it has no need of an artificial starting range.
Rect DrawContext::ScreenBounds(const Vec3* points, int count) const {
    if (count <= 0) return {};
    Vec3 p = ToScreen(points[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int i = 1; i < count; ++i) {
        p = ToScreen(points[i]);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
