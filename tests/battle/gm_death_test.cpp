// Deaths are remembered per unit, not per address: a unit made where a dead
// unit's memory was still has its own death shown.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "battle/CampManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "gm_kit.h"

namespace tovran::test {
namespace {

// Hands the last freed block out again first, as the system allocator often
// does, so that the next unit made lands where the last freed one was.
struct ReusePool {
    std::vector<std::pair<void*, std::size_t>> freed;
    std::vector<void*> owned;
    ReusePool() = default;
    ReusePool(const ReusePool&) = delete;
    ReusePool& operator=(const ReusePool&) = delete;
    ~ReusePool() {
        for (void* p : owned) ::operator delete(p);
    }
    void* Take(std::size_t bytes) {
        for (auto it = freed.rbegin(); it != freed.rend(); ++it)
            if (it->second == bytes) {
                void* p = it->first;
                freed.erase(std::next(it).base());
                return p;
            }
        owned.push_back(::operator new(bytes));
        return owned.back();
    }
};

template <class T>
struct ReuseAlloc {
    using value_type = T;
    ReusePool* pool;
    explicit ReuseAlloc(ReusePool* p) : pool(p) {}
    template <class U>
    ReuseAlloc(const ReuseAlloc<U>& other) : pool(other.pool) {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool->Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { pool->freed.emplace_back(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ReuseAlloc<U>& other) const {
        return pool == other.pool;
    }
};

std::vector<int> ShownDeaths(const BattleHarness& h) {
    std::vector<int> ids;
    for (const LoggedAction& a : Actions(h, UIActionType::UnitDeath)) ids.push_back(a.a);
    return ids;
}

TEST(GmDeath, AUnitMadeWhereADeadUnitWasStillHasItsDeathShown) {
    // Outlives the harness: the battle may still hold the units' blocks.
    ReusePool pool;
    BattleHarness h;
    StartAtPlayerTurn(h);
    auto deadUnit = [&] {
        UnitPtr u = std::allocate_shared<Unit>(ReuseAlloc<Unit>(&pool));
        u->objectID = h.camp->GetNewObjectID();
        u->SetUnitState(UnitState::Dead);
        return u;
    };
    h.uiLog.clear();

    UnitPtr first = deadUnit();
    const int firstID = first->objectID;
    h.game->FollowUpEffect(first, std::make_shared<Status>(), nullptr, nullptr);
    // Shown once, however often its follow-up runs.
    h.game->FollowUpEffect(first, std::make_shared<Status>(), nullptr, nullptr);
    first.reset();

    UnitPtr second = deadUnit();
    h.game->FollowUpEffect(second, std::make_shared<Status>(), nullptr, nullptr);
    EXPECT_EQ(ShownDeaths(h), (std::vector<int>{firstID, second->objectID}));
}

TEST(GmDeath, SummonsThatDieWithTheirSummonerDieAsAnyUnitDoesOnce) {
    BattleHarness h;
    // The summoner in column 0; the summon in front of column 1 with a unit
    // behind it that moves up when the summon goes.
    StartAtPlayerTurn(h, [] {}, {{501, 0, 12, 3, 30, false}, {503, 1, 8, 4, 10, false, 1}});
    UnitPtr summoner = h.enemies[0];
    UnitPtr behind = h.enemies[1];
    auto t = std::make_shared<Unit>();
    t->ID = 610;
    t->unitName = "Summon";
    t->SetBasicAttribute(AttributeType::CampID, 200);
    t->SetBasicAttribute(AttributeType::HealthPoint, 5);
    t->SetBasicAttribute(AttributeType::HealthPointMax, 5);
    constexpr int kLastWords = 4711;
    t->effects.push_back(EffectWith(TriggerTime::When(UnitType::Self, TriggerState::Dead),
                                    {MakeData(DataType::Dialog, kLastWords, 0.0f)}));
    UnitPtr summon = h.camp->SummonUnit(610, summoner, t);
    ASSERT_NE(summon, nullptr);
    SlotManager::PlaceUnit(h.slots->GetSlot(1, 0), summon);
    summon->UpdateStatus();
    std::vector<int> dialogs;
    EventManager::OnDialogEvent.Join(&dialogs, 0,
                                     [&](int id, DialogState) { dialogs.push_back(id); });
    h.uiLog.clear();
    h.deathObjectIDs.clear();

    // The summoner dies of its health as an attack leaves it.
    StatusPtr basic = summoner->GetBasicStatus();
    basic->SetAttribute(AttributeType::HealthPoint, 0);
    h.game->CheckDead(nullptr, nullptr, summoner, basic, nullptr);
    h.game->FollowUpEffect(summoner, basic, nullptr, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return h.slots->GetSlot(1, 0)->unit == behind; }, 300));
    h.Step(30);

    EXPECT_EQ(ShownDeaths(h), (std::vector<int>{summoner->objectID, summon->objectID}));
    EXPECT_EQ(h.deathObjectIDs, (std::vector<int>{summoner->objectID, summon->objectID}));
    EXPECT_EQ(dialogs, std::vector<int>{kLastWords});  // its death moment ran, once
    EXPECT_EQ(summon->GetUnitState(), UnitState::Dead);
    EXPECT_EQ(summon->GetBasicAttribute(AttributeType::HealthPoint), 0);
    EXPECT_EQ(h.camp->GetUnitByObjectID(summon->objectID), nullptr);
    EXPECT_EQ(h.slots->GetUnits(0), (UnitList{behind}));
    EventManager::OnDialogEvent.Leave(&dialogs, 0);
}

}  // namespace
}  // namespace tovran::test
