// Board slots: building the board, position queries, free slots, moving units
// back and swapping them, and what a death does to a column.
#include <tuple>
#include <vector>

#include "battle/BattleWorld.h"
#include "battle/SlotColumns.h"
#include "data/Buff.h"
#include "data/Effect.h"
#include "data/Scene.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TS = TriggerState;

// Checks how the slot manager builds and answers for the board: columns of cells in which row 0 is
// the front. A test lays the board either through GenerateSlot, fed by hooks that must be
// installed first, or cell by cell with Board, then stands enemies on it through the camp. It next
// calls a query or a move, or sends a death event, and compares the cells with the units' own row
// and column, the recorded triggers and the drop-out events. Kill only wears a unit to zero health
// and marks it dead; the column reacts when UnitDeath is sent.
class BoardTest : public BattleWorld {
protected:
    void SetUp() override {
        // The base must run first, because MakePlayer summons through the camp and hands the
        // player to the game manager, and both are created there.
        BattleWorld::SetUp();
        player = MakePlayer();
    }
    // The (object identifier, moment) pairs of FallToTheBottom and ReachTheBottom.
    std::vector<std::pair<int, TS>> Landings() const {
        std::vector<std::pair<int, TS>> out;
        // SelfUnitMoments has already dropped triggers aimed at other units; this keeps the two
        // landing moments, so summons and the like do not disturb the expected order.
        for (const auto& m : game->SelfUnitMoments())
            if (m.second == TS::FallToTheBottom || m.second == TS::ReachTheBottom) out.push_back(m);
        return out;
    }
    // Installs a boss for the next gap, with optional counters for its music and its reward. The
    // hooks keep the raw pointers, so a counter must outlive the last event that can bring a boss
    // in; a null counter is skipped.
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
    // Summoned anew for each test with row and column -1, so the player belongs to the camp but
    // stands in no cell.
    UnitPtr player;
};

// Two columns by three levels make six cells. The hook fills both columns of row 0 but only column
// 1 of rows 1 and 2, so 2 + 1 + 1 = 4 units are summoned.
TEST_F(BoardTest, GenerateSlotBuildsTheSceneBoardHeadless) {
    auto scene = std::make_shared<Scene>();
    scene->maxCol = 2;
    scene->levels = {std::make_shared<Level>(), std::make_shared<Level>(),
                     std::make_shared<Level>()};
    BattleServices::Hooks h;
    h.getCurrentScene = [scene] { return scene; };
    // The position in the returned list is the column, and -1 leaves that cell empty, as the check
    // of (0, 1) shows.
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
    // Each comparison adds 0 or 1, so the sum counts the BeSummoned moments among all recorded
    // unit triggers.
    for (const auto& m : game->UnitMoments()) summoned += m.second == TS::BeSummoned;
    EXPECT_EQ(summoned, 4);
    EXPECT_THAT(Violations(), IsEmpty());
}

// The fixture resets the battle services and this test installs none, so there is no current
// scene. The capture has to exist before the call to receive its message.
TEST_F(BoardTest, GenerateSlotWithoutASceneLogsAndBuildsNothing) {
    engine::LogCapture log;
    slots->GenerateSlot();
    EXPECT_TRUE(log.Contains("Slot Prefab is null!"));
    EXPECT_TRUE(slots->GetAllSlots().empty());
}

