// Attacks: armour first, the rest pierces; the pierced damage on the player
// is recorded per pile; the pictures raised; deaths written once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "gm_kit.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {
namespace {

using ::testing::IsEmpty;
using AT = AttributeType;

constexpr int kHit = 9301;

SkillPtr HitSkill(BattleHarness& h, float damage, std::vector<BattleHarness::Entry> more = {}) {
    more.insert(more.begin(), {AT::Damage, damage});
    return h.AddSkill(kHit, UnitType::Enemy, SkillSelectType::AutoTarget, more)->Clone();
}

std::vector<std::string> RedOn(const BattleHarness& h, const UnitPtr& u) {
    std::vector<std::string> out;
    for (const LoggedAction& a : Actions(h, UIActionType::ShowDamage))
        if (a.a == u->objectID && a.s2 == "red") out.push_back(a.s1);
    return out;
}

struct ArmourCase {
    float armour;
    float damage;
    float hpLeft;
    std::vector<std::string> red;
};

class GmArmour : public ::testing::TestWithParam<ArmourCase> {};

TEST_P(GmArmour, ArmourAbsorbsFirstAndTheRestPierces) {
    const ArmourCase c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr enemy = h.enemies[0];  // 12 health
    enemy->SetBasicAttribute(AT::Defense, c.armour);
    SkillPtr skill = HitSkill(h, c.damage);
    h.uiLog.clear();
    EXPECT_TRUE(h.game->AttackStart(h.player, skill, enemy, nullptr, std::make_shared<Status>(),
                                    std::make_shared<Status>()));
    EXPECT_EQ(enemy->GetBasicAttribute(AT::Defense), 0);
    EXPECT_EQ(enemy->GetBasicAttribute(AT::HealthPoint), c.hpLeft);
    EXPECT_EQ(RedOn(h, enemy), c.red);
}

INSTANTIATE_TEST_SUITE_P(Cases, GmArmour,
                         ::testing::Values(ArmourCase{3, 5, 10, {"2"}}, ArmourCase{3, 3, 12, {}},
                                           ArmourCase{0, 4.3f, 8, {"4"}},
                                           ArmourCase{0, -2, 12, {"0"}}));

TEST(GmAttack, ArmourLeftOverStaysOnTheTarget) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr enemy = h.enemies[0];
    enemy->SetBasicAttribute(AT::Defense, 10);
    h.game->AttackStart(h.player, HitSkill(h, 4), enemy, nullptr, std::make_shared<Status>(),
                        std::make_shared<Status>());
    EXPECT_EQ(enemy->GetBasicAttribute(AT::Defense), 6);
    EXPECT_EQ(enemy->GetBasicAttribute(AT::LastSkillPierceDamage), 0);
    EXPECT_EQ(enemy->GetBasicAttribute(AT::LastSkillDamage), 4);
}

TEST(GmAttack, UnderAttackPictureOnlyAboveFiveDamage) {
    for (const auto& [damage, pictures] : {std::pair{5.0f, 0u}, std::pair{6.0f, 1u}}) {
        BattleHarness h;
        StartAtPlayerTurn(h);
        const UnitPtr enemy = h.enemies[0];
        h.uiLog.clear();
        h.game->AttackStart(h.player, HitSkill(h, damage), enemy, nullptr,
                            std::make_shared<Status>(), std::make_shared<Status>());
        EXPECT_EQ(Actions(h, UIActionType::UnderAttack).size(), pictures) << damage;
    }
}

struct PileCase {
    bool cannotDiscardLibrary;
    float toDiscard, toLibrary, toHand;
};

class GmPileRecords : public ::testing::TestWithParam<PileCase> {};

