#pragma once
// Sizes a canvas for the screen. With ScaleWithScreenSize the canvas keeps a
// reference resolution's proportions: the scale is the geometric blend of the
// width ratio and the height ratio by `matchWidthOrHeight` (0 matches width,
// 1 height), and the canvas measures screen size / scale units.
#include "engine/core/Component.h"

namespace engine {

enum class CanvasScaleMode : int { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // Portrait screens measure against the reference turned on its side
    // (1080x1920 for a 1920x1080 reference).
    bool swapReferenceInPortrait = true;
    float scaleFactor = 1;  // ConstantPixelSize

    void OnEnable() override;
    // The scale for a screen (pixels per canvas unit).
    float ScaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