// A registered template named Slot replaces the bare cell and is called once for each cell: one
// column by three levels gives three calls.
TEST_F(BoardTest, GenerateSlotUsesTheScreensTemplateWhenThereIsOne) {
    int built = 0;
    engine::Templates::Register("Slot", [&](engine::GameObject* parent) {
        ++built;
        auto* go = engine::GameObject::Create("SlotFromTemplate", parent);
        // The cell needs a background object here, since the last check reads whether an empty
        // cell has switched it off.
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
    // The template refers to this test's local counter, so it leaves the registry before that
    // counter goes out of scope.
    engine::Templates::Unregister("Slot");
    EXPECT_EQ(built, 3);
    ASSERT_NE(slots->GetSlot(0, 0), nullptr);
    // An empty cell hides its picture.
    EXPECT_FALSE(slots->GetSlot(0, 0)->background->activeSelf());
}

// One board width with the card offset expected for the unit in each column, column 0 first.
struct OffsetCase {
    int maxCol;
    std::vector<float> offsets;  // middleColOffset by column
};

// Adds the width parameter to the board fixture, so every case gets its own fresh world and
// player.
class BoardOffsetTest : public BoardTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(BoardOffsetTest, UnitWidgetsComeFromTheScreensTemplateAndOffsetTheirCards) {
    const OffsetCase& c = GetParam();
    // The template returns a bare object without a UIFightUnit, so the component read below has to
    // be added outside the template.
    engine::Templates::Register("UIFightUnit", [](engine::GameObject* parent) {
        return engine::GameObject::Create("UnitWidget", parent);
    });
    auto scene = std::make_shared<Scene>();
    scene->maxCol = c.maxCol;
    scene->levels = {std::make_shared<Level>(), std::make_shared<Level>(),
                     std::make_shared<Level>()};
    BattleServices::Hooks h;
    h.getCurrentScene = [scene] { return scene; };
    h.getSlotUnitIDs = [](int row, int maxCol) {
        // Row 0 gets an enemy in every column and the other rows stay empty, which gives one
        // widget for each column to measure.
        return std::vector<int>(static_cast<size_t>(maxCol), row == 0 ? kEnemy : -1);
    };
    BattleServices::Install(h);
    slots->GenerateSlot();
    engine::Templates::Unregister("UIFightUnit");

    std::vector<float> offsets;
    for (int col = 0; col < c.maxCol; ++col) {
        Slot* slot = slots->GetSlot(col, 0);
        // Stops the test before the next line dereferences a missing cell, unit or widget, and
        // names the column concerned.
        ASSERT_TRUE(slot && slot->unit && slot->unit->uiFightUnit) << col;
        offsets.push_back(slot->unit->uiFightUnit.As<UIFightUnit>()->middleColOffset);
    }
    EXPECT_EQ(offsets, c.offsets);
    EXPECT_THAT(Violations(), IsEmpty());
}

// The offset is half the distance from the middle column: (col - (maxCol - 1) / 2) * 0.5. With
// four columns the middle is 1.5, so column 0 gives -1.5 * 0.5 = -0.75 and column 3 gives 0.75.
// All these values are exact in binary, so comparing the floats for equality works.
INSTANTIATE_TEST_SUITE_P(Columns, BoardOffsetTest,
                         ::testing::Values(OffsetCase{3, {-0.5f, 0.0f, 0.5f}},
                                           OffsetCase{4, {-0.75f, -0.25f, 0.25f, 0.75f}},
                                           OffsetCase{5, {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}}));

// With a snapshot present the board comes from the saved slots: the unit keeps its number, health,
// place and buffs, and no summon moment fires, which would otherwise run summon effects a second
// time.
TEST_F(BoardTest, GenerateSlotRestoresASavedBoardWithoutSummoningAgain) {
    auto scene = std::make_shared<Scene>();
    scene->maxCol = 2;
    scene->levels = {std::make_shared<Level>(), std::make_shared<Level>(),
                     std::make_shared<Level>()};
    auto saved = std::make_shared<Status>();
    // The saved health of 7 differs from the 20 in the fixture content for this enemy, so reading
    // 7 later proves that the saved status was used.
    saved->AddData(DataType::Attribute, static_cast<int>(AttributeType::HealthPoint), 7);
    BattleServices::Hooks h;
    h.getCurrentScene = [scene] { return scene; };
    h.getSnapshot = [] {
        BattleServices::Snapshot s;
        s.gameTurn = 3;
        s.hasBoss = true;
        return s;
    };
    h.getSlotData = [saved](int col, int row) -> std::optional<BattleServices::SavedSlot> {
        BattleServices::SavedSlot s;
        s.col = col;
        s.row = row;
        if (col == 1 && row == 1) {
            s.unitID = kEnemy;
            s.objectID = 40;
            s.unitStatus = saved;
            // Two buffs are saved but one is expected back: the first returns with its 3 times,
            // while the entry numbered 99999 yields no buff and does not stop the restore.
            s.buffDatas = {{1, 3}, {99999, 1}};
        }
        return s;
    };
    // Still offers an enemy for every cell. If the restore asked for fresh units, all six cells
    // would be filled instead of the single saved one.
    h.getSlotUnitIDs = [](int, int) { return std::vector<int>{kEnemy, kEnemy}; };
    BattleServices::Install(h);
    camp->SetObjectID(40);  // the saved counter, restored before the board

    slots->GenerateSlot();

    EXPECT_TRUE(slots->hasBoss);
    UnitPtr unit = slots->GetSlot(1, 1)->unit;
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->objectID, 40);
    EXPECT_EQ(unit->GetBasicAttribute(AttributeType::HealthPoint), 7);
    EXPECT_EQ(unit->GetBasicAttribute(AttributeType::PosRow), 1);
    EXPECT_EQ(unit->GetBasicAttribute(AttributeType::PosCol), 1);
    ASSERT_EQ(unit->buffs.size(), 1u);
    EXPECT_EQ(unit->buffs[0]->times, 3);
    // Every other cell was saved empty; nothing is summoned anew.
    EXPECT_EQ(slots->GetAllSlots().size(), 6u);
    int standing = 0;
    // Counts the occupied cells; only (1, 1) was saved with a unit, so the total is 1.
    for (Slot* s : slots->GetAllSlots()) standing += s->unit != nullptr;
    EXPECT_EQ(standing, 1);
    for (const auto& m : game->UnitMoments()) EXPECT_NE(m.second, TS::BeSummoned);
    EXPECT_THAT(Violations(), IsEmpty());
}

// Fault: standing a unit in a slot another living unit held left that unit
// on no slot at all.
TEST_F(BoardTest, AUnitIsNeverPlacedOverALivingOne) {
    engine::LogCapture log;
    Board(1, 3);
    UnitPtr holder = Enemy(0, 0);
    UnitPtr newcomer = camp->SummonUnit(500, nullptr, EnemyTemplate(500));
    EXPECT_FALSE(SlotManager::IsFree(slots->GetSlot(0, 0)));
    // Placement reports the refusal through its result and the log, and must leave the holder's
    // cell and row untouched.
    EXPECT_FALSE(SlotManager::PlaceUnit(slots->GetSlot(0, 0), newcomer));
    EXPECT_TRUE(log.Contains("is not placed there"));
    EXPECT_EQ(At(0, 0), holder->objectID);
    EXPECT_EQ(holder->GetBasicAttribute(AttributeType::PosRow), 0);
    // The refusal leaves the newcomer usable: it can still be stood in the free cell behind.
    ASSERT_TRUE(SlotManager::PlaceUnit(slots->GetSlot(0, 1), newcomer));

    // A dead unit's slot is free and the new unit takes it.
    Kill(holder);
    // The dead holder still stands in (0, 0) at this point, so the search has to judge a cell by
    // whether its unit lives, not by whether it is empty.
    EXPECT_EQ(slots->GetEmptySlot(false, false), slots->GetSlot(0, 0));
    UnitPtr third = camp->SummonUnit(500, nullptr, EnemyTemplate(500));
    EXPECT_TRUE(SlotManager::PlaceUnit(slots->GetSlot(0, 0), third));
    EXPECT_EQ(At(0, 0), third->objectID);
    // Taking over the cell also clears the dead unit's own link to it; otherwise two units would
    // claim the same slot.
    EXPECT_FALSE(holder->slot);
    EXPECT_THAT(Violations(), IsEmpty());
}

// Cards filed under a unit are drawn only when a fight panel exists and the snapshot holds a saved
// slot listing them. The first unit meets both conditions; the second has a card filed but no
// saved slot.
TEST_F(BoardTest, RestoredCardsUnderAUnitAreLaidUnderItsWidget) {
    Board(1, 3);
    UnitPtr holder = Enemy(0, 0), other = Enemy(0, 1);
    for (const UnitPtr& u : {holder, other}) {
        // Unit and widget are linked both ways by hand, since the board here is made of bare
        // cells.
        auto* widget = engine::GameObject::Create("UnitWidget")->AddComponent<UIFightUnit>();
        widget->unit = u;
        u->uiFightUnit = widget;
    }
    ItemList under = Cards({1, 2});
    // The piles under units are keyed by object identifier, not by unit ID: both enemies share ID
    // 500 and would otherwise share one pile.
    Put(cards->unitCards[holder->objectID], under, TargetPileType::Unit);
    Put(cards->unitCards[other->objectID], Cards({3}), TargetPileType::Unit);
    BattleServices::SavedSlot saved;
    saved.objectID = holder->objectID;
    saved.col = 0;
    saved.row = 0;
    saved.unitCardDatas = {{1, 0, 0, 0, {}}, {2, 0, 0, 0, {}}};
    BattleServices::Hooks h;
    // The second unit's saved slot had no cards under it.
    h.getSnapshot = [saved] {
        BattleServices::Snapshot s;
        s.gameTurn = 1;
        s.slotDatas = {saved};
        return s;
    };
    BattleServices::Install(h);
    engine::GameObject* front = slots->GetSlot(0, 0)->gameObject();
    // An existing child of the cell, so the counts below go from 1 to 1 + 2 = 3 and the order of
    // the children can be checked.
    engine::GameObject::Create("Background", front);

    // Headless: the cards stay filed, nothing is drawn.
    slots->ArchivePutUnderCards();
    EXPECT_EQ(front->childCount(), 1u);

    auto* screen = engine::GameObject::Create("Screen");
    UIManager* ui = screen->AddComponent<UIManager>();
    // Giving the UI manager a fight panel is what turns the second call from a headless one into
    // one that draws.
    ui->uiFightPanel = screen->AddComponent<UIFightPanel>();
    slots->ArchivePutUnderCards();

    ASSERT_EQ(front->childCount(), 3u);
    ItemList drawn;
    // The two card widgets must be the first children, which leaves the background after them.
    // Which card comes first is not fixed, hence the unordered comparison below.
    for (size_t i = 0; i < 2; ++i) {
        auto* w = front->GetChild(i)->GetComponent<UIFightItem>();
        ASSERT_NE(w, nullptr) << i;
        drawn.push_back(w->item);
    }
    EXPECT_THAT(IDs(drawn), ::testing::UnorderedElementsAre(1, 2));
    EXPECT_EQ(holder->uiFightUnit.As<UIFightUnit>()->underCards, under);
    EXPECT_TRUE(other->uiFightUnit.As<UIFightUnit>()->underCards.empty());
    EXPECT_EQ(slots->GetSlot(0, 1)->gameObject()->childCount(), 0u);
    EXPECT_THAT(Violations(), IsEmpty());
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
    // Both elites qualify, at (0, 2) and (1, 1). The answer is (1, 1), so a nearer row counts
    // before a lower column.
    EXPECT_EQ(slots->GetFirstSlotByType(AttributeType::UnitTypeElite), slots->GetSlot(1, 1));
    EXPECT_EQ(slots->GetSlotByUnit(mid), slots->GetSlot(1, 1));
    // Asking outside the board, by column or by row, gives null.
    EXPECT_EQ(slots->GetSlot(5, 0), nullptr);
    EXPECT_EQ(slots->GetSlot(0, 7), nullptr);
}

TEST_F(BoardTest, EveryUnitOnTheBoardIsFoundInItsOwnSlot) {
    Board(3, 3);
    // Every corner, the middle and a dead unit still standing in its slot.
    const std::vector<std::pair<int, int>> cells = {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}, {1, 0}};
    std::vector<UnitPtr> units;
    for (const auto& [col, row] : cells) units.push_back(Enemy(col, row));
    // The last cell listed is (1, 0). Killing its unit without sending the death event leaves it
    // standing there, so the lookup must still find it.
    Kill(units.back());
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(slots->GetSlotByUnit(units[i]), slots->GetSlot(cells[i].first, cells[i].second))
            << "unit at (" << cells[i].first << ", " << cells[i].second << ")";
    // A unit that stands nowhere, and no unit at all, have no slot.
    EXPECT_EQ(slots->GetSlotByUnit(camp->SummonUnit(501, nullptr, EnemyTemplate(501))), nullptr);
    EXPECT_EQ(slots->GetSlotByUnit(player), nullptr);
    EXPECT_EQ(slots->GetSlotByUnit(nullptr), nullptr);
    // A cell taken off the board takes its unit's place with it.
    slots->colSlots.Erase(1, 1);
    // units[2] was placed in (1, 1). It is alive and nothing moved it, but its cell has left the
    // board, so it has no slot; units[4] in (2, 2) is unaffected.
    EXPECT_EQ(slots->GetSlotByUnit(units[2]), nullptr);
    EXPECT_EQ(slots->GetSlotByUnit(units[4]), slots->GetSlot(2, 2));
}

