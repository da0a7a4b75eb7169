#pragma once
// The skills, indexed by identifier for the battle's hot lookups.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Skill.h"

namespace tovran {

class SkillDB {
public:
    std::vector<SkillPtr> skills;

    // The index by identifier from skills in list order: a later duplicate
    // identifier wins.
    void Index();
    // How many times any skill table has been indexed in this process: a
    // skill looked up before stands as the table's while this is unchanged.
    static uint64_t Indexings() { return indexings_.load(std::memory_order_relaxed); }

    SkillPtr GetSkillByID(int ID) const;
    SkillPtr GetSkillByIndex(int index) const;
    int GetIndexBySkillID(int ID) const;  // 0 when absent
    std::vector<SkillPtr> GetSkillsByFilter(const std::string& filter) const;
    int GetFilterSkillIndexByID(const std::string& filter, int ID) const;  // 0 when absent
    SkillPtr GetFilterSkillByIndex(const std::string& filter, int index) const;
    std::vector<std::string> GetSkillNames() const;  // as stored
    std::vector<std::string> GetFilterSkillNames(const std::string& filter) const;
    std::vector<SkillPtr> GetBuffSkills() const;

    static std::shared_ptr<SkillDB> LoadDB();
    static std::vector<SkillPtr> Load();

private:
    // The index: open addressing over a power of two slots, at least twice
    // the skills, so that a look-up is a multiply, a shift and mostly one
    // probe of a small table. A hashed map's division and its walk to a node
    // elsewhere in memory stood out in the time of every firing's look-up.
    struct Slot {
        int id = 0;
        SkillPtr skill;  // none: the slot is free
    };
    size_t Home(int id) const { return static_cast<uint32_t>(id) * 2654435761u >> shift_; }
    std::vector<Slot> slots_;
    int shift_ = 29;

    static inline std::atomic<uint64_t> indexings_{0};
};
using SkillDBPtr = std::shared_ptr<SkillDB>;

}  // namespace tovran
