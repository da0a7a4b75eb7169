#pragma once
// Chooses a canvas's width/height match factor from the screen's shape, so
// wide phones follow the screen height, narrower landscape screens the width,
// and portrait screens mostly the width.
#include "engine/core/Component.h"

namespace engine {
class Canvas;
}

namespace tovran {

class CanvasAutoMatch : public engine::Component {
public:
    // Apply the rule once when created.
    bool autoMatch = false;

    void Start() override;
    // Sets the factor on this object's canvas scaler, lays the canvas out
    // again and returns the factor.
    float CanvasMatch();

    // The factor for a screen: 1 when width / height >= 16:9, else 0; 0.23
    // when the screen is not wider than tall.
    static float MatchFor(float screenWidth, float screenHeight);
    // Gives a canvas a match factor and lays it out again; false when the
    // canvas has no scaler.
    static bool SetMatch(engine::Canvas* canvas, float match);
};

}  // namespace tovran
