#pragma once
// Where the cards of the hand rest: a fan along the bottom of the battle
// panel. Card i of c sits at x = spacing x (i - (c - 1) / 2), drops below the
// hand line by d x (k + d), d being its distance from the middle, and leans
// (c - 1) - 2i degrees, so the middle card stands straight. The spacing comes
// from the hand's width; in portrait it narrows for more than a few cards, and
// the drop flattens on screens at least twice as tall as wide. Everything is
// in the panel's canvas units, so the fan scales with the canvas.
#include <vector>

#include "engine/core/Math.h"
#include "ui/battle/UIFightPanelTuning.h"

namespace tovran {

class HandFanLayout {
public:
    struct Input {
        int count = 0;
        bool portrait = false;
        float handWidth = 0;       // width of the hand area
        float markerDistance = 0;  // distance between the hand's limit markers
        int screenWidth = 1920;
        int screenHeight = 1080;
    };
    struct Slot {
        engine::Vec2 offset;  // from the panel's origin
        float angle = 0;      // degrees about the screen axis
    };

    // The distance between neighbouring cards.
    static float Spacing(const UIFightPanelTuning& tuning, const Input& input);
    // The drop factor k.
    static float Curve(const UIFightPanelTuning& tuning, const Input& input);
    // One rest place per card, left to right.
    static std::vector<Slot> Compute(const UIFightPanelTuning& tuning, const Input& input);
    // The portrait lift of the hand for a screen of that size.
    static float OrientationShift(const UIFightPanelTuning& tuning, int width, int height,
                                  bool portrait);
};

}  // namespace tovran
