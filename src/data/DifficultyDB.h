/*
 * Holds the difficulty records in one list, filled by the static loader and searched by ID or
 * position.
 */
#pragma once
// The difficulty levels.
#include <memory>
#include <string>
#include <vector>

#include "data/Difficulty.h"

namespace tovran {

class DifficultyDB {
public:
    std::vector<DifficultyPtr> difficulties;

    DifficultyPtr GetDifficultyByID(int ID) const;
    int GetIndexByDifficultyID(int ID) const;             // -1 when absent
    std::vector<std::string> GetDifficultyNames() const;  // localised
    // Takes a position in the list, as GetIndexByDifficultyID returns it, not an ID.
    DifficultyPtr GetDifficultyByIndex(int index) const;

    static std::shared_ptr<DifficultyDB> LoadDB();
};
using DifficultyDBPtr = std::shared_ptr<DifficultyDB>;

}  // namespace tovran
