#pragma once
// The saved achievement progress: one entry per achievement of the table and
// the cards unlocked so far.
#include <memory>
#include <vector>

#include "run/AchieveData.h"

namespace tovran {

class AchieveDBData;
using AchieveDBDataPtr = std::shared_ptr<AchieveDBData>;

class AchieveDBData {
public:
    std::vector<AchieveDataPtr> achieveDatas;
    std::vector<int> unlockItemIDs;

    // The first saved entry with that identifier, or null.
    AchieveDataPtr GetAchieveDataByID(int ID) const;
};

OrderedJson ToJson(const AchieveDBData& data);
void ReadJson(const Json& j, JsonPath& path, AchieveDBData& out);

}  // namespace tovran
