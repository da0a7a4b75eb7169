#pragma once
// The moment at which an effect, skill or buff fires: a side and a trigger
// state. (None, None) marks standing effects, always in force.
#include "data/Enums.h"

namespace tovran {

class TriggerTime {
public:
    UnitType unitType = UnitType::None;
    TriggerState triggerState = TriggerState::None;

    constexpr TriggerTime() = default;
    constexpr TriggerTime(UnitType u, TriggerState t) : unitType(u), triggerState(t) {}

    static constexpr TriggerTime When(UnitType u, TriggerState t) { return {u, t}; }
    constexpr TriggerTime Clone() const { return *this; }
    constexpr bool Equals(UnitType u, TriggerState t) const {
        return unitType == u && triggerState == t;
    }
    constexpr bool IsStanding() const { return Equals(UnitType::None, TriggerState::None); }
    constexpr bool operator==(const TriggerTime&) const = default;
};

}  // namespace tovran
