/*
 * Works out how many pixels one canvas unit covers, for Canvas::Layout to apply.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::OnEnable() {
    if (auto* c = gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) c->Layout();
}

float CanvasScaler::ScaleFor(float w, float h) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    Vec2 ref = referenceResolution;
    if (swapReferenceInPortrait && h > w && ref.x > ref.y) ref = {ref.y, ref.x};
    if (ref.x <= 0 || ref.y <= 0 || w <= 0 || h <= 0) return 1;
    float m = Clamp01(matchWidthOrHeight);
    // Blending logarithms treats halving and doubling evenly: 960x1080 against 1920x1080 gives -1
    // and 0, so at 0.5 the scale is 2^-0.5, about 0.71.
    float lw = std::log2(w / ref.x), lh = std::log2(h / ref.y);
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
