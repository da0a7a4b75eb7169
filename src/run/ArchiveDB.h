#pragma once
// The archive of all runs, stored under "TOVRAN_ArchiveDB" in the "SaveKey"
// file: the finished runs (newest first), characters unlocked, what carries
// into the next run, and the diamonds shown at start-up.
#include <string>
#include <vector>

#include "run/AchieveDBData.h"
#include "run/Archive.h"

namespace tovran {

class ArchiveDB {
public:
    // Newest first.
    std::vector<ArchivePtr> archives;
    // -1 once the current run is given up.
    int archiveID = 0;
    // Characters unlocked by achievements.
    std::vector<int> unlockUnitIDs;
    // Cards and coins carried into the next normal run.
    EffectList nextGameEffects;
    // Kept with the archive; the live progress has its own record.
    AchieveDBDataPtr achieveDBData = std::make_shared<AchieveDBData>();
    int diamonds = 0;
    // The next normal run starts with the start reward.
    bool nextStartGameReward = false;

    std::string ToJsonText() const;
    // Overwrites the record from saved text; false (one log line when the text
    // is unreadable, the record unchanged) otherwise.
    bool LoadJsonText(const std::string& text);
};

OrderedJson ToJson(const ArchiveDB& db);
void ReadJson(const Json& j, JsonPath& path, ArchiveDB& out);

}  // namespace tovran
