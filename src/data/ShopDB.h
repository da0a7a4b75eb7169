/*
 * Holds one shop table as plain public fields that start empty or zero, handed out as a shared
 * instance by LoadDB.
 */
#pragma once
// The shops, the price ranges by rarity, the offer counts and service prices.
#include <memory>
#include <vector>

#include "data/Shop.h"

namespace tovran {

class ShopDB {
public:
    std::vector<ShopPtr> shops;
    int normalCardCostMin = 0;
    int normalCardCostMax = 0;
    int advancedCardCostMin = 0;
    int advancedCardCostMax = 0;
    int rarelyCardCostMin = 0;
    int rarelyCardCostMax = 0;
    int normalEquipCostMin = 0;
    int normalEquipCostMax = 0;
    int advancedEquipCostMin = 0;
    int advancedEquipCostMax = 0;
    int rarelyEquipCostMin = 0;
    int rarelyEquipCostMax = 0;
    int cardCount = 0;
    int equipCount = 0;
    int shopCol = 0;
    int removeCardScale = 0;
    int cardLevelUpScale = 0;

    // Reads shops at the time of the call, so a change to the list needs no re-indexing.
    ShopPtr GetShopByID(int ID) const;

    static std::shared_ptr<ShopDB> LoadDB();
};
using ShopDBPtr = std::shared_ptr<ShopDB>;

}  // namespace tovran
