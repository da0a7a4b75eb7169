#pragma once
// The game manager's own small number and name rules, read by both of its
// source files: the turn loop's and the once-a-scene members'.
#include <cmath>
#include <string>

#include "data/Unit.h"

namespace tovran::game_manager {

// Saturates at the whole int range, where battle::Whole stops at +-2e9: the two
// give different amounts past 2e9, so they stay apart.
inline int Whole(float v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0f) return 2147483647;
    if (v <= -2147483647.0f) return -2147483647;
    return static_cast<int>(v);
}

inline std::string NameOf(const UnitPtr& u) {
    return u ? u->unitName : std::string("none");
}

}  // namespace tovran::game_manager
