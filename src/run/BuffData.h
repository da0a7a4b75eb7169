#pragma once
// The saved form of one buff of a unit or a card in the battle snapshot.
#include "run/SaveJson.h"

namespace tovran {

class BuffData {
public:
    int buffID = 0;
    // The buff's remaining count.
    int times = 0;

    bool operator==(const BuffData&) const = default;
};

OrderedJson ToJson(const BuffData& buff);
void ReadJson(const Json& j, JsonPath& path, BuffData& out);

}  // namespace tovran
