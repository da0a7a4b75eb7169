#pragma once
// One queued user-interface action: what to play, whom it concerns and how long
// the queue waits for it. A plain record; a new one is empty (integers 0,
// references null, position zero). The queue holds records by shared pointer,
// because a record is identified by itself: a deferred start finds its very
// record again, even when other actions were inserted ahead of it meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/UIActionType.h"
#include "engine/core/Math.h"

namespace tovran {

class UIActionInfo {
public:
    UIActionType actionType = UIActionType::SkillEffect;
    int actionObjectID = 0;  // acting unit, or another identifier by type; -1 for none
    int targetObjectID = 0;  // target unit, or an effect, buff or slot identifier; -1 for none
    std::string str1;
    std::string str2;
    // 0: does not pause the queue; above 0 and below 999: pauses for that many
    // seconds of game time; 999 or more: pauses until the handler reports.
    float delayTime = 0;
    ItemPtr card;
    ItemList cards;
    SkillPtr skill;
    StatusPtr skillStatus;
    UnitPtr unit;
    ItemPtr beforeCard;
    engine::Vec3 pos;
};

using UIActionInfoPtr = std::shared_ptr<UIActionInfo>;

}  // namespace tovran
