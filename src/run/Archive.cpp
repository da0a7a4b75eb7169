/*
 * Counts a run's modifiers by type, filters its backpack through a card check, and turns a run
 * into ordered JSON and back. The writer and the reader name the same twenty keys, so a field
 * added to one belongs in the other as well. Nested lists and statuses are handed to the
 * conversions of their own types.
 */
#include "run/Archive.h"

namespace tovran {

// Null entries are skipped: with Positive, null, Negative, Positive in the list, asking for
// Positive gives 2.
int Archive::GetCustomCount(CustomType customType) const {
    int count = 0;
    for (const CustomPtr& custom : customs)
        if (custom && custom->customType == customType) ++count;
    return count;
}

// The check covers the backpack alone; the effects on player and enemies are left as they are.
void Archive::DropUnknownCards(const CardCheck& known, std::vector<int>& dropped) {
    SaveJson::DropUnknownCards(itemEffects, known, dropped);
}

OrderedJson ToJson(const Archive& archive) {
    OrderedJson out = OrderedJson::object();
    out["ID"] = archive.ID;
    out["archiveType"] = EnumToJson(archive.archiveType);
    out["unitID"] = archive.unitID;
    out["gameOverState"] = EnumToJson(archive.gameOverState);
    out["sceneIndex"] = archive.sceneIndex;
    out["archiveState"] = EnumToJson(archive.archiveState);
    out["lastGameBossIndex"] = archive.lastGameBossIndex;
    out["endlessIndex"] = archive.endlessIndex;
    out["hardLevel"] = archive.hardLevel;
    out["customs"] = ToJson(archive.customs);
    out["itemEffects"] = ToJson(archive.itemEffects);
    out["scorePoint"] = archive.scorePoint;
    out["time"] = archive.time;
    out["scores"] = ToJson(archive.scores);
    // The status is held by pointer, so it goes through PutRecord instead of a plain assignment.
    PutRecord(out, "playerStatus", archive.playerStatus);
    out["playerEffects"] = ToJson(archive.playerEffects);
    out["enemyEffects"] = ToJson(archive.enemyEffects);
    out["seed"] = archive.seed;
    out["randomSeeds"] = ToJson(archive.randomSeeds);
    out["startGameReward"] = archive.startGameReward;
    return out;
}

// Fills `out` in place, key by key in the order the writer puts them.
void ReadJson(const Json& j, JsonPath& path, Archive& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("archiveType", out.archiveType)
        .Get("unitID", out.unitID)
        .Get("gameOverState", out.gameOverState)
        .Get("sceneIndex", out.sceneIndex)
        .Get("archiveState", out.archiveState)
        .Get("lastGameBossIndex", out.lastGameBossIndex)
        .Get("endlessIndex", out.endlessIndex)
        .Get("hardLevel", out.hardLevel)
        .Get("customs", out.customs)
        .Get("itemEffects", out.itemEffects)
        .Get("scorePoint", out.scorePoint)
        .Get("time", out.time)
        .Get("scores", out.scores)
        .Get("playerStatus", out.playerStatus)
        .Get("playerEffects", out.playerEffects)
        .Get("enemyEffects", out.enemyEffects)
        .Get("seed", out.seed)
        .Get("randomSeeds", out.randomSeeds)
        .Get("startGameReward", out.startGameReward)
        .Done();
}

}  // namespace tovran
