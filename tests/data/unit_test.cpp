/*
 * Checks how a unit rebuilds its current values from its basic values and gathered effects, and
 * what it then tells the screen. A typical test builds units and cards, sets basic values, effects
 * or piles directly, calls UpdateStatus or GetEffects, and compares the values read with the
 * actions recorded. GetEffects is more than a query: it also writes row sums and card counts into
 * the basic values. Several tests run two units side by side, one through the batched or reusing
 * path and one through the plain path, and require identical entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "RecordWorld.h"

namespace tovran {
namespace {

using test::RecordedAction;
using test::RecordWorld;
using AT = AttributeType;
using UA = UIActionType;
using VO = ValueOperation;

// Inherits the recorded actions, the card piles and the game from RecordWorld, so tests clear the
// actions themselves when they want to see only what a later call sends.
class UnitTest : public RecordWorld {};

// The unit's basic entries as number, kind, value kind and value, in list order.
std::vector<std::tuple<int, int, int, float>> BasicEntries(const Unit& u) {
    std::vector<std::tuple<int, int, int, float>> out;
    // Reads the raw list rather than asking for attributes, so a changed order, a duplicate entry
    // or another value kind shows up even when the value read would be the same.
    for (const DataPtr& d : u.basicStatus->list)
        out.emplace_back(d->ID, static_cast<int>(d->dataType), static_cast<int>(d->valueType),
                         d->value);
    return out;
}

// An enemy's row damage sum and card counts, as its effects set them together.
std::vector<std::pair<AT, float>> EnemyCounts() {
    // The order matters: tests below change entries by index (0 the row sum, 2 the parasitic
    // count, 4 the curse count) and drop the first to get the card counts alone. The numbers agree
    // with each other: 2 cards are 1 parasitic plus 1 not.
    return {{AT::DamageEnemySum, 6},
            {AT::CurUnitCardsCount, 2},
            {AT::ParasiticCardCount, 1},
            {AT::CurUnitUnParasiticCardsCount, 1},
            {AT::CurUnitCurseCardsCount, 0}};
}

TEST_F(UnitTest, FirstUpdateSendsEveryValueOnceThenOnlyChanges) {
    UnitPtr u = MakeUnit(4, 10, 3);
    // The widget is attached before the first update so that the values have somewhere to be sent;
    // the row 0 position set next accounts for the forward keyword being on.
    GiveWidget(u);
    Place(u, 0, 0);
    u->effects.push_back(MakeEffect({Attr(AT::KeyWordAgile, 1)}));
    u->UpdateStatus();
    // Compared as a whole, so the order of sending is part of the check. Values of zero are sent
    // too, because on the first update nothing has been shown yet.
    const std::vector<RecordedAction> expected = {
        {UA::UnitHP, 4, -1, "10", ""},
        {UA::UnitAttack, 4, -1, "3", ""},
        {UA::UnitAttribute, 4, -1, "6300", "0"},
        {UA::UnitAttribute, 4, -1, "9540", "0"},
        {UA::UnitAttribute, 4, -1, "6040", "1"},
        {UA::SelfEffect, 4, -1, "KeyWordAgile", "1"},
        {UA::UnitAttribute, 4, -1, "6060", "0"},
        {UA::UnitAttribute, 4, -1, "6035", "0"},
        {UA::SelfEffect, 4, -1, "KeyWordTaunt", "0"},
        {UA::UnitAttribute, 4, -1, "6050", "0"},
        {UA::UnitAttribute, 4, -1, "6070", "0"},
        {UA::UnitAttribute, 4, -1, "6080", "0"},
        {UA::SelfEffect, 4, -1, "KeyWordForward", "1"},
        {UA::SelfEffect, 4, -1, "RangedDamage", "0"},
        {UA::SelfEffect, 4, -1, "KeyWordBottom", "0"},
    };
    EXPECT_EQ(actions, expected);
    EXPECT_EQ(u->GetAttribute(AT::KeyWordAgile), 1);
    // Damage is 3, an odd number, so the marker stays 0 despite its name; the next test shows it
    // at 1 for even damage.
    EXPECT_EQ(u->GetAttribute(AT::DamageOddNumber), 0);

    actions.clear();
    u->UpdateStatus();
    EXPECT_TRUE(actions.empty());

    // A move to row 1 and a lost keyword: only those are sent.
    u->effects.clear();
    u->SetBasicAttribute(AT::PosRow, 1);
    u->UpdateStatus();
    // Being in row 1 turns the forward keyword off and the ranged and bottom ones on. Health and
    // attack did not change, so they are absent.
    const std::vector<RecordedAction> changes = {
        {UA::UnitAttribute, 4, -1, "6040", "0"},
        {UA::SelfEffect, 4, -1, "KeyWordAgile", "0"},
        {UA::SelfEffect, 4, -1, "KeyWordForward", "0"},
        {UA::SelfEffect, 4, -1, "RangedDamage", "1"},
        {UA::SelfEffect, 4, -1, "KeyWordBottom", "1"},
    };
    EXPECT_EQ(actions, changes);
}

TEST_F(UnitTest, NegativeDamageShowsAsZeroAndEvenDamageIsMarked) {
    for (float damage : {-5.0f, 0.0f, 4.0f}) {
        actions.clear();
        // A new unit per value, since a first update sends the attack whatever it is. A reused
        // unit would stay silent for 0 after -5, as both are shown as 0.
        UnitPtr u = MakeUnit(5, 10, damage);
        GiveWidget(u);
        u->UpdateStatus();
        auto attack = ActionsOf(UA::UnitAttack);
        ASSERT_EQ(attack.size(), 1u);
        EXPECT_EQ(attack[0].str1, damage < 0 ? "0" : std::to_string(static_cast<int>(damage)));
        // The marker is set from the damage after it is raised to at least 0, so -5 counts as 0,
        // which is even.
        EXPECT_EQ(u->GetAttribute(AT::DamageOddNumber), 1) << damage;
    }
}

TEST_F(UnitTest, LoopingScreenEffectsStartAndStop) {
    UnitPtr u = MakeUnit(6);
    GiveWidget(u);
    u->effects.push_back(MakeEffect({Attr(AT::LoopEffect, 7)}));
    u->UpdateStatus();
    auto started = ActionsOf(UA::SelfEffect);
    ASSERT_FALSE(started.empty());
    // The third field holds the effect number and the last field says start ("1") or stop ("0").
    // The start comes before the keyword messages of the same kind, hence index 0.
    EXPECT_EQ(started[0], (RecordedAction{UA::SelfEffect, 6, 7, "1", "1"}));
    actions.clear();
    u->UpdateStatus();
    EXPECT_TRUE(actions.empty());
    // Removing the carrier is enough: the next update notices that effect 7 is gone from the
    // rebuilt status and sends the stop.
    u->effects.clear();
    u->UpdateStatus();
    EXPECT_EQ(actions, (std::vector<RecordedAction>{{UA::SelfEffect, 6, 7, "1", "0"}}));
}

// Loop effects are started from wherever the rebuilt status holds them, among
// the many entries a unit has; entries of other kinds or with no effect number
// start none.
TEST_F(UnitTest, LoopingScreenEffectsAreFoundAmongAllEntries) {
    // One way of giving a unit loop effects, with the effect numbers expected to start, in the
    // order they are sent.
    struct Case {
        const char* name;
        std::function<void(Unit&)> give;
        std::vector<std::string> started;
    };
    auto fillers = [](Unit& u) {
        // Adds 40 basic entries with numbers 20000 to 20039, so that a loop entry added afterwards
        // does not stand near the front of the list.
        for (int k = 0; k < 40; ++k) u.SetBasicAttribute(static_cast<AT>(20000 + k), 1);
    };
    const std::vector<Case> cases = {
        {"basic value",
         [&](Unit& u) {
             fillers(u);
             u.SetBasicAttribute(AT::LoopEffect, 7);
         },
         {"7"}},
        {"effect behind many entries",
         [&](Unit& u) {
             fillers(u);
             u.effects.push_back(MakeEffect({Attr(AT::Damage, 1), Attr(AT::LoopEffect, 9)}));
         },
         {"9"}},
        {"two effects",
         [&](Unit& u) {
             u.effects.push_back(MakeEffect({Attr(AT::LoopEffect, 7)}));
             // The expected order is 9 before 7: the effect added later is started first.
             u.effects.push_back(MakeEffect({Attr(AT::LoopEffect, 9)}));
         },
         {"9", "7"}},
        {"no effect number",
         [&](Unit& u) {
             fillers(u);
             u.effects.push_back(MakeEffect({Attr(AT::LoopEffect, 0)}));
         },
         {}},
        {"another kind of entry",
         [&](Unit& u) {
             // Carries the same number as a loop effect but is an item entry, so a search by
             // number alone would wrongly start effect 7.
             auto item = MakeData(DataType::Item, static_cast<int>(AT::LoopEffect), 7);
             u.effects.push_back(MakeEffect({item}));
         },
         {}},
    };
    for (const Case& c : cases) {
        actions.clear();
        UnitPtr u = MakeUnit(6);
        GiveWidget(u);
        c.give(*u);
        u->UpdateStatus();
        std::vector<std::string> started;
        // Keyword messages share this action kind but carry -1 as their target, so the filter
        // leaves only starts of loop effects.
        for (const auto& a : ActionsOf(UA::SelfEffect))
            if (a.str2 == "1" && a.targetID != -1) started.push_back(std::to_string(a.targetID));
        EXPECT_EQ(started, c.started) << c.name;
    }
}

TEST_F(UnitTest, ThePlayerTellsTheLibraryTopAndRefreshesTheCards) {
    StartBattle();
    UnitPtr player = MakePlayer();
    GiveWidget(player);
    player->SetBasicAttribute(AT::LibraryTopFaceUp, 1);
    ItemPtr card = MakeCard(3);
    // The card is put straight into the hand; the player's update must then reach it and link its
    // status to the player, which is checked through the weak pointer below.
    cards->handCards = {card};
    player->UpdateStatus();
    // The whole list is compared: the player's update sends the library top and none of the
    // health, attack or keyword messages an enemy unit sends.
    EXPECT_EQ(actions, (std::vector<RecordedAction>{{UA::LibraryTop, -1, -1, "1", "0"}}));
    EXPECT_EQ(card->GetStatus()->unit.lock(), player);

    actions.clear();
    // Health is not sent for a player until C_PlayHaveHP is set. Once it is, 19 is sent once and a
    // repeat of 19 is dropped.
    player->UpdateHPUI(20);
    EXPECT_TRUE(actions.empty());
    player->SetBasicAttribute(AT::C_PlayHaveHP, 1);
    player->UpdateHPUI(19);
    EXPECT_EQ(actions, (std::vector<RecordedAction>{{UA::UnitHP, 1, -1, "19", ""}}));
    actions.clear();
    player->UpdateHPUI(19);
    EXPECT_TRUE(actions.empty());
}

TEST_F(UnitTest, BasicAttributesShowAtOnceAndRebuildFromEffects) {
    UnitPtr u = MakeUnit(2, 10, 3);
    u->effects.push_back(MakeEffect({Attr(AT::Damage, 2)}));
    u->UpdateStatus();
    EXPECT_EQ(u->GetAttribute(AT::Damage), 5);
    // The new basic value replaces the value read at once, without the effect's +2, so 7 is read
    // rather than 9. The effect counts again after the next rebuild: 7 + 2 = 9.
    u->SetBasicAttribute(AT::Damage, 7);
    EXPECT_EQ(u->GetAttribute(AT::Damage), 7);
    EXPECT_EQ(u->GetBasicAttribute(AT::Damage), 7);
    u->UpdateStatus();
    EXPECT_EQ(u->GetAttribute(AT::Damage), 9);
    EXPECT_EQ(u->GetBasicStatus()->unit.lock(), u);
    // Compares pointers: the status handed out holds its own entries, not those of the unit's
    // basic list.
    EXPECT_NE(u->GetBasicStatus()->list[0], u->basicStatus->list[0]);
}

// Values set together leave the basic entries, their order and the values
// read exactly as setting each in turn does, whether the settings are found
// last and unchanged, found last in part, or elsewhere; the unit's current
// values read them at once either way.
TEST_F(UnitTest, BasicValuesSetTogetherLeaveWhatSettingEachInTurnLeaves) {
    using Setting = std::pair<AT, float>;
    const std::vector<Setting> counts = EnemyCounts();
    // Skips the row sum at index 0, so the four card counts are also tried as a batch of their
    // own.
    const std::vector<Setting> cardCounts(counts.begin() + 1, counts.end());
    const std::vector<Setting> sum = {{AT::DamageEnemySum, 0}};
    auto plain = [](AT id, float value) { return Attr(id, value); };
    // Each case gives the starting entries and the batch to set. The starts vary where the batch's
    // entries stand: at the end, scattered, missing, doubled, or with a last entry that matches in
    // number and value but has a percent kind. A shortcut that looks only at the end of the list
    // or only at numbers would fail one of them.
    const struct {
        const char* name;
        std::vector<DataPtr> before;
        std::vector<Setting> sets;
    } cases[] = {
        {"found last, unchanged",
         {plain(AT::Damage, 3), plain(AT::DamageEnemySum, 6), plain(AT::CurUnitCardsCount, 2),
          plain(AT::ParasiticCardCount, 1), plain(AT::CurUnitUnParasiticCardsCount, 1),
          plain(AT::CurUnitCurseCardsCount, 0)},
         counts},
        {"last one unchanged, an earlier one changed",
         {plain(AT::Damage, 3), plain(AT::DamageEnemySum, 4), plain(AT::CurUnitCardsCount, 2),
          plain(AT::ParasiticCardCount, 1), plain(AT::CurUnitUnParasiticCardsCount, 1),
          plain(AT::CurUnitCurseCardsCount, 0)},
         counts},
        {"found last, with a second entry of a number further up",
         {plain(AT::CurUnitCardsCount, 5), plain(AT::Damage, 3), plain(AT::DamageEnemySum, 6),
          plain(AT::CurUnitCardsCount, 2), plain(AT::ParasiticCardCount, 1),
          plain(AT::CurUnitUnParasiticCardsCount, 1), plain(AT::CurUnitCurseCardsCount, 0)},
         counts},
        {"last entry of the number and value but not plain",
         {plain(AT::Damage, 3), plain(AT::DamageEnemySum, 6), plain(AT::CurUnitCardsCount, 2),
          plain(AT::ParasiticCardCount, 1), plain(AT::CurUnitUnParasiticCardsCount, 1),
          Attr(AT::CurUnitCurseCardsCount, 0, ValueType::ValuePercentAdd)},
         counts},
        {"set after other values",
         {plain(AT::DamageEnemySum, 6), plain(AT::CurUnitCardsCount, 2),
          plain(AT::ParasiticCardCount, 1), plain(AT::CurUnitUnParasiticCardsCount, 1),
          plain(AT::CurUnitCurseCardsCount, 0), plain(AT::Damage, 3)},
         counts},
        {"card counts alone, scattered",
         {plain(AT::ParasiticCardCount, 4), plain(AT::Damage, 3), plain(AT::CurUnitCardsCount, 7),
          plain(AT::Defense, 1)},
         cardCounts},
        {"card counts alone, none there yet", {plain(AT::Damage, 3)}, cardCounts},
        {"the row sum alone, last", {plain(AT::Damage, 3), plain(AT::DamageEnemySum, 0)}, sum},
        {"the row sum alone, further up",
         {plain(AT::DamageEnemySum, 0), plain(AT::Damage, 3), plain(AT::DamageEnemySum, 2)},
         sum},
        {"numbers of no batch",
         {plain(AT::Defense, 2), plain(AT::Damage, 3)},
         {{AT::Damage, 4}, {AT::Defense, 2}, {AT::Dodge, 1}}},
    };
    auto entries = BasicEntries;
    for (const auto& c : cases) {
        auto together = std::make_shared<Unit>();
        auto inTurn = std::make_shared<Unit>();
        for (const DataPtr& d : c.before) {
            // Each unit gets its own clones; shared entries would let a write to one unit show in
            // the other and hide a difference.
            together->basicStatus->AddData(d->Clone());
            inTurn->basicStatus->AddData(d->Clone());
        }
        together->SetBasicAttributes(c.sets.data(), c.sets.size());
        for (const auto& [id, value] : c.sets) inTurn->SetBasicAttribute(id, value);
        EXPECT_EQ(entries(*together), entries(*inTurn)) << c.name;
        for (const auto& [id, value] : c.sets) {
            EXPECT_EQ(together->GetBasicAttribute(id), inTurn->GetBasicAttribute(id)) << c.name;
            // No UpdateStatus has run, so this checks that a batch is visible in the current
            // values immediately, as a single setting is.
            EXPECT_EQ(together->GetAttribute(id), value) << c.name;
        }
        EXPECT_EQ(together->GetBasicAttribute(AT::Damage), inTurn->GetBasicAttribute(AT::Damage))
            << c.name;
    }
}

TEST_F(UnitTest, BasicValuesSetAgainAndAgainLeaveWhatSettingEachInTurnLeaves) {
    // The same settings come again and again, with other changes to the
    // entries in between: each time they must leave what setting each value
    // in turn leaves, whether the changes moved, replaced or added entries.
    using Setting = std::pair<AT, float>;
    const std::vector<Setting> counts = EnemyCounts();
    std::vector<Setting> moreParasitic = counts;
    // Index 2 is the parasitic count, raised from 1 to 2 while the other counts stay, so just one
    // entry of the batch differs.
    moreParasitic[2].second = 2;
    std::vector<Setting> halfSum = counts;
    halfSum[0].second = 6.5f;
    std::vector<Setting> halfCurses = counts;
    // As whole numbers 0, 0.5 and 0.75 are all 0. Using 0.5 here and 0.75 in a later step shows
    // whether unchanged values are recognised by the full float and not by a truncated one.
    halfCurses[4].second = 0.5f;
    const std::vector<Setting> sum = {{AT::DamageEnemySum, 0}};
    using Change = std::function<void(Unit&)>;
    // The steps build on each other: both units keep their state from one to the next, so the
    // order of the rows is part of the test. A null change means the batch simply comes again. The
    // changes alter the list in ways a remembered position or value could miss, such as growing
    // its storage, replacing the whole status or inserting at the front.
    const struct {
        const char* name;
        Change change;
        std::vector<Setting> sets;
    } steps[] = {
        {"first", nullptr, counts},
        {"again", nullptr, counts},
        {"after another value", [](Unit& u) { u.SetBasicAttribute(AT::Damage, 4); }, counts},
        {"after the list made room", [](Unit& u) { u.basicStatus->list.reserve(64); }, counts},
        {"after a value new to the list, with room for it",
         [](Unit& u) { u.SetBasicAttribute(AT::Dodge, 2); }, counts},
        {"after one of them alone",
         [](Unit& u) { u.SetBasicAttribute(AT::CurUnitCurseCardsCount, 3); }, counts},
        {"after one of them alone, to the same value",
         [](Unit& u) { u.SetBasicAttribute(AT::CurUnitCurseCardsCount, 0); }, counts},
        {"with a changed value", nullptr, moreParasitic},
        {"back", nullptr, counts},
        {"with a value between whole numbers", nullptr, halfSum},
        {"and again", nullptr, halfSum},
        {"with the last value between whole numbers", nullptr, halfCurses},
        {"after the last of them alone, to a value rounding down the same",
         [](Unit& u) { u.SetBasicAttribute(AT::CurUnitCurseCardsCount, 0.75f); }, halfCurses},
        {"after the last of them alone, away and back",
         [](Unit& u) {
             // The value ends where it began, but the two single settings in between may have
             // moved or replaced the entry, so an equal value does not prove the list is
             // untouched.
             u.SetBasicAttribute(AT::CurUnitCurseCardsCount, 4);
             u.SetBasicAttribute(AT::CurUnitCurseCardsCount, 0.5f);
         },
         halfCurses},
        {"after the first of them alone, away and back",
         [](Unit& u) {
             u.SetBasicAttribute(AT::DamageEnemySum, 1);
             u.SetBasicAttribute(AT::DamageEnemySum, 6);
         },
         halfCurses},
        {"after the entries were copied", [](Unit& u) { u.basicStatus = u.basicStatus->Clone(); },
         counts},
        {"after an entry of one of them came in",
         [](Unit& u) {
             // Adds a second entry for a number of the batch, of a percent kind and with value 50.
             // The batch must still leave 2 as the value read for that count.
             u.basicStatus->AddData(Attr(AT::CurUnitCardsCount, 50, ValueType::ValuePercentAdd));
         },
         counts},
        {"after an entry of one of them came in further up",
         [](Unit& u) { u.basicStatus->InsertData(0, Attr(AT::ParasiticCardCount, 7)); }, counts},
        {"after the current values were cleared", [](Unit& u) { u.curStatus->Clear(); }, counts},
        {"after the basic values read another number for one of them",
         [](Unit& u) { u.basicStatus->SetAttributeTempValue(AT::ParasiticCardCount, 9); }, counts},
        {"the sum alone", nullptr, sum},
        {"the sum alone again", nullptr, sum},
        {"the sum alone after another value", [](Unit& u) { u.SetBasicAttribute(AT::Damage, 5); },
         sum},
        {"the sum alone again after that", nullptr, sum},
        {"after the sum alone was set", [](Unit& u) { u.SetBasicAttribute(AT::DamageEnemySum, 9); },
         sum},
    };
    auto entries = BasicEntries;
    auto together = std::make_shared<Unit>();
    auto inTurn = std::make_shared<Unit>();
    // Both units start with the same two entries, neither belonging to the batch, so batch entries
    // are added behind existing ones.
    for (UnitPtr u : {together, inTurn}) {
        u->basicStatus->AddData(Attr(AT::Damage, 3));
        u->basicStatus->AddData(Attr(AT::Defense, 1));
    }
    for (const auto& step : steps) {
        if (step.change) {
            // The change runs on both units before either receives the settings, so any later
            // difference comes from the batch alone.
            step.change(*together);
            step.change(*inTurn);
        }
        together->SetBasicAttributes(step.sets.data(), step.sets.size());
        for (const auto& [id, value] : step.sets) inTurn->SetBasicAttribute(id, value);
        EXPECT_EQ(entries(*together), entries(*inTurn)) << step.name;
        for (const auto& [id, value] : step.sets) {
            // Also checks the values themselves, since two units that were wrong in the same way
            // would still have equal lists.
            EXPECT_EQ(together->GetBasicAttribute(id), value) << step.name;
            EXPECT_EQ(together->GetAttribute(id), value) << step.name;
            EXPECT_EQ(inTurn->GetBasicAttribute(id), value) << step.name;
        }
        // Values outside the batch must survive it. Dodge has no entry at first and gets one in a
        // later step.
        for (AT id : {AT::Damage, AT::Defense, AT::Dodge})
            EXPECT_EQ(together->GetBasicAttribute(id), inTurn->GetBasicAttribute(id)) << step.name;
    }
}

// A changed count is written where its entry stands. The current values share
// the basic entries after a rebuild: the entries they hold keep the values
// they had, as when each count is set in turn, and the basic values read the
// new ones.
TEST_F(UnitTest, ChangedCountsLeaveTheEntriesTheCurrentValuesShareAsTheyWere) {
    using Setting = std::pair<AT, float>;
    const std::vector<Setting> counts = EnemyCounts();
    std::vector<Setting> changed = counts;
    // Changes the first entry, to a fraction, and one in the middle, so neither change sits at the
    // end of the batch.
    changed[0].second = 7.5f;
    changed[2].second = 2;
    auto together = std::make_shared<Unit>();
    auto inTurn = std::make_shared<Unit>();
    for (UnitPtr u : {together, inTurn}) u->basicStatus->AddData(Attr(AT::Damage, 3));
    auto sharedEntries = [](const Unit& u) {
        std::vector<std::pair<int, float>> out;
        // Lists what the current status holds rather than what it reads; a value just set can be
        // read before the list itself is rebuilt.
        for (const DataPtr& d : u.curStatus->list) out.emplace_back(d->ID, d->value);
        return out;
    };
    // Covers a first setting, a repeat, a change, a repeat of the change, and the way back.
    const std::vector<Setting>* order[] = {&counts, &counts, &changed, &changed, &counts};
    for (const std::vector<Setting>* sets : order) {
        together->SetBasicAttributes(sets->data(), sets->size());
        for (const auto& [id, value] : *sets) inTurn->SetBasicAttribute(id, value);
        EXPECT_EQ(BasicEntries(*together), BasicEntries(*inTurn));
        // Compared before the lists are shared again below, so the current entries are still those
        // of the previous pass. Writing a new count straight into a shared entry would alter them
        // and break the match.
        EXPECT_EQ(sharedEntries(*together), sharedEntries(*inTurn));
        for (const auto& [id, value] : *sets) {
            EXPECT_EQ(together->GetBasicAttribute(id), value);
            EXPECT_EQ(together->GetAttribute(id), value);
        }
        for (UnitPtr u : {together, inTurn}) {
            // Does the sharing part of a rebuild by hand: the current status ends up holding the
            // very entries of the basic list, which the next pass then has to change.
            u->curStatus->Clear();
            u->curStatus->AddShared(*u->basicStatus);
        }
    }
}

// A unit's current entries as number, kind, value kind, value and side, with
// where each comes from: the index of the basic entry it is, 1000 and on for an
// effect's entry, -1 for an entry held by the status alone, -2 for another.
std::vector<std::tuple<int, int, int, float, int, int>> CurrentEntries(const Unit& u) {
    std::vector<std::tuple<int, int, int, float, int, int>> out;
    for (const DataPtr& d : u.curStatus->list) {
        // The loop takes each pointer by reference, so a use count of 1 means that this list is
        // the sole owner. Copying the pointer in the loop would raise the count and spoil the
        // test.
        int from = d.use_count() == 1 ? -1 : -2;
        const auto& basic = u.basicStatus->list;
        // Compares pointers, not contents, so an equal copy of a basic entry does not count as
        // shared. Recording an index instead of an address lets two different units be compared.
        if (auto it = std::find(basic.begin(), basic.end(), d); it != basic.end())
            from = static_cast<int>(it - basic.begin());
        // Runs after the basic search and overrides its answer. An entry from the second effect is
        // recorded as 1001.
        for (size_t i = 0; i < u.effects.size(); ++i) {
            const auto& payload = u.effects[i]->status->list;
            if (std::find(payload.begin(), payload.end(), d) != payload.end())
                from = 1000 + static_cast<int>(i);
        }
        out.emplace_back(d->ID, static_cast<int>(d->dataType), static_cast<int>(d->valueType),
                         d->value, static_cast<int>(d->affectType), from);
    }
    return out;
}

// A rebuild leaves the current entries, what they are shared with and the
// values read exactly as emptying the status and applying the gathered effects
// to the basic entries does, whether it finds the entries it had before, finds
// them changed, or finds them held elsewhere too.
TEST_F(UnitTest, RebuildLeavesWhatAFreshApplicationLeaves) {
    StartBattle();
    ItemPtr top = MakeCard(11), attack = MakeCard(12, CardAbilityType::Attack);
    cards->libraryCards = {top};
    cards->handCards = {attack};
    // Two units with equal stats but different identifiers: one goes through UpdateStatus, the
    // other is built from scratch each time as the reference.
    UnitPtr rebuilt = MakeUnit(3, 10, 3), fresh = MakeUnit(4, 10, 3);
    // Spells out the plain rebuild that UpdateStatus has to match. If the rules of a rebuild
    // change, this function must change with them.
    auto applyFresh = [](const UnitPtr& u) {
        u->curStatus->Clear();
        u->curStatus->unit = u;
        // Gathering has to come before the basic entries are shared, because it also writes counts
        // into the basic values; shared too early, the current status would miss what it adds.
        const EffectList gathered = u->GetEffects({});
        u->curStatus->AddShared(*u->basicStatus);
        Utility::AddStatusFromEffects(u->curStatus, gathered, nullptr, {}, true);
        // Negative damage counts as 0. With damage 3 no marker entry is added; after a later step
        // sets 6, one is.
        const int d = std::max(static_cast<int>(u->GetAttribute(AT::Damage)), 0);
        if (d % 2 == 0) u->curStatus->SetAttribute(AT::DamageOddNumber, 1);
    };
    // Statuses that took a unit's current entries, one list per unit.
    std::map<const Unit*, std::vector<StatusPtr>> holders;
    using Change = std::function<void(Unit&)>;
    // The steps accumulate. A battle change runs once, as both units live in the same battle,
    // while a unit change runs on each of the two. The steps named "again" change nothing and test
    // a rebuild that may find its earlier entries still fit.
    const struct {
        const char* name;
        std::function<void()> battle;
        Change unit;
    } steps[] = {
        {"first", nullptr, nullptr},
        {"again", nullptr, nullptr},
        {"after a draw",
         [&] {
             cards->libraryCards.clear();
             cards->handCards = {attack, top};
             // The piles are assigned directly, so the step itself reports the change once they
             // are in place.
             cards->NotePileChange();
         },
         nullptr},
        {"after a card was put on top",
         [&] {
             cards->libraryCards = {attack};
             cards->NotePileChange();
         },
         nullptr},
        {"after an effect came", nullptr,
         [](Unit& u) { u.effects.push_back(MakeEffect({Attr(AT::Dodge, 2)})); }},
        {"again with the effect", nullptr, nullptr},
        {"after a basic value was set", nullptr,
         [](Unit& u) { u.SetBasicAttribute(AT::Damage, 6); }},
        {"after the memo alone was written", nullptr,
         [](Unit& u) { u.curStatus->SetAttributeTempValue(AT::Damage, 99); }},
        {"after an entry came into the current values", nullptr,
         [](Unit& u) { u.curStatus->AddData(Attr(AT::Dodge, 5)); }},
        {"after another status took the entries", nullptr,
         [&holders](Unit& u) {
             auto holder = std::make_shared<Status>();
             // Takes the entries themselves, not copies. From here on a rebuild that overwrote one
             // of them in place would also change this holder.
             holder->AddShared(*u.curStatus);
             holders[&u].push_back(holder);
         }},
        {"after a draw, the entries still held",
         [&] {
             cards->handCards = {attack};
             cards->NotePileChange();
         },
         nullptr},
        {"after a battle-wide entry came into the basic values", nullptr,
         [](Unit& u) { u.basicStatus->AddData(Attr(AT::CurTurn, 7)); }},
        {"again with that entry", nullptr, nullptr},
        {"after a gated effect came", nullptr,
         [](Unit& u) {
             // The condition asks about Dodge, which an effect added in an earlier step gives, so
             // the gate depends on a value that itself comes from an effect.
             u.effects.push_back(
                 Gated(MakeEffect({Attr(AT::Defense, 1)}), {Cond(AT::Dodge, VO::GreaterThan, 1)}));
         }},
        {"after the effects went", nullptr, [](Unit& u) { u.effects.clear(); }},
        {"again without effects", nullptr, nullptr},
        {"after the battle ended", [&] { game->gameState = GameState::BattleEnd; }, nullptr},
        {"again after the battle", nullptr, nullptr},
    };
    // Mixes the unit's own values with battle-wide ones such as pile sizes and the kind of the top
    // card, which change without the unit being touched.
    const AT read[] = {AT::Damage,
                       AT::HealthPoint,
                       AT::Dodge,
                       AT::Defense,
                       AT::DamageOddNumber,
                       AT::CurHandCardCount,
                       AT::CurLibraryCardCount,
                       AT::LibraryTopIsAttack,
                       AT::LibraryTopIsSkill,
                       AT::CurTurn,
                       AT::CurUnitCardsCount};
    for (const auto& step : steps) {
        if (step.battle) step.battle();
        if (step.unit) {
            step.unit(*rebuilt);
            step.unit(*fresh);
        }
        rebuilt->UpdateStatus();
        applyFresh(fresh);
        // Covers number, kinds, value, side and origin in order, so a rebuild that reads correctly
        // but copies an entry where the plain way shares it still fails.
        EXPECT_EQ(CurrentEntries(*rebuilt), CurrentEntries(*fresh)) << step.name;
        for (const AT id : read)
            EXPECT_EQ(rebuilt->GetAttribute(id), fresh->GetAttribute(id))
                << step.name << " " << static_cast<int>(id);
        // What took the entries keeps them as they were.
        const auto& mine = holders[rebuilt.get()];
        const auto& theirs = holders[fresh.get()];
        // A fatal check, because the loop below uses one index for both lists.
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            ASSERT_EQ(mine[i]->list.size(), theirs[i]->list.size()) << step.name;
            for (size_t k = 0; k < mine[i]->list.size(); ++k) {
                // Holders are checked again after each step, so a late rebuild that writes into
                // entries taken long before is still caught.
                EXPECT_EQ(mine[i]->list[k]->ID, theirs[i]->list[k]->ID) << step.name;
                EXPECT_EQ(mine[i]->list[k]->value, theirs[i]->list[k]->value) << step.name;
            }
        }
    }
}

TEST_F(UnitTest, CloneIsIndependentOfTheOriginal) {
    UnitPtr summoner = MakeUnit(1);
    UnitPtr u = MakeUnit(2, 10, 3);
    u->parent = summoner;
    u->effects.push_back(MakeEffect({Attr(AT::Damage, 2)}));
    u->behindAuraEffects.push_back(MakeEffect({Attr(AT::Dodge, 1)}));
    // With effects, auras, a buff and a parent in place, the unit has nested records of several
    // kinds for the clone to copy.
    u->buffs.push_back(MakeBuff(10, 2));
    u->curHP = 5;
    u->unitState = UnitState::Stand;
    GiveWidget(u);

    UnitPtr c = u->Clone();
    EXPECT_EQ(c->ID, u->ID);
    EXPECT_EQ(c->unitState, UnitState::Stand);
    // The clone keeps its record number and state but not its place in the battle: object
    // identifier and current health return to -1, and it has no widget.
    EXPECT_EQ(c->objectID, -1);
    EXPECT_EQ(c->curHP, -1);
    EXPECT_FALSE(c->uiFightUnit);
    ASSERT_TRUE(c->parent);
    // The summoner is cloned as well, so changing the clone's parent cannot reach the original's.
    EXPECT_NE(c->parent, summoner);
    EXPECT_EQ(c->parent->ID, summoner->ID);

    // Writes through the clone at each nested level; the checks that follow read the original,
    // where a shared record would show the new value.
    c->SetBasicAttribute(AT::Damage, 99);
    c->effects[0]->status->list[0]->value = 50;
    c->behindAuraEffects[0]->status->list[0]->value = 50;
    c->buffs[0]->times = 9;
    c->parent->SetBasicAttribute(AT::HealthPoint, 1);
    EXPECT_EQ(u->GetBasicAttribute(AT::Damage), 3);
    EXPECT_EQ(u->effects[0]->status->list[0]->value, 2);
    EXPECT_EQ(u->behindAuraEffects[0]->status->list[0]->value, 1);
    EXPECT_EQ(u->buffs[0]->times, 2);
    EXPECT_EQ(summoner->GetBasicAttribute(AT::HealthPoint), 10);
}

TEST_F(UnitTest, CloningALoopOfSummonersEnds) {
    engine::LogCapture log;
    UnitPtr u = MakeUnit(2);
    // The unit is its own summoner, the shortest possible loop, so cloning the parent along with
    // the unit would not end by itself.
    u->parent = u;
    UnitPtr c = u->Clone();
    int depth = 0;
    // The walk stops at a null parent, so it counts how many summoners the clone was given before
    // copying was cut off. The test asks for fewer than 100, not for an exact depth.
    for (UnitPtr p = c; p; p = p->parent) ++depth;
    EXPECT_LT(depth, 100);
    EXPECT_TRUE(log.Contains("summoners form a loop"));
    // The unit holds a shared pointer to itself; without this reset its count would not reach zero
    // and it would not be freed.
    u->parent.reset();
}

TEST_F(UnitTest, SelectabilityAndStates) {
    UnitPtr u = MakeUnit(2);
    UIFightUnit* w = GiveWidget(u);
    u->UpdateStatus();
    u->SetCanSelect(true, true);
    EXPECT_TRUE(w->canSelect);
    EXPECT_TRUE(w->shouldAttackOthers);
    // From here the request to be selectable is refused by the unit's own values: first by this
    // attribute, then, with it cleared again, by health of 0 alone.
    u->SetBasicAttribute(AT::CannotSelect, 1);
    u->SetCanSelect(true, false);
    EXPECT_FALSE(w->canSelect);
    EXPECT_FALSE(w->shouldAttackOthers);
    u->SetBasicAttribute(AT::CannotSelect, 0);
    u->SetBasicAttribute(AT::HealthPoint, 0);
    u->SetCanSelect(true, false);
    EXPECT_FALSE(w->canSelect);

    u->SetUnitState(UnitState::None);
    EXPECT_EQ(u->GetUnitState(), UnitState::None);
    // Recovering brings a unit in the None state back to standing.
    u->RecoverEvent();
    EXPECT_EQ(u->GetUnitState(), UnitState::Stand);
    u->SetUnitState(UnitState::Disappear);
    // The widget is checked only after the game has advanced by a step, not straight after the
    // state is set.
    Step();
    EXPECT_FALSE(u->uiFightUnit);
}

TEST_F(UnitTest, AurasReachOnlyTheirNeighbours) {
    UnitPtr front = MakeUnit(2, 10, 3);
    front->behindAuraEffects.push_back(MakeEffect({Attr(AT::Dodge, 1)}));
    front->sameRowAuraEffects.push_back(MakeEffect({Attr(AT::Defense, 2)}));
    UnitPtr frontRight = MakeUnit(3, 10, 4);
    UnitPtr behind = MakeUnit(4);
    UnitPtr behindRight = MakeUnit(5);
    UnitPtr third = MakeUnit(6);
    // The arguments are column, then row. The carrier stands at the front of column 0, with one
    // unit beside it, one directly behind, one diagonally behind and one two rows back.
    Place(front, 0, 0);
    Place(frontRight, 1, 0);
    Place(behind, 0, 1);
    Place(behindRight, 1, 1);
    Place(third, 0, 2);
    // Updates start only after all five are placed, because each unit looks at the others on the
    // board when it gathers.
    for (auto& u : {front, frontRight, behind, behindRight, third}) u->UpdateStatus();

    // Only the unit directly behind gains Dodge: not the diagonal one, not the one two rows back,
    // and not the carrier.
    EXPECT_EQ(behind->GetAttribute(AT::Dodge), 1);
    EXPECT_EQ(behindRight->GetAttribute(AT::Dodge), 0);
    EXPECT_EQ(third->GetAttribute(AT::Dodge), 0);
    EXPECT_EQ(front->GetAttribute(AT::Dodge), 0);
    // Same-row auras reach the others of the row, not the carrier.
    EXPECT_EQ(frontRight->GetAttribute(AT::Defense), 2);
    EXPECT_EQ(front->GetAttribute(AT::Defense), 0);
    // The damage sum of a row counts the unit itself.
    front->GetEffects({});
    EXPECT_EQ(front->GetBasicAttribute(AT::DamageEnemySum), 7);

    // An aura whose conditions fail on its carrier does not spread.
    front->behindAuraEffects[0]->auraConditions->AddCondition(Cond(AT::Coin, VO::GreaterThan, 0));
    // Updating the receiver is enough, without the carrier, because the aura's conditions are
    // tested when the receiver gathers. The carrier has no coins, so "greater than 0" fails.
    behind->UpdateStatus();
    EXPECT_EQ(behind->GetAttribute(AT::Dodge), 0);
}

TEST_F(UnitTest, CardsUnderAnEnemyGiveItTheirHostEffectsAndCounts) {
    UnitPtr u = MakeUnit(8);
    ItemPtr parasite = MakeCard(1);
    parasite->SetBasicAttribute(AT::KeyWordParasitic, 1);
    parasite->parasiticEffectsHost.push_back(MakeEffect({Attr(AT::Damage, 2)}));
    ItemPtr curse = MakeCard(2, CardAbilityType::Curse);
    // The curse carries the parasitic keyword too, yet the parasitic count below is 1: the curse
    // goes into the curse count and among the cards that are not parasitic, giving 3 = 1 + 2.
    curse->SetBasicAttribute(AT::KeyWordParasitic, 1);
    // Cards lie under a unit by its object identifier, here 8, which must match the one the unit
    // was made with.
    cards->unitCards[8] = {parasite, curse, MakeCard(3)};
    u->UpdateStatus();
    EXPECT_EQ(u->GetAttribute(AT::Damage), 2);
    EXPECT_EQ(u->GetBasicAttribute(AT::CurUnitCardsCount), 3);
    EXPECT_EQ(u->GetBasicAttribute(AT::ParasiticCardCount), 1);
    EXPECT_EQ(u->GetBasicAttribute(AT::CurUnitUnParasiticCardsCount), 2);
    EXPECT_EQ(u->GetBasicAttribute(AT::CurUnitCurseCardsCount), 1);
}

// The cards an enemy counts are those lying under its object identifier; a
// unit bearing the player's identifier counts the player's own cards.
TEST_F(UnitTest, AnEnemyCountsTheCardsUnderItsIdentifier) {
    // The second and third rows ask about the same identifier 1. With a player it means the
    // player's 2 cards; without one it is an ordinary key and finds the 3 cards lying under it.
    const struct {
        const char* name;
        bool withPlayer;
        int objectID;
        float expected;
    } cases[] = {
        {"cards under the enemy", true, 8, 1},
        {"the player's identifier", true, 1, 2},
        {"the player's identifier, with no player", false, 1, 3},
        {"nothing under it", true, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set either way in each round, because a player left over from the previous case would
        // change the answer.
        if (c.withPlayer)
            MakePlayer();
        else
            game->SetPlayer(nullptr);
        cards->unitCards.clear();
        cards->unitCards[8] = {MakeCard(1)};
        cards->unitCards[1] = {MakeCard(2), MakeCard(3), MakeCard(4)};
        cards->playerCards = {MakeCard(5), MakeCard(6)};
        UnitPtr u = MakeUnit(c.objectID);
        // Gathering alone refreshes the count; no status update is needed for the basic value.
        u->GetEffects({});
        EXPECT_EQ(u->GetBasicAttribute(AT::CurUnitCardsCount), c.expected);
        EXPECT_EQ(DataHooks::Battle().IsPlayerObject(c.objectID), c.withPlayer && c.objectID == 1);
    }
}

// The battle's first answers to a gathering unit, given at once, are those of
// the single questions: the board, the piles and the player as they stand.
TEST_F(UnitTest, TheBattleAnswersTheBoardPilesAndPlayerAtOnce) {
    const struct {
        const char* name;
        bool withPlayer;
    } cases[] = {{"with a player", true}, {"without a player", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitPtr player = c.withPlayer ? MakePlayer() : nullptr;
        // Removes the player of the previous case, so that the null answer is really tested.
        if (!c.withPlayer) game->SetPlayer(nullptr);
        const BattleQuery& battle = DataHooks::Battle();
        const BattleQuery::Sides sides = battle.AskSides();
        EXPECT_TRUE(sides.board);
        EXPECT_EQ(sides.cards, battle.Cards());
        EXPECT_EQ(sides.cards, static_cast<const CardPiles*>(cards));
        // Compares addresses, so the combined answer must name the very same player as the single
        // question, or null when there is none.
        EXPECT_EQ(sides.player, player.get());
        EXPECT_EQ(sides.player, battle.Player().get());
    }
}

TEST_F(UnitTest, ThePlayerGathersEquipmentAurasAndTheLibraryTop) {
    StartBattle();
    UnitPtr player = MakePlayer();
    ItemPtr equip = MakeCard(40, CardAbilityType::Equip);
    equip->effects.push_back(MakeEffect({Attr(AT::Defense, 1)}));
    BuffPtr equipBuff = MakeBuff(20, 3);
    // For a special value the number is not an amount but names another attribute to read. Energy
    // therefore takes the buff's count, 3.
    auto special = Attr(AT::Energy, static_cast<float>(static_cast<int>(AT::CurBuffTimes)),
                        ValueType::SpecialValue);
    equipBuff->effects.push_back(MakeEffect({special}));
    equip->buffs = {equipBuff};
    cards->equippedCards = {equip};
    ItemPtr top = MakeCard(41);
    // The top card carries one effect for the player and one for enemies. Each side must receive
    // its own: Dodge 1 for the player and Coin 5 for the enemy.
    top->libraryTopEffectsPlayer.push_back(MakeEffect({Attr(AT::Dodge, 1)}));
    top->libraryTopEffectsEnemy.push_back(MakeEffect({Attr(AT::Coin, 5)}));
    cards->libraryCards = {top, MakeCard(42)};
    ItemPtr under = MakeCard(43);
    // The card lies under enemy 9, but this list is meant for the player, who gains the Counter
    // from it.
    under->parasiticEffectsPlayer.push_back(MakeEffect({Attr(AT::Counter, 1)}));
    cards->unitCards[9] = {under};
    // Reported after the equipment, library and unit piles have all been filled, so the gathering
    // below sees their final state.
    cards->NotePileChange();
    UnitPtr front = MakeUnit(9);
    front->auraEffectsPlayer.push_back(MakeEffect({Attr(AT::Speed, 4)}));
    Place(front, 0, 0);

    player->UpdateStatus();
    EXPECT_EQ(player->GetAttribute(AT::Defense), 1);
    EXPECT_EQ(player->GetAttribute(AT::Energy), 3);
    EXPECT_EQ(player->GetAttribute(AT::Dodge), 1);
    // Coin stays 0 here because that effect is addressed to enemies; the front unit reads 5 from
    // it at the end.
    EXPECT_EQ(player->GetAttribute(AT::Coin), 0);
    EXPECT_EQ(player->GetAttribute(AT::Counter), 1);
    EXPECT_EQ(player->GetAttribute(AT::Speed), 4);
    front->UpdateStatus();
    EXPECT_EQ(front->GetAttribute(AT::Coin), 5);
}

TEST_F(UnitTest, ThePlayerSeesAurasOfCardsAsTheyComeUnderEnemiesAndGo) {
    StartBattle();
    UnitPtr player = MakePlayer();
    ItemPtr plain = MakeCard(43);
    ItemPtr carrier = MakeCard(44);
    carrier->parasiticEffectsPlayer.push_back(MakeEffect({Attr(AT::Counter, 1)}));
    // Starts with a card that gives nothing, so the first update looks under the enemies and finds
    // no aura. The later steps show that this result is not kept after the piles change.
    cards->unitCards[9] = {plain};
    cards->NotePileChange();
    player->UpdateStatus();
    EXPECT_EQ(player->GetAttribute(AT::Counter), 0);

    // The carrier comes in under another identifier, one for which this test makes no unit; the
    // player gets the effect all the same.
    cards->unitCards[7] = {carrier};
    cards->NotePileChange();
    player->UpdateStatus();
    EXPECT_EQ(player->GetAttribute(AT::Counter), 1);
    // A second update with unchanged piles must not add the aura twice.
    player->UpdateStatus();
    EXPECT_EQ(player->GetAttribute(AT::Counter), 1);

    cards->unitCards.erase(7);
    cards->NotePileChange();
    player->UpdateStatus();
    EXPECT_EQ(player->GetAttribute(AT::Counter), 0);

    // This time the carrier lies behind a card without effects, so a look at just the first card
    // under each enemy would miss it.
    cards->unitCards[9].push_back(carrier);
    cards->NotePileChange();
    player->UpdateStatus();
    EXPECT_EQ(player->GetAttribute(AT::Counter), 1);
}

TEST_F(UnitTest, GatheringKeepsTheMomentAndDrawsForChances) {
    UnitPtr u = MakeUnit(2);
    const TriggerTime attack = TriggerTime::When(UnitType::Self, TriggerState::Attack);
    EffectPtr chancy = MakeEffect({Attr(AT::Damage, 1)}, attack);
    chancy->chance = 30;
    EffectPtr other =
        MakeEffect({Attr(AT::Damage, 1)}, TriggerTime::When(UnitType::Self, TriggerState::Dead));
    other->chance = 30;  // another moment: dropped without a draw
    u->effects = {chancy, other};
    int kept = 0, dropped = 0;
    for (int i = 0; i < 40; ++i) {
        // Tells which number the coming gathering will draw, so it has to be asked immediately
        // before GetEffects. The effect is kept when the draw is at most 30.
        const int draw = NextDraw(SeedKey::None);
        EffectList got = u->GetEffects(attack);
        EXPECT_EQ(got.size(), draw <= 30 ? 1u : 0u) << "draw " << draw;
        (draw <= 30 ? kept : dropped)++;
    }
    // Guards the test itself: with 40 draws both outcomes must have occurred, or the loop would
    // have checked only one side of the limit.
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
    // The carriers' own records, not copies.
    chancy->chance = 100;
    // A chance of 100 removes luck from the result. The lists compare pointers, so an equal copy
    // of the effect would not pass.
    EXPECT_EQ(u->GetEffects(attack), EffectList{chancy});
}

TEST_F(UnitTest, GatheringSeesEveryChangeOfTheUnitsOwnEffects) {
    UnitPtr u = MakeUnit(2);
    const TriggerTime attack = TriggerTime::When(UnitType::Self, TriggerState::Attack);
    const TriggerTime dead = TriggerTime::When(UnitType::Self, TriggerState::Dead);
    // The same state as the attack moment but for the target instead of the unit itself; an effect
    // must match in both to be gathered.
    const TriggerTime targetAttack = TriggerTime::When(UnitType::Target, TriggerState::Attack);
    EffectPtr onDeath = MakeEffect({Attr(AT::Damage, 1)}, dead);
    EffectPtr first = MakeEffect({Attr(AT::Damage, 2)}, attack);
    EffectPtr second = MakeEffect({Attr(AT::Damage, 3)}, attack);
    // Has no moment, so it belongs to the gathering with an empty trigger time and must stay out
    // of those for a moment.
    EffectPtr standing = MakeEffect({Attr(AT::Defense, 1)});

    u->effects = {onDeath};
    EXPECT_TRUE(u->GetEffects(attack).empty());
    EXPECT_EQ(u->GetEffects(dead), EffectList{onDeath});
    // The list is changed in several ways below: appended to, inserted into, erased from, replaced
    // and cleared. A gathering follows each change, so anything remembered about the old list
    // would show.
    u->effects.push_back(first);
    EXPECT_EQ(u->GetEffects(attack), EffectList{first});
    EXPECT_TRUE(u->GetEffects(targetAttack).empty());
    const EffectList both{second, standing};
    u->effects.insert(u->effects.begin(), both.begin(), both.end());
    // The insertion was at the front, so second now comes before first: gathering follows the
    // order of the list.
    EXPECT_EQ(u->GetEffects(attack), (EffectList{second, first}));
    EXPECT_EQ(u->GetEffects({}), EffectList{standing});
    u->effects.erase(u->effects.begin());
    EXPECT_EQ(u->GetEffects(attack), EffectList{first});
    // Compares a size instead of the list, since the clone has its own effect records and their
    // pointers differ.
    EXPECT_EQ(u->Clone()->GetEffects(attack).size(), 1u);
    // A null entry in the list is passed over and does not stop the gathering.
    u->effects = EffectList{standing, nullptr};
    EXPECT_TRUE(u->GetEffects(attack).empty());
    EXPECT_EQ(u->GetEffects({}), EffectList{standing});
    u->effects.clear();
    EXPECT_TRUE(u->GetEffects({}).empty());
    EXPECT_TRUE(u->GetEffects(dead).empty());
}

TEST_F(UnitTest, BuffEffectsMergeByIdentifierWhenAsked) {
    UnitPtr u = MakeUnit(2);
    BuffPtr a = MakeBuff(10, 1), b = MakeBuff(10, 1), c = MakeBuff(10, 1);
    for (auto& x : {a, b, c}) x->effects.push_back(MakeEffect({Attr(AT::Damage, 1)}));
    a->mergeSameIDBuffEffect = true;
    b->mergeSameIDBuffEffect = true;
    u->buffs = {a, b, c};
    // Of three buffs with one identifier, the second merging one is held back by the first, while
    // the one that does not merge still gives its effect: 2 in all.
    EXPECT_EQ(u->GetEffects({}).size(), 2u);

    // Only an earlier merging buff of the same identifier holds a later one back.
    struct Carried {
        // The identifier and the merge flag are all that decides whether a buff's effects are
        // gathered here.
        int id;
        bool merges;
    };
    struct Row {
        const char* name;
        std::vector<Carried> buffs;
        std::vector<float> gives;  // the damage of each effect gathered, in order
    };
    // In the first row buff 1 gives, the plain buff 2 gives as well, and buff 3 is held back by
    // buff 1. In the second row the plain buff holds nothing back, so buff 2 still gives and then
    // stops buff 3. With two identifiers in turn, each is merged by itself.
    const Row rows[] = {
        {"a plain buff between two merging ones", {{10, true}, {10, false}, {10, true}}, {1, 2}},
        {"a plain buff before a merging one", {{10, false}, {10, true}, {10, true}}, {1, 2}},
        {"other identifiers", {{10, true}, {11, true}, {10, true}, {11, true}}, {1, 2}},
        {"no merging", {{10, false}, {10, false}, {10, false}}, {1, 2, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UnitPtr carrier = MakeUnit(3);
        // A null buff in front of the others must be skipped without disturbing the merging.
        carrier->buffs.push_back(nullptr);
        float damage = 0;
        for (const Carried& c : r.buffs) {
            BuffPtr x = MakeBuff(c.id, 1);
            x->mergeSameIDBuffEffect = c.merges;
            // The damage numbers the buffs 1, 2, 3 in list order, so the values gathered tell
            // which buffs gave their effect and not just how many.
            x->effects.push_back(MakeEffect({Attr(AT::Damage, ++damage)}));
            carrier->buffs.push_back(x);
        }
        std::vector<float> gathered;
        for (const EffectPtr& e : carrier->GetEffects({}))
            gathered.push_back(e->status->GetAttribute(AT::Damage));
        EXPECT_EQ(gathered, r.gives);
    }
}

}  // namespace
}  // namespace tovran
