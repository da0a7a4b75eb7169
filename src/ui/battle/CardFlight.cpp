/*
 * Paces and shapes a card's flight. CardSpeed turns the panel's two values into pauses, curve
 * steps and an animation trigger. Straight and Curve build legs, which CardFlight chains; Sample
 * then turns a distance flown into a place and a scale.
 */
#include "ui/battle/CardFlight.h"

#include <algorithm>

namespace tovran {

CardSpeed CardSpeed::Initial() {
    return FromPanel(1, 5000);
}

CardSpeed CardSpeed::Of(bool speedUp) {
    return speedUp ? FromPanel(0.65f, 10000) : FromPanel(0.9f, 5000);
}

CardSpeed CardSpeed::FromPanel(float timeScale, float moveSpeed) {
    CardSpeed s;
    s.timeScale = timeScale;
    s.moveSpeed = moveSpeed;
    // Kept in a float on purpose: 0.65f x 20 rounds to 13 there, while a wider type would hold a
    // little under 13 and truncate to 12.
    const float product = timeScale * 20.0f;
    s.steps = std::max(1, static_cast<int>(product));
    // The plain speed passes exactly 0.9f, which is not below the limit, so it keeps "destroy".
    s.destroyTrigger = timeScale < 0.9f ? "fastdestory" : "destroy";
    return s;
}

float CardFlightLeg::Length() const {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += engine::Vec3::Distance(points[i - 1], points[i]);
    return length;
}

CardFlightLeg CardFlight::Straight(engine::Vec3 from, engine::Vec3 to, float scaleFrom,
                                   float scaleTo) {
    return CardFlightLeg{{from, to}, scaleFrom, scaleTo};
}

engine::Vec3 CardFlight::CurvePoint(float t, engine::Vec3 from, engine::Vec3 to,
                                    engine::Vec3 control) {
    const float u = 1 - t;
    return from * (u * u) + control * (2 * u * t) + to * (t * t);
}

CardFlightLeg CardFlight::Curve(engine::Vec3 from, engine::Vec3 to, engine::Vec3 control, int steps,
                                float scaleFrom, float scaleTo) {
    steps = std::max(steps, 1);
    CardFlightLeg leg{{from}, scaleFrom, scaleTo};
    // Four steps give t = 0.25, 0.5 and 0.75; `to` is added as given, so rounding cannot shift the
    // end.
    for (int k = 1; k < steps; ++k)
        leg.points.push_back(
            CurvePoint(static_cast<float>(k) / static_cast<float>(steps), from, to, control));
    leg.points.push_back(to);
    return leg;
}

float CardFlight::Length() const {
    float length = 0;
    for (const CardFlightLeg& leg : legs) length += leg.Length();
    return length;
}

float CardFlight::Duration() const {
    return speed > 0 ? Length() / speed : 0;
}

engine::Vec3 CardFlight::End() const {
    for (auto leg = legs.rbegin(); leg != legs.rend(); ++leg)
        if (!leg->points.empty()) return leg->points.back();
    return {};
}

void CardFlight::Sample(float distance, engine::Vec3& position, float& scale) const {
    // Defaults for a distance at or past the end, where the loop below finds no leg to stop in.
    position = End();
    scale = legs.empty() ? 1 : legs.back().scaleTo;
    float left = std::max(distance, 0.0f);
    for (const CardFlightLeg& leg : legs) {
        const float legLength = leg.Length();
        if (leg.points.empty()) continue;
        // With legs of 100 and 50, a distance of 120 leaves 20 for the second leg, a fraction of
        // 0.4. A distance exactly on a joint belongs to the next leg.
        if (left >= legLength) {
            left -= legLength;
            continue;
        }
        const float fraction = legLength > 0 ? left / legLength : 1;
        scale = leg.scaleFrom + (leg.scaleTo - leg.scaleFrom) * fraction;
        for (size_t i = 1; i < leg.points.size(); ++i) {
            const float piece = engine::Vec3::Distance(leg.points[i - 1], leg.points[i]);
            if (left <= piece) {
                position = piece > 0
                               ? engine::Vec3::Lerp(leg.points[i - 1], leg.points[i], left / piece)
                               : leg.points[i];
                return;
            }
            left -= piece;
        }
        position = leg.points.back();
        return;
    }
}

}  // namespace tovran
