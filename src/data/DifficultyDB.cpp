/*
 * Answers lookups on the difficulty list by ID or by position, and turns the stored text keys into
 * display names.
 */
#include "data/DifficultyDB.h"

#include "data/LanguageManager.h"
#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

DifficultyPtr DifficultyDB::GetDifficultyByID(int ID) const {
    return TableLookup::First(difficulties, &Difficulty::ID, ID);
}

int DifficultyDB::GetIndexByDifficultyID(int ID) const {
    // A missing ID gives -1, which is no valid position, unlike the dialogue table's 0.
    return TableLookup::IndexOf(difficulties, &Difficulty::ID, ID, -1);
}

std::vector<std::string> DifficultyDB::GetDifficultyNames() const {
    // Each name is a text key, looked up anew on every call.
    return TableLookup::Names(
        difficulties, [](const Difficulty& d) { return LanguageManager::GetValue(d.name); });
}

DifficultyPtr DifficultyDB::GetDifficultyByIndex(int index) const {
    return TableLookup::At(difficulties, index, "DifficultyDB.difficulties");
}

std::shared_ptr<DifficultyDB> DifficultyDB::LoadDB() {
    return TableLoader::Load<DifficultyDB>("DifficultyDB");
}

}  // namespace tovran
