/*
 * Converts the history record to JSON and back, with a second, direct way to its text for the
 * frequent saves.
 */
#include "run/ArchiveDB.h"

#include "run/RecordText.h"

namespace tovran {

// ToJsonText does not call this function, so a key added here has to be added in RecordText's
// ArchiveDBText and in ReadJson too.
OrderedJson ToJson(const ArchiveDB& db) {
    OrderedJson out = OrderedJson::object();
    out["archives"] = ToJson(db.archives);
    out["archiveID"] = db.archiveID;
    out["unlockUnitIDs"] = ToJson(db.unlockUnitIDs);
    out["nextGameEffects"] = ToJson(db.nextGameEffects);
    PutRecord(out, "achieveDBData", db.achieveDBData);
    out["diamonds"] = db.diamonds;
    out["nextStartGameReward"] = db.nextStartGameReward;
    return out;
}

void ReadJson(const Json& j, JsonPath& path, ArchiveDB& out) {
    JsonObject o(j, path);
    o.Get("archives", out.archives)
        .Get("archiveID", out.archiveID)
        .Get("unlockUnitIDs", out.unlockUnitIDs)
        .Get("nextGameEffects", out.nextGameEffects)
        .Get("achieveDBData", out.achieveDBData)
        .Get("diamonds", out.diamonds)
        .Get("nextStartGameReward", out.nextStartGameReward)
        .Done();
}

// Written directly (see RecordText): the history grows with every run.
std::string ArchiveDB::ToJsonText() const {
    std::string text;
    // One allocation up front spares the repeated growth of the string while the first 32768 bytes
    // are appended.
    text.reserve(32768);
    RecordText(text).ArchiveDBText(*this);
    return text;
}

bool ArchiveDB::LoadJsonText(const std::string& text) {
    return SaveJson::LoadRecord(text, "archive of runs", *this);
}

}  // namespace tovran
