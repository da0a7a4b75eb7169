#pragma once
// One level of a scene: effects whose statuses list the level's candidates.
#include <memory>

#include "data/Effect.h"

namespace tovran {

class Level;
using LevelPtr = std::shared_ptr<Level>;

class Level {
public:
    EffectList effects;

    LevelPtr Clone() const {
        auto copy = std::make_shared<Level>();
        copy->effects = CloneEffects(effects);
        return copy;
    }
};

}  // namespace tovran