// 2 cards in the armour pile, 10 in the life pile, none in hand: 5 pierced
// damage records 2 and 3; with CannotDiscardLibrary only the 2.
TEST_P(GmPileRecords, PiercedDamageOnThePlayerIsRecordedPerPile) {
    const PileCase c = GetParam();
    BattleHarness h;
    ItemList deck = h.DefaultDeck();
    deck.push_back(h.MakeCard(BattleHarness::kGuardCard, CardAbilityType::Skill, 1, {}));
    deck.push_back(h.MakeCard(BattleHarness::kGuardCard, CardAbilityType::Skill, 1, {}));
    h.BuildFixtureBattle({}, deck);
    h.player->effects.clear();  // nothing drawn
    h.StartBattle();
    ASSERT_TRUE(h.RunUntil([&] { return h.game->gameState == GameState::UnitTurn; }, 300));
    ItemList two(h.cards->libraryCards.begin(), h.cards->libraryCards.begin() + 2);
    h.cards->RemoveCardFrom(UnitType::LibraryCard, two);
    h.cards->MoveCard(two, UnitType::LibraryCard, AT::ToDiscard, CardInsertOption::ToTheTop, false);
    ASSERT_EQ(h.cards->discardCards.size(), 2u);
    ASSERT_EQ(h.cards->libraryCards.size(), 10u);
    if (c.cannotDiscardLibrary) h.player->SetBasicAttribute(AT::CannotDiscardLibrary, 1);

    const UnitPtr enemy = h.enemies[0];
    enemy->SetBasicAttribute(AT::Damage, 0);
    auto skill = h.AddSkill(kHit, UnitType::Player, SkillSelectType::AutoTarget, {{AT::Damage, 5}});
    h.uiLog.clear();
    ASSERT_TRUE(h.game->AttackStart(enemy, skill->Clone(), h.player, nullptr,
                                    std::make_shared<Status>(), std::make_shared<Status>()));
    for (const UnitPtr& u : {h.player, enemy}) {
        EXPECT_EQ(u->GetBasicAttribute(AT::DamageToDiscardCard), c.toDiscard);
        EXPECT_EQ(u->GetBasicAttribute(AT::DamageToLibraryCard), c.toLibrary);
        EXPECT_EQ(u->GetBasicAttribute(AT::DamageToHandCard), c.toHand);
        EXPECT_EQ(u->GetBasicAttribute(AT::LastSkillPierceDamage), 5);
    }
    // The attack itself moves no card and does not kill the player.
    EXPECT_EQ(h.cards->discardCards.size(), 2u);
    EXPECT_EQ(h.cards->libraryCards.size(), 10u);
    EXPECT_NE(h.player->GetUnitState(), UnitState::Dead);
    EXPECT_EQ(RedOn(h, h.player), std::vector<std::string>{"5"});
    EXPECT_EQ(Actions(h, UIActionType::AttackAction).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Piles, GmPileRecords,
                         ::testing::Values(PileCase{false, 2, 3, 0}, PileCase{true, 2, 0, 0}));

TEST(GmAttack, ADisappearingTargetEndsTheAttackWithoutDamage) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr enemy = h.enemies[0];
    h.uiLog.clear();
    EXPECT_FALSE(h.game->AttackStart(h.player, HitSkill(h, 10, {{AT::TargetDisappear, 1}}), enemy,
                                     nullptr, std::make_shared<Status>(),
                                     std::make_shared<Status>()));
    EXPECT_EQ(enemy->GetBasicAttribute(AT::HealthPoint), 12);
    EXPECT_TRUE(Actions(h, UIActionType::ShowDamage).empty());
    const UnitList alive = h.camp->GetAllAliveUnits();
    EXPECT_EQ(std::count(alive.begin(), alive.end(), enemy), 0);
}

// The player's health in a battle is its cards: its health attribute at 0
// does not kill it when it attacks, unless the run counts health.
TEST(GmAttack, ThePlayerIsNotKilledAsAttackerByItsHealthAttribute) {
    for (const bool countsHealth : {false, true}) {
        BattleHarness h;
        StartAtPlayerTurn(h);
        h.player->SetBasicAttribute(AT::HealthPoint, 0);
        if (countsHealth) h.player->SetBasicAttribute(AT::C_PlayHaveHP, 1);
        h.player->UpdateStatus();
        h.game->AttackStart(h.player, HitSkill(h, 3), h.enemies[0], nullptr,
                            std::make_shared<Status>(), std::make_shared<Status>());
        EXPECT_EQ(h.player->GetUnitState() == UnitState::Dead, countsHealth) << countsHealth;
        EXPECT_EQ(h.enemies[0]->GetBasicAttribute(AT::HealthPoint), 9);
    }
}

