#pragma once
// The cards that one achievement unlocked, for the unlock panel.
#include <memory>

#include "bridge/EventManager.h"
#include "run/Achieve.h"

namespace tovran {

struct UnlockInfo {
    ItemList cards;
    AchievePtr achieve;
};
using UnlockInfoPtr = std::shared_ptr<UnlockInfo>;

}  // namespace tovran
