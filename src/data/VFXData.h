#pragma once
// One visual effect: its asset, where it plays, its layer and delay, and the
// impact and projectile object templates.
#include <memory>
#include <string>

#include "data/TableEnums.h"

namespace tovran {

class VFXData {
public:
    int id = -1;
    std::string effectName;  // asset name
    EffectActionType effectActionType = EffectActionType::Summon;
    LayerType layerType = LayerType::Front;
    float delayTime = 0;
    std::string impactParticle;
    std::string projectileParticle;
};
using VFXDataPtr = std::shared_ptr<VFXData>;

}  // namespace tovran
