#pragma once
// The starting backpacks and the backpack's price and reward scales.
#include <memory>
#include <string>
#include <vector>

#include "data/BackPack.h"

namespace tovran {

class BackPackDB {
public:
    std::vector<BackPackPtr> backPacks;
    int selectID = 0;
    bool isShuffle = false;
    bool isLibraryReorder = false;
    float premiumCardScale = 0;
    float epicCardScale = 0;
    float levelUpScale = 0;
    int maxScaleLevel = 0;
    float elitePremiumEquipScale = 0;
    float eliteEpicEquipScale = 0;
    float bossEpicEquipScale = 0;
    int replaceEquipID = 0;  // the card that stands for an equipment replacement

    BackPackPtr GetBackPackByID(int ID) const;
    int GetIndexByBackPackID(int ID) const;             // 0 when absent
    std::vector<std::string> GetBackPackNames() const;  // as stored
    BackPackPtr GetBackPackByIndex(int index) const;

    static std::shared_ptr<BackPackDB> LoadDB();
};
using BackPackDBPtr = std::shared_ptr<BackPackDB>;

}  // namespace tovran
