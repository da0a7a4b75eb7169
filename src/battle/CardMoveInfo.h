#pragma once
// One group of card moves as the battle screen plays it: the cards of
// consecutive MoveCard events that share source, destination and unit.
#include "bridge/EventManager.h"
#include "data/Enums.h"

namespace tovran {

class CardMoveInfo {
public:
    ItemList cards;
    UnitType cardFrom = UnitType::None;
    AttributeType destination = AttributeType::None;
    // The enemy unit involved, or none.
    UnitPtr unit;
};

}  // namespace tovran