TEST_F(BoardTest, EachRowListsItsLivingUnitsFromTheLastColumnToTheFirst) {
    EXPECT_TRUE(slots->GetUnits(0).empty()) << "no board yet";
    Board(4, 3);
    UnitPtr a0 = Enemy(0, 0), c0 = Enemy(2, 0), d0 = Enemy(3, 0);
    UnitPtr a1 = Enemy(0, 1), b1 = Enemy(1, 1), d1 = Enemy(3, 1);
    UnitPtr dead = Enemy(1, 2), c2 = Enemy(2, 2);
    Kill(dead);
    // Column 1 has no cell in row 1 any more; its unit is not on the board.
    slots->colSlots.Erase(1, 1);
    // Columns 3, 2 and 0 hold living units and column 1 is empty, so the gap is simply passed
    // over.
    EXPECT_THAT(slots->GetUnits(0), ElementsAre(d0, c0, a0));
    EXPECT_THAT(slots->GetUnits(1), ElementsAre(d1, a1));
    EXPECT_THAT(slots->GetUnits(2), ElementsAre(c2));
    EXPECT_TRUE(slots->GetUnits(3).empty());
    std::vector<UnitPtr> visited;
    // The battle hook is a second way to walk a row and must visit the same units in the same
    // order as GetUnits.
    DataHooks::Battle().ForEachUnit(0, [&](const UnitPtr& u) { visited.push_back(u); });
    EXPECT_THAT(visited, ElementsAre(d0, c0, a0));
}

