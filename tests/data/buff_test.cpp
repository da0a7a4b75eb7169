/*
 * Checks how buffs count, merge, end and hand out their effects, for the most part through a
 * unit's buff list. The usual path is AddBuff, then TriggerBuff with a moment, which moves counts
 * and marks finished buffs through isRelease, then RemoveReleasedBuff, which drops the marked ones
 * and fires their release effects. Outcomes are read from the counts and from the dialogues and
 * screen actions the fixture has recorded. StartBattle has to come first wherever a release effect
 * is expected to fire.
 */
#include <gtest/gtest.h>

#include "RecordWorld.h"
#include "data/Utility.h"

namespace tovran {
namespace {

using test::RecordWorld;
using AT = AttributeType;
using VO = ValueOperation;

class BuffTest : public RecordWorld {
protected:
    // A buff whose release raises dialogue `dialogID` (seen through the follow-up).
    static BuffPtr WithRelease(BuffPtr b, int dialogID) {
        b->releaseEffects.push_back(MakeEffect({Entry(DataType::Dialog, dialogID, 0)}));
        return b;
    }
    // AddBuff learns who cast a buff from the status's unit. Each call makes a new status, so
    // attributes set on one do not carry over to another cast.
    static StatusPtr CasterStatus(const UnitPtr& caster) {
        auto s = std::make_shared<Status>();
        s->unit = caster;
        return s;
    }
    // Equal to the releaseTime that MakeBuff sets, so triggering it moves the count of a buff
    // built with the defaults.
    static const TriggerTime kRelease;
};
const TriggerTime BuffTest::kRelease = TriggerTime::When(UnitType::Self, TriggerState::TurnEnd);

// An entry of type SpecialValue names a count-dependent attribute in its value, and GetEffects
// puts the computed number and a plain value type in its place. The entry's own ID, Damage here,
// still says which attribute is affected.
TEST_F(BuffTest, CountDependentValuesAreFilledInOnCopies) {
    struct Row {
        AT special;
        int times;
        float multiple;
        ValueType type;
        float value;
    };
    // Worked out from count and multiple: 3 x 2 = 6, and 4 x 5 = 20 percent. MultiAdd gives 100 +
    // 2 x 100 = 300. The Square rows follow powers of two, not the square of the count: 100 x 2^3
    // = 800, and 100 x 2^0 = 100 for a count of zero. The last row names an attribute that does
    // not depend on the count, so its type and value stay as they were.
    const Row rows[] = {
        {AT::CurBuffTimes, 3, 2, ValueType::Value, 6},
        {AT::CurBuffTimesToPercentAdd, 4, 5, ValueType::ValuePercentAdd, 20},
        {AT::CurBuffTimesMultiAdd, 2, 1, ValueType::ValuePercentMultiply, 300},
        {AT::CurBuffTimesSquare, 3, 1, ValueType::ValuePercentMultiply, 800},
        {AT::CurBuffTimesSquare, 0, 1, ValueType::ValuePercentMultiply, 100},
        {AT::Damage, 3, 2, ValueType::SpecialValue,
         static_cast<float>(static_cast<int>(AT::Damage))},
    };
    for (const Row& r : rows) {
        BuffPtr b = MakeBuff(1, r.times);
        auto d = Attr(AT::Damage, static_cast<float>(static_cast<int>(r.special)),
                      ValueType::SpecialValue);
        d->multiple = r.multiple;
        b->effects.push_back(MakeEffect({d}));
        EffectList out = b->GetEffects();
        ASSERT_EQ(out.size(), 1u);
        const DataPtr& filled = out[0]->status->list.at(0);
        EXPECT_EQ(filled->valueType, r.type) << static_cast<int>(r.special);
        EXPECT_FLOAT_EQ(filled->value, r.value) << static_cast<int>(r.special);
        EXPECT_EQ(d->valueType, ValueType::SpecialValue);  // the buff's own record is unchanged
        EXPECT_NE(out[0], b->effects[0]);
    }
}

// Gathering appends to the caller's list and filters by moment: the standing list grows from one
// to three, leaving out the turn-start effect and the null entry.
TEST_F(BuffTest, AppendEffectsAddsCountedCopiesOfTheMomentsEffectsOnly) {
    BuffPtr b = MakeBuff(1, 3);
    auto counted = Attr(AT::Damage, static_cast<float>(static_cast<int>(AT::CurBuffTimes)),
                        ValueType::SpecialValue);
    counted->multiple = 2;
    const TriggerTime turnStart = TriggerTime::When(UnitType::Self, TriggerState::TurnStart);
    b->effects.push_back(MakeEffect({counted}));
    b->effects.push_back(MakeEffect({Attr(AT::Defense, 4)}, turnStart));
    b->effects.push_back(nullptr);
    b->effects.push_back(MakeEffect({Attr(AT::Dodge, 1)}));

    EffectList standing{MakeEffect({})};
    // The default TriggerTime asks for effects without a moment; it does not mean every moment.
    // The counted entry comes out as 3 x 2 = 6.
    b->AppendEffects(standing, TriggerTime{});
    ASSERT_EQ(standing.size(), 3u) << "what was in the list stays first";
    EXPECT_EQ(standing[1]->status->list.at(0)->value, 6);
    EXPECT_EQ(standing[1]->status->list.at(0)->valueType, ValueType::Value);
    EXPECT_EQ(standing[2]->status->list.at(0)->ID, static_cast<int>(AT::Dodge));
    EXPECT_NE(standing[1], b->effects[0]) << "copies, as GetEffects gives";

    EffectList atTurnStart;
    b->AppendEffects(atTurnStart, turnStart);
    ASSERT_EQ(atTurnStart.size(), 1u);
    EXPECT_EQ(atTurnStart[0]->status->list.at(0)->ID, static_cast<int>(AT::Defense));
    EXPECT_EQ(counted->valueType, ValueType::SpecialValue);  // the buff's own record is unchanged
}

// Guards the depth of the copy. If gathered effects shared their entries with the buff, the 9
// written into the first taker could show up in the second gathering, which must still give 4.
TEST_F(BuffTest, AStatusTakingAGatheredEffectChangesNeitherTheBuffNorItsNextGathering) {
    BuffPtr b = MakeBuff(1, 2);
    b->effects.push_back(MakeEffect({Attr(AT::Defense, 4)}));

    EffectList first;
    b->AppendEffects(first, TriggerTime{});
    ASSERT_EQ(first.size(), 1u);
    auto taker = std::make_shared<Status>();
    // Goes through the helper that fills a status from effects, because a status that took over an
    // entry instead of copying it would expose sharing at the next SetAttribute.
    Utility::AddStatusFromEffects(taker, first, nullptr, {}, false);
    EXPECT_FLOAT_EQ(taker->GetAttribute(AT::Defense), 4);
    taker->SetAttribute(AT::Defense, 9);
    EXPECT_FLOAT_EQ(taker->GetAttribute(AT::Defense), 9);

    EffectList second;
    b->AppendEffects(second, TriggerTime{});
    ASSERT_EQ(second.size(), 1u);
    auto next = std::make_shared<Status>();
    Utility::AddStatusFromEffects(next, second, nullptr, {}, false);
    EXPECT_FLOAT_EQ(next->GetAttribute(AT::Defense), 4);
    EXPECT_EQ(b->effects[0]->status->list.at(0)->value, 4);
}

// A count steps by one toward zero from either side, so 3 becomes 2 and -2 becomes -1. Arriving at
// zero marks the buff released, and releaseAll goes there in one step. A buff already at zero
// stays there unmarked.
TEST_F(BuffTest, TriggerAdvancesTowardZeroAtTheReleaseMoment) {
    struct Row {
        int times;
        bool releaseAll;
        int after;
        bool released;
    };
    const Row rows[] = {{3, false, 2, false},
                        {1, false, 0, true},
                        {3, true, 0, true},
                        {-2, false, -1, false},
                        {0, false, 0, false}};
    for (const Row& r : rows) {
        BuffPtr b = MakeBuff(1, r.times);
        b->releaseAll = r.releaseAll;
        // True means the moment was one the buff answers, not that the count moved: the row
        // starting at zero expects true as well.
        EXPECT_TRUE(b->Trigger(kRelease));
        EXPECT_EQ(b->times, r.after) << r.times;
        EXPECT_EQ(b->isRelease, r.released) << r.times;
    }
    BuffPtr b = MakeBuff(1, 1);
    // At its reset moment a looping buff takes its count from loopCounter, here from 1 to 4. The
    // attack moment that follows matches neither time, so Trigger answers false and the 4 stays.
    b->loopCounter = 4;
    b->resetTime = TriggerTime::When(UnitType::Self, TriggerState::TurnStart);
    EXPECT_TRUE(b->Trigger(b->resetTime));
    EXPECT_EQ(b->times, 4);
    EXPECT_FALSE(b->Trigger(TriggerTime::When(UnitType::Enemy, TriggerState::Attack)));
    EXPECT_EQ(b->times, 4);
}

// Counts of buffs with the same ID are summed with their signs: 3 - 2 = 1, then 1 - 4 = -3, then
// -3 - 1 = -4. While the sign holds, the older buff's settings stay.
TEST_F(BuffTest, OppositeCountsCancelWhenMerged) {
    UnitPtr u = MakeUnit(2);
    BuffPtr plus = MakeBuff(10, 3);
    plus->desc = "older";
    u->AddBuff(plus, nullptr);
    BuffPtr minus = MakeBuff(10, -2);
    minus->desc = "newer";
    u->AddBuff(minus, nullptr);
    ASSERT_EQ(u->buffs.size(), 1u);
    EXPECT_EQ(u->buffs[0]->times, 1);
    EXPECT_EQ(u->buffs[0]->desc, "older");

    // A larger opposite count turns the buff over; the survivor takes the later settings.
    BuffPtr more = MakeBuff(10, -4);
    more->desc = "latest";
    u->AddBuff(more, nullptr);
    ASSERT_EQ(u->buffs.size(), 1u);
    EXPECT_EQ(u->buffs[0]->times, -3);
    EXPECT_EQ(u->buffs[0]->desc, "latest");

    // Same signs add up; other identifiers stand apart.
    u->AddBuff(MakeBuff(10, -1), nullptr);
    u->AddBuff(MakeBuff(11, 2), nullptr);
    ASSERT_EQ(u->buffs.size(), 2u);
    EXPECT_EQ(u->buffs[0]->times, -4);
    EXPECT_EQ(u->buffs[1]->ID, 11);
}

TEST_F(BuffTest, TriggeredEffectsOfMergedBuffsTellTheScreen) {
    // Through a real unit: each AddBuff rebuilds the merged list, and the
    // effects of every buff standing afterwards must still name their buff.
    UnitPtr u = MakeUnit(4);
    const TriggerTime attack = TriggerTime::When(UnitType::Self, TriggerState::Attack);
    // Adds the effect to the buff it is given, so each call below needs a newly made buff.
    auto withTriggered = [&](BuffPtr b) {
        b->effects.push_back(MakeEffect({Attr(AT::Damage, 1)}, attack));
        return b;
    };
    // One caster status serves all three casts, so the buffs differ just in ID and count.
    auto caster = CasterStatus(u);
    u->AddBuff(withTriggered(MakeBuff(20, 2)), caster);
    u->AddBuff(withTriggered(MakeBuff(20, 1)), caster);  // merges into the first
    u->AddBuff(withTriggered(MakeBuff(21, 1)), caster);
    ASSERT_EQ(u->buffs.size(), 2u);

    // A status built only to be read (a card's description) shows no trigger.
    actions.clear();
    Utility::AddStatusFromEffects(std::make_shared<Status>(), u->GetEffects(attack), nullptr, {},
                                  false);
    EXPECT_TRUE(ActionsOf(UIActionType::BuffTrigger).empty());

    actions.clear();
    auto s = std::make_shared<Status>();
    // The last argument turns reporting on. Each BuffTrigger action carries the unit's objectID
    // and, as its target, the ID of the buff the effect belongs to; an effect that had lost its
    // buff after the merge could not supply that.
    Utility::AddStatusFromEffects(s, u->GetEffects(attack), nullptr, {}, true);
    std::vector<int> triggered;
    for (const auto& a : ActionsOf(UIActionType::BuffTrigger)) {
        EXPECT_EQ(a.objectID, 4);
        triggered.push_back(a.targetID);
    }
    // Sorted because the order of the reports is not part of the rule. Buff 20 must appear once,
    // although two casts went into it.
    std::sort(triggered.begin(), triggered.end());
    EXPECT_EQ(triggered, (std::vector<int>{20, 21}));
}

// The sum 3 - 3 = 0 ends the buff inside AddBuff itself: no trigger and no separate removal is
// needed for it to leave the list and raise dialogue 71.
TEST_F(BuffTest, ACancelledBuffIsRemovedAndFiresItsReleaseEffects) {
    StartBattle();
    UnitPtr u = MakeUnit(2);
    u->AddBuff(WithRelease(MakeBuff(10, 3), 71), nullptr);
    u->AddBuff(MakeBuff(10, -3), nullptr);
    EXPECT_TRUE(u->buffs.empty());
    EXPECT_EQ(raisedDialogs, std::vector<int>{71});
}

// StartBattle is left out, so the game is not in a unit's turn. The count still goes from 1 to 0
// and the buff is still removed; just the dialogue stays away.
TEST_F(BuffTest, ReleaseEffectsDoNotFireOnceTheBattleHasEnded) {
    UnitPtr u = MakeUnit(2);
    u->AddBuff(WithRelease(MakeBuff(10, 1), 71), nullptr);
    u->TriggerBuff(kRelease);
    u->RemoveReleasedBuff();
    EXPECT_TRUE(u->buffs.empty());
    EXPECT_TRUE(raisedDialogs.empty());
}

// With the check attribute set on the caster's status, ApplyBuffTimes replaces the buff's own
// count. A replacement of 0 means the buff is not added at all.
TEST_F(BuffTest, ApplyBuffTimesCheckReplacesTheCountAndMayRefuseTheBuff) {
    UnitPtr u = MakeUnit(2);
    UIFightUnit* widget = GiveWidget(u);
    UnitPtr caster = MakeUnit(3);
    StatusPtr cs = CasterStatus(caster);
    cs->SetAttribute(AT::ApplyBuffTimesCheck, 1);
    cs->SetAttribute(AT::ApplyBuffTimes, 0);
    BuffPtr shown = MakeBuff(10, 2);
    shown->isDisplay = true;
    u->AddBuff(shown, cs);
    EXPECT_TRUE(u->buffs.empty());
    ASSERT_EQ(widget->buffHints.size(), 1u);
    // The hint shows the count the buff came with, 2, even though the replacement was 0 and the
    // buff was refused.
    EXPECT_EQ(widget->buffHints[0].text, "Buff10 +2");

    cs->SetAttribute(AT::ApplyBuffTimes, 5);
    // The replacement takes over the sign too: -1 becomes 5.
    u->AddBuff(MakeBuff(12, -1), cs);
    ASSERT_EQ(u->buffs.size(), 1u);
    EXPECT_EQ(u->buffs[0]->times, 5);
    // The buff holds its caster weakly, hence the lock; the unit comes from the status passed to
    // AddBuff.
    EXPECT_EQ(u->buffs[0]->spellcaster.lock(), caster);
}

TEST_F(BuffTest, CountFromTheCastersAttribute) {
    UnitPtr u = MakeUnit(2);
    UnitPtr caster = MakeUnit(3);
    StatusPtr cs = CasterStatus(caster);
    cs->SetAttribute(AT::Coin, 6);
    BuffPtr b = MakeBuff(10, 1);
    // The roles are the reverse of the first test. CurBuffTimes is now the entry's ID and the
    // value names the attribute to read, so the count becomes the 6 coins on the caster's status.
    auto d = Attr(AT::CurBuffTimes, static_cast<float>(static_cast<int>(AT::Coin)),
                  ValueType::SpecialValue);
    b->effects.push_back(MakeEffect({d}));
    u->AddBuff(b, cs);
    ASSERT_EQ(u->buffs.size(), 1u);
    EXPECT_EQ(u->buffs[0]->times, 6);
    EXPECT_EQ(b->times, 1);  // the skill's buff is not changed
}

TEST_F(BuffTest, OneBuffPerIdentifierIsCountedUnlessReleaseAll) {
    UnitPtr u = MakeUnit(2);
    // Written straight into the list, since AddBuff would merge equal identifiers and leave no
    // duplicates to test. Of the two with ID 10 the first goes from 2 to 1 and the second waits;
    // both with ID 11 drop to 0 because of releaseAll.
    u->buffs = {MakeBuff(10, 2), MakeBuff(10, 2), MakeBuff(11, 2), MakeBuff(11, 2)};
    u->buffs[2]->releaseAll = true;
    u->buffs[3]->releaseAll = true;
    u->TriggerBuff(kRelease);
    EXPECT_EQ(u->buffs[0]->times, 1);
    EXPECT_EQ(u->buffs[1]->times, 2);
    EXPECT_EQ(u->buffs[2]->times, 0);
    EXPECT_EQ(u->buffs[3]->times, 0);
    EXPECT_TRUE(u->buffs[3]->isRelease);
}

// All three buffs start at a count of 1, so the release moment takes each to its end. What differs
// is the outcome: the looping one reloads 3 and stays unmarked, the CannotRemove one survives the
// sweep, and the plain one goes.
TEST_F(BuffTest, LoopingAndCannotRemoveBuffsStay) {
    UnitPtr u = MakeUnit(2);
    BuffPtr loop = MakeBuff(10, 1);
    loop->isLoop = true;
    loop->loopCounter = 3;
    BuffPtr fixed = MakeBuff(11, 1, BuffType::CannotRemove);
    BuffPtr plain = MakeBuff(12, 1, BuffType::DeBuff);
    u->buffs = {loop, fixed, plain};
    u->TriggerBuff(kRelease);
    u->RemoveReleasedBuff();
    ASSERT_EQ(u->buffs.size(), 2u);
    EXPECT_EQ(u->buffs[0], loop);
    EXPECT_EQ(loop->times, 3);
    EXPECT_FALSE(loop->isRelease);
    EXPECT_EQ(u->buffs[1], fixed);
    // Just the looping buff is reported, with the unit's objectID 2 and the buff's ID 10, although
    // the other two answered the same moment.
    const std::vector<test::RecordedAction> loopTrigger = {
        {UIActionType::BuffTrigger, 2, 10, "", ""}};
    EXPECT_EQ(ActionsOf(UIActionType::BuffTrigger), loopTrigger);

    // RemoveAllBuff never marks a CannotRemove buff.
    fixed->isRelease = false;
    fixed->times = 2;
    u->RemoveAllBuff();
    EXPECT_FALSE(fixed->isRelease);
    EXPECT_EQ(u->buffs.size(), 2u);

    // Removed by type, a looping buff loses its loop counter first.
    loop->type = BuffType::Poison;
    // With its loop counter still in place, reaching zero would load 3 again, as it did above. The
    // buff ends at 0 but is still in the list after this call.
    u->RemoveBuffType(BuffType::Poison);
    ASSERT_EQ(u->buffs.size(), 2u);
    EXPECT_EQ(loop->times, 0);
    EXPECT_EQ(u->GetBasicAttribute(AT::RemovedBuffTotalTimes), 3);
}

TEST_F(BuffTest, RemoveBuffTypeCanSilenceReleaseEffects) {
    StartBattle();
    UnitPtr u = MakeUnit(2);
    BuffPtr quiet = WithRelease(MakeBuff(10, 2, BuffType::Poison), 80);
    // Silences the release effects and nothing else: the buff is still removed, and its count
    // still goes into the total.
    quiet->removeBuffNoReleaseEffects = true;
    BuffPtr loud = WithRelease(MakeBuff(11, 1, BuffType::Poison), 81);
    u->buffs = {quiet, loud, MakeBuff(12, 1, BuffType::Fire)};
    auto removal = std::make_shared<Status>();
    // The entry's ID says that this is a removal, and its value is the number of the buff type to
    // remove.
    removal->AddData(DataType::Attribute, static_cast<int>(AT::RemoveBuff),
                     static_cast<float>(static_cast<int>(BuffType::Poison)));
    u->CheckRemoveBuff(removal);
    ASSERT_EQ(u->buffs.size(), 1u);
    EXPECT_EQ(u->buffs[0]->ID, 12);
    EXPECT_EQ(raisedDialogs, std::vector<int>{81});
    // The total adds up the counts removed, 2 + 1 = 3, not the number of buffs. The Fire buff adds
    // nothing.
    EXPECT_EQ(u->GetBasicAttribute(AT::RemovedBuffTotalTimes), 3);
}

TEST_F(BuffTest, ARemovalIsFoundAfterRemovalsOfNothingWhetherOrNotTheListWasEditedDirectly) {
    StartBattle();
    const int removeBuff = static_cast<int>(AT::RemoveBuff);
    const auto poison = static_cast<float>(static_cast<int>(BuffType::Poison));
    // Runs the same removal twice, once with the last entry added through AddData and once pushed
    // into the list. The search must not depend on anything AddData does beyond storing the entry.
    for (const bool direct : {false, true}) {
        UnitPtr u = MakeUnit(2);
        u->buffs = {MakeBuff(10, 2, BuffType::Poison), MakeBuff(12, 1, BuffType::Fire)};
        auto removal = std::make_shared<Status>();
        removal->AddData(DataType::Attribute, static_cast<int>(AT::Damage), 4);
        // A removal entry of value 0 removes nothing. It must not end the search either, or the
        // Poison entry behind it would be missed.
        removal->AddData(DataType::Attribute, removeBuff, 0);
        removal->AddData(DataType::Attribute, static_cast<int>(AT::HealthPoint), 7);
        if (direct)
            removal->list.push_back(MakeData(DataType::Attribute, removeBuff, poison));
        else
            removal->AddData(DataType::Attribute, removeBuff, poison);
        u->CheckRemoveBuff(removal);
        ASSERT_EQ(u->buffs.size(), 1u) << (direct ? "edited directly" : "added");
        EXPECT_EQ(u->buffs[0]->ID, 12);
        EXPECT_EQ(u->GetBasicAttribute(AT::RemovedBuffTotalTimes), 2);
    }
}

TEST_F(BuffTest, BuffsDieWithTheirCasterWhenAsked) {
    UnitPtr u = MakeUnit(2);
    UnitPtr caster = MakeUnit(3);
    u->AddBuff(MakeBuff(10, 5), CasterStatus(caster));
    // Set on the buff in the unit's list, the object that the sweep will look at.
    u->buffs[0]->releaseWhenSpellcasterDies = true;
    // With the caster alive the sweep changes nothing. The count is still 5, so the caster's death
    // is the one thing that can end this buff below.
    u->RemoveReleasedBuff();
    EXPECT_EQ(u->buffs.size(), 1u);
    // The test still owns the caster, so the buff's weak reference stays valid; it is the unit's
    // death that counts, not its disappearance.
    caster->PlayAnimationDeath();
    u->RemoveReleasedBuff();
    EXPECT_TRUE(u->buffs.empty());
}

// The player's TriggerBuff and RemoveReleasedBuff also work on the buffs of equipped cards, which
// the card manager holds.
TEST_F(BuffTest, EquipmentWhoseLastBuffGoesShowsNothing) {
    StartBattle();
    UnitPtr player = MakePlayer();
    ItemPtr equip = MakeCard(40, CardAbilityType::Equip);
    auto* widget = engine::GameObject::Create("Equip")->AddComponent<UIEquip>();
    equip->uiEquip = widget;
    widget->timesText = "1";
    BuffPtr b = MakeBuff(20, 1);
    equip->buffs = {b};
    cards->equippedCards = {equip};

    // The count falls from 1 to 0, and the widget gets the new text and one flash. After the
    // removal the text stays as it is, because no buff is left to take a number from.
    player->TriggerBuff(kRelease);
    EXPECT_EQ(widget->timesText, "0");
    EXPECT_EQ(widget->flashCount, 1);
    player->RemoveReleasedBuff();
    EXPECT_TRUE(equip->buffs.empty());
    EXPECT_EQ(widget->timesText, "0");
    // Nothing left to count: triggering again reads no buff.
    player->TriggerBuff(kRelease);
    EXPECT_EQ(widget->flashCount, 1);
}

// Follows one buff with a count of 2 through the moments it may meet. A loopCounter of 0 means the
// buff does not loop, so its reset moment does nothing; with 4 the same moment lifts the count
// from 2 to 4.
TEST_F(BuffTest, OnlyTheReleaseMomentOrALoopingBuffsResetMomentMovesItsCount) {
    const TriggerTime reset = TriggerTime::When(UnitType::Self, TriggerState::TurnStart);
    const TriggerTime other = TriggerTime::When(UnitType::Enemy, TriggerState::Attack);
    struct Row {
        const char* name;
        TriggerTime moment;
        int loopCounter;
        int after;
    };
    const Row rows[] = {
        {"release moment", kRelease, 0, 1},
        {"reset moment of a looping buff", reset, 4, 4},
        {"reset moment of a buff that does not loop", reset, 0, 2},
        {"a moment of neither", other, 4, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UnitPtr u = MakeUnit(2);
        // A buff of another moment first: the one that answers stands second.
        BuffPtr idle = MakeBuff(9, 5);
        idle->releaseTime = TriggerTime::When(UnitType::Self, TriggerState::GameStart);
        BuffPtr b = MakeBuff(10, 2);
        b->loopCounter = r.loopCounter;
        b->resetTime = reset;
        b->isDisplay = true;
        GiveWidget(u);
        // The list starts with a null and a buff that does not answer, so a loop that stopped at
        // either would miss the third. TriggerBuff removes nothing, and all three entries, the
        // null included, are still there afterwards.
        u->buffs = {nullptr, idle, b};
        u->TriggerBuff(r.moment);
        EXPECT_EQ(b->times, r.after);
        EXPECT_EQ(idle->times, 5);
        EXPECT_FALSE(b->isRelease);
        ASSERT_EQ(u->buffs.size(), 3u);
    }
}

TEST_F(BuffTest, EquipmentBuffsCountAtTheirMomentWhateverThePlayerCarries) {
    StartBattle();
    UnitPtr player = MakePlayer();
    ItemPtr bare = MakeCard(41, CardAbilityType::Equip);
    ItemPtr equip = MakeCard(40, CardAbilityType::Equip);
    auto* widget = engine::GameObject::Create("Equip")->AddComponent<UIEquip>();
    equip->uiEquip = widget;
    widget->timesText = "3";
    equip->buffs = {MakeBuff(20, 3)};
    // A null entry and a card with neither buffs nor widget stand before the real one and have to
    // be passed over.
    cards->equippedCards = {nullptr, bare, equip};

    // The player's own buffs answer no moment here; the equipment's still do.
    BuffPtr own = MakeBuff(21, 2);
    own->releaseTime = TriggerTime::When(UnitType::Self, TriggerState::GameStart);
    player->buffs = {own};
    // Neither the player's buff nor the equipment's answers this moment, so the count and the
    // shown text both stay at 3.
    player->TriggerBuff(TriggerTime::When(UnitType::Enemy, TriggerState::Attack));
    EXPECT_EQ(equip->buffs[0]->times, 3);
    EXPECT_EQ(widget->timesText, "3");
    player->TriggerBuff(kRelease);
    EXPECT_EQ(equip->buffs[0]->times, 2);
    EXPECT_EQ(widget->timesText, "2");
    EXPECT_EQ(own->times, 2);

    // Switched off equipment counts nothing.
    player->SetBasicAttribute(AT::EquipmentDisable, 1);
    player->TriggerBuff(kRelease);
    EXPECT_EQ(equip->buffs[0]->times, 2);
}

// The sweep treats the player's buffs and the equipment's separately, so a release on one side
// must not cost the other side a buff.
TEST_F(BuffTest, ReleasingWithNothingReleasedKeepsEveryBuffAndShowsEquipmentCounts) {
    struct Row {
        const char* name;
        bool ownReleased;
        bool equipmentReleased;
        size_t ownLeft;
        size_t equipmentLeft;
    };
    const Row rows[] = {
        {"nothing released", false, false, 1, 1},
        {"the player's buff released", true, false, 0, 1},
        {"the equipment's buff released", false, true, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StartBattle();
        UnitPtr player = MakePlayer();
        ItemPtr equip = MakeCard(40, CardAbilityType::Equip);
        auto* widget = engine::GameObject::Create("Equip")->AddComponent<UIEquip>();
        equip->uiEquip = widget;
        // A text that no count could produce, so the check below can tell whether the sweep wrote
        // to the widget. It does so even when nothing was released, as long as the equipment keeps
        // a buff.
        widget->timesText = "stale";
        equip->buffs = {MakeBuff(20, 2)};
        // Marked by hand, so the sweep is tested without a trigger; the count stays at 2
        // throughout.
        equip->buffs[0]->isRelease = r.equipmentReleased;
        cards->equippedCards = {nullptr, MakeCard(41, CardAbilityType::Equip), equip};
        player->buffs = {MakeBuff(21, 2)};
        player->buffs[0]->isRelease = r.ownReleased;

        player->RemoveReleasedBuff();
        EXPECT_EQ(player->buffs.size(), r.ownLeft);
        EXPECT_EQ(equip->buffs.size(), r.equipmentLeft);
        // The count left on the equipment is shown again, or nothing when none is left.
        EXPECT_EQ(widget->timesText, r.equipmentLeft ? "2" : "stale");
    }
}

TEST_F(BuffTest, InheritBuffs) {
    UnitPtr u = MakeUnit(2);
    BuffPtr kept = MakeBuff(10, 1);
    // A buff is passed on when one of its effects carries an InheritBuff entry; buff 11 has none
    // and is left out.
    kept->effects.push_back(MakeEffect({Attr(AT::InheritBuff, 1)}));
    u->buffs = {MakeBuff(11, 1), kept};
    // BuffList compares shared pointers, so this asks for the same buff object, not an equal copy.
    EXPECT_EQ(u->GetInheritBuffs(), BuffList{kept});
}

// Changes the clone at each level, from its count to its condition list and the entry inside an
// effect, and then checks that the original kept its values.
TEST_F(BuffTest, CloneGivesTheCopyItsOwnEffects) {
    BuffPtr b = MakeBuff(10, 2);
    b->effects.push_back(MakeEffect({Attr(AT::Damage, 1)}));
    b->releaseEffects.push_back(MakeEffect({Attr(AT::Damage, 1)}));
    b->applyConditions->AddCondition(Cond(AT::Coin, VO::GreaterThan, 0));
    BuffPtr c = b->Clone();
    // The link from an effect to its buff is weak and has to be set anew when cloning. Otherwise
    // the clone's effects would go on naming the original, and lose their owner once that is gone.
    EXPECT_EQ(c->effects[0]->ownerBuff.lock(), c);
    EXPECT_EQ(c->releaseEffects[0]->ownerBuff.lock(), c);
    c->effects[0]->status->list[0]->value = 9;
    c->times = 7;
    c->applyConditions->list.clear();
    EXPECT_EQ(b->effects[0]->status->list[0]->value, 1);
    EXPECT_EQ(b->times, 2);
    EXPECT_EQ(b->applyConditions->list.size(), 1u);
    EXPECT_EQ(c->releaseTime, b->releaseTime);
}

}  // namespace
}  // namespace tovran
