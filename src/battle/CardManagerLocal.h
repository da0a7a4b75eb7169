#pragma once
// The card manager's own small lookups, read by both of its source files: the
// card moves' and the card tables'.
#include "battle/GameManager.h"
#include "data/TriggerTime.h"
#include "data/Unit.h"

namespace tovran::card_manager {

inline TriggerTime Self(TriggerState state) {
    return TriggerTime::When(UnitType::Self, state);
}

inline GameManager* Game() {
    return GameManager::GetInstance();
}

inline UnitPtr Player() {
    GameManager* game = Game();
    return game ? game->player : nullptr;
}

}  // namespace tovran::card_manager
