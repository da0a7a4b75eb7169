#include "data/SkillDB.h"

#include "data/TableJson.h"
#include "data/TableLoader.h"
#include "data/TableLookup.h"

namespace tovran {

void SkillDB::Index() {
    indexings_.fetch_add(1, std::memory_order_relaxed);
    skillArray.clear();
    skillArray.reserve(skills.size());
    for (const auto& s : skills)
        if (s) skillArray[s->ID] = s;
}

SkillPtr SkillDB::GetSkillByID(int ID) const {
    auto it = skillArray.find(ID);
    return it == skillArray.end() ? nullptr : it->second;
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
    auto db = TableLoader::Load<SkillDB>("SkillDB");
    return db ? db->skills : std::vector<SkillPtr>{};
}

}  // namespace tovran
