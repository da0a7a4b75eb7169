#pragma once
// Where a renderer component adds its items while the frame's draw list is
// built: the camera that sees it and the clip of the masks above it.
#include "engine/ui/DrawList.h"

namespace engine {

class Camera;

struct DrawContext {
    DrawList* list = nullptr;
    const Camera* camera = nullptr;  // null: screen pixels
    bool clipped = false;
    Rect clip;
    const Object* source = nullptr;

    // A quad from world corners (bottom-left, top-left, top-right, bottom-right)
    // with uv rectangle u0..u1, v0..v1 (v down from the picture's top).
    DrawItem& AddQuad(DrawKind kind, const std::string& texture, const Vec3 corners[4], Color color,
                      float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    // Screen-space bounds of world points seen by this context's camera.
    Rect ScreenBounds(const Vec3* points, int count) const;
    Vec3 ToScreen(Vec3 world) const;
};

}  // namespace engine
