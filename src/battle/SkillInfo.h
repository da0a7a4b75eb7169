#pragma once
// One pending firing of a skill in the game manager's skill queue.
#include <cstdint>
#include <memory>

#include "bridge/EventManager.h"
#include "data/Data.h"

namespace tovran {

class SkillInfo {
public:
    UnitPtr attacker;
    // The skill entry: ID names the skill, value is the number of firings.
    DataPtr skill;
    // The table's skill of that ID, found when the firing was queued, and
    // the count of skill table indexings then: while no table has been
    // indexed since, the resolution need not look it up again.
    SkillPtr record;
    uint64_t recordIndexing = 0;
    UnitPtr target;
    ItemPtr card;
    // Copies of the game manager's values at queueing time, for skills aimed at
    // the last attacker or the last chosen cards.
    UnitPtr lastAttacker;
    ItemList lastTargetCards;
    bool option = false;
    bool isTempCard = true;
};

using SkillInfoPtr = std::shared_ptr<SkillInfo>;

}  // namespace tovran