// A row walked for what some units carry visits the living carriers only, in
// the row's own order, and leaves out those standing on no cell of the board.
TEST_F(BoardTest, ARowWalkedForWhatUnitsCarryVisitsItsLivingCarriersInOrder) {
    Board(4, 2);
    UnitPtr a0 = Enemy(0, 0), b0 = Enemy(1, 0), c0 = Enemy(2, 0), d0 = Enemy(3, 0);
    UnitPtr a1 = Enemy(0, 1), b1 = Enemy(1, 1);
    for (const UnitPtr& u : {b0, c0, d0, a1})
        u->auraEffectsPlayer.push_back(std::make_shared<Effect>());
    Kill(c0);
    // Collects what the filtered walk visits in one row; the filter keeps units that have at least
    // one player aura effect.
    auto carriers = [&](int row) {
        UnitList visited;
        DataHooks::Battle().ForEachUnitWhere(
            row, [](const Unit& u) { return !u.auraEffectsPlayer.empty(); },
            [&](const UnitPtr& u) { visited.push_back(u); });
        return visited;
    };
    const struct {
        int row;
        UnitList units;
    } cases[] = {{-1, {}}, {0, {d0, b0}}, {1, {a1}}, {2, {}}};
    // In row 0 the carriers are b0, c0 and d0; c0 is dead, which leaves d0 then b0. Rows -1 and 2
    // lie outside the board and visit nobody.
    for (const auto& c : cases) EXPECT_EQ(carriers(c.row), c.units) << "row " << c.row;
    slots->colSlots.Erase(3, 0);
    EXPECT_EQ(carriers(0), UnitList{b0}) << "a carrier on no cell";
    b1->SetBasicAttribute(AttributeType::HealthPoint, 0);
    // Only the health is lowered here and the unit state stays as it was, so zero health alone
    // must exclude a carrier. Unit b1 never carried an effect.
    a1->SetBasicAttribute(AttributeType::HealthPoint, 0);
    EXPECT_TRUE(carriers(1).empty()) << "a carrier worn to no health";
}

