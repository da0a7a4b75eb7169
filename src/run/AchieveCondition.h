#pragma once
// One condition of an achievement or a score line: what it counts, its
// progress (value) and its target (goValue), how a new count updates the
// progress and when the progress is reset.
#include <memory>

#include "data/Enums.h"
#include "run/RunEnums.h"
#include "run/SaveJson.h"

namespace tovran {

class AchieveCondition;
using AchieveConditionPtr = std::shared_ptr<AchieveCondition>;

class AchieveCondition {
public:
    AchieveType achieveType = AchieveType::BattleVictory;
    VictoryType victoryType = VictoryType::None;
    ClearanceType clearanceType = ClearanceType::None;
    ValueOperation valueOperation = ValueOperation::LessThan;
    int unitID = 0;
    int value = 0;
    int goValue = 0;
    UpdateValueType updateValueType = UpdateValueType::Accumulate;
    ClearValueType clearValueType = ClearValueType::None;

    // A copy of what the table authors (kind, test, target, update and reset
    // rules); the unit, the victory and clearance kinds and the progress keep
    // their defaults.
    AchieveConditionPtr Clone() const;
    // Accumulate adds, GreaterCover keeps the larger, Overlay replaces.
    void UpdateValue(int newValue);
    // Whether the progress passes the test against the target.
    bool Holds() const;
};

OrderedJson ToJson(const AchieveCondition& condition);
void ReadJson(const Json& j, JsonPath& path, AchieveCondition& out);

}  // namespace tovran
