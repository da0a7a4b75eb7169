#include <gtest/gtest.h>

#include "RecordWorld.h"
#include "data/SkillDB.h"

namespace tovran {
namespace {

using test::RecordWorld;
using AT = AttributeType;
using VO = ValueOperation;

class SkillTest : public RecordWorld {
protected:
    static const TriggerTime kAttack;
    static SkillPtr WithEffect(float chance) {
        auto s = std::make_shared<Skill>();
        s->ID = 300;
        EffectPtr e = MakeEffect({Attr(AT::Damage, 1)}, kAttack);
        e->chance = chance;
        s->effects.push_back(e);
        return s;
    }
    static StatusPtr OfUnit(const UnitPtr& u) {
        auto s = std::make_shared<Status>();
        s->unit = u;
        return s;
    }
};
const TriggerTime SkillTest::kAttack = TriggerTime::When(UnitType::Self, TriggerState::Attack);

TEST_F(SkillTest, EffectChanceKeepsTheEffectWhenAboveTheDraw) {
    SkillPtr skill = WithEffect(50);
    int kept = 0, dropped = 0;
    for (int i = 0; i < 40; ++i) {
        const int draw = NextDraw(SeedKey::CriticalHit);
        const bool expected = 50 > draw;
        EXPECT_EQ(skill->GetEffects(kAttack, nullptr, false).size(), expected ? 1u : 0u) << draw;
        (expected ? kept : dropped)++;
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
    // Full chance never draws; another moment gives nothing.
    SkillPtr sure = WithEffect(100);
    EXPECT_EQ(sure->GetEffects(kAttack, nullptr, false).size(), 1u);
    EXPECT_TRUE(sure->GetEffects({}, nullptr, false).empty());
    EXPECT_EQ(NextDraw(SeedKey::CriticalHit),
              RandomManager::GetInstance()->RandomRange0(100, SeedKey::CriticalHit));
}

TEST_F(SkillTest, ChanceFromAnAttributeIsReadOnACopy) {
    SkillPtr skill = WithEffect(100);
    skill->effects[0]->chanceAttributeType = AT::CriticalChance;
    auto status = std::make_shared<Status>();
    status->SetAttribute(AT::CriticalChance, 100);
    EffectList got = skill->GetEffects(kAttack, status, false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0], skill->effects[0]);

    status->SetAttribute(AT::CriticalChance, 0);
    const int draw = NextDraw(SeedKey::CriticalHit);
    got = skill->GetEffects(kAttack, status, false);
    EXPECT_TRUE(got.empty()) << draw;  // 0 > draw never holds
    EXPECT_EQ(skill->effects[0]->chance, 100);

    // For descriptions such effects are left out; without a status they stay as content gave them.
    status->SetAttribute(AT::CriticalChance, 100);
    EXPECT_TRUE(skill->GetEffects(kAttack, status, true).empty());
    EXPECT_EQ(skill->GetEffects(kAttack, nullptr, true).size(), 1u);
}

TEST_F(SkillTest, BuffApplyChanceAppliesWhenAtLeastTheDraw) {
    auto skill = std::make_shared<Skill>();
    BuffPtr buff = MakeBuff(10, 1);
    buff->applyChance = 50;
    UnitPtr caster = MakeUnit(3);
    int applied = 0, refused = 0;
    for (int i = 0; i < 40; ++i) {
        UnitPtr target = MakeUnit(4);
        const int draw = NextDraw(SeedKey::SkillFireEffect);
        skill->ApplyBuff(buff, OfUnit(caster), OfUnit(target));
        const bool expected = 50 >= draw;
        EXPECT_EQ(target->buffs.size(), expected ? 1u : 0u) << draw;
        (expected ? applied : refused)++;
    }
    EXPECT_GT(applied, 0);
    EXPECT_GT(refused, 0);

    // The draw is made first, also when the conditions then fail.
    buff->applyChance = 100;
    buff->applyConditions->AddCondition(Cond(AT::Coin, VO::GreaterThan, 0));
    UnitPtr target = MakeUnit(4);
    NextDraw(SeedKey::SkillFireEffect);
    skill->ApplyBuff(buff, OfUnit(caster), OfUnit(target));
    EXPECT_TRUE(target->buffs.empty());
    EXPECT_EQ(NextDraw(SeedKey::SkillFireEffect),
              RandomManager::GetInstance()->RandomRange0(100, SeedKey::SkillFireEffect));
}

TEST_F(SkillTest, OneRandomBuffOrAll) {
    auto skill = std::make_shared<Skill>();
    UnitPtr caster = MakeUnit(3);
    skill->applyOnlyOneRandomBuff = true;
    UnitPtr target = MakeUnit(4);
    skill->ApplyBuffs(OfUnit(caster), OfUnit(target));  // no buffs: nothing happens
    EXPECT_TRUE(target->buffs.empty());

    skill->buffs = {MakeBuff(10, 1), MakeBuff(11, 1), MakeBuff(12, 1)};
    const int index = NextDraw(SeedKey::SkillFireEffect, 3);
    NextDraw(SeedKey::SkillFireEffect);  // the apply chance draw
    skill->ApplyBuffs(OfUnit(caster), OfUnit(target));
    ASSERT_EQ(target->buffs.size(), 1u);
    EXPECT_EQ(target->buffs[0]->ID, 10 + index);

    skill->applyOnlyOneRandomBuff = false;
    UnitPtr all = MakeUnit(5);
    skill->ApplyBuffs(OfUnit(caster), OfUnit(all));
    EXPECT_EQ(all->buffs.size(), 3u);
}

TEST_F(SkillTest, OwnerAttributesAndClone) {
    auto skill = std::make_shared<Skill>();
    skill->ID = 7;
    skill->name = "Skill7";
    skill->effects.push_back(MakeEffect({Attr(AT::Damage, 3)}));
    skill->effects.push_back(MakeEffect({Attr(AT::Damage, 2)}, kAttack));
    skill->buffs.push_back(MakeBuff(10, 1));
    skill->targetConditions->AddCondition(Cond(AT::Coin, VO::GreaterThan, 0));
    skill->targetLeftCount = 4;
    ItemPtr card = MakeCard(1);
    skill->setOwnerItem(card);
    EXPECT_EQ(skill->ownerItem.lock(), card);
    EXPECT_FALSE(skill->effects[0]->ownerItem.lock());
    EXPECT_EQ(skill->effects[1]->ownerItem.lock(), card);
    EXPECT_TRUE(skill->HasAttributeType(AT::Damage));
    EXPECT_FALSE(skill->HasAttributeType(AT::Defense));
    EXPECT_EQ(skill->GetAttribute(AT::Damage), 5);

    SkillPtr c = skill->Clone();
    EXPECT_EQ(c->ID, 7);
    EXPECT_EQ(c->name, "Skill7");
    EXPECT_FALSE(c->ownerItem.lock());
    EXPECT_EQ(c->targetLeftCount, 0);
    c->effects[0]->status->list[0]->value = 10;
    c->buffs[0]->times = 5;
    c->targetConditions->list.clear();
    EXPECT_EQ(skill->GetAttribute(AT::Damage), 5);
    EXPECT_EQ(skill->buffs[0]->times, 1);
    EXPECT_EQ(skill->targetConditions->list.size(), 1u);
}

// A firing's copy owns whatever a firing changes (a consumed condition list,
// the owner card of a triggered effect) and shares the rest with the table's
// skill; using the copy leaves the table's skill as content gave it.
TEST_F(SkillTest, AFiringsCopyOwnsWhatAFiringChanges) {
    struct Case {
        const char* name;
        TriggerTime when;
        ConditionOperation gate;
        bool withCard;
        bool ownEffect;
    };
    const Case cases[] = {
        {"standing, plain gate, card", {}, ConditionOperation::And, true, false},
        {"triggered, plain gate, no card", kAttack, ConditionOperation::And, false, false},
        {"triggered, plain gate, card", kAttack, ConditionOperation::And, true, true},
        {"standing, consumed gate, no card", {}, ConditionOperation::AndRemove, false, true},
        {"triggered, consumed gate, card", kAttack, ConditionOperation::AndRemove, true, true},
    };
    for (const Case& c : cases) {
        auto table = std::make_shared<Skill>();
        table->ID = 8;
        table->name = "Skill8";
        table->effects.push_back(Gated(MakeEffect({Attr(AT::Damage, 3)}, c.when),
                                       {Cond(AT::Energy, VO::GreaterThan, 1)}, c.gate));
        ItemPtr card = c.withCard ? MakeCard(1) : nullptr;
        SkillPtr copy = table->CloneForUse(card);
        ASSERT_NE(copy, table) << c.name;
        EXPECT_EQ(copy->ID, 8) << c.name;
        EXPECT_EQ(copy->name, "Skill8") << c.name;
        EXPECT_EQ(copy->ownerItem.lock(), card) << c.name;
        ASSERT_EQ(copy->effects.size(), 1u) << c.name;
        const EffectPtr& mine = copy->effects[0];
        const EffectPtr& theirs = table->effects[0];
        EXPECT_EQ(mine != theirs, c.ownEffect) << c.name;
        // The payload is the table's either way: nothing writes into it.
        EXPECT_EQ(mine->status, theirs->status) << c.name;
        EXPECT_EQ(mine->ownerItem.lock(), c.when.IsStanding() ? nullptr : card) << c.name;
        EXPECT_FALSE(theirs->ownerItem.lock()) << c.name;

        // Passing the gate consumes it in the copy alone.
        auto s = std::make_shared<Status>();
        s->SetAttribute(AT::Energy, 2);
        EXPECT_TRUE(mine->triggerConditions->isTriggerConditionsSatisfied(s, nullptr)) << c.name;
        const bool consumed = c.gate == ConditionOperation::AndRemove;
        EXPECT_EQ(mine->triggerConditions->list.size(), consumed ? 0u : 1u) << c.name;
        EXPECT_EQ(theirs->triggerConditions->list.size(), 1u) << c.name;
        EXPECT_EQ(table->CloneForUse(card)->effects[0]->triggerConditions->list.size(), 1u)
            << c.name;
    }
}

// The skill's own lists and its buffs: a list a test consumes is the copy's
// own, with the table's progress untouched, and so is a buff whose conditions
// a test consumes or whose values the choice of one random buff reads; the
// other lists and buffs are the table's, and missing lists come out empty.
TEST_F(SkillTest, AFiringsCopyOwnsTheConditionsItConsumes) {
    for (const ConditionOperation op : {ConditionOperation::And, ConditionOperation::AndRemove}) {
        const bool consumed = op == ConditionOperation::AndRemove;
        auto table = std::make_shared<Skill>();
        for (const ConditionsPtr& list : {table->fireConditions, table->targetConditions}) {
            list->conditionOperation = op;
            list->AddCondition(Cond(AT::Energy, VO::GreaterThan, 1));
        }
        BuffPtr buff = MakeBuff(10, 1);
        buff->applyChance = 100;
        buff->applyConditions->conditionOperation = op;
        buff->applyConditions->AddCondition(Cond(AT::Energy, VO::GreaterThan, 1));
        table->buffs.push_back(buff);

        SkillPtr copy = table->CloneForUse(nullptr);
        EXPECT_EQ(copy->fireConditions != table->fireConditions, consumed);
        EXPECT_EQ(copy->targetConditions != table->targetConditions, consumed);
        ASSERT_EQ(copy->buffs.size(), 1u);
        EXPECT_EQ(copy->buffs[0] != buff, consumed);
        table->applyOnlyOneRandomBuff = true;
        EXPECT_NE(table->CloneForUse(nullptr)->buffs[0], buff);
        table->applyOnlyOneRandomBuff = false;
        auto s = std::make_shared<Status>();
        s->SetAttribute(AT::Energy, 2);
        EXPECT_TRUE(copy->fireConditions->isTriggerConditionsSatisfied(s, nullptr));
        EXPECT_TRUE(copy->targetConditions->isTriggerConditionsSatisfied(s, nullptr));
        EXPECT_TRUE(copy->buffs[0]->applyConditions->isTriggerConditionsSatisfied(s, nullptr));
        EXPECT_EQ(table->fireConditions->list.size(), 1u);
        EXPECT_EQ(table->targetConditions->list.size(), 1u);
        EXPECT_EQ(buff->applyConditions->list.size(), 1u);

        // The buff applied from the copy is a copy again, named after the table's.
        UnitPtr target = MakeUnit(4);
        StatusPtr self = OfUnit(MakeUnit(3));
        self->SetAttribute(AT::Energy, 2);
        copy->ApplyBuffs(self, OfUnit(target));
        ASSERT_EQ(target->buffs.size(), 1u);
        EXPECT_NE(target->buffs[0], buff);
        EXPECT_EQ(target->buffs[0]->ID, 10);
    }
    // A payload with a text is the copy's own, the text left out as Clone
    // leaves it; a value only in the table's memo is not the copy's.
    auto table = std::make_shared<Skill>();
    table->effects.push_back(MakeEffect({Attr(AT::Damage, 3)}));
    table->effects[0]->status->list[0]->strValue = "text";
    table->effects.push_back(MakeEffect({Attr(AT::Defense, 1)}));
    table->effects[1]->status->SetAttributeTempValue(AT::SkillMultiplyWait, 500);
    SkillPtr texts = table->CloneForUse(nullptr);
    ASSERT_EQ(texts->effects.size(), 2u);
    EXPECT_NE(texts->effects[0], table->effects[0]);
    EXPECT_NE(texts->effects[0]->status, table->effects[0]->status);
    EXPECT_TRUE(texts->effects[0]->status->list[0]->strValue.empty());
    EXPECT_EQ(table->effects[0]->status->list[0]->strValue, "text");
    EXPECT_EQ(texts->effects[1], table->effects[1]);
    EXPECT_EQ(texts->GetAttribute(AT::Damage), 3);
    EXPECT_EQ(texts->GetAttribute(AT::SkillMultiplyWait), 0);
    EXPECT_EQ(table->Clone()->GetAttribute(AT::SkillMultiplyWait), 0);

    auto bare = std::make_shared<Skill>();
    bare->fireConditions = nullptr;
    bare->targetConditions = nullptr;
    SkillPtr copy = bare->CloneForUse(nullptr);
    ASSERT_TRUE(copy->fireConditions && copy->targetConditions);
    EXPECT_TRUE(copy->fireConditions->list.empty());
    EXPECT_TRUE(copy->targetConditions->list.empty());
}

// Firing copies, effect copies and condition lists are made and dropped by
// the thousand: a copy made after others were used and dropped starts as
// the table gives it, with none of their working state, consumed conditions
// or owner, and is a whole shared record of its own.
TEST_F(SkillTest, CopiesMadeAfterDroppedOnesStartAsTheTableGivesThem) {
    auto table = std::make_shared<Skill>();
    table->ID = 9;
    table->fireConditions->conditionOperation = ConditionOperation::AndRemove;
    table->fireConditions->AddCondition(Cond(AT::Energy, VO::GreaterThan, 1));
    table->effects.push_back(Gated(MakeEffect({Attr(AT::Damage, 3)}, kAttack),
                                   {Cond(AT::Energy, VO::GreaterThan, 1)},
                                   ConditionOperation::AndRemove));
    auto energetic = std::make_shared<Status>();
    energetic->SetAttribute(AT::Energy, 2);
    struct Round {
        const char* name;
        bool withCard;
    };
    const Round rounds[] = {{"first, with a card", true},
                            {"again, with a card", true},
                            {"then with none", false},
                            {"with a card once more", true}};
    for (const Round& r : rounds) {
        ItemPtr card = r.withCard ? MakeCard(1) : nullptr;
        SkillPtr copy = table->CloneForUse(card);
        EXPECT_EQ(copy->shared_from_this(), copy) << r.name;
        EXPECT_EQ(copy->ID, 9) << r.name;
        EXPECT_EQ(copy->ownerItem.lock(), card) << r.name;
        EXPECT_TRUE(copy->targetCards.empty()) << r.name;
        EXPECT_EQ(copy->targetLeftCount, 0) << r.name;
        ASSERT_EQ(copy->effects.size(), 1u) << r.name;
        const EffectPtr& effect = copy->effects[0];
        EXPECT_EQ(effect->ownerItem.lock(), card) << r.name;
        EXPECT_EQ(copy->fireConditions->list.size(), 1u) << r.name;
        EXPECT_EQ(effect->triggerConditions->list.size(), 1u) << r.name;
        EXPECT_EQ(effect->triggerConditions->conditionOperation, ConditionOperation::AndRemove)
            << r.name;
        EXPECT_EQ(effect->status->GetAttribute(AT::Damage), 3) << r.name;

        // The firing uses up its copy's state; the next round must not see it.
        EXPECT_TRUE(copy->fireConditions->isTriggerConditionsSatisfied(energetic, nullptr));
        EXPECT_TRUE(effect->triggerConditions->isTriggerConditionsSatisfied(energetic, nullptr));
        EXPECT_TRUE(copy->fireConditions->list.empty()) << r.name;
        copy->targetLeftCount = 4;
        if (card) copy->targetCards.push_back(card);
        EffectPtr whole = effect->Clone();
        EXPECT_TRUE(whole->triggerConditions->list.empty()) << r.name;
        whole->triggerConditions->conditionOperation = ConditionOperation::Or;
        std::weak_ptr<Skill> gone = copy;
        copy.reset();
        EXPECT_TRUE(gone.expired()) << r.name;
    }
    EXPECT_EQ(table->fireConditions->list.size(), 1u);
    EXPECT_EQ(table->effects[0]->triggerConditions->list.size(), 1u);
    EXPECT_EQ(table->effects[0]->Clone()->triggerConditions->conditionOperation,
              ConditionOperation::AndRemove);
}

// A dropped firing copy lends its room to the next copy, of whatever skill:
// that copy takes every field from its own table skill and nothing from the
// dropped one, and the dropped one holds on to none of its cards or buffs.
TEST_F(SkillTest, ACopyMadeAfterAnotherSkillsCopyWasDroppedHoldsNothingOfIt) {
    auto first = std::make_shared<Skill>();
    first->ID = 21;
    first->name = "A name too long to be held in place";
    first->desc = "A description that is longer than a short text";
    first->skillAudio = "first-audio";
    first->bulletPrefab = "first-bullet";
    first->skillTargetType = UnitType::HandCard;
    first->skillSelectType = SkillSelectType::Select;
    first->targetEffectID = 5;
    first->effects.push_back(MakeEffect({Attr(AT::Damage, 3)}, kAttack));
    first->buffs.push_back(MakeBuff(10, 1));
    ItemPtr card = MakeCard(1);
    ItemPtr target = MakeCard(2);
    {
        SkillPtr used = first->CloneForUse(card);
        used->targetCards.push_back(target);
        used->targetLeftCount = 3;
        used->moveToTarget = true;
        used->moveToTargetSpeed = 2;
        used->moveDuration = 1;
        used->name += " and more";
        used->skillTargetType = UnitType::CurrentCard;
    }
    EXPECT_EQ(target.use_count(), 1);
    EXPECT_EQ(first->buffs[0].use_count(), 1);
    EXPECT_EQ(first->effects[0].use_count(), 1);

    auto second = std::make_shared<Skill>();
    second->ID = 22;
    second->name = "Second";
    second->weight = 2;
    second->prior = 1;
    SkillPtr copy = second->CloneForUse(nullptr);
    EXPECT_EQ(copy->ID, 22);
    EXPECT_EQ(copy->name, "Second");
    EXPECT_TRUE(copy->desc.empty());
    EXPECT_TRUE(copy->skillAudio.empty());
    EXPECT_TRUE(copy->bulletPrefab.empty());
    EXPECT_EQ(copy->weight, 2);
    EXPECT_EQ(copy->prior, 1);
    EXPECT_EQ(copy->skillTargetType, UnitType::Enemy);
    EXPECT_EQ(copy->skillSelectType, SkillSelectType::AutoTarget);
    EXPECT_EQ(copy->targetEffectID, -1);
    EXPECT_FALSE(copy->ownerItem.lock());
    EXPECT_TRUE(copy->effects.empty());
    EXPECT_TRUE(copy->buffs.empty());
    EXPECT_TRUE(copy->targetCards.empty());
    EXPECT_EQ(copy->targetLeftCount, 0);
    EXPECT_FALSE(copy->moveToTarget);
    EXPECT_EQ(copy->moveToTargetSpeed, 0);
    EXPECT_EQ(copy->moveDuration, 0);
    ASSERT_TRUE(copy->fireConditions && copy->targetConditions);
    EXPECT_TRUE(copy->fireConditions->list.empty());
    EXPECT_EQ(copy->shared_from_this(), copy);

    SkillPtr again = first->CloneForUse(card);
    EXPECT_EQ(again->name, "A name too long to be held in place");
    EXPECT_EQ(again->skillTargetType, UnitType::HandCard);
    EXPECT_EQ(again->skillSelectType, SkillSelectType::Select);
    EXPECT_EQ(again->targetEffectID, 5);
    EXPECT_EQ(again->ownerItem.lock(), card);
    ASSERT_EQ(again->buffs.size(), 1u);
    EXPECT_EQ(again->buffs[0]->ID, 10);
}

// The choice window shows the texts of the copy a firing hands it, which is
// the copy of a skill the player chooses with; a clone keeps them for any skill.
TEST_F(SkillTest, AChoosingSkillsCopyCarriesItsWindowsTexts) {
    auto other = std::make_shared<Skill>();
    other->skillSelectType = SkillSelectType::Select;
    other->windowTitle = "A title of another skill, longer than a short text";
    other->windowDesc = "A text of another skill, longer than a short text";
    { SkillPtr dropped = other->CloneForUse(nullptr); }
    auto table = std::make_shared<Skill>();
    table->windowTitle = "Pick";
    table->windowDesc = "Pick a card to move";
    EXPECT_EQ(table->Clone()->windowTitle, "Pick");
    EXPECT_EQ(table->Clone()->windowDesc, "Pick a card to move");
    table->skillSelectType = SkillSelectType::Select;
    SkillPtr copy = table->CloneForUse(nullptr);
    EXPECT_EQ(copy->skillSelectType, SkillSelectType::Select);
    EXPECT_EQ(copy->windowTitle, "Pick");
    EXPECT_EQ(copy->windowDesc, "Pick a card to move");
}

// The table's index finds every skill by its identifier, however the
// identifiers crowd together, the later of two with one identifier, and
// nothing for one it does not hold; indexed again, it follows the list.
TEST_F(SkillTest, TheIndexFindsEverySkillOfTheListAndNoOther) {
    SkillDB db;
    EXPECT_EQ(db.GetSkillByID(0), nullptr);
    auto add = [&db](int id, const char* name) {
        auto s = std::make_shared<Skill>();
        s->ID = id;
        s->name = name;
        db.skills.push_back(s);
    };
    for (int i = 0; i < 300; ++i) add(i * 1024, "first");
    add(-5, "negative");
    add(2048, "later");
    db.skills.push_back(nullptr);
    db.Index();
    for (int i = 0; i < 300; ++i) {
        const SkillPtr found = db.GetSkillByID(i * 1024);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->ID, i * 1024);
        EXPECT_EQ(found->name, i == 2 ? "later" : "first") << i;
    }
    EXPECT_EQ(db.GetSkillByID(-5)->name, "negative");
    for (int absent : {1, 1023, 300 * 1024, -1})
        EXPECT_EQ(db.GetSkillByID(absent), nullptr) << absent;
    db.skills.erase(db.skills.begin());
    add(1, "new");
    db.Index();
    EXPECT_EQ(db.GetSkillByID(0), nullptr);
    EXPECT_EQ(db.GetSkillByID(1)->name, "new");
    EXPECT_EQ(db.GetSkillByID(1024)->name, "first");
}

}  // namespace
}  // namespace tovran
