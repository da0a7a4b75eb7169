#include "run/Achieve.h"

namespace tovran {

void PutAchieveFields(OrderedJson& out, const Achieve& achieve) {
    out["name"] = achieve.name;
    out["ID"] = achieve.ID;
    out["icon"] = achieve.icon;
    out["lockIcon"] = achieve.lockIcon;
    out["desc"] = achieve.desc;
    out["steamID"] = achieve.steamID;
    out["conditions"] = ToJson(achieve.conditions);
    PutRecord(out, "result", achieve.result);
    out["isAchievement"] = achieve.isAchievement;
    out["unlockUnit"] = achieve.unlockUnit;
    out["unLock"] = achieve.unLock;
}

void GetAchieveFields(JsonObject& o, Achieve& out) {
    o.Get("name", out.name)
        .Get("ID", out.ID)
        .Get("icon", out.icon)
        .Get("lockIcon", out.lockIcon)
        .Get("desc", out.desc)
        .Get("steamID", out.steamID)
        .Get("conditions", out.conditions)
        .Get("result", out.result)
        .Get("isAchievement", out.isAchievement)
        .Get("unlockUnit", out.unlockUnit)
        .Get("unLock", out.unLock);
}

OrderedJson ToJson(const Achieve& achieve) {
    OrderedJson out = OrderedJson::object();
    PutAchieveFields(out, achieve);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, Achieve& out) {
    JsonObject o(j, path);
    GetAchieveFields(o, out);
    o.Done();
}

}  // namespace tovran
