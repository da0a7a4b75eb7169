#pragma once
// A picture in the world (scene objects, backgrounds, effects): a quad of
// `size` world units centred on the object's pivot, drawn by every camera
// that sees its layer, ordered by sortingOrder and then far to near.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/DrawContext.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    float dissolve = 0;

    ~SpriteRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    static std::vector<SpriteRenderer*> All();

    void GetWorldCorners(Vec3 out[4]) const;
    void Populate(DrawContext& ctx);
};

}  // namespace engine
