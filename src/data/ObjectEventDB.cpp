#include "data/ObjectEventDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

int ObjectEventDB::GetIndexByID(int ID) const {
    return TableLookup::IndexOf(objectEvents, &ObjectEvent::ID, ID, 0);
}

std::vector<std::string> ObjectEventDB::GetObjectEventNames() const {
    std::vector<std::string> names;
    for (const auto& e : objectEvents) names.push_back(e ? e->name : "");
    return names;
}

std::shared_ptr<ObjectEventDB> ObjectEventDB::LoadDB() {
    return TableLoader::Load<ObjectEventDB>("ObjectEventDB");
}

}  // namespace tovran
