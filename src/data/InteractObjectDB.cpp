/*
 * Each query passes the interactObjects list to TableLookup, with a member pointer where a field
 * is to be matched or collected, so no index is kept here that could go out of date when the list
 * changes.
 */
#include "data/InteractObjectDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

InteractObjectRecordPtr InteractObjectDB::GetInteractObjectByID(int ID) const {
    return TableLookup::First(interactObjects, &InteractObjectRecord::ID, ID);
}

int InteractObjectDB::GetIndexByInteractObjectID(int ID) const {
    return TableLookup::IndexOf(interactObjects, &InteractObjectRecord::ID, ID, -1);
}

std::vector<std::string> InteractObjectDB::GetInteractObjectNames() const {
    return TableLookup::Names(interactObjects, &InteractObjectRecord::interactName);
}

InteractObjectRecordPtr InteractObjectDB::GetInteractObjectByIndex(int index) const {
    return TableLookup::At(interactObjects, index, "InteractObjectDB.interactObjects");
}

std::shared_ptr<InteractObjectDB> InteractObjectDB::LoadDB() {
    return TableLoader::Load<InteractObjectDB>("InteractObjectDB");
}

std::vector<InteractObjectRecordPtr> InteractObjectDB::Load() {
    auto db = LoadDB();
    // The list is copied out, and its shared pointers keep the records alive after db is released.
    return db ? db->interactObjects : std::vector<InteractObjectRecordPtr>{};
}

}  // namespace tovran
