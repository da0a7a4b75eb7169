#pragma once
// The achievement table as authored (template "AchieveDB"): the listed
// achievements and the unlock records, the cards unlocked so far, the highest
// difficulty and the table's version. The achievement manager works on a copy
// of it and merges the saved progress into that copy.
#include <memory>
#include <string>
#include <vector>

#include "run/Achieve.h"

namespace tovran {

class AchieveDB {
public:
    std::vector<AchievePtr> achieves;
    std::vector<int> unlockItemIDs;
    int maxHardLevel = 0;
    float version = 0;

    // The entries whose isAchievement equals the argument, in table order.
    std::vector<AchievePtr> GetAchieves(bool isAchievement) const;

    // A deep copy: what the saved form of the table reads back, sharing nothing.
    std::shared_ptr<AchieveDB> Copy() const;
    // Copy() of a table the scenes share (the content registry's), which is
    // never changed once built: what it reads back is kept with the table
    // itself, instead of being told by writing its text at every copy.
    static std::shared_ptr<AchieveDB> CopyOfShared(const std::shared_ptr<const AchieveDB>& shared);

    // The content template; null (logged) when it is missing or faulty.
    static std::shared_ptr<AchieveDB> LoadDB();
};
using AchieveDBPtr = std::shared_ptr<AchieveDB>;

OrderedJson ToJson(const AchieveDB& db);
void ReadJson(const Json& j, JsonPath& path, AchieveDB& out);

}  // namespace tovran
