#pragma once
// One starting backpack: the cards a run begins with, as effects.
#include <memory>
#include <string>

#include "data/Effect.h"

namespace tovran {

class BackPack {
public:
    int ID = 0;
    std::string name;
    EffectList effects;
};
using BackPackPtr = std::shared_ptr<BackPack>;

}  // namespace tovran
