// Achievements: merging saved progress into the table, counting only in runs
// that count, no double count for a battle replayed from its snapshot, and
// the turn start's save keeping storage and the archive's record current.
#include <functional>
#include <string>
#include <vector>

#include "ProgressionWorld.h"
#include "run/AchieveDB.h"

namespace tovran::test {
namespace {

class ProgressionAchieve : public ProgressionWorld {
protected:
    AchievePtr ByID(int ID) {
        for (const AchievePtr& a : achieve->achieveDB->achieves)
            if (a->ID == ID) return a;
        return nullptr;
    }
    static UnitPtr Enemy(int id) {
        auto u = std::make_shared<Unit>();
        u->ID = id;
        u->SetBasicAttribute(AttributeType::CampID, 200);
        return u;
    }
};

TEST_F(ProgressionAchieve, MergeKeepsKnownProgressAndDropsVanishedPairs) {
    auto saved = std::make_shared<AchieveDBData>();
    auto first = std::make_shared<AchieveData>();
    first->ID = 1;
    first->conditionDatas.push_back({AchieveType::BattleVictory, 201, 2, 0});
    first->conditionDatas.push_back({AchieveType::BattleVictory, 999, 5, 0});  // no such pair now
    auto gone = std::make_shared<AchieveData>();
    gone->ID = 77;  // no such achievement now
    gone->unLock = true;
    gone->conditionDatas.push_back({AchieveType::Player, 0, 4, 0});
    auto third = std::make_shared<AchieveData>();
    third->ID = 3;
    third->unLock = true;
    saved->achieveDatas = {first, gone, third};
    saved->unlockItemIDs = {12007};

    achieve->LoadAchieve(saved);
    ASSERT_NE(ByID(1), nullptr);
    ASSERT_EQ(ByID(1)->conditions.size(), 1u);
    EXPECT_EQ(ByID(1)->conditions[0]->value, 2);
    EXPECT_TRUE(ByID(3)->unLock);
    EXPECT_FALSE(ByID(2)->unLock);  // no saved entry: the table's values
    EXPECT_EQ(ByID(2)->conditions[0]->value, 0);
    EXPECT_EQ(achieve->achieveDB->unlockItemIDs, std::vector<int>{12007});

    const AchieveDBDataPtr written = achieve->BuildSaveData();
    EXPECT_EQ(written->GetAchieveDataByID(77), nullptr);
    for (const AchieveDataPtr& a : written->achieveDatas)
        for (const ConditionData& c : a->conditionDatas) EXPECT_NE(c.unitID, 999);
    // What the archive manager stored reads back the same.
    AchieveObject stored;
    ASSERT_TRUE(stored.LoadJsonText(SaveManager::Get(SaveKeys::AchieveRecord)));
    ASSERT_NE(stored.achieveDBData->GetAchieveDataByID(1), nullptr);
    EXPECT_EQ(stored.achieveDBData->GetAchieveDataByID(1)->conditionDatas.size(), 1u);
}

TEST_F(ProgressionAchieve, GreaterCoverKeepsTheLarger) {
    AchieveCondition c;
    c.updateValueType = UpdateValueType::GreaterCover;
    c.UpdateValue(3);
    c.UpdateValue(2);
    EXPECT_EQ(c.value, 3);
}

TEST_F(ProgressionAchieve, OnlyAPlainRunCounts) {
    achieve->LoadAchieve(nullptr);
    EventManager::UnitDeath(Enemy(201));
    EXPECT_EQ(ByID(1)->conditions[0]->value, 0) << "no run";
    ArchivePtr run = StartRun();
    run->customs.push_back(std::make_shared<Custom>());
    EventManager::UnitDeath(Enemy(201));
    EXPECT_EQ(ByID(1)->conditions[0]->value, 0) << "a run with modifiers";
    run->customs.clear();
    for (int i = 0; i < 3; ++i) EventManager::UnitDeath(Enemy(201));
    EXPECT_EQ(ByID(1)->conditions[0]->value, 3);
    EXPECT_TRUE(ByID(1)->unLock);
}

// The stored progress is that of the battle's last snapshot: a save asked for
// in between waits, so a battle continued from the snapshot counts the kills
// made after it once.
TEST_F(ProgressionAchieve, ReplayedBattleDoesNotCountTwice) {
    StartRun();
    achieve->LoadAchieve(nullptr);
    // The turns themselves are not played here; only their events are raised.
    game->SetEnabled(false);
    game->SetState(GameState::UnitTurn);
    auto storedKills = [] {
        AchieveObject stored;
        EXPECT_TRUE(stored.LoadJsonText(SaveManager::Get(SaveKeys::AchieveRecord)));
        AchieveDataPtr entry = stored.achieveDBData->GetAchieveDataByID(1);
        return entry && !entry->conditionDatas.empty() ? entry->conditionDatas[0].value : -1;
    };
    EventManager::UnitDeath(Enemy(201));
    EventManager::TurnStart(player);  // the snapshot of the player's turn
    EXPECT_EQ(storedKills(), 1);
    EventManager::UnitDeath(Enemy(201));
    EventManager::UnlockCard(12005);  // asks for a save in the middle of the turn
    EXPECT_TRUE(achieve->SavePending());
    EXPECT_EQ(storedKills(), 1);

    // The game stops here and is continued from the snapshot, where the
    // second kill happens again.
    AchieveObject stored;
    ASSERT_TRUE(stored.LoadJsonText(SaveManager::Get(SaveKeys::AchieveRecord)));
    achieve->LoadAchieve(stored.achieveDBData);
    EXPECT_EQ(ByID(1)->conditions[0]->value, 1);
    EventManager::UnitDeath(Enemy(201));
    EXPECT_EQ(ByID(1)->conditions[0]->value, 2);
    game->SetState(GameState::BattleEnd);
    EventManager::BattleEnd();
    EXPECT_EQ(storedKills(), 2);
}

// Each player turn start saves; whatever changed since the save before (the
// table, the stored text, the archive's record), storage and the archive then
// hold the table's progress as a fresh save gives it.
TEST_F(ProgressionAchieve, TurnStartSaveKeepsStorageAndArchiveCurrent) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"a condition moved outside counting", [this] { ByID(1)->conditions[0]->value = 5; }},
        {"an achievement marked reached", [this] { ByID(2)->unLock = true; }},
        {"a card added to the unlocked list",
         [this] { achieve->achieveDB->unlockItemIDs.push_back(12005); }},
        {"the achievement file deleted", [] { SaveManager::DeleteFile(SaveKeys::kAchieve); }},
        {"the stored text overwritten", [] { SaveManager::Set(SaveKeys::AchieveRecord, "{}"); }},
        {"the archive's record replaced", [this] { archive->achieveObject = AchieveObject{}; }},
    };
    StartRun();
    game->SetEnabled(false);
    game->SetState(GameState::UnitTurn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        achieve->LoadAchieve(nullptr);
        EventManager::UnitDeath(Enemy(201));
        EventManager::TurnStart(player);
        c.change();
        EventManager::TurnStart(player);
        AchieveObject fresh;
        fresh.achieveDBData = achieve->BuildSaveData();
        const std::string expected = fresh.ToJsonText();
        EXPECT_EQ(SaveManager::Get(SaveKeys::AchieveRecord), expected);
        EXPECT_EQ(archive->achieveObject.ToJsonText(), expected);
        // A second turn start with nothing new keeps both as they are.
        EventManager::TurnStart(player);
        EXPECT_EQ(SaveManager::Get(SaveKeys::AchieveRecord), expected);
        EXPECT_EQ(archive->achieveObject.ToJsonText(), expected);
    }
}

