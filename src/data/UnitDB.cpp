/*
 * Searches by identifier or index are handed to TableLookup, while the smallest identifier and the
 * players come from scans here that skip null entries.
 */
#include "data/UnitDB.h"

#include <algorithm>

#include "data/LanguageManager.h"
#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

UnitPtr UnitDB::GetUnitByID(int ID) const {
    return TableLookup::First(units, &Unit::ID, ID);
}

UnitPtr UnitDB::GetUnitByIndex(int index) const {
    return TableLookup::At(units, index, "UnitDB.units");
}

int UnitDB::GetIndexByUnitID(int ID) const {
    return TableLookup::IndexOf(units, &Unit::ID, ID, 0);
}

// The start value is also a ceiling: an empty table gives 10000, and so would IDs 12000 and 15000.
int UnitDB::GetMinID() const {
    int minID = 10000;
    for (const auto& u : units)
        if (u) minID = std::min(minID, u->ID);
    return minID;
}

std::vector<std::string> UnitDB::GetUnitNames() const {
    return TableLookup::Names(units, [](const Unit& u) {
        return LanguageManager::GetValue(u.unitName) + std::to_string(u.ID);
    });
}

// Shares the table's units instead of cloning them, so changing one changes the table's unit too.
UnitList UnitDB::GetPlayers() const {
    UnitList players;
    for (const auto& u : units)
        if (u && static_cast<int>(u->GetBasicAttribute(AttributeType::CampID)) == 100)
            players.push_back(u);
    return players;
}

std::shared_ptr<UnitDB> UnitDB::LoadDB() {
    return TableLoader::Load<UnitDB>("UnitDB");
}

// The copied list keeps the units alive without the database object; a null database gives an
// empty list.
UnitList UnitDB::Load() {
    auto db = LoadDB();
    return db ? db->units : UnitList{};
}

}  // namespace tovran
