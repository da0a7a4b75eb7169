#pragma once
// The saved progress of one condition of an achievement.
#include "run/RunEnums.h"
#include "run/SaveJson.h"

namespace tovran {

class ConditionData {
public:
    AchieveType achieveType = AchieveType::Clearance;
    int unitID = 0;
    int value = 0;
    // Not written by the game (stays 0); the table's target applies.
    int goValue = 0;
};

OrderedJson ToJson(const ConditionData& condition);
void ReadJson(const Json& j, JsonPath& path, ConditionData& out);

}  // namespace tovran
