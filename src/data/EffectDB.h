#pragma once
// The visual effects, with lists by where they play.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/VFXData.h"

namespace tovran {

class EffectDB {
public:
    std::vector<VFXDataPtr> VFXDatas;
    std::map<EffectActionType, std::vector<VFXDataPtr>> effectObjectLists;

    // Rebuilds effectObjectLists: Summon, Self and LoopEffect, in list order.
    void Index();

    VFXDataPtr GetEffectByID(int ID) const;
    int GetIndexByEffectID(int ID) const;  // -1 when absent
    int GetMaxID() const;                  // 0 for an empty table
    // "None", then every effect's name.
    std::vector<std::string> GetEffectNames() const;
    std::vector<std::string> GetEffectNames(EffectActionType type) const;
    int GetIndexByEffectID(EffectActionType type, int ID) const;          // -1 when absent
    VFXDataPtr GetEffectByIndex(EffectActionType type, int index) const;  // null outside

    static std::shared_ptr<EffectDB> LoadDB();
    static std::vector<VFXDataPtr> Load();

private:
    const std::vector<VFXDataPtr>& ListOf(EffectActionType type) const;
};
using EffectDBPtr = std::shared_ptr<EffectDB>;

}  // namespace tovran
