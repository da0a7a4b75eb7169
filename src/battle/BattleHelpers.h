#pragma once
// Small rules every resolver of a card, a skill or an attack reads its numbers
// and targets by, kept in one place so that they cannot drift apart.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "data/Effect.h"
#include "data/Enums.h"
#include "data/Status.h"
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

// The status's value of the attribute, as GetAttribute gives it. An attribute
// with no entry and no noted value combines to 0, which the column's bits tell
// at once: no note is left for it, as a later read combines the same 0 while no
// entry comes in, and an entry that comes in clears the note anyway. Most of
// what a resolver reads of a working status is such a value.
inline float ReadValue(Status& status, AttributeType attribute) {
    if (!status.IsStale()) {
        if (const float* noted = status.tempValue.Find(attribute)) return *noted;
        if (!status.MayHoldEntry(attribute)) return 0;
    }
    return status.GetAttribute(attribute);
}

// Whether the memo notes the number, if at all, as 0. A firing's working
// status promises this for every number without an entry, and the shortcuts
// below read such a number as 0 without looking; debug builds check it.
inline bool NotedOnlyAsZero(const Status& status, AttributeType attribute) {
    const float* noted = status.tempValue.Find(attribute);
    return !noted || *noted == 0;
}

// ReadValue for a firing's own working status, built from shared entries and
// effects, whose memo notes a value only with an entry or as 0: a number
// without an entry reads 0 before the memo is looked in, which for a number
// without a slot of its own is a hashed table.
inline float ReadWorkingValue(Status& status, AttributeType attribute) {
    if (!status.IsStale()) {
        if (!status.MayHoldEntry(attribute)) {
            assert(NotedOnlyAsZero(status, attribute));
            return 0;
        }
        if (const float* noted = status.tempValue.Find(attribute)) return *noted;
    }
    return status.GetAttribute(attribute);
}

// a followed by b, in that order.
inline EffectList Join(EffectList a, const EffectList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The values every firing reads of its status, on units and on cards alike:
// the moment and the turn's pass, the moves, the skill's repeat, the
// keywords' triggers and the count of targets. A firing may build its status
// without the attacker's entries only when none of its path's reads could come
// from them, so both paths' lists start from this one.
inline constexpr AttributeType kEveryFiringReads[] = {
    AttributeType::EventStatus,
    AttributeType::TurnPass,
    AttributeType::MoveBackward,
    AttributeType::SwapPosition,
    AttributeType::SkillFireAgain,
    AttributeType::KeyWordFinishMoveTriggered,
    AttributeType::KeyWordForeseeTriggered,
    AttributeType::KeyWordInspireTriggered,
    AttributeType::KeyWordBiteTriggered,
    AttributeType::KeyWordKickerTriggered,
    AttributeType::KeyWordKickerEnergyTriggered,
    AttributeType::KeyWordStarPoinTriggered,
    AttributeType::KeyWordMarkTriggered,
    AttributeType::KeyWordPrayTriggered,
    AttributeType::KeyWordRetributionTriggered,
    AttributeType::TargetCount,
};

// kEveryFiringReads followed by one path's own reads.
template <size_t N>
constexpr std::array<AttributeType, std::size(kEveryFiringReads) + N> FiringReadsWith(
    const AttributeType (&own)[N]) {
    std::array<AttributeType, std::size(kEveryFiringReads) + N> all{};
    size_t i = 0;
    for (const AttributeType a : kEveryFiringReads) all[i++] = a;
    for (const AttributeType a : own) all[i++] = a;
    return all;
}

}  // namespace tovran::battle
