#pragma once
// What one frame draws, in drawing order, without any platform type: the
// interface and the world renderers fill it, a render backend draws it. Each
// item is a quad (or a triangle) in world space seen through a camera; items
// without a camera are already in screen pixels (origin lower-left, y up).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Object;

enum class FontKind : int { Latin = 0, Cjk = 1 };

// One run of text in one style and one font, as laid out; the backend
// rasterises it once and caches the picture.
struct TextRunKey {
    std::string text;  // UTF-8
    int size = 14;     // in canvas units
    FontKind font = FontKind::Latin;
    Color color;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // canvas units; 0 for none
    bool operator==(const TextRunKey&) const = default;
};

struct DrawVertex {
    Vec3 position;
    Vec2 uv;  // 0..1 over the picture, v down from the picture's top
    Color color;
};

enum class DrawKind : int {
    Clear,   // fill `clip` (screen pixels) with `color`
    Solid,   // untextured
    Sprite,  // picture `texture`
    Text,    // `text`
    Fog,     // the fog picture over `clip`, `color` tint, alpha = density
};

struct DrawItem {
    DrawKind kind = DrawKind::Solid;
    const Camera* camera = nullptr;
    std::string texture;
    TextRunKey text;
    DrawVertex vertices[4];
    int vertexCount = 4;  // 4: quad (0,1,2 + 0,2,3), 3: triangle
    float dissolve = 0;   // 0 intact .. 1 gone
    bool clipped = false;
    Rect clip;       // screen pixels, y up
    Color color;     // Clear and Fog
    float time = 0;  // Fog drift
    const Object* source = nullptr;
};

struct DrawList {
    std::vector<DrawItem> items;
    void Clear() { items.clear(); }
};

}  // namespace engine
