#pragma once
// The cards and equipment of one card table, indexed by identifier for the
// battle's hot lookups.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Item.h"

namespace tovran {

class ItemDB {
public:
    ItemList items;
    std::unordered_map<int, ItemPtr> itemDic;
    // When false every card counts as affordable.
    bool isEnergyRestriction = true;

    // itemDic from items in list order: a later duplicate identifier wins.
    void Index();

    ItemPtr GetItemByID(int ID) const;
    ItemPtr GetItemByIndex(int index) const;
    int GetIndexByItemID(int ID) const;  // -1 when absent
    // The smallest identifier, counting from 10000.
    int GetMinID() const;
    ItemList GetCardsByAbilityType(CardAbilityType type) const;
    int GetAbilityItemIndexByID(CardAbilityType type, int ID) const;  // 0 when absent
    ItemPtr GetAbilityItemByIndex(CardAbilityType type, int index) const;
    std::vector<std::string> GetItemNames() const;
    // Each card's name immediately followed by its identifier.
    std::vector<std::string> GetAbilityItemNames(CardAbilityType type) const;

    static std::shared_ptr<ItemDB> LoadDB(const std::string& templateName);
};
using ItemDBPtr = std::shared_ptr<ItemDB>;

}  // namespace tovran
