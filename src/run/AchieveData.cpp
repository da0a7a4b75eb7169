/*
 * Converts one achievement's saved progress to and from JSON.
 */
#include "run/AchieveData.h"

namespace tovran {

OrderedJson ToJson(const AchieveData& achieve) {
    OrderedJson out = OrderedJson::object();
    out["ID"] = achieve.ID;
    out["unLock"] = achieve.unLock;
    out["conditionDatas"] = ToJson(achieve.conditionDatas);
    return out;
}

// Keys must match those ToJson writes, or a saved record would not read back.
void ReadJson(const Json& j, JsonPath& path, AchieveData& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID).Get("unLock", out.unLock).Get("conditionDatas", out.conditionDatas).Done();
}

}  // namespace tovran
