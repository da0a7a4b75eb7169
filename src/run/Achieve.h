#pragma once
// One achievement, unlock record or (as the base of Score) score line: its
// texts and pictures, its conditions, and what reaching it gives.
#include <memory>
#include <string>
#include <vector>

#include "data/Status.h"
#include "run/AchieveCondition.h"

namespace tovran {

class Achieve;
using AchievePtr = std::shared_ptr<Achieve>;

class Achieve {
public:
    std::string name;  // text key
    int ID = -1;
    std::string icon, lockIcon;  // pictures
    std::string desc;            // text key
    // Identifier for an outside achievement service; carried only.
    std::string steamID;
    std::vector<AchieveConditionPtr> conditions;
    // What reaching it gives: UnlockItem entries (cards), UnlockUnit entries
    // (characters) or any other status data.
    StatusPtr result = std::make_shared<Status>();
    // A listed achievement; false for unlock records.
    bool isAchievement = false;
    bool unlockUnit = false;
    // Reached.
    bool unLock = false;
};

// The fields of Achieve, in order, into an object (Score adds its own after).
void PutAchieveFields(OrderedJson& out, const Achieve& achieve);
// Reads the fields of Achieve from an object being read.
void GetAchieveFields(JsonObject& o, Achieve& out);

OrderedJson ToJson(const Achieve& achieve);
void ReadJson(const Json& j, JsonPath& path, Achieve& out);

}  // namespace tovran
