#include <gtest/gtest.h>

#include "RecordWorld.h"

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

}  // namespace
}  // namespace tovran
