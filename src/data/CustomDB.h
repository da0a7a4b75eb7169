#pragma once
// The run modifiers.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Custom.h"

namespace tovran {

class CustomDB {
public:
    std::vector<CustomPtr> customs;

    CustomPtr GetCustomByID(int ID) const;
    int GetIndexByCustomID(int ID) const;             // -1 when absent
    std::vector<std::string> GetCustomNames() const;  // localised
    CustomPtr GetCustomByIndex(int index) const;
    // The modifiers that may be offered, by kind, in table order: in challenge
    // runs only those that allow it, and never those that exclude the unit.
    std::map<CustomType, std::vector<CustomPtr>> GetCustomDic(bool isChallenge, int unitID) const;

    static std::shared_ptr<CustomDB> LoadDB();
};
using CustomDBPtr = std::shared_ptr<CustomDB>;

}  // namespace tovran
