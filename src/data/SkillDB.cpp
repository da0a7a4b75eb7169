/*
 * Answers skill look-ups over one loaded list. LoadDB loads the table and then builds the slot
 * index that GetSkillByID probes; the other queries read the skills list itself and work without
 * the index. Index must run again after skills changes, or GetSkillByID keeps answering from the
 * old slots.
 */
#include "data/SkillDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

void SkillDB::Index() {
    indexings_.fetch_add(1, std::memory_order_relaxed);
    // Five skills need at least 10 slots, so bits goes from 3 to 4: 16 slots and a shift of 28,
    // which keeps the top four bits of the hash.
    int bits = 3;
    while ((size_t{1} << bits) < 2 * skills.size()) ++bits;
    shift_ = 32 - bits;
    slots_.assign(size_t{1} << bits, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const auto& s : skills) {
        if (!s) continue;
        for (size_t i = Home(s->ID);; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.skill && slot.id != s->ID) continue;
            slot.id = s->ID;
            slot.skill = s;
            break;
        }
    }
}

SkillPtr SkillDB::GetSkillByID(int ID) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    // Ends because at least half the slots stay free, so a probe for an absent ID meets an empty
    // one.
    for (size_t i = Home(ID);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.skill) return nullptr;
        if (slot.id == ID) return slot.skill;
    }
}

SkillPtr SkillDB::GetSkillByIndex(int index) const {
    return TableLookup::At(skills, index, "SkillDB.skills");
}

int SkillDB::GetIndexBySkillID(int ID) const {
    return TableLookup::IndexOf(skills, &Skill::ID, ID, 0);
}

std::vector<SkillPtr> SkillDB::GetSkillsByFilter(const std::string& filter) const {
    std::vector<SkillPtr> out;
    for (const auto& s : skills)
        if (s && s->filter == filter) out.push_back(s);
    return out;
}

int SkillDB::GetFilterSkillIndexByID(const std::string& filter, int ID) const {
    return TableLookup::IndexOf(GetSkillsByFilter(filter), &Skill::ID, ID, 0);
}

SkillPtr SkillDB::GetFilterSkillByIndex(const std::string& filter, int index) const {
    return TableLookup::At(GetSkillsByFilter(filter), index, "SkillDB filtered skills");
}

std::vector<std::string> SkillDB::GetSkillNames() const {
    return TableLookup::Names(skills, &Skill::name);
}

std::vector<std::string> SkillDB::GetFilterSkillNames(const std::string& filter) const {
    std::vector<std::string> names;
    // No null test is needed, as GetSkillsByFilter leaves empty entries out.
    for (const auto& s : GetSkillsByFilter(filter)) names.push_back(s->name);
    return names;
}

std::vector<SkillPtr> SkillDB::GetBuffSkills() const {
    std::vector<SkillPtr> out;
    for (const auto& s : skills)
        if (s && !s->buffs.empty()) out.push_back(s);
    return out;
}

std::shared_ptr<SkillDB> SkillDB::LoadDB() {
    auto db = TableLoader::Load<SkillDB>("SkillDB");
    if (db) db->Index();
    return db;
}

std::vector<SkillPtr> SkillDB::Load() {
    // Index is not run here, as only the skills list is returned.
    auto db = TableLoader::Load<SkillDB>("SkillDB");
    return db ? db->skills : std::vector<SkillPtr>{};
}

}  // namespace tovran