// Columns need not share their first row: a board written cell by cell may
// start a column behind row 0 or hold a cell in front of it. Each row still
// lists exactly the living units standing in it, last column first, through
// either view of the board.
TEST_F(BoardTest, ColumnsStartingAtDifferentRowsListEachRowsUnits) {
    Board(3, 3);
    UnitPtr a0 = Enemy(0, 0), a1 = Enemy(0, 1), b2 = Enemy(1, 2), c1 = Enemy(2, 1);
    // Column 1 starts at row 2, column 2 at row 1.
    slots->colSlots.Erase(1, 0);
    slots->colSlots.Erase(1, 1);
    slots->colSlots.Erase(2, 0);
    // A cell in front of row 0 in column 2 only.
    auto* go = engine::GameObject::Create("Slot");
    auto* front = go->AddComponent<Slot>();
    // The coordinate repeats the key given to Set, as Board does for its own cells.
    front->coord = {2, -1};
    slots->colSlots.Set(2, -1, front);
    UnitPtr cm = Enemy(2, -1);
    const struct {
        int row;
        std::vector<UnitPtr> units;
    } cases[] = {
        {-2, {}}, {-1, {cm}}, {0, {a0}}, {1, {c1, a1}}, {2, {b2}}, {3, {}},
    };
    // In row 1 column 2 gives c1, column 1 has no cell and column 0 gives a1. In row 0 only column
    // 0 has a cell. Rows -2 and 3 lie beyond every cell and must come back empty.
    for (const auto& c : cases) {
        EXPECT_EQ(slots->GetUnits(c.row), c.units) << "row " << c.row;
        std::vector<UnitPtr> visited;
        DataHooks::Battle().ForEachUnit(c.row, [&](const UnitPtr& u) { visited.push_back(u); });
        EXPECT_EQ(visited, c.units) << "row " << c.row;
    }
}

TEST_F(BoardTest, AOneColumnBoardListsItsUnit) {
    Board(1, 2);
    UnitPtr front = Enemy(0, 0);
    EXPECT_THAT(slots->GetUnits(0), ElementsAre(front));
    EXPECT_TRUE(slots->GetUnits(1).empty());
}

