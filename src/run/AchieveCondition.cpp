/*
 * Keeps one running value and compares it with goValue: UpdateValue changes the value by the
 * condition's update rule, Holds tests it, and the JSON pair stores both the rule and the
 * progress.
 */
#include "run/AchieveCondition.h"

#include <algorithm>

namespace tovran {

// Copies the rule without the progress: value, unitID, victoryType and clearanceType keep their
// defaults. Achieve::OwnParts uses the copy constructor instead, which keeps them.
AchieveConditionPtr AchieveCondition::Clone() const {
    auto copy = std::make_shared<AchieveCondition>();
    copy->achieveType = achieveType;
    copy->valueOperation = valueOperation;
    copy->goValue = goValue;
    copy->updateValueType = updateValueType;
    copy->clearValueType = clearValueType;
    return copy;
}

// With value 5 and newValue 3, Accumulate gives 8, GreaterCover keeps 5 and Overlay gives 3.
void AchieveCondition::UpdateValue(int newValue) {
    switch (updateValueType) {
        case UpdateValueType::Accumulate:
            value += newValue;
            break;
        case UpdateValueType::GreaterCover:
            value = std::max(value, newValue);
            break;
        case UpdateValueType::Overlay:
            value = newValue;
            break;
    }
}

// A LessThan condition can hold before anything is counted: with goValue 3 it holds at 0, 1 and 2
// and fails from 3 on.
bool AchieveCondition::Holds() const {
    switch (valueOperation) {
        case ValueOperation::LessThan:
            return value < goValue;
        case ValueOperation::LessThanOrEqualTo:
            return value <= goValue;
        case ValueOperation::GreaterThan:
            return value > goValue;
        case ValueOperation::GreaterThanOrEqualTo:
            return value >= goValue;
        case ValueOperation::EqualTo:
            return value == goValue;
        case ValueOperation::NotEqualTo:
            return value != goValue;
    }
    // Reached only by a valueOperation outside the listed ones; such a condition never holds.
    return false;
}

OrderedJson ToJson(const AchieveCondition& condition) {
    OrderedJson out = OrderedJson::object();
    out["achieveType"] = EnumToJson(condition.achieveType);
    out["victoryType"] = EnumToJson(condition.victoryType);
    out["clearanceType"] = EnumToJson(condition.clearanceType);
    out["valueOperation"] = EnumToJson(condition.valueOperation);
    out["unitID"] = condition.unitID;
    out["value"] = condition.value;
    out["goValue"] = condition.goValue;
    out["updateValueType"] = EnumToJson(condition.updateValueType);
    out["clearValueType"] = EnumToJson(condition.clearValueType);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, AchieveCondition& out) {
    JsonObject o(j, path);
    o.Get("achieveType", out.achieveType)
        .Get("victoryType", out.victoryType)
        .Get("clearanceType", out.clearanceType)
        .Get("valueOperation", out.valueOperation)
        .Get("unitID", out.unitID)
        .Get("value", out.value)
        .Get("goValue", out.goValue)
        .Get("updateValueType", out.updateValueType)
        .Get("clearValueType", out.clearValueType)
        .Done();
}

}  // namespace tovran
