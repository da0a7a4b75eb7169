/*
 * Answers questions about the backpack list by passing it, with the field to compare or collect,
 * to the shared table helpers, and loads the table by its name.
 */
#include "data/BackPackDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

BackPackPtr BackPackDB::GetBackPackByID(int ID) const {
    return TableLookup::First(backPacks, &BackPack::ID, ID);
}

int BackPackDB::GetIndexByBackPackID(int ID) const {
    // The final 0 is the answer for an absent ID, so a caller cannot tell it from a match at index
    // 0.
    return TableLookup::IndexOf(backPacks, &BackPack::ID, ID, 0);
}

std::vector<std::string> BackPackDB::GetBackPackNames() const {
    return TableLookup::Names(backPacks, &BackPack::name);
}

BackPackPtr BackPackDB::GetBackPackByIndex(int index) const {
    return TableLookup::At(backPacks, index, "BackPackDB.backPacks");
}

std::shared_ptr<BackPackDB> BackPackDB::LoadDB() {
    return TableLoader::Load<BackPackDB>("BackPackDB");
}

}  // namespace tovran
