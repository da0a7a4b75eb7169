/*
 * Computes the hand's fan from the tuning values and an Input, with no state kept between calls.
 * Compute takes the card distance from Spacing and the drop factor from Curve, then places the
 * cards around the middle; OrientationShift stands apart and depends on the screen size alone.
 */
#include "ui/battle/HandFanLayout.h"

#include <algorithm>
#include <cmath>

namespace tovran {

float HandFanLayout::Spacing(const UIFightPanelTuning& t, const Input& in) {
    if (!in.portrait) return t.spacingFactor * std::min(in.handWidth, std::abs(in.markerDistance));
    float factor = t.spacingFactor;
    if (in.count > t.portraitSpacingFrom)
        factor -= t.portraitSpacingStep * static_cast<float>(in.count - t.portraitSpacingFrom);
    // A hand too full for the factor still keeps its cards apart.
    return in.handWidth * std::max(factor, 0.0f);
}

float HandFanLayout::Curve(const UIFightPanelTuning& t, const Input& in) {
    const float k = static_cast<float>(in.count) * t.curveFactor;
    if (!in.portrait || in.screenWidth <= 0) return k;
    // Whole-number division: 1080x2340 gives 2 and halves the scaled factor, while 1080x1920 gives
    // 1 and leaves it as it is.
    const int ratio = in.screenHeight / in.screenWidth;
    if (ratio < 2) return k;
    return k * t.curveReference / static_cast<float>(ratio);
}

std::vector<HandFanLayout::Slot> HandFanLayout::Compute(const UIFightPanelTuning& t,
                                                        const Input& in) {
    std::vector<Slot> slots;
    if (in.count <= 0) return slots;
    const float spacing = Spacing(t, in);
    const float k = Curve(t, in);
    // Falls between two cards for an even count. Four cards have middle 1.5, so the inner two
    // share d = 0.5 and the angles run 3, 1, -1, -3; five cards give 4, 2, 0, -2, -4.
    const float middle = static_cast<float>(in.count - 1) * 0.5f;
    const float startX = -spacing * middle;
    const float startY = in.portrait ? t.portraitStartY : t.startY;
    slots.reserve(static_cast<size_t>(in.count));
    for (int i = 0; i < in.count; ++i) {
        const float d = std::abs(static_cast<float>(i) - middle);
        Slot s;
        s.offset = {startX + spacing * static_cast<float>(i), startY - d * (k + d)};
        s.angle = static_cast<float>(in.count - 1 - 2 * i);
        slots.push_back(s);
    }
    return slots;
}

float HandFanLayout::OrientationShift(const UIFightPanelTuning& t, int width, int height,
                                      bool portrait) {
    if (width <= 0 || height <= 0) return t.shiftBase;
    const float b = portrait ? static_cast<float>(height) / static_cast<float>(width)
                             : static_cast<float>(width) / static_cast<float>(height);
    // The coefficients are read only past this check, which needs three of them, highest power
    // first.
    if (b <= t.shiftAspectFrom || t.shiftCoefficients.size() < 3) return t.shiftBase;
    const std::vector<float>& c = t.shiftCoefficients;
    return c[0] * b * b + c[1] * b + c[2] + t.shiftBase;
}

}  // namespace tovran
