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

namespace {

// Field for field the same table, nothing shared with the original.
std::shared_ptr<AchieveDB> WholeCopy(const AchieveDB& db) {
    auto copy = std::make_shared<AchieveDB>();
    copy->unlockItemIDs = db.unlockItemIDs;
    copy->maxHardLevel = db.maxHardLevel;
    copy->version = db.version;
    copy->achieves.reserve(db.achieves.size());
    for (const AchievePtr& a : db.achieves) {
        if (!a) {
            copy->achieves.push_back(nullptr);
            continue;
        }
        auto achieve = std::make_shared<Achieve>(*a);
        achieve->OwnParts();
        copy->achieves.push_back(std::move(achieve));
    }
    return copy;
}

}  // namespace

std::shared_ptr<AchieveDB> AchieveDB::Copy() const {
    std::string text;
    text.reserve(65536);
    RecordText(text).AchieveDBText(*this);
    // Every scene copies the same table: the text read last is kept with the
    // table it gave, which is handed out as whole copies while the text is
    // the same, instead of reading it again.
    struct Read {
        std::string text;
        std::shared_ptr<AchieveDB> table;
    };
    static auto* last = new Read();
    if (!last->table || last->text != text) {
        auto read = std::make_shared<AchieveDB>();
        if (!SaveJson::LoadRecord(text, "achievement table copy", *read))
            return std::make_shared<AchieveDB>();
        last->text = std::move(text);
        last->table = std::move(read);
    }
    return WholeCopy(*last->table);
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
