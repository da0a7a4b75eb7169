/*
 * Serves visual effect records from the whole table or from one action type's list. LoadDB reads
 * the table, then runs Index to group the records by type; the methods taking a type read those
 * groups, so Index must run again whenever VFXDatas changes.
 */
#include "data/EffectDB.h"

#include <algorithm>

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

void EffectDB::Index() {
    effectObjectLists.clear();
    // Bare operator[] creates an empty list, so these three types have an entry even without
    // records.
    effectObjectLists[EffectActionType::Summon];
    effectObjectLists[EffectActionType::Self];
    effectObjectLists[EffectActionType::LoopEffect];
    for (const auto& v : VFXDatas)
        if (v) effectObjectLists[v->effectActionType].push_back(v);
}

VFXDataPtr EffectDB::GetEffectByID(int ID) const {
    return TableLookup::First(VFXDatas, &VFXData::id, ID);
}

int EffectDB::GetIndexByEffectID(int ID) const {
    return TableLookup::IndexOf(VFXDatas, &VFXData::id, ID, -1);
}

int EffectDB::GetMaxID() const {
    int maxID = 0;
    for (const auto& v : VFXDatas)
        if (v) maxID = std::max(maxID, v->id);
    return maxID;
}

std::vector<std::string> EffectDB::GetEffectNames() const {
    // "None" takes position 0, so names run one ahead of records: record 2 is named at position 3.
    // Null records keep their place as empty names.
    std::vector<std::string> names{"None"};
    for (const auto& v : VFXDatas) names.push_back(v ? v->effectName : "");
    return names;
}

const std::vector<VFXDataPtr>& EffectDB::ListOf(EffectActionType type) const {
    // Static, so the returned reference stays valid for a type without a list.
    static const std::vector<VFXDataPtr> empty;
    auto it = effectObjectLists.find(type);
    return it == effectObjectLists.end() ? empty : it->second;
}

std::vector<std::string> EffectDB::GetEffectNames(EffectActionType type) const {
    std::vector<std::string> names{"None"};
    for (const auto& v : ListOf(type)) names.push_back(v ? v->effectName : "");
    return names;
}

int EffectDB::GetIndexByEffectID(EffectActionType type, int ID) const {
    return TableLookup::IndexOf(ListOf(type), &VFXData::id, ID, -1);
}

VFXDataPtr EffectDB::GetEffectByIndex(EffectActionType type, int index) const {
    const auto& list = ListOf(type);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

std::shared_ptr<EffectDB> EffectDB::LoadDB() {
    auto db = TableLoader::Load<EffectDB>("EffectDB");
    if (db) db->Index();
    return db;
}

// Returns the flat list without grouping it; a failed load gives an empty one.
std::vector<VFXDataPtr> EffectDB::Load() {
    auto db = TableLoader::Load<EffectDB>("EffectDB");
    return db ? db->VFXDatas : std::vector<VFXDataPtr>{};
}

}  // namespace tovran
