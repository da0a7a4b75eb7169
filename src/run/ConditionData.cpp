/*
 * Turns one condition's saved progress into a JSON object and back, using the same four keys both
 * ways; achieveType is written through EnumToJson, the rest as they stand.
 */
#include "run/ConditionData.h"

namespace tovran {

OrderedJson ToJson(const ConditionData& condition) {
    OrderedJson out = OrderedJson::object();
    out["achieveType"] = EnumToJson(condition.achieveType);
    out["unitID"] = condition.unitID;
    out["value"] = condition.value;
    out["goValue"] = condition.goValue;
    return out;
}

void ReadJson(const Json& j, JsonPath& path, ConditionData& out) {
    JsonObject o(j, path);
    o.Get("achieveType", out.achieveType)
        .Get("unitID", out.unitID)
        .Get("value", out.value)
        .Get("goValue", out.goValue)
        .Done();
}

}  // namespace tovran
