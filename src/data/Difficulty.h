#pragma once
// One difficulty level: the effects it applies to the player and the enemies.
#include <memory>
#include <string>

#include "data/Effect.h"

namespace tovran {

class Difficulty {
public:
    int ID = 0;
    std::string name;  // text key
    std::string desc;  // text key
    int level = 0;
    EffectList playerEffects;
    EffectList enemyEffects;
};
using DifficultyPtr = std::shared_ptr<Difficulty>;

}  // namespace tovran
