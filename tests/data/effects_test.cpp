#include <gtest/gtest.h>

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
    EXPECT_EQ(t2->GetAttribute(AT::Damage), 2);
    EXPECT_EQ(s2->GetAttribute(AT::Defense), 3);
}

TEST_F(EffectsTest, GatedEffectsApplyAsSoonAsTheirConditionsHold) {
    // Z needs Y, Y needs X, X comes ungated: two passes chain them.
    EffectPtr needsY = Gated(Adds(AT::Dodge, 1), {Cond(AT::Defense, VO::GreaterThan, 0)});
    EffectPtr needsX = Gated(Adds(AT::Defense, 1), {Cond(AT::Damage, VO::GreaterThan, 0)});
    EffectPtr never = Gated(Adds(AT::Coin, 50), {Cond(AT::Energy, VO::GreaterThan, 0)});
    Utility::AddStatusFromEffects(self, {needsX, never, needsY, Adds(AT::Damage, 1)}, target, {},
                                  false);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 1);
    EXPECT_EQ(self->GetAttribute(AT::Defense), 1);
    EXPECT_EQ(self->GetAttribute(AT::Dodge), 1);
    EXPECT_EQ(self->GetAttribute(AT::Coin), 0);
}

TEST_F(EffectsTest, EffectsTestingTheOtherStatusWaitForTheSecondSeries) {
    target->SetAttribute(AT::Energy, 3);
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
    Utility::AddStatusFromEffects(self, {one, two}, nullptr, {}, false);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 4);

    // Equal counts keep their order (a stable sort): the last listed is tested first.
    auto s = std::make_shared<Status>();
    auto c = Gated(Adds(AT::Damage, 5, ValueType::ValueFixed), {Cond(AT::Coin, VO::EqualTo, 0)});
    auto d = Gated(Adds(AT::Damage, 9, ValueType::ValueFixed), {Cond(AT::Coin, VO::EqualTo, 0)});
    Utility::AddStatusFromEffects(s, {c, d}, nullptr, {}, false);
    EXPECT_EQ(s->GetAttribute(AT::Damage), 9);
}

TEST_F(EffectsTest, UngatedEffectsApplyBeforeTheMeasuredCounts) {
    StartBattle();
    cards->libraryCards = {MakeCard(1), MakeCard(2), MakeCard(3, CardAbilityType::Curse)};
    cards->handCards = {MakeCard(4), MakeCard(5)};
    EffectPtr early = Adds(AT::CurLibraryCardCount, 5);
    EffectPtr gated =
        Gated(Adds(AT::Damage, 1), {Cond(AT::CurHandCardCount, VO::GreaterThanOrEqualTo, 2)});
    Utility::AddStatusFromEffects(self, {early, gated}, nullptr, {}, false);
    // The count replaced the ungated entry instead of adding to it.
    EXPECT_EQ(self->GetAttribute(AT::CurLibraryCardCount), 3);
    EXPECT_EQ(self->GetAttribute(AT::Damage), 1);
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
        EXPECT_EQ(t->ContainsData(DataType::Attribute, hand), c.targetCounted);
    }
}

TEST_F(EffectsTest, NoMeasuredCountsOnceTheBattleHasEnded) {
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
        const AT expected = ids[static_cast<size_t>(NextDraw(SeedKey::None, 3))];
        Utility::AddStatusFromEffects(s, {e}, nullptr, {}, false);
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

// A copy holds its own conditions and payload, equal to the original's; a
// part the original lacks comes out empty in the copy, never missing.
TEST_F(EffectsTest, ClonesOwnTheirPartsAndFillMissingOnesWithEmptyOnes) {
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
    EXPECT_TRUE(skillCopy->fireConditions->list.empty());

    auto buff = std::make_shared<Buff>();
    buff->applyConditions = nullptr;
    ASSERT_TRUE(buff->Clone()->applyConditions);

    // A card's copy starts with its own empty current and shown statuses.
    auto card = std::make_shared<Item>();
    card->basicStatus->SetAttribute(AT::CostEnergy, 2);
    ItemPtr cardCopy = card->Clone();
    ASSERT_TRUE(cardCopy->curStatus && cardCopy->displayStatus && cardCopy->itemSkills &&
                cardCopy->commandSkills && cardCopy->triggerConditions && cardCopy->useConditions);
    EXPECT_NE(cardCopy->curStatus, card->curStatus);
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
