#pragma once
// The saved form of one board slot in the battle snapshot: where it is, the
// unit standing there (if any) with its status and buffs, and the cards lying
// under that unit.
#include <memory>
#include <vector>

#include "battle/Slot.h"
#include "data/Status.h"
#include "run/ItemData.h"

namespace tovran {

class SlotData;
using SlotDataPtr = std::shared_ptr<SlotData>;

class SlotData {
public:
    // -1 for an empty slot.
    int unitID = -1;
    // The unit's object identifier, -1 for none.
    int objectID = -1;
    // Column and row, saved as {"m_X": column, "m_Y": row}.
    Slot::Coord coord;
    // A copy of the unit's basic status.
    StatusPtr unitStatus = std::make_shared<Status>();
    std::vector<BuffData> buffDatas;
    ItemDataList unitCardDatas;
};

OrderedJson ToJson(const Slot::Coord& coord);
void ReadJson(const Json& j, JsonPath& path, Slot::Coord& out);
OrderedJson ToJson(const SlotData& slot);
void ReadJson(const Json& j, JsonPath& path, SlotData& out);

}  // namespace tovran
