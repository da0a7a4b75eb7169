/*
 * Looks up saved progress by achievement ID and converts the whole record to and from JSON.
 */
#include "run/AchieveDBData.h"

namespace tovran {

AchieveDataPtr AchieveDBData::GetAchieveDataByID(int ID) const {
    // Null entries are skipped; LoadAchieve keeps the table's own values for an achievement when
    // this finds nothing.
    for (const AchieveDataPtr& entry : achieveDatas)
        if (entry && entry->ID == ID) return entry;
    return nullptr;
}

OrderedJson ToJson(const AchieveDBData& data) {
    OrderedJson out = OrderedJson::object();
    out["achieveDatas"] = ToJson(data.achieveDatas);
    out["unlockItemIDs"] = ToJson(data.unlockItemIDs);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, AchieveDBData& out) {
    JsonObject o(j, path);
    o.Get("achieveDatas", out.achieveDatas).Get("unlockItemIDs", out.unlockItemIDs).Done();
}

}  // namespace tovran
