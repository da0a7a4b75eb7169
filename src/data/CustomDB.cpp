/*
 * Finds run modifiers by identifier or by place in the table, and groups those a run may offer by
 * kind.
 */
#include "data/CustomDB.h"

#include <algorithm>

#include "data/LanguageManager.h"
#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

CustomPtr CustomDB::GetCustomByID(int ID) const {
    return TableLookup::First(customs, &Custom::ID, ID);
}

int CustomDB::GetIndexByCustomID(int ID) const {
    return TableLookup::IndexOf(customs, &Custom::ID, ID, -1);
}

std::vector<std::string> CustomDB::GetCustomNames() const {
    return TableLookup::Names(customs,
                              [](const Custom& c) { return LanguageManager::GetValue(c.name); });
}

CustomPtr CustomDB::GetCustomByIndex(int index) const {
    return TableLookup::At(customs, index, "CustomDB.customs");
}

// The groups hold the table's own records, not copies, so a change made through one reaches the
// table.
std::map<CustomType, std::vector<CustomPtr>> CustomDB::GetCustomDic(bool isChallenge,
                                                                    int unitID) const {
    std::map<CustomType, std::vector<CustomPtr>> dic;
    // Naming a key creates its empty group, so these three kinds are present even when no modifier
    // passes the tests below.
    dic[CustomType::Positive];
    dic[CustomType::Negative];
    dic[CustomType::Neutral];
    for (const auto& c : customs) {
        if (!c) continue;
        if (isChallenge && !c->allowChallenge) continue;
        // An empty exclusion list shuts out no unit. One listing 3 and 5 drops the modifier for
        // unit 5 and keeps it for unit 4.
        if (std::find(c->mutexUnitIDs.begin(), c->mutexUnitIDs.end(), unitID) !=
            c->mutexUnitIDs.end())
            continue;
        dic[c->customType].push_back(c);
    }
    return dic;
}

std::shared_ptr<CustomDB> CustomDB::LoadDB() {
    return TableLoader::Load<CustomDB>("CustomDB");
}

}  // namespace tovran
