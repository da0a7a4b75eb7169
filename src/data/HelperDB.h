#pragma once
// A list of effects kept for the rules that need ready-made ones.
#include <memory>

#include "data/Effect.h"

namespace tovran {

class HelperDB {
public:
    EffectList effects;

    static std::shared_ptr<HelperDB> LoadDB();
};
using HelperDBPtr = std::shared_ptr<HelperDB>;

}  // namespace tovran
