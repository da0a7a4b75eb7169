#pragma once
// One run modifier: its kind, what it excludes, whether challenge runs offer
// it, and the effects it applies to the player and the enemies.
#include <memory>
#include <string>
#include <vector>

#include "data/Effect.h"
#include "data/TableEnums.h"

namespace tovran {

class Custom {
public:
    int ID = 0;
    std::string name;  // text key
    std::string desc;  // text key
    CustomType customType = CustomType::Positive;
    std::vector<int> mutexCustomIDs;  // modifiers that cannot be chosen with it
    std::vector<int> mutexUnitIDs;    // characters it is not offered to
    bool allowChallenge = true;
    EffectList playerEffects;
    EffectList enemyEffects;
};
using CustomPtr = std::shared_ptr<Custom>;

}  // namespace tovran
