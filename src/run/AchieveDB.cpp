#include "run/AchieveDB.h"

#include "data/TableLoader.h"
#include "run/RecordText.h"

namespace tovran {

std::vector<AchievePtr> AchieveDB::GetAchieves(bool isAchievement) const {
    std::vector<AchievePtr> out;
    for (const AchievePtr& a : achieves)
        if (a && a->isAchievement == isAchievement) out.push_back(a);
    return out;
}

std::shared_ptr<AchieveDB> AchieveDB::Copy() const {
    auto copy = std::make_shared<AchieveDB>();
    std::string text;
    text.reserve(65536);
    RecordText(text).AchieveDBText(*this);
    if (!SaveJson::LoadRecord(text, "achievement table copy", *copy))
        return std::make_shared<AchieveDB>();
    return copy;
}

std::shared_ptr<AchieveDB> AchieveDB::LoadDB() {
    return TableLoader::Load<AchieveDB>("AchieveDB");
}

OrderedJson ToJson(const AchieveDB& db) {
    OrderedJson out = OrderedJson::object();
    out["achieves"] = ToJson(db.achieves);
    out["unlockItemIDs"] = ToJson(db.unlockItemIDs);
    out["maxHardLevel"] = db.maxHardLevel;
    out["version"] = FloatToJson(db.version);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, AchieveDB& out) {
    JsonObject o(j, path);
    o.Get("achieves", out.achieves)
        .Get("unlockItemIDs", out.unlockItemIDs)
        .Get("maxHardLevel", out.maxHardLevel)
        .Get("version", out.version)
        .Done();
}

}  // namespace tovran
