#include "run/AchieveDB.h"

#include "data/RecordPool.h"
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
        auto achieve = MakePooled<Achieve>(*a);
        achieve->OwnParts();
        copy->achieves.push_back(std::move(achieve));
    }
    return copy;
}

// Every scene copies the same table: the text read last is kept with the
// table it gave, which is handed out as whole copies while the text is the
// same, instead of reading it again.
struct ReadTable {
    std::string text;
    std::shared_ptr<AchieveDB> table;
    // The shared table that text was written from, held so that no other
    // table can take its place while it is kept.
    std::shared_ptr<const AchieveDB> shared;
};

ReadTable& LastRead() {
    static auto* last = new ReadTable();
    return *last;
}

// Copy() of `db`; `kept` tells whether the read kept now is that of db's text.
std::shared_ptr<AchieveDB> CopyByText(const AchieveDB& db, bool& kept) {
    kept = false;
    std::string text;
    text.reserve(65536);
    RecordText(text).AchieveDBText(db);
    ReadTable& last = LastRead();
    if (!last.table || last.text != text) {
        auto read = std::make_shared<AchieveDB>();
        if (!SaveJson::LoadRecord(text, "achievement table copy", *read))
            return std::make_shared<AchieveDB>();
        last.text = std::move(text);
        last.table = std::move(read);
    }
    last.shared = nullptr;
    kept = true;
    return WholeCopy(*last.table);
}

}  // namespace

std::shared_ptr<AchieveDB> AchieveDB::Copy() const {
    bool kept = false;
    return CopyByText(*this, kept);
}

std::shared_ptr<AchieveDB> AchieveDB::CopyOfShared(const std::shared_ptr<const AchieveDB>& shared) {
    if (!shared) return std::make_shared<AchieveDB>();
    ReadTable& last = LastRead();
    if (last.table && last.shared == shared) return WholeCopy(*last.table);
    bool kept = false;
    std::shared_ptr<AchieveDB> copy = CopyByText(*shared, kept);
    if (kept) last.shared = shared;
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
