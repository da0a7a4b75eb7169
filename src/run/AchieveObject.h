#pragma once
// The holder of the saved achievement progress, stored under
// "TOVRAN_AchieveDBData" in the "Achieve" file.
#include <string>

#include "run/AchieveDBData.h"

namespace tovran {

class AchieveObject {
public:
    AchieveDBDataPtr achieveDBData = std::make_shared<AchieveDBData>();

    std::string ToJsonText() const;
    // Overwrites the record from saved text; false (one log line when the text
    // is unreadable, the record unchanged) otherwise.
    bool LoadJsonText(const std::string& text);
};

OrderedJson ToJson(const AchieveObject& object);
void ReadJson(const Json& j, JsonPath& path, AchieveObject& out);

}  // namespace tovran