// The units of the front rows come row after row, each row as it lists its
// own, after what the list already held: on a board with gaps, the dead, a
// cell in front of row 0 and columns starting behind it, and on one wider
// than most.
TEST_F(BoardTest, TheFrontRowsUnitsComeRowAfterRowAsEachRowListsThem) {
    // Each row as GetUnits lists it (last column first), or turned round.
    auto rowByRow = [&](int lastRow, const UnitList& start, bool firstColumnFirst) {
        // Builds the expected list from GetUnits, row 0 up to lastRow, behind the starting
        // content. Only the order inside a row is turned round; the rows themselves always run
        // from front to back.
        UnitList out = start;
        for (int row = 0; row <= lastRow; ++row) {
            const UnitList units = slots->GetUnits(row);
            if (firstColumnFirst)
                out.insert(out.end(), units.rbegin(), units.rend());
            else
                out.insert(out.end(), units.begin(), units.end());
        }
        return out;
    };
    auto check = [&](const char* board) {
        // The list starts with the player in it, so a call that cleared or overwrote its target
        // instead of appending would show.
        const UnitList start = {player};
        // From -1, where no row is asked for and the list must stay as it was, to 3, one past the
        // last row of the board.
        for (int lastRow = -1; lastRow <= 3; ++lastRow) {
            UnitList out = start;
            slots->AppendUnitsOfRows(lastRow, out);
            EXPECT_EQ(out, rowByRow(lastRow, start, false)) << board << ", rows to " << lastRow;
            out = start;
            slots->AppendUnitsOfRowsFromTheFirstColumn(lastRow, out);
            EXPECT_EQ(out, rowByRow(lastRow, start, true))
                << board << ", rows to " << lastRow << " from the first column";
        }
    };

    Board(4, 3);
    UnitPtr a0 = Enemy(0, 0), c0 = Enemy(2, 0), d0 = Enemy(3, 0);
    UnitPtr a1 = Enemy(0, 1), d1 = Enemy(3, 1);
    UnitPtr dead = Enemy(1, 2), c2 = Enemy(2, 2), b1 = Enemy(1, 1);
    Kill(dead);
    slots->colSlots.Erase(1, 1);  // b1 stands on no cell now
    slots->colSlots.Erase(3, 0);  // column 3 starts behind row 0
    auto* go = engine::GameObject::Create("Slot");
    auto* front = go->AddComponent<Slot>();
    front->coord = {2, -1};
    slots->colSlots.Set(2, -1, front);
    UnitPtr ahead = Enemy(2, -1);
    UnitList out;
    slots->AppendUnitsOfRows(2, out);
    // Row 0 gives c0 and a0, as the cell of d0 is gone; row 1 gives d1 and a1, as b1 has lost its
    // cell; row 2 gives c2, as its neighbour is dead. The unit at row -1 is absent because the
    // walk starts at row 0.
    EXPECT_THAT(out, ElementsAre(c0, a0, d1, a1, c2));
    out.clear();
    slots->AppendUnitsOfRowsFromTheFirstColumn(2, out);
    EXPECT_THAT(out, ElementsAre(a0, c0, a1, d1, c2));
    check("a board with gaps");

    // Adds columns 4 to 19, which makes the board twenty columns wide while keeping the gaps made
    // above.
    for (int c = 4; c < 20; ++c)
        for (int r = 0; r < 3; ++r) {
            auto* more = engine::GameObject::Create("Slot")->AddComponent<Slot>();
            more->coord = {c, r};
            slots->colSlots.Set(c, r, more);
        }
    UnitPtr far0 = Enemy(19, 0), far2 = Enemy(12, 2);
    check("a wide board");
    out.clear();
    slots->AppendUnitsOfRows(0, out);
    EXPECT_THAT(out, ElementsAre(far0, c0, a0));
}

