#include "run/AchieveCondition.h"

namespace tovran {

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
