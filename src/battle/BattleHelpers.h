#pragma once
// Small rules every resolver of a card, a skill or an attack reads its numbers
// and targets by, kept in one place so that they cannot drift apart.
#include <algorithm>
#include <cmath>

#include "data/Effect.h"
#include "data/Enums.h"
#include "data/TriggerTime.h"
#include "data/Unit.h"

namespace tovran::battle {

// An attribute sum as a whole amount. Content can add up to a non-finite or
// huge value; that counts as nothing or saturates well inside int, so later
// sums of amounts cannot overflow.
inline int Whole(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -2.0e9f, 2.0e9f));
}

inline TriggerTime When(UnitType side, TriggerState state) {
    return TriggerTime::When(side, state);
}

// A unit that is gone counts as dead.
inline bool IsDead(const UnitPtr& u) {
    return !u || u->GetUnitState() == UnitState::Dead;
}

// a followed by b, in that order.
inline EffectList Join(EffectList a, const EffectList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace tovran::battle
