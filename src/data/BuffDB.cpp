/*
 * Loads the buff table and builds the identifier index from it; GetBuffByID reads that index
 * alone, so a change to the list needs Index again.
 */
#include "data/BuffDB.h"

#include <string>

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "engine/core/Log.h"

namespace tovran {

void BuffDB::Index() {
    buffDic.clear();
    buffDic.reserve(buffs.size());
    for (const auto& b : buffs)
        if (b) buffDic[b->ID] = b;
}

BuffPtr BuffDB::GetBuffByID(int ID) const {
    engine::Log::Info(" GetBuffByID = " + std::to_string(ID));
    auto it = buffDic.find(ID);
    // Hands out the table's own record, not a clone: changing its counters changes it for every
    // holder.
    return it == buffDic.end() ? nullptr : it->second;
}

std::shared_ptr<BuffDB> BuffDB::LoadDB() {
    auto db = TableLoader::Load<BuffDB>("BuffDB");
    if (db) db->Index();
    return db;
}

}  // namespace tovran
