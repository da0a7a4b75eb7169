#pragma once
// The buffs, indexed by identifier for the battle's hot lookups.
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/Buff.h"

namespace tovran {

class BuffDB {
public:
    BuffList buffs;
    std::unordered_map<int, BuffPtr> buffDic;

    // buffDic from buffs in list order: a later duplicate identifier wins.
    void Index();
    BuffPtr GetBuffByID(int ID) const;

    static std::shared_ptr<BuffDB> LoadDB();
};
using BuffDBPtr = std::shared_ptr<BuffDB>;

}  // namespace tovran