// The board is asked for its rows between its changes, as a battle asks:
// after every change each row lists exactly the living units its cells hold
// at that moment, last column first, through every view of the board.
TEST_F(BoardTest, EachRowFollowsEveryChangeOfTheBoard) {
    // The units of a row read straight from the cells.
    auto standing = [&](int row) {
        // The reference answer, worked out from the cells on every call. It walks the columns
        // backwards and skips missing cells, references that have become empty, and units without
        // health.
        UnitList out;
        for (auto col = slots->colSlots.end(); col != slots->colSlots.begin();) {
            const auto& rows = (--col)->second;
            auto cell = rows.find(row);
            if (cell == rows.end() || !cell->second) continue;
            const UnitPtr& u = cell->second->unit;
            if (u && u->GetBasicAttribute(AttributeType::HealthPoint) > 0) out.push_back(u);
        }
        return out;
    };
    auto cell = [&](int col, int row) {
        auto* s = engine::GameObject::Create("Slot")->AddComponent<Slot>();
        s->coord = {col, row};
        return s;
    };
    auto check = [&](const char* after) {
        UnitList front;
        // The range goes one row past the foremost cell at -1 and the rearmost cell at 6 that the
        // changes below create.
        for (int row = -2; row <= 7; ++row) {
            const UnitList want = standing(row);
            EXPECT_EQ(slots->GetUnits(row), want) << after << ", row " << row;
            UnitList visited;
            DataHooks::Battle().ForEachUnit(row, [&](const UnitPtr& u) { visited.push_back(u); });
            EXPECT_EQ(visited, want) << after << ", row " << row;
            // Joins the expected units of rows 0 to 2, which is what AppendUnitsOfRows(2) has to
            // return below.
            if (row >= 0 && row <= 2) front.insert(front.end(), want.begin(), want.end());
        }
        UnitList rows;
        slots->AppendUnitsOfRows(2, rows);
        EXPECT_EQ(rows, front) << after;
        // Every cell with its column and row, in the map's order, as the map
        // itself holds them.
        std::vector<std::tuple<int, int, const Slot*>> cells, listed;
        for (const auto& [col, rowsOfCol] : slots->colSlots)
            for (const auto& [row, cell] : rowsOfCol) cells.emplace_back(col, row, cell.Get());
        // Cells() is a flat listing of the board and has to match the nested map entry for entry,
        // including cells that hold no unit.
        for (const SlotColumns::Placed& placed : slots->colSlots.Cells())
            listed.emplace_back(placed.col, placed.row, placed.cell.Get());
        EXPECT_EQ(listed, cells) << after;
    };

    Board(3, 3);
    UnitPtr a0 = Enemy(0, 0), b0 = Enemy(1, 0), c1 = Enemy(2, 1);
    // Asking before the first change matters: an answer remembered from here and not renewed would
    // fail one of the later checks.
    check("the board built");
    ASSERT_THAT(slots->GetUnits(0), ElementsAre(b0, a0));
    UnitPtr d0, back, ahead, moved;
    // The steps run in this order on one board and build on each other. For example, b0 loses its
    // place when (1, 0) is replaced by an empty cell, and the next step puts it into the new one.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a column added with a unit",
         [&] {
             slots->colSlots.Set(5, 0, cell(5, 0));
             d0 = Enemy(5, 0);
         }},
        {"a cell replaced by an empty one", [&] { slots->colSlots.Set(1, 0, cell(1, 0)); }},
        {"a unit placed in the new cell",
         [&] { SlotManager::PlaceUnit(slots->GetSlot(1, 0), b0); }},
        {"a cell taken off the board", [&] { slots->colSlots.Erase(2, 1); }},
        {"a cell taken off a column that has none there", [&] { slots->colSlots.Erase(5, 2); }},
        {"a cell in front of row 0",
         [&] {
             slots->colSlots.Set(2, -1, cell(2, -1));
             ahead = Enemy(2, -1);
         }},
        {"a cell far behind the others",
         [&] {
             slots->colSlots.Set(1, 6, cell(1, 6));
             back = Enemy(1, 6);
         }},
        {"a unit killed", [&] { Kill(a0); }},
        {"a unit moved back",
         [&] {
             moved = Enemy(0, 1);
             // The unit goes from (0, 1) into the free cell (0, 2), so two rows change at once.
             slots->MoveBackward(moved);
         }},
        {"a cell's object destroyed",
         [&] {
             engine::Destroy(slots->GetSlot(5, 0)->gameObject());
             // Runs a frame after the destroy request, so the check sees the board once the engine
             // has dealt with it.
             Step();
         }},
        {"an empty column added", [&] { slots->colSlots.AddColumn(9); }},
        {"the board cleared", [&] { slots->colSlots.Clear(); }},
        {"a board built again",
         [&] {
             Board(2, 2);
             Enemy(1, 1);
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        check(what);
    }
    // A fixed expectation to finish with, independent of the reference walk: the rebuilt board has
    // exactly one unit in row 1.
    EXPECT_THAT(slots->GetUnits(1), ElementsAre(slots->GetSlot(1, 1)->unit));
}

TEST_F(BoardTest, GetEmptySlotHonoursTheBoss) {
    Board(2, 3);
    UnitPtr boss = Enemy(0, 0);
    boss->SetBasicAttribute(AttributeType::UnitTypeBoss, 1);
    // The boss mark is set after Enemy has already refreshed the status, so the status is
    // refreshed once more.
    boss->UpdateStatus();
    Enemy(1, 0);
    // Free: (0,1) behind the boss, (1,1) behind a normal unit, row 2.
    EXPECT_EQ(slots->GetEmptySlot(false, false), slots->GetSlot(0, 1));
    // The first flag passes over the cell behind a boss, giving (1, 1) instead of (0, 1). The
    // second flag, used below, accepts nothing but the cell behind a boss.
    EXPECT_EQ(slots->GetEmptySlot(true, false), slots->GetSlot(1, 1));
    EXPECT_EQ(slots->GetEmptySlot(false, true), slots->GetSlot(0, 1));
    Enemy(0, 1);
    Enemy(1, 1);
    // Row 2 stands behind units that are not bosses, so it is free for everyone
    // but a summon that must stand behind the boss.
    EXPECT_EQ(slots->GetEmptySlot(true, false), slots->GetSlot(0, 2));
    // The only cell directly behind the boss is now taken, and the search gives null instead of
    // falling back to row 2.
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
    // The new cells replaced the old ones under the same keys, so the earlier units stand nowhere.
    // They leave the camp too, or the invariant check would still count them.
    camp->allUnits.clear();
    UnitPtr mover = Enemy(0, 0);
    slots->MoveBackward(mover);
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(0, 1), mover->objectID);
    EXPECT_EQ(mover->GetBasicAttribute(AttributeType::PosRow), 1);
    // The list was not cleared since the start of the test, so a single entry also proves that the
    // two refused moves sent no event.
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
    // Only the unit that comes forward lands. It reaches row 0, so it gets FallToTheBottom and
    // then ReachTheBottom; the unit sent back gets neither.
    EXPECT_THAT(Landings(), ElementsAre(std::make_pair(behind->objectID, TS::FallToTheBottom),
                                        std::make_pair(behind->objectID, TS::ReachTheBottom)));
    EXPECT_THAT(Violations(), IsEmpty());
    // Nothing behind the back unit now at row 1... except row 2 is empty: no swap.
    dropOuts.clear();
    // The unit now stands at row 1 with an empty cell behind it. A swap needs a partner, unlike
    // MoveBackward, which would take the free cell.
    slots->SwapPosition(front);
    EXPECT_TRUE(dropOuts.empty());
}

