/*
 * Lookups over one table of cards, by identifier through a map and by position through the list.
 * LoadDB fills the list and then builds the map, which later changes to the list don't reach until
 * Index runs again. The lookups by kind filter the list afresh on each call, so their positions
 * count within that kind, not within the whole table.
 */
#include "data/ItemDB.h"

#include <algorithm>

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

void ItemDB::Index() {
    itemDic.clear();
    itemDic.reserve(items.size());
    for (const auto& item : items)
        if (item) itemDic[item->ID] = item;
}

ItemPtr ItemDB::GetItemByID(int ID) const {
    auto it = itemDic.find(ID);
    return it == itemDic.end() ? nullptr : it->second;
}

ItemPtr ItemDB::GetItemByIndex(int index) const {
    return TableLookup::At(items, index, "ItemDB.items");
}

int ItemDB::GetIndexByItemID(int ID) const {
    return TableLookup::IndexOf(items, &Item::ID, ID, -1);
}

int ItemDB::GetMinID() const {
    // Also the ceiling: an empty table, or one holding only 12000 and 15000, gives 10000.
    int minID = 10000;
    for (const auto& item : items)
        if (item) minID = std::min(minID, item->ID);
    return minID;
}

ItemList ItemDB::GetCardsByAbilityType(CardAbilityType type) const {
    ItemList out;
    for (const auto& item : items)
        if (item && item->GetCardAbilityType() == type) out.push_back(item);
    return out;
}

int ItemDB::GetAbilityItemIndexByID(CardAbilityType type, int ID) const {
    // An absent card gives the same 0 as the first card of the kind.
    return TableLookup::IndexOf(GetCardsByAbilityType(type), &Item::ID, ID, 0);
}

ItemPtr ItemDB::GetAbilityItemByIndex(CardAbilityType type, int index) const {
    return TableLookup::At(GetCardsByAbilityType(type), index, "ItemDB cards of one kind");
}

std::vector<std::string> ItemDB::GetItemNames() const {
    return TableLookup::Names(items, &Item::GetName);
}

std::vector<std::string> ItemDB::GetAbilityItemNames(CardAbilityType type) const {
    std::vector<std::string> names;
    for (const auto& item : GetCardsByAbilityType(type))
        names.push_back(item->GetName() + std::to_string(item->ID));
    return names;
}

std::shared_ptr<ItemDB> ItemDB::LoadDB(const std::string& templateName) {
    auto db = TableLoader::Load<ItemDB>(templateName);
    if (db) db->Index();
    return db;
}

}  // namespace tovran
