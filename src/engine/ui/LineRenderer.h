#pragma once
// A flat line through points (world space, or the object's local space),
// facing the camera, with widths and colours blended from start to end and an
// optional arrow head at the last point (the aiming arrow between two points).
// Inside a canvas it is drawn with the canvas, in its order; elsewhere by
// every camera that sees its layer.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/DrawContext.h"

namespace engine {

class LineRenderer : public Component {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    std::string sprite;     // stretched along each segment; empty: plain colour
    float arrowLength = 0;  // 0: no head
    float arrowWidth = 0;
    int sortingOrder = 0;

    void SetPositions(Vec3 from, Vec3 to) { positions = {from, to}; }

    ~LineRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    static std::vector<LineRenderer*> All();

    // The camera is needed to face the line toward it; null: screen pixels.
    void Populate(DrawContext& ctx);
};

}  // namespace engine