TEST_F(BoardTest, AFrontDeathPullsTheColumnForward) {
    Board(2, 3);
    UnitPtr dead = Enemy(0, 0), second = Enemy(0, 1), third = Enemy(0, 2);
    Enemy(1, 0);
    Enemy(1, 2);  // a unit in another column's row 2: no boss comes in
    Kill(dead);
    // Kill by itself moves nobody; this event is what makes the column close up.
    EventManager::UnitDeath(dead);

    EXPECT_EQ(At(0, 0), second->objectID);
    EXPECT_EQ(At(0, 1), third->objectID);
    EXPECT_EQ(At(0, 2), 0);
    EXPECT_EQ(second->GetBasicAttribute(AttributeType::PosRow), 0);
    EXPECT_EQ(third->GetBasicAttribute(AttributeType::PosRow), 1);
    // The events come from the back: third moves from row 2 to row 1 first, then second moves from
    // row 1 to row 0. Both fall, but only second arrives at row 0 and so also gets ReachTheBottom.
    EXPECT_THAT(dropOuts,
                ElementsAre(DropOut{third->objectID, 1, 0}, DropOut{second->objectID, 0, 999}));
    EXPECT_THAT(Landings(), ElementsAre(std::make_pair(third->objectID, TS::FallToTheBottom),
                                        std::make_pair(second->objectID, TS::FallToTheBottom),
                                        std::make_pair(second->objectID, TS::ReachTheBottom)));
    EXPECT_FALSE(slots->hasBoss);
    // The column has already closed over the dead unit, so it leaves the camp before camp and
    // board are compared.
    camp->RemoveUnit(dead, UnitState::Dead);
    EXPECT_THAT(Violations(), IsEmpty());
}

// Nobody stands behind the first unit, so its death leaves (0, 0) open and the boss takes it, with
// music and reward counted once each. The second death opens (1, 0), but hasBoss is already set,
// so that cell stays empty.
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
    // Counting the living units with the boss's ID shows that the second gap brought in no further
    // copy.
    EXPECT_EQ(camp->GetAliveUnitsByID(kBigEnemy).size(), 1u);
    EXPECT_EQ(music, 1);
    camp->RemoveUnit(other, UnitState::Dead);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(BoardTest, ADeathReplacementTakesTheSameSlotAndNothingMoves) {
    Board(1, 3);
    UnitPtr dead = Enemy(0, 0), behind = Enemy(0, 1);
    // This entry on the dead unit's basic status names the unit that takes its place. Without it
    // the column would close up and the unit behind would come forward.
    dead->basicStatus->AddData(DataType::Unit, kEnemy, 1);
    Kill(dead);
    EventManager::UnitDeath(dead);
    ASSERT_NE(slots->GetSlot(0, 0)->unit, nullptr);
    UnitPtr replacement = slots->GetSlot(0, 0)->unit;
    EXPECT_EQ(replacement->ID, kEnemy);
    EXPECT_EQ(At(0, 1), behind->objectID);
    EXPECT_TRUE(dropOuts.empty());
    // The replacement is properly summoned, so its BeSummoned moment is the last unit trigger
    // recorded.
    EXPECT_THAT(game->UnitMoments().back(), ::testing::Pair(replacement->objectID, TS::BeSummoned));
    camp->RemoveUnit(dead, UnitState::Dead);
    // The dead unit's removal leaves its replacement standing.
    EXPECT_EQ(slots->GetSlot(0, 0)->unit, replacement);
    EXPECT_THAT(Violations(), IsEmpty());
}

// The stray belongs to the camp but was never placed in a cell. Its death is logged and moves
// nobody.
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
    // The player stands in no cell, so this death must open no gap: the front enemy stays at (0,
    // 0) and no drop-out event is sent.
    EventManager::UnitDeath(player);
    EXPECT_EQ(At(0, 0), front->objectID);
    EXPECT_TRUE(dropOuts.empty());
}

}  // namespace
}  // namespace tovran::test
