/*
 * Fetches the effect table through TableLoader under the name HelperDB.
 */
#include "data/HelperDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"

namespace tovran {

std::shared_ptr<HelperDB> HelperDB::LoadDB() {
    return TableLoader::Load<HelperDB>("HelperDB");
}

}  // namespace tovran
