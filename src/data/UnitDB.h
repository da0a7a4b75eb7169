#pragma once
// The characters and enemies. Small enough to search in list order.
#include <memory>
#include <string>
#include <vector>

#include "data/Unit.h"

namespace tovran {

class UnitDB {
public:
    UnitList units;

    UnitPtr GetUnitByID(int ID) const;
    UnitPtr GetUnitByIndex(int index) const;
    int GetIndexByUnitID(int ID) const;  // 0 when absent
    // The smallest identifier, counting from 10000.
    int GetMinID() const;
    // Each unit's localised name followed by its identifier.
    std::vector<std::string> GetUnitNames() const;
    // The playable characters (basic CampID 100), in table order.
    UnitList GetPlayers() const;

    static std::shared_ptr<UnitDB> LoadDB();
    static UnitList Load();
};
using UnitDBPtr = std::shared_ptr<UnitDB>;

}  // namespace tovran
