#pragma once
// The saved form of one card in the battle snapshot: its identifier, level,
// and buffs. Damage is kept only for the two cards whose damage grows during a
// battle; for every other card it is 0 and the table's value applies.
#include <memory>
#include <vector>

#include "run/BuffData.h"

namespace tovran {

class ItemData;
using ItemDataPtr = std::shared_ptr<ItemData>;
using ItemDataList = std::vector<ItemDataPtr>;

class ItemData {
public:
    int itemID = 0;
    // The card's basic CardLevel, truncated.
    int cardLevel = 0;
    // Its basic MaxCardLevel.
    int maxCardLevel = 0;
    int damage = 0;
    std::vector<BuffData> buffDatas;
};

OrderedJson ToJson(const ItemData& item);
void ReadJson(const Json& j, JsonPath& path, ItemData& out);

}  // namespace tovran
