// Board slots: building the board, position queries, free slots, moving units
// back and swapping them, and what a death does to a column.
#include "battle/BattleWorld.h"
#include "data/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TS = TriggerState;

class BoardTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        player = MakePlayer();
    }
    // The (object identifier, moment) pairs of FallToTheBottom and ReachTheBottom.
    std::vector<std::pair<int, TS>> Landings() const {
        std::vector<std::pair<int, TS>> out;
        for (const auto& m : game->SelfUnitMoments())
            if (m.second == TS::FallToTheBottom || m.second == TS::ReachTheBottom) out.push_back(m);
        return out;
    }
    void InstallBoss(int bossID, int* musicCount = nullptr, int* rewardCount = nullptr) {
        BattleServices::Hooks h;
        h.getRandomBossID = [bossID] { return bossID; };
        h.playBossBackgroundMusic = [musicCount] {
            if (musicCount) ++*musicCount;
        };
        h.setNextGameStartReward = [rewardCount] {
            if (rewardCount) ++*rewardCount;
        };
        BattleServices::Install(h);
    }
    UnitPtr player;
};

TEST_F(BoardTest, GenerateSlotBuildsTheSceneBoardHeadless) {
    auto scene = std::make_shared<Scene>();
    scene->maxCol = 2;
    scene->levels = {std::make_shared<Level>(), std::make_shared<Level>(),
                     std::make_shared<Level>()};
    BattleServices::Hooks h;
    h.getCurrentScene = [scene] { return scene; };
    h.getSlotUnitIDs = [](int row, int) {
        return row == 0 ? std::vector<int>{kEnemy, kWeakEnemy} : std::vector<int>{-1, kBigEnemy};
    };
    BattleServices::Install(h);

    slots->GenerateSlot();

    EXPECT_EQ(slots->GetAllSlots().size(), 6u);
    ASSERT_NE(slots->GetSlot(1, 2), nullptr);
    EXPECT_EQ(slots->GetSlot(0, 1)->unit, nullptr);
    ASSERT_NE(slots->GetSlot(0, 0)->unit, nullptr);
    EXPECT_EQ(slots->GetSlot(0, 0)->unit->ID, kEnemy);
    EXPECT_EQ(slots->GetSlot(1, 0)->unit->ID, kWeakEnemy);
    EXPECT_EQ(slots->GetSlot(1, 2)->unit->ID, kBigEnemy);
    // Rows are made from the back: the back row's units get the first numbers.
    EXPECT_LT(slots->GetSlot(1, 2)->unit->objectID, slots->GetSlot(0, 0)->unit->objectID);
    int summoned = 0;
    for (const auto& m : game->UnitMoments()) summoned += m.second == TS::BeSummoned;
    EXPECT_EQ(summoned, 4);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(BoardTest, GenerateSlotWithoutASceneLogsAndBuildsNothing) {
    engine::LogCapture log;
    slots->GenerateSlot();
    EXPECT_TRUE(log.Contains("Slot Prefab is null!"));
    EXPECT_TRUE(slots->GetAllSlots().empty());
}

TEST_F(BoardTest, GenerateSlotUsesTheScreensTemplateWhenThereIsOne) {
    int built = 0;
    engine::Templates::Register("Slot", [&](engine::GameObject* parent) {
        ++built;
        auto* go = engine::GameObject::Create("SlotFromTemplate", parent);
        go->AddComponent<Slot>()->background = engine::GameObject::Create("Background", go);
        return go;
    });
    auto scene = std::make_shared<Scene>();
    scene->maxCol = 1;
    scene->levels = {std::make_shared<Level>(), std::make_shared<Level>(),
                     std::make_shared<Level>()};
    BattleServices::Hooks h;
    h.getCurrentScene = [scene] { return scene; };
    BattleServices::Install(h);
    slots->GenerateSlot();
    engine::Templates::Unregister("Slot");
    EXPECT_EQ(built, 3);
    ASSERT_NE(slots->GetSlot(0, 0), nullptr);
    // An empty cell hides its picture.
    EXPECT_FALSE(slots->GetSlot(0, 0)->background->activeSelf());
}

TEST_F(BoardTest, PositionQueries) {
    Board(3, 3);
    UnitPtr a = Enemy(0, 0), b = Enemy(2, 0), dead = Enemy(1, 0);
    Kill(dead);
    UnitPtr back = Enemy(0, 2), mid = Enemy(1, 1);
    // Living units of a row from the last column to the first.
    EXPECT_THAT(slots->GetUnits(0), ElementsAre(b, a));
    back->SetBasicAttribute(AttributeType::UnitTypeElite, 1);
    mid->SetBasicAttribute(AttributeType::UnitTypeElite, 1);
    EXPECT_EQ(slots->GetFirstSlotByType(AttributeType::UnitTypeElite), slots->GetSlot(1, 1));
    EXPECT_EQ(slots->GetSlotByUnit(mid), slots->GetSlot(1, 1));
    EXPECT_EQ(slots->GetSlot(5, 0), nullptr);
    EXPECT_EQ(slots->GetSlot(0, 7), nullptr);
}

TEST_F(BoardTest, GetEmptySlotHonoursTheBoss) {
    Board(2, 3);
    UnitPtr boss = Enemy(0, 0);
    boss->SetBasicAttribute(AttributeType::UnitTypeBoss, 1);
    boss->UpdateStatus();
    Enemy(1, 0);
    // Free: (0,1) behind the boss, (1,1) behind a normal unit, row 2.
    EXPECT_EQ(slots->GetEmptySlot(false, false), slots->GetSlot(0, 1));
    EXPECT_EQ(slots->GetEmptySlot(true, false), slots->GetSlot(1, 1));
    EXPECT_EQ(slots->GetEmptySlot(false, true), slots->GetSlot(0, 1));
    Enemy(0, 1);
    Enemy(1, 1);
    // Row 2 stands behind units that are not bosses, so it is free for everyone
    // but a summon that must stand behind the boss.
    EXPECT_EQ(slots->GetEmptySlot(true, false), slots->GetSlot(0, 2));
    EXPECT_EQ(slots->GetEmptySlot(false, true), nullptr);
}

TEST_F(BoardTest, MoveBackwardMovesIntoAFreeSlotOnly) {
    Board(1, 3);
    UnitPtr front = Enemy(0, 0), behind = Enemy(0, 1);
    // Occupied behind: nothing moves, nothing is orphaned.
    slots->MoveBackward(front);
    EXPECT_EQ(At(0, 0), front->objectID);
    EXPECT_EQ(At(0, 1), behind->objectID);
    // Last row: nothing behind.
    slots->MoveBackward(Enemy(0, 2));
    EXPECT_THAT(Violations(), IsEmpty());

    Board(1, 3);  // a fresh, empty board
    camp->allUnits.clear();
    UnitPtr mover = Enemy(0, 0);
    slots->MoveBackward(mover);
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(0, 1), mover->objectID);
    EXPECT_EQ(mover->GetBasicAttribute(AttributeType::PosRow), 1);
    EXPECT_THAT(dropOuts, ElementsAre(DropOut{mover->objectID, 1, 999}));
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(BoardTest, SwapPositionExchangesWithTheUnitBehind) {
    Board(1, 3);
    UnitPtr front = Enemy(0, 0), behind = Enemy(0, 1);
    slots->SwapPosition(front);
    EXPECT_EQ(At(0, 0), behind->objectID);
    EXPECT_EQ(At(0, 1), front->objectID);
    EXPECT_EQ(dropOuts.size(), 2u);
    EXPECT_THAT(Landings(), ElementsAre(std::make_pair(behind->objectID, TS::FallToTheBottom),
                                        std::make_pair(behind->objectID, TS::ReachTheBottom)));
    EXPECT_THAT(Violations(), IsEmpty());
    // Nothing behind the back unit now at row 1... except row 2 is empty: no swap.
    dropOuts.clear();
    slots->SwapPosition(front);
    EXPECT_TRUE(dropOuts.empty());
}

TEST_F(BoardTest, AFrontDeathPullsTheColumnForward) {
    Board(2, 3);
    UnitPtr dead = Enemy(0, 0), second = Enemy(0, 1), third = Enemy(0, 2);
    Enemy(1, 0);
    Enemy(1, 2);  // a unit in another column's row 2: no boss comes in
    Kill(dead);
    EventManager::UnitDeath(dead);

    EXPECT_EQ(At(0, 0), second->objectID);
    EXPECT_EQ(At(0, 1), third->objectID);
    EXPECT_EQ(At(0, 2), 0);
    EXPECT_EQ(second->GetBasicAttribute(AttributeType::PosRow), 0);
    EXPECT_EQ(third->GetBasicAttribute(AttributeType::PosRow), 1);
    EXPECT_THAT(dropOuts,
                ElementsAre(DropOut{third->objectID, 1, 0}, DropOut{second->objectID, 0, 999}));
    EXPECT_THAT(Landings(), ElementsAre(std::make_pair(third->objectID, TS::FallToTheBottom),
                                        std::make_pair(second->objectID, TS::FallToTheBottom),
                                        std::make_pair(second->objectID, TS::ReachTheBottom)));
    EXPECT_FALSE(slots->hasBoss);
    camp->RemoveUnit(dead, UnitState::Dead);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(BoardTest, TheBossEntersTheFirstGapOnce) {
    int music = 0, rewards = 0;
    InstallBoss(kBigEnemy, &music, &rewards);
    Board(2, 3);
    UnitPtr first = Enemy(0, 0), other = Enemy(1, 0);
    Kill(first);
    EventManager::UnitDeath(first);
    ASSERT_TRUE(slots->hasBoss);
    ASSERT_NE(slots->GetSlot(0, 0)->unit, nullptr);
    UnitPtr boss = slots->GetSlot(0, 0)->unit;
    EXPECT_EQ(boss->ID, kBigEnemy);
    EXPECT_EQ(boss->GetBasicAttribute(AttributeType::PosRow), 0);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(rewards, 1);
    camp->RemoveUnit(first, UnitState::Dead);
    EXPECT_THAT(Violations(), IsEmpty());

    Kill(other);
    EventManager::UnitDeath(other);
    EXPECT_EQ(slots->GetSlot(1, 0)->unit, nullptr);
    EXPECT_EQ(camp->GetAliveUnitsByID(kBigEnemy).size(), 1u);
    EXPECT_EQ(music, 1);
    camp->RemoveUnit(other, UnitState::Dead);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(BoardTest, ADeathReplacementTakesTheSameSlotAndNothingMoves) {
    Board(1, 3);
    UnitPtr dead = Enemy(0, 0), behind = Enemy(0, 1);
    dead->basicStatus->AddData(DataType::Unit, kEnemy, 1);
    Kill(dead);
    EventManager::UnitDeath(dead);
    ASSERT_NE(slots->GetSlot(0, 0)->unit, nullptr);
    UnitPtr replacement = slots->GetSlot(0, 0)->unit;
    EXPECT_EQ(replacement->ID, kEnemy);
    EXPECT_EQ(At(0, 1), behind->objectID);
    EXPECT_TRUE(dropOuts.empty());
    EXPECT_THAT(game->UnitMoments().back(), ::testing::Pair(replacement->objectID, TS::BeSummoned));
    camp->RemoveUnit(dead, UnitState::Dead);
    // The dead unit's removal leaves its replacement standing.
    EXPECT_EQ(slots->GetSlot(0, 0)->unit, replacement);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(BoardTest, AUnitNotOnTheBoardChangesNothing) {
    engine::LogCapture log;
    Board(1, 3);
    UnitPtr stray = camp->SummonUnit(500, nullptr, EnemyTemplate(500));
    EventManager::UnitDeath(stray);
    EXPECT_TRUE(log.Contains("Slots Doesn't contains The Unit!"));
    EXPECT_TRUE(dropOuts.empty());
}

TEST_F(BoardTest, ThePlayersDeathOnlyHidesTheCardsUnderThePlayer) {
    Board(1, 3);
    UnitPtr front = Enemy(0, 0);
    EventManager::UnitDeath(player);
    EXPECT_EQ(At(0, 0), front->objectID);
    EXPECT_TRUE(dropOuts.empty());
}

}  // namespace
}  // namespace tovran::test
