#pragma once
// The saved progress of one achievement: whether it was reached and the
// progress of each of its conditions.
#include <memory>
#include <vector>

#include "run/ConditionData.h"

namespace tovran {

class AchieveData;
using AchieveDataPtr = std::shared_ptr<AchieveData>;

class AchieveData {
public:
    int ID = 0;
    bool unLock = false;
    std::vector<ConditionData> conditionDatas;
};

OrderedJson ToJson(const AchieveData& achieve);
void ReadJson(const Json& j, JsonPath& path, AchieveData& out);

}  // namespace tovran
