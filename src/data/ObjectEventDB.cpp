/*
 * Loads the object event table and answers lookups on it through the shared table helpers.
 */
#include "data/ObjectEventDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

int ObjectEventDB::GetIndexByID(int ID) const {
    // The last argument is the result for an unknown ID, and equals the position of the first
    // event.
    return TableLookup::IndexOf(objectEvents, &ObjectEvent::ID, ID, 0);
}

std::vector<std::string> ObjectEventDB::GetObjectEventNames() const {
    return TableLookup::Names(objectEvents, &ObjectEvent::name);
}

std::shared_ptr<ObjectEventDB> ObjectEventDB::LoadDB() {
    return TableLoader::Load<ObjectEventDB>("ObjectEventDB");
}

}  // namespace tovran