TEST(GmAttack, HealthPercentWithZeroMaximumIsZero) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr enemy = h.enemies[0];
    auto status = std::make_shared<Status>();
    status->SetAttribute(AT::HealthPoint, 5);
    status->SetAttribute(AT::HealthPointMax, 0);
    EXPECT_FALSE(h.game->CheckDead(enemy, status, nullptr, nullptr, nullptr));
    EXPECT_EQ(enemy->GetBasicAttribute(AT::HealthPoint), 5);
    EXPECT_EQ(enemy->GetBasicAttribute(AT::HealthPointPrecent), 0);
}

struct WorkingCase {
    const char* name;
    bool playerAttacks;
    bool playerIsHit;
};

class GmWorkingStatuses : public ::testing::TestWithParam<WorkingCase> {};

// A hit works on statuses of its own, taken from the units' basic values: what
// it notes there stays out of the units and the other status, and what the
// units change afterwards stays out of it (with no memo in the way: the
// statuses are read through fresh copies).
TEST_P(GmWorkingStatuses, AHitsStatusesAreItsOwn) {
    const WorkingCase c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr attacker = c.playerAttacks ? h.player : h.enemies[0];
    const UnitPtr target = c.playerIsHit ? h.player : h.enemies[0];
    const float targetDamage = target->GetBasicAttribute(AT::Damage);
    auto as = std::make_shared<Status>();
    auto ts = std::make_shared<Status>();
    ASSERT_TRUE(h.game->AttackStart(attacker, HitSkill(h, 3), target, nullptr, as, ts));

    EXPECT_GT(ts->Clone()->GetAttribute(AT::TakeDamage), 0);
    EXPECT_EQ(as->Clone()->GetAttribute(AT::TakeDamage), 0);
    for (const UnitPtr& u : {attacker, target})
        EXPECT_EQ(u->basicStatus->Clone()->GetAttribute(AT::TakeDamage), 0) << u->objectID;

    target->SetBasicAttribute(AT::Damage, targetDamage + 7);
    EXPECT_EQ(ts->Clone()->GetAttribute(AT::Damage), targetDamage);
    EXPECT_EQ(target->basicStatus->Clone()->GetAttribute(AT::Damage), targetDamage + 7);
}

INSTANTIATE_TEST_SUITE_P(Hits, GmWorkingStatuses,
                         ::testing::Values(WorkingCase{"PlayerHitsEnemy", true, false},
                                           WorkingCase{"EnemyHitsPlayer", false, true},
                                           WorkingCase{"EnemyHitsItself", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GmAttack, AUnitKilledTwiceDiesOnce) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr enemy = h.enemies[0];
    h.AddSkill(kHit, UnitType::Enemy, SkillSelectType::AutoTarget,
               {{AT::Damage, 100}, {AT::TargetCount, 1}});
    // Both firings find the front enemy: it stays on its slot until its death is shown.
    h.uiLog.clear();
    h.game->FireSkills(h.player, {SkillData(kHit), SkillData(kHit)}, nullptr, nullptr);
    h.game->CheckSkillPool();
    EXPECT_EQ(enemy->GetUnitState(), UnitState::Dead);
    // A further check of the dead unit does not run its death again.
    auto again = std::make_shared<Status>();
    again->SetAttribute(AT::HealthPoint, 0);
    h.game->CheckDead(nullptr, nullptr, enemy, again, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return UIManager::GetInstance()->actionInfos.empty(); }, 600));
    h.Step(5);
    EXPECT_EQ(h.unitDeaths, 1);
    EXPECT_EQ(h.deathObjectIDs, std::vector<int>{enemy->objectID});
    int shown = 0;
    for (const LoggedAction& a : Actions(h, UIActionType::UnitDeath))
        shown += a.a == enemy->objectID;
    EXPECT_EQ(shown, 1);
    EXPECT_THAT(h.violations, IsEmpty());
}

}  // namespace
}  // namespace tovran::test
