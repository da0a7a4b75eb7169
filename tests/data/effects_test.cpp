/*
 * Checks how lists of effects turn into entries on two statuses, and what else that sets off. Most
 * tests hand Utility::AddStatusFromEffects a self status with its effects and a target status with
 * its own, then read the attributes back. Within one call the order matters: ungated effects go in
 * first, then the counts measured from the battle's card piles, then gated effects once their
 * conditions hold. The counts need StartBattle, so tests that skip it see only the effects' own
 * entries. Other tests cover trigger times, signals to the screen and to equipment, and the copies
 * made by Clone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RecordWorld.h"
#include "data/Item.h"
#include "data/ListRandomUtility.h"
#include "data/Skill.h"
#include "data/Unit.h"
#include "data/Utility.h"

namespace tovran {
namespace {

using test::RecordWorld;
using VO = ValueOperation;
using AT = AttributeType;

// Self and target are made anew for each test, as the framework builds a fresh fixture every time.
// Tests that loop over cases make their own statuses inside the loop, so entries from one case do
// not add to the next.
class EffectsTest : public RecordWorld {
protected:
    static EffectPtr Adds(AT id, float value, ValueType type = ValueType::Value) {
        return MakeEffect({Attr(id, value, type)});
    }
    StatusPtr self = std::make_shared<Status>();
    StatusPtr target = std::make_shared<Status>();
};

TEST_F(EffectsTest, TriggerTimesAreEqualOnlyWhenBothPartsMatch) {
    const TriggerTime t = TriggerTime::When(UnitType::Self, TriggerState::TurnStart);
    EXPECT_TRUE(t == TriggerTime::When(UnitType::Self, TriggerState::TurnStart));
    EXPECT_TRUE(t.Equals(UnitType::Self, TriggerState::TurnStart));
    // One part is changed at a time, the unit first and then the state, so a comparison that looks
    // at only one of them fails here.
    EXPECT_FALSE(t == TriggerTime::When(UnitType::Enemy, TriggerState::TurnStart));
    EXPECT_FALSE(t == TriggerTime::When(UnitType::Self, TriggerState::TurnEnd));
    EXPECT_TRUE(t != TriggerTime{});
    EXPECT_TRUE(TriggerTime{}.IsStanding());
    EXPECT_EQ(t.Clone(), t);
}

TEST_F(EffectsTest, EntriesGoToTheStatusTheyAffect) {
    EffectPtr e =
        MakeEffect({Attr(AT::Damage, 2), Attr(AT::Defense, 3, ValueType::Value, AffectType::Target),
                    Attr(AT::Dodge, 4, ValueType::Value, AffectType::Spellcaster)});
    Utility::AddStatusFromEffects(self, {e}, target, {}, false);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 2);
    EXPECT_EQ(self->GetAttribute(AT::Defense), 0);
    EXPECT_EQ(target->GetAttribute(AT::Defense), 3);
    EXPECT_EQ(self->GetAttribute(AT::Dodge) + target->GetAttribute(AT::Dodge), 0);

    // Target effects are applied with the roles swapped.
    auto s2 = std::make_shared<Status>();
    auto t2 = std::make_shared<Status>();
    Utility::AddStatusFromEffects(s2, {}, t2, {e}, false);
    // An entry is addressed from the side its effect belongs to: in the target's list the plain
    // damage lands on the target, and the defense marked Target lands on the self.
    EXPECT_EQ(t2->GetAttribute(AT::Damage), 2);
    EXPECT_EQ(s2->GetAttribute(AT::Defense), 3);
}

TEST_F(EffectsTest, GatedEffectsApplyAsSoonAsTheirConditionsHold) {
    // Z needs Y, Y needs X, X comes ungated: two passes chain them.
    EffectPtr needsY = Gated(Adds(AT::Dodge, 1), {Cond(AT::Defense, VO::GreaterThan, 0)});
    EffectPtr needsX = Gated(Adds(AT::Defense, 1), {Cond(AT::Damage, VO::GreaterThan, 0)});
    EffectPtr never = Gated(Adds(AT::Coin, 50), {Cond(AT::Energy, VO::GreaterThan, 0)});
    // The list is arranged so that one pass is not enough. Tested from the end, needsY comes up
    // while defense is still 0 and fails; needsX then finds damage 1 and adds defense; only the
    // next pass lets needsY through. The effect that never holds sits between them and must not
    // stop the passes.
    Utility::AddStatusFromEffects(self, {needsX, never, needsY, Adds(AT::Damage, 1)}, target, {},
                                  false);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 1);
    EXPECT_EQ(self->GetAttribute(AT::Defense), 1);
    EXPECT_EQ(self->GetAttribute(AT::Dodge), 1);
    EXPECT_EQ(self->GetAttribute(AT::Coin), 0);
}

TEST_F(EffectsTest, EffectsTestingTheOtherStatusWaitForTheSecondSeries) {
    target->SetAttribute(AT::Energy, 3);
    // False is passed along with a condition that reads the target. The target's 3 is above 2, so
    // the damage goes to the self although nothing on the self status opens the gate.
    EffectPtr onTarget =
        Gated(Adds(AT::Damage, 4), {Cond(AT::Energy, VO::GreaterThan, 2, AffectType::Target)},
              ConditionOperation::And, false);
    Utility::AddStatusFromEffects(self, {onTarget}, target, {}, false);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 4);
}

TEST_F(EffectsTest, SelfOnlyEffectsWithMoreConditionsAreTestedLast) {
    // Both hold; the one applied last stands first in the list, and of two
    // fixed values the later in the list wins: the value that wins tells
    // which effect was applied first.
    auto two =
        Gated(Adds(AT::Damage, 7, ValueType::ValueFixed),
              {Cond(AT::Coin, VO::GreaterThanOrEqualTo, 0), Cond(AT::Coin, VO::LessThan, 1)});
    auto one = Gated(Adds(AT::Damage, 4, ValueType::ValueFixed), {Cond(AT::Coin, VO::EqualTo, 0)});
    // Taken simply from the end of the list, effect two would be applied first, end up in the last
    // place and win with 7. The expected 4 shows that the effect with one condition went first.
    Utility::AddStatusFromEffects(self, {one, two}, nullptr, {}, false);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 4);

    // Equal counts keep their order (a stable sort): the last listed is tested first.
    auto s = std::make_shared<Status>();
    auto c = Gated(Adds(AT::Damage, 5, ValueType::ValueFixed), {Cond(AT::Coin, VO::EqualTo, 0)});
    auto d = Gated(Adds(AT::Damage, 9, ValueType::ValueFixed), {Cond(AT::Coin, VO::EqualTo, 0)});
    // With one condition each, d is tested before c, so its 9 ends up behind the 5 in the status
    // and wins.
    Utility::AddStatusFromEffects(s, {c, d}, nullptr, {}, false);
    EXPECT_EQ(s->GetAttribute(AT::Damage), 9);
}

TEST_F(EffectsTest, UngatedEffectsAroundAGatedOneApplyOnceEachInTheirOrder) {
    // A gated effect in the middle of the self's list: the ungated effects
    // before and after it, and the target's, each add once. Of two fixed
    // values the one applied first ends last in the list and wins.
    EffectPtr gated = Gated(Adds(AT::Dodge, 1), {Cond(AT::Damage, VO::GreaterThan, 0)});
    // The amounts make repeats visible: 1 + 10 gives 11, while applying either twice gives 12 or
    // 21. For the coin, the 5 goes in before the 7, ends behind it and wins, so ungated effects
    // run in listed order although gated ones are tested from the end.
    Utility::AddStatusFromEffects(
        self,
        {Adds(AT::Damage, 1), Adds(AT::Coin, 5, ValueType::ValueFixed), gated, Adds(AT::Damage, 10),
         Adds(AT::Coin, 7, ValueType::ValueFixed)},
        target, {Adds(AT::Defense, 2), Adds(AT::Defense, 20)}, false);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 11);
    EXPECT_EQ(self->GetAttribute(AT::Dodge), 1);
    EXPECT_EQ(self->GetAttribute(AT::Coin), 5);
    EXPECT_EQ(target->GetAttribute(AT::Defense), 22);

    // The same in the target's list, the self's holding none.
    auto s = std::make_shared<Status>();
    auto t = std::make_shared<Status>();
    EffectPtr onTarget = Gated(Adds(AT::Dodge, 3), {Cond(AT::Defense, VO::GreaterThan, 0)});
    // Defense 2 + 4 must be 6; a repeated effect would give 8 or 10. The self's single effect
    // shows that its side is not applied again while the target's gated effect is worked through.
    Utility::AddStatusFromEffects(
        s, {Adds(AT::Damage, 1)}, t,
        {Adds(AT::Defense, 2), Adds(AT::Coin, 5, ValueType::ValueFixed), onTarget,
         Adds(AT::Defense, 4), Adds(AT::Coin, 7, ValueType::ValueFixed)},
        false);
    EXPECT_EQ(s->GetAttribute(AT::Damage), 1);
    EXPECT_EQ(t->GetAttribute(AT::Defense), 6);
    EXPECT_EQ(t->GetAttribute(AT::Dodge), 3);
    EXPECT_EQ(t->GetAttribute(AT::Coin), 5);
}

TEST_F(EffectsTest, UngatedEffectsApplyBeforeTheMeasuredCounts) {
    StartBattle();
    cards->libraryCards = {MakeCard(1), MakeCard(2), MakeCard(3, CardAbilityType::Curse)};
    cards->handCards = {MakeCard(4), MakeCard(5)};
    // A library count added by an effect does not last: the measured 3 takes its place, where
    // adding would leave 8. The counts must also be in before gated effects are tested, since the
    // next gate reads the hand count of 2.
    EffectPtr early = Adds(AT::CurLibraryCardCount, 5);
    EffectPtr gated =
        Gated(Adds(AT::Damage, 1), {Cond(AT::CurHandCardCount, VO::GreaterThanOrEqualTo, 2)});
    Utility::AddStatusFromEffects(self, {early, gated}, nullptr, {}, false);
    // The count replaced the ungated entry instead of adding to it.
    EXPECT_EQ(self->GetAttribute(AT::CurLibraryCardCount), 3);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 1);
    // The 3 cards in the library and the 2 in hand make up this 5. The value checked next is that
    // count divided by five and rounded down, so 5 / 5 gives 1.
    EXPECT_EQ(self->GetAttribute(AT::CurRoseCount), 5);
    EXPECT_EQ(self->GetAttribute(AT::CurRoseLockThroat), 1);
    EXPECT_EQ(self->GetAttribute(AT::CurHandCardCountSub1), 1);
    EXPECT_EQ(self->GetAttribute(AT::CurLibraryCurseCardCount), 1);
    EXPECT_EQ(self->GetAttribute(AT::IsLibraryGreaterThanDiscard), 1);
    EXPECT_EQ(self->GetAttribute(AT::LibraryTopIsSkill), 1);
}

// A target status nobody reads goes without the measured counts, unless
// effects are applied to it as their own status; the self status gets them
// either way.
TEST_F(EffectsTest, AnUnreadTargetGoesWithoutTheMeasuredCounts) {
    StartBattle();
    cards->handCards = {MakeCard(4), MakeCard(5)};
    const int hand = static_cast<int>(AT::CurHandCardCount);
    struct Case {
        bool unread;
        bool targetEffects;
        bool targetCounted;
    };
    for (const Case& c :
         {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        auto s = std::make_shared<Status>();
        auto t = std::make_shared<Status>();
        const EffectList onTarget = c.targetEffects ? EffectList{Adds(AT::Dodge, 1)} : EffectList{};
        Utility::AddStatusFromEffects(s, {Adds(AT::Damage, 2)}, t, onTarget, false, c.unread);
        EXPECT_EQ(s->GetAttribute(AT::CurHandCardCount), 2);
        EXPECT_EQ(s->GetAttribute(AT::Damage), 2);
        // The entry itself is looked for, because reading an attribute that is missing gives 0 and
        // could not be told from a measured zero.
        EXPECT_EQ(t->ContainsData(DataType::Attribute, hand), c.targetCounted);
    }
}

// The measured counts go into a status as the settings one by one, in their
// fixed order, would put them, whatever the library's top is: none, an empty
// place, a card of each kind (whose own flag is set last), and the status of
// the top card itself; a target's values go in after them.
TEST_F(EffectsTest, MeasuredCountsGoInAsTheSettingsOneByOne) {
    struct Case {
        const char* name;
        // A function instead of a finished list, so the cards are made inside the loop, after
        // StartBattle has run, and not while the table is being built.
        std::function<ItemList()> library;
        bool ofTop;  // the status is the top card's
        bool withTarget = false;
    };
    const std::vector<Case> cases = {
        {"no library", [] { return ItemList{}; }, false},
        {"an empty top",
         [] {
             return ItemList{nullptr, MakeCard(1)};
         },
         false},
        {"a skill on top",
         [] {
             return ItemList{MakeCard(1), MakeCard(2)};
         },
         false},
        {"a curse on top",
         [] {
             return ItemList{MakeCard(1, CardAbilityType::Curse), MakeCard(2)};
         },
         false},
        {"an attack on top", [] { return ItemList{MakeCard(1, CardAbilityType::Attack)}; }, false},
        {"an equipment on top", [] { return ItemList{MakeCard(1, CardAbilityType::Equip)}; },
         false},
        {"the top card's own status",
         [] {
             return ItemList{MakeCard(1, CardAbilityType::Curse), MakeCard(2)};
         },
         true},
        {"a target", [] { return ItemList{MakeCard(1, CardAbilityType::Attack)}; }, false, true},
        {"a target, no library", [] { return ItemList{}; }, false, true},
        {"a target, the top card's own status",
         [] {
             return ItemList{MakeCard(1), MakeCard(2)};
         },
         true, true},
    };
    StartBattle();
    // Its values have fractions, which the entries round down and the
    // values read keep.
    UnitPtr targetUnit = MakeUnit(3, 12.5f, 4.5f);
    cards->unitCards[3] = {MakeCard(11), MakeCard(12)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cards->libraryCards = c.library();
        // One case puts an empty place on top and others have no library, so both are ruled out
        // before the top card gets its cost.
        if (!cards->libraryCards.empty() && cards->libraryCards.front())
            cards->libraryCards.front()->SetBasicAttribute(AT::CostEnergy, 2.5f);
        cards->handCards = {MakeCard(4), MakeCard(5, CardAbilityType::Curse), MakeCard(6)};
        cards->discardCards = {MakeCard(7)};
        cards->NotePileChange();
        // Both statuses start with the same old entries. Those that are measured must end where
        // the one-by-one settings leave them, damage must stay untouched, and without a target the
        // old target health of 1 must survive.
        auto fill = [&](Status& s) {
            s.AddData(DataType::Attribute, static_cast<int>(AT::CurTurn), 9);
            s.AddData(DataType::Attribute, static_cast<int>(AT::Damage), 2);
            s.AddData(DataType::Attribute, static_cast<int>(AT::LibraryTopIsCurse), 1);
            s.AddData(DataType::Attribute, static_cast<int>(AT::CurHandCardCount), 7);
            s.AddData(DataType::Attribute, static_cast<int>(AT::CurTargetHP), 1);
            if (c.ofTop) s.item = cards->libraryCards.front();
        };
        auto got = std::make_shared<Status>();
        Status want;
        fill(*got);
        fill(want);

        const ItemList& library = cards->libraryCards;
        // An empty library leaves the three top flags alone, so the curse flag of 1 put in by fill
        // is still there afterwards. An empty top place clears all three but sets no cost.
        if (!library.empty()) {
            want.SetAttribute(AT::LibraryTopIsAttack, 0);
            want.SetAttribute(AT::LibraryTopIsCurse, 0);
            want.SetAttribute(AT::LibraryTopIsSkill, 0);
            if (const ItemPtr& top = library.front()) {
                switch (top->GetCardAbilityType()) {
                    case CardAbilityType::Curse:
                        want.SetAttribute(AT::LibraryTopIsCurse, 1);
                        break;
                    case CardAbilityType::Skill:
                        want.SetAttribute(AT::LibraryTopIsSkill, 1);
                        break;
                    case CardAbilityType::Attack:
                        want.SetAttribute(AT::LibraryTopIsAttack, 1);
                        break;
                    // An equipment card has no flag of its own: all three stay 0, while its cost
                    // is still recorded below.
                    default:
                        break;
                }
                want.SetAttribute(AT::LibraryCardEnergyCost, 2.5f);
                if (c.ofTop) want.SetAttribute(AT::IsLibraryTop, 1);
            }
        }
        // An empty place counts as a card here, since the plain size is taken, but the curse count
        // below must step over it before reading a kind.
        const float count = static_cast<float>(library.size());
        const float libraryCurses = static_cast<float>(
            std::count_if(library.begin(), library.end(), [](const ItemPtr& card) {
                return card && card->GetCardAbilityType() == CardAbilityType::Curse;
            }));
        // The order of these rows is part of the expected result, because entries are compared by
        // position. The 4 added to the library's size is 3 cards in hand and 1 discarded: with 2
        // in the library the sum is 6, and 6 / 5 gives 1 in whole numbers. With no library it is 4
        // / 5, which gives 0.
        const std::pair<AT, float> counts[] = {
            {AT::CurLibraryCardCount, count},
            {AT::CurDiscardCardCount, 1},
            {AT::CurPlayerCardCount, static_cast<float>(cards->playerCards.size())},
            {AT::CurRoseCount, count + 4},
            {AT::CurRoseLockThroat, static_cast<float>((static_cast<int>(count) + 4) / 5)},
            {AT::IsLibraryGreaterThanDiscard, count > 1 ? 1.0f : 0.0f},
            {AT::CurHandCardCount, 3},
            {AT::CurHandCardCountSub1, 2},
            {AT::CurEquipmentCount, static_cast<float>(cards->equippedCards.size())},
            {AT::CurHandCurseCardCount, 1},
            {AT::CurLibraryCurseCardCount, libraryCurses},
            {AT::CurSummonCardCount, 0},
            {AT::CurTurn, static_cast<float>(DataHooks::Battle().CurTurn())},
            {AT::CurUnitCardsCount, 0},
        };
        for (const auto& [type, value] : counts) want.SetAttribute(type, value);
        if (c.withTarget) {
            want.SetAttribute(AT::CurTargetDamage, 4.5f);
            want.SetAttribute(AT::CurTargetHP, 12.5f);
            want.SetAttribute(AT::CurTargetUnitCardsCount, 2);
        }

        Utility::AddBasicAttributeFor(got, c.withTarget ? targetUnit : nullptr);
        // A wrong size ends the test at once, because the loop reads both lists by the same index
        // and would run past the end of a shorter one.
        ASSERT_EQ(got->Count(), want.Count());
        for (size_t i = 0; i < want.Count(); ++i) {
            EXPECT_EQ(got->list[i]->ID, want.list[i]->ID) << "entry " << i;
            EXPECT_EQ(got->list[i]->value, want.list[i]->value) << "entry " << i;
        }
        // The entries compared above drop fractions; reading through GetAttribute is what shows
        // that 2.5, 4.5 and 12.5 were kept.
        for (const AT type : {AT::LibraryTopIsAttack, AT::LibraryTopIsCurse, AT::LibraryTopIsSkill,
                              AT::LibraryCardEnergyCost, AT::IsLibraryTop, AT::CurRoseCount,
                              AT::CurTargetDamage, AT::CurTargetHP, AT::CurTargetUnitCardsCount})
            EXPECT_EQ(got->GetAttribute(type), want.GetAttribute(type));
    }
}

// Both statuses of one application get the battle's counts, each with the
// values of its own card and unit: whether it is the library top's status,
// how many cards lie under its unit, and, for the self status alone, the
// target's values.
TEST_F(EffectsTest, BothStatusesGetTheCountsOfTheirOwnCardAndUnit) {
    StartBattle();
    ItemPtr top = MakeCard(1, CardAbilityType::Curse);
    cards->libraryCards = {top, MakeCard(2)};
    cards->handCards = {MakeCard(4)};
    UnitPtr one = MakeUnit(3, 10, 2);
    UnitPtr other = MakeUnit(4, 7, 5);
    // One card lies under the self's unit and three under the target's, and the units' health and
    // damage differ too, so a value taken from the wrong side cannot pass.
    cards->unitCards[3] = {MakeCard(11)};
    cards->unitCards[4] = {MakeCard(12), MakeCard(13), MakeCard(14)};
    struct Case {
        const char* name;
        bool selfOfTop;  // which status is the top card's
        bool targetEffects;
    };
    for (const Case& c :
         {Case{"the self status is the top's", true, false},
          Case{"the target status is the top's", false, false},
          Case{"the target status is the top's, with its own effects", false, true}}) {
        SCOPED_TRACE(c.name);
        auto s = std::make_shared<Status>();
        auto t = std::make_shared<Status>();
        s->unit = one;
        t->unit = other;
        (c.selfOfTop ? s : t)->item = top;
        const EffectList onTarget = c.targetEffects ? EffectList{Adds(AT::Dodge, 1)} : EffectList{};
        Utility::AddStatusFromEffects(s, {Adds(AT::Damage, 2)}, t, onTarget, false);
        for (const StatusPtr& st : {s, t}) {
            EXPECT_EQ(st->GetAttribute(AT::CurLibraryCardCount), 2);
            EXPECT_EQ(st->GetAttribute(AT::CurHandCardCount), 1);
            EXPECT_EQ(st->GetAttribute(AT::LibraryTopIsCurse), 1);
        }
        // Being the library's top is asked of each status's own card, so exactly one of the two
        // gets 1, although both see the same library.
        EXPECT_EQ(s->GetAttribute(AT::IsLibraryTop), c.selfOfTop ? 1 : 0);
        EXPECT_EQ(t->GetAttribute(AT::IsLibraryTop), c.selfOfTop ? 0 : 1);
        EXPECT_EQ(s->GetAttribute(AT::CurUnitCardsCount), 1);
        EXPECT_EQ(t->GetAttribute(AT::CurUnitCardsCount), 3);
        EXPECT_EQ(s->GetAttribute(AT::CurTargetHP), 7);
        EXPECT_EQ(s->GetAttribute(AT::CurTargetDamage), 5);
        EXPECT_EQ(s->GetAttribute(AT::CurTargetUnitCardsCount), 3);
        // The target status is given no target values, even when it has effects of its own. The
        // entry must be missing, not merely 0.
        EXPECT_FALSE(t->ContainsData(DataType::Attribute, static_cast<int>(AT::CurTargetHP)));
        EXPECT_EQ(s->GetAttribute(AT::Damage), 2);
        EXPECT_EQ(t->GetAttribute(AT::Dodge), c.targetEffects ? 1 : 0);
    }
}

// A target's values are read once the counts are in: when the status is the
// target's own, a value worked out from a count shows the new count, and the
// entries end as the settings one by one would leave them.
TEST_F(EffectsTest, TheTargetsValuesAreReadAfterTheCounts) {
    StartBattle();
    cards->handCards = {MakeCard(4), MakeCard(5), MakeCard(6)};
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "the target's own status" : "another status");
        UnitPtr u = MakeUnit(3, 10, 0);
        // This damage entry holds no amount but the number of another attribute, so the damage
        // read is the hand count held by the status at that moment.
        auto byHand = [] {
            return Attr(AT::Damage, static_cast<float>(static_cast<int>(AT::CurHandCardCount)),
                        ValueType::SpecialValue);
        };
        u->curStatus->AddData(byHand());
        u->curStatus->AddData(DataType::Attribute, static_cast<int>(AT::HealthPoint), 10);
        // When own is true, the status written to and the one the target's values are read from
        // are the same object. Reading damage before the hand count of 3 is in would then miss it.
        StatusPtr s = own ? u->curStatus : std::make_shared<Status>();
        if (!own) {
            s->AddData(byHand());
            // Counted in the target's status beforehand, as a rebuild would.
            u->curStatus->SetAttribute(AT::CurHandCardCount, 3);
        }
        Utility::AddBasicAttributeFor(s, u);
        EXPECT_EQ(s->GetAttribute(AT::CurTargetDamage), 3);
        EXPECT_EQ(s->GetAttribute(AT::CurTargetHP), 10);
        // The three target values must close the list in this order. The size is checked first
        // because it is unsigned, and n - 3 would wrap round on a shorter list.
        const size_t n = s->Count();
        ASSERT_GE(n, 3u);
        EXPECT_EQ(s->list[n - 3]->ID, static_cast<int>(AT::CurTargetDamage));
        EXPECT_EQ(s->list[n - 2]->ID, static_cast<int>(AT::CurTargetHP));
        EXPECT_EQ(s->list[n - 1]->ID, static_cast<int>(AT::CurTargetUnitCardsCount));
    }
}

TEST_F(EffectsTest, NoMeasuredCountsOnceTheBattleHasEnded) {
    // Two cards are in hand, so a measured count would leave an entry; none appears because no
    // battle was started in this test.
    cards->handCards = {MakeCard(4), MakeCard(5)};
    Utility::AddStatusFromEffects(self, {}, nullptr, {}, false);
    EXPECT_FALSE(self->ContainsData(DataType::Attribute, static_cast<int>(AT::CurHandCardCount)));
}

TEST_F(EffectsTest, RandomEffectiveAddsTheDrawnEntries) {
    EffectPtr e = MakeEffect({Attr(AT::Damage, 1), Attr(AT::Defense, 1), Attr(AT::Dodge, 1)});
    e->status->effectiveType = EffectiveType::RandomEffective;
    e->status->randomCount = 1;
    const std::vector<AT> ids = {AT::Damage, AT::Defense, AT::Dodge};
    for (int round = 0; round < 6; ++round) {
        auto s = std::make_shared<Status>();
        // The expected entry is asked for before the effects are applied, with the same range of
        // 3, because applying them uses up the draw. Its index is looked up in ids, which must
        // list the attributes in the effect's own order.
        const AT expected = ids[static_cast<size_t>(NextDraw(SeedKey::None, 3))];
        Utility::AddStatusFromEffects(s, {e}, nullptr, {}, false);
        // Exactly one entry: no battle is running, so no measured counts are mixed in, and the
        // entries not drawn leave no trace.
        ASSERT_EQ(s->Count(), 1u);
        EXPECT_EQ(s->At(0)->ID, static_cast<int>(expected));
    }
}

TEST_F(EffectsTest, TriggeredBuffEffectsTellTheScreenAndFlashEquipment) {
    UnitPtr caster = MakeUnit(7);
    BuffPtr buff = MakeBuff(31, 2);
    ItemPtr equipment = MakeCard(9, CardAbilityType::Equip);
    auto* go = engine::GameObject::Create("Equip");
    auto* widget = go->AddComponent<UIEquip>();
    equipment->uiEquip = widget;

    EffectPtr triggered = Adds(AT::Damage, 1);
    triggered->triggerTime = TriggerTime::When(UnitType::Self, TriggerState::Attack);
    triggered->ownerBuff = buff;
    triggered->spellcaster = caster;
    triggered->ownerItem = equipment;
    // Buff, caster and card are the same as for the triggered effect; only the trigger time is not
    // set. The single report and the single flash below can therefore come only from the triggered
    // one.
    EffectPtr standing = Adds(AT::Defense, 1);
    standing->ownerBuff = buff;
    standing->spellcaster = caster;
    standing->ownerItem = equipment;

    Utility::AddStatusFromEffects(self, {standing, triggered}, nullptr, {}, true);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0], (test::RecordedAction{UIActionType::BuffTrigger, 7, 31, "", ""}));
    EXPECT_EQ(widget->flashCount, 1);
    EXPECT_TRUE(widget->isFlashing);

    // Without triggerEquip nothing flashes.
    widget->isFlashing = false;
    Utility::AddStatusFromEffects(self, {triggered}, nullptr, {}, false);
    EXPECT_EQ(widget->flashCount, 1);
}

// Equipment whose effect was triggered flashes when the effects are applied
// for real, whether gated effects follow or not and whichever status the
// effects are for; the values come out as the gates allow.
TEST_F(EffectsTest, TriggeredEquipmentFlashesWhateverFollows) {
    struct Case {
        const char* name;
        std::function<EffectList(const EffectPtr& triggered)> effects;
        bool onTarget;  // the effects are the target's
        bool triggerEquip;
        float damage;
        float defense;
    };
    auto alone = [](const EffectPtr& t) { return EffectList{t}; };
    auto neverHolds = [](const EffectPtr& t) {
        return EffectList{t, Gated(Adds(AT::Defense, 3), {Cond(AT::Energy, VO::GreaterThan, 0)})};
    };
    // The triggered effect itself opens this gate: its damage of 1 is above 0, so defense 3
    // follows.
    auto holds = [](const EffectPtr& t) {
        return EffectList{t, Gated(Adds(AT::Defense, 3), {Cond(AT::Damage, VO::GreaterThan, 0)})};
    };
    // This gate reads the other status, where each case sets energy to 3, so 3 > 2 holds and the
    // defense still goes to the self.
    auto holdsOnOther = [](const EffectPtr& t) {
        return EffectList{t, Gated(Adds(AT::Defense, 3),
                                   {Cond(AT::Energy, VO::GreaterThan, 2, AffectType::Target)},
                                   ConditionOperation::And, false)};
    };
    const std::vector<Case> cases = {
        {"ungated only", alone, false, true, 1, 0},
        {"ungated only, only read", alone, false, false, 1, 0},
        {"ungated only, as the target's", alone, true, true, 0, 0},
        {"a gated effect that never holds", neverHolds, false, true, 1, 0},
        {"a gated effect that holds", holds, false, true, 1, 3},
        {"a gated effect that holds, only read", holds, false, false, 1, 3},
        {"a gated effect on the other status that holds", holdsOnOther, false, true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemPtr equipment = MakeCard(9, CardAbilityType::Equip);
        auto* widget = engine::GameObject::Create("Equip")->AddComponent<UIEquip>();
        equipment->uiEquip = widget;
        EffectPtr triggered = Adds(AT::Damage, 1);
        triggered->triggerTime = TriggerTime::When(UnitType::Self, TriggerState::Attack);
        triggered->ownerItem = equipment;

        auto s = std::make_shared<Status>();
        auto t = std::make_shared<Status>();
        t->SetAttribute(AT::Energy, 3);
        const EffectList effects = c.effects(triggered);
        if (c.onTarget)
            Utility::AddStatusFromEffects(s, {}, t, effects, c.triggerEquip);
        else
            Utility::AddStatusFromEffects(s, effects, t, {}, c.triggerEquip);
        // The count must be exactly 1 even where gated effects are worked through afterwards; a
        // second flash for the same effect would show as 2. With triggerEquip off, the values are
        // still applied but nothing flashes.
        EXPECT_EQ(widget->flashCount, c.triggerEquip ? 1 : 0);
        EXPECT_EQ(s->GetAttribute(AT::Damage), c.damage);
        EXPECT_EQ(s->GetAttribute(AT::Defense), c.defense);
        EXPECT_EQ(t->GetAttribute(AT::Damage), c.onTarget ? 1 : 0);
    }
}

// A copy holds its own conditions and payload, equal to the original's; a
// part the original lacks comes out empty in the copy, never missing.
TEST_F(EffectsTest, ClonesOwnTheirPartsAndFillMissingOnesWithEmptyOnes) {
    // This effect has one condition of each sort and one entry, so its copy must carry one of
    // each. In bare all three parts are null, and its copy must still have parts that can be read.
    EffectPtr full = Gated(Adds(AT::Damage, 2), {Cond(AT::Defense, VO::GreaterThan, 0)});
    full->auraConditions->AddCondition(Cond(AT::Energy, VO::GreaterThan, 1));
    EffectPtr bare = Adds(AT::Damage, 2);
    bare->auraConditions = nullptr;
    bare->triggerConditions = nullptr;
    bare->status = nullptr;
    struct Case {
        EffectPtr original;
        size_t aura, gate, entries;
    };
    for (const Case& c : {Case{full, 1, 1, 1}, Case{bare, 0, 0, 0}}) {
        EffectPtr copy = c.original->Clone();
        ASSERT_TRUE(copy->auraConditions && copy->triggerConditions && copy->status);
        EXPECT_NE(copy->auraConditions, c.original->auraConditions);
        EXPECT_NE(copy->triggerConditions, c.original->triggerConditions);
        EXPECT_NE(copy->status, c.original->status);
        EXPECT_EQ(copy->auraConditions->list.size(), c.aura);
        EXPECT_EQ(copy->triggerConditions->list.size(), c.gate);
        EXPECT_EQ(copy->status->list.size(), c.entries);
    }
    EXPECT_EQ(full->Clone()->status->GetAttribute(AT::Damage), 2);

    auto skill = std::make_shared<Skill>();
    skill->fireConditions = nullptr;
    skill->targetConditions = nullptr;
    SkillPtr skillCopy = skill->Clone();
    ASSERT_TRUE(skillCopy->fireConditions && skillCopy->targetConditions);
    // An empty list is satisfied whatever its operation, so filling a missing part this way adds
    // no restriction to the copy.
    EXPECT_TRUE(skillCopy->fireConditions->list.empty());

    auto buff = std::make_shared<Buff>();
    buff->applyConditions = nullptr;
    ASSERT_TRUE(buff->Clone()->applyConditions);

    // A card's copy starts with its own empty current and shown statuses.
    auto card = std::make_shared<Item>();
    card->basicStatus->SetAttribute(AT::CostEnergy, 2);
    ItemPtr cardCopy = card->Clone();
    ASSERT_TRUE(cardCopy->curStatus && cardCopy->GetDisplayStatus() && cardCopy->itemSkills &&
                cardCopy->commandSkills && cardCopy->triggerConditions && cardCopy->useConditions);
    EXPECT_NE(cardCopy->curStatus, card->curStatus);
    EXPECT_NE(cardCopy->GetDisplayStatus(), card->GetDisplayStatus());
    // Only the pointer must differ; the cost of 2 set before cloning is still read from the copy.
    // The unit below is held to the same rule with its health of 7.
    EXPECT_NE(cardCopy->basicStatus, card->basicStatus);
    EXPECT_EQ(cardCopy->GetBasicAttribute(AT::CostEnergy), 2);

    auto unit = std::make_shared<Unit>();
    unit->basicStatus->SetAttribute(AT::HealthPoint, 7);
    UnitPtr unitCopy = unit->Clone();
    ASSERT_TRUE(unitCopy->curStatus && unitCopy->skillStatus);
    EXPECT_NE(unitCopy->basicStatus, unit->basicStatus);
    EXPECT_EQ(unitCopy->GetBasicAttribute(AT::HealthPoint), 7);
}

}  // namespace
}  // namespace tovran
