/*
 * Loads the placeholder tables from the TextDB content table through TableLoader.
 */
#include "data/TextDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"

namespace tovran {

std::shared_ptr<TextDB> TextDB::LoadDB() {
    return TableLoader::Load<TextDB>("TextDB");
}

}  // namespace tovran
