#pragma once
// One shop: the items it offers, as effects naming them.
#include <memory>
#include <string>

#include "data/Effect.h"
#include "data/TableEnums.h"

namespace tovran {

class Shop {
public:
    std::string shopName;
    int ID = 0;
    ShopState shopState = ShopState::None;
    EffectList cardEffects;
    EffectList equipEffects;
};
using ShopPtr = std::shared_ptr<Shop>;

}  // namespace tovran
