#pragma once
// The path of one card widget in flight and the card speed that paces it.
//
// A path is a chain of legs; each leg is a run of straight pieces (a curve is
// cut into as many pieces as the card speed has steps) with the card's scale
// at its two ends. The widget is placed by the distance flown along the whole
// chain, speed x game time, so a flight takes its length / speed at any frame
// rate and ends exactly on its last point.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tovran {

// The card speed option's values: the factor of every pause of the move
// sequences, the flight speed in canvas units per second, the steps of a
// curved flight and the trigger of the destroy animation.
struct CardSpeed {
    float timeScale = 1;
    float moveSpeed = 5000;
    int steps = 20;
    std::string destroyTrigger = "destroy";

    // Until the option is applied; then off and on.
    static CardSpeed Initial();
    static CardSpeed Of(bool speedUp);
    // From the battle panel's two values: steps are timeScale x 20 in single
    // precision, truncated (0.9 gives 18; 0.65 gives 13).
    static CardSpeed FromPanel(float timeScale, float moveSpeed);
};

struct CardFlightLeg {
    std::vector<engine::Vec3> points;  // start to end; at least two
    float scaleFrom = 1;
    float scaleTo = 1;
    float Length() const;
};

class CardFlight {
public:
    std::vector<CardFlightLeg> legs;
    // World units per second.
    float speed = 5000;

    static CardFlightLeg Straight(engine::Vec3 from, engine::Vec3 to, float scaleFrom,
                                  float scaleTo);
    // The quadratic curve from `from` to `to` pulled toward `control`, in
    // `steps` straight pieces (at least one).
    static CardFlightLeg Curve(engine::Vec3 from, engine::Vec3 to, engine::Vec3 control, int steps,
                               float scaleFrom, float scaleTo);
    // The curve's point at t in [0, 1].
    static engine::Vec3 CurvePoint(float t, engine::Vec3 from, engine::Vec3 to,
                                   engine::Vec3 control);

    float Length() const;
    // Seconds from the first point to the last.
    float Duration() const;
    engine::Vec3 End() const;
    // The place and scale after `distance` along the path (clamped to it).
    void Sample(float distance, engine::Vec3& position, float& scale) const;
};

}  // namespace tovran