// A reset scope clears the listed achievements' progress when it ends; the
// unlock records keep theirs until the run's end.
TEST_F(ProgressionAchieve, ScopeEndsClearListedAchievementsOnly) {
    struct Case {
        const char* what;
        ClearValueType scope;
        std::function<void()> end;
        int listedAfter;
    };
    const std::vector<Case> cases = {
        {"the player's turn end", ClearValueType::TurnEnd,
         [this] { EventManager::TurnEnd(player); }, 0},
        {"an enemy's turn end", ClearValueType::TurnEnd, [] { EventManager::TurnEnd(Enemy(201)); },
         2},
        {"a lost run, turn scope", ClearValueType::TurnEnd, [this] { achieve->OnGameOverEvent(); },
         0},
        {"a lost run, battle scope", ClearValueType::BattleEnd,
         [this] { achieve->OnGameOverEvent(); }, 0},
        {"a lost run, run scope", ClearValueType::GameOver, [this] { achieve->OnGameOverEvent(); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        achieve->LoadAchieve(nullptr);
        const AchieveConditionPtr listed = ByID(1)->conditions[0];
        const AchieveConditionPtr record = ByID(3)->conditions[0];
        listed->clearValueType = c.scope;
        record->clearValueType = c.scope;
        listed->value = 2;
        record->value = 1;
        c.end();
        EXPECT_EQ(listed->value, c.listedAfter);
        EXPECT_EQ(record->value, 1);
    }
}

TEST_F(ProgressionAchieve, UnlockRecordLosesUnmetProgressAtTheEnd) {
    ArchivePtr run = StartRun();
    achieve->LoadAchieve(nullptr);
    std::vector<int> unlocked;
    EventManager::OnStatusEvent.Join(this, 1, [&unlocked](StatusPtr s) {
        for (const DataPtr& d : s->GetDataByType(DataType::UnlockItem)) unlocked.push_back(d->ID);
    });
    run->hardLevel = 0;  // a clearance below the target
    achieve->OnGameFinishEvent();
    EXPECT_TRUE(unlocked.empty());
    EXPECT_EQ(ByID(3)->conditions[0]->value, 0);
    run->hardLevel = 1;
    achieve->OnGameFinishEvent();
    EXPECT_EQ(unlocked, std::vector<int>{12007});
    EXPECT_TRUE(ByID(3)->unLock);
}

}  // namespace
}  // namespace tovran::test
