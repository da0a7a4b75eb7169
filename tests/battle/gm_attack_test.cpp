// Attacks: armour first, the rest pierces; the pierced damage on the player
// is recorded per pile; the pictures raised; deaths written once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Buff.h"
#include "data/Condition.h"
#include "data/DataManager.h"
#include "data/Effect.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/RandomManager.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/Utility.h"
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

// A battle at the player's turn, with the first enemy's health and the
// hand's count as a hit would measure them.
struct HandCountHit {
    BattleHarness h;
    UnitPtr enemy;
    float health = 0;
    float hand = 0;
    HandCountHit() {
        StartAtPlayerTurn(h);
        enemy = h.enemies[0];
        health = enemy->GetBasicAttribute(AT::HealthPoint);
        hand = static_cast<float>(h.cards->handCards.size());
    }
};

// An entry the hit gives its target that takes a battle-wide value reads it
// as the hit measured it: armour made of the hand's count absorbs that much.
TEST(GmAttack, ArmourMadeOfTheHandsCountAbsorbsThatMuch) {
    HandCountHit battle;
    auto& [h, enemy, health, hand] = battle;
    ASSERT_GT(hand, 0);
    ASSERT_GT(health, 2);
    const SkillPtr skill = HitSkill(h, hand + 2,
                                    {{AT::Defense, static_cast<float>(AT::CurHandCardCount),
                                      AffectType::Target, ValueType::SpecialValue}});
    h.uiLog.clear();
    ASSERT_TRUE(h.game->AttackStart(h.player, skill, enemy, nullptr, std::make_shared<Status>(),
                                    std::make_shared<Status>()));
    EXPECT_EQ(enemy->GetBasicAttribute(AT::HealthPoint), health - 2);
    EXPECT_EQ(RedOn(h, enemy), std::vector<std::string>{"2"});
}

// An entry of the attacker's that takes a battle-wide value reads it as the
// hit measured it, beside one that takes a plain value: damage made of the
// hand's count takes that much health.
TEST(GmAttack, DamageMadeOfTheHandsCountTakesThatMuch) {
    HandCountHit battle;
    auto& [h, enemy, health, hand] = battle;
    ASSERT_GT(hand, 0);
    ASSERT_GT(health, hand);
    enemy->SetBasicAttribute(AT::Defense, 0);
    enemy->UpdateStatus();
    const SkillPtr skill = HitSkill(h, 0,
                                    {{AT::Damage, static_cast<float>(AT::CurHandCardCount),
                                      AffectType::Self, ValueType::SpecialValue},
                                     {AT::Vampire, static_cast<float>(AT::DamageToHandCard),
                                      AffectType::Self, ValueType::SpecialValue}});
    ASSERT_TRUE(h.game->AttackStart(h.player, skill, enemy, nullptr, std::make_shared<Status>(),
                                    std::make_shared<Status>()));
    EXPECT_EQ(enemy->GetBasicAttribute(AT::HealthPoint), health - hand);
}

// The attacker keeps the damage of the unit it hit, as the hit measured it.
TEST(GmAttack, TheAttackerRecordsTheDamageOfItsTarget) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr enemy = h.enemies[0];
    h.player->SetBasicAttribute(AT::CurTargetDamage, 0);
    enemy->SetBasicAttribute(AT::Damage, 7);
    enemy->UpdateStatus();
    ASSERT_EQ(enemy->GetAttribute(AT::Damage), 7);
    ASSERT_TRUE(h.game->AttackStart(h.player, HitSkill(h, 1), enemy, nullptr,
                                    std::make_shared<Status>(), std::make_shared<Status>()));
    EXPECT_EQ(h.player->GetBasicAttribute(AT::CurTargetDamage), 7);
}

// A buff the hit gives, whose conditions read a battle-wide value of the
// attacker's status, reads it as the hit measured it, after the attacker has
// recorded its target's damage from the same measure.
TEST(GmAttack, ABuffGivenReadsTheHandsCountTheHitMeasured) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr enemy = h.enemies[0];
    const auto hand = static_cast<float>(h.cards->handCards.size());
    ASSERT_GT(hand, 0);
    enemy->SetBasicAttribute(AT::Damage, 7);
    enemy->UpdateStatus();
    constexpr int kBuff = 9402;
    auto buff = std::make_shared<Buff>();
    buff->ID = kBuff;
    buff->name = "HandCountBuff";
    buff->times = 1;
    auto handIs = std::make_shared<Condition>();
    handIs->valueOperation = ValueOperation::EqualTo;
    handIs->data->dataType = DataType::Attribute;
    handIs->data->ID = static_cast<int>(AT::CurHandCardCount);
    handIs->data->value = hand;
    handIs->data->affectType = AffectType::Self;
    buff->applyConditions->AddCondition(handIs);
    const SkillPtr skill = HitSkill(h, 1);
    skill->buffs.push_back(buff);
    ASSERT_TRUE(h.game->AttackStart(h.player, skill, enemy, nullptr, std::make_shared<Status>(),
                                    std::make_shared<Status>()));
    EXPECT_EQ(h.player->GetBasicAttribute(AT::CurTargetDamage), 7);
    EXPECT_TRUE(std::any_of(enemy->buffs.begin(), enemy->buffs.end(),
                            [](const BuffPtr& b) { return b && b->ID == kBuff; }));
}

// A player's and an enemy's statuses holding the battle-wide values measured
// at the player's turn, after which a card leaves the hand for the discard
// (and the battle ends, when asked).
struct HeldThenDiscarded {
    std::shared_ptr<Status> as = std::make_shared<Status>();
    std::shared_ptr<Status> ts = std::make_shared<Status>();
    Utility::HeldBatch heldSelf, held;
};

void HoldThenDiscardOne(BattleHarness& h, bool battleEnds, HeldThenDiscarded& m) {
    ASSERT_GT(h.cards->handCards.size(), 0u);
    m.ts->unit = h.enemies[0];
    Utility::AddStatusFromEffectsHeld(m.as, {}, m.ts, {}, true, m.heldSelf, m.held);
    ASSERT_NE(m.held.plan, nullptr);
    h.cards->discardCards.push_back(h.cards->handCards.back());
    h.cards->handCards.pop_back();
    h.cards->NotePileChange();
    if (battleEnds) h.game->SetState(GameState::BattleEnd);
}

// Battle-wide values held for a status go in with the next effects applied
// to it: as measured then when the battle is measured no more, else replaced
// by the values measured now.
TEST(GmAttack, HeldBattleWideValuesGoInWithTheNextEffects) {
    for (const bool battleEnds : {false, true}) {
        BattleHarness h;
        StartAtPlayerTurn(h);
        const auto hand = static_cast<float>(h.cards->handCards.size());
        const auto discard = static_cast<float>(h.cards->discardCards.size());
        HeldThenDiscarded m;
        HoldThenDiscardOne(h, battleEnds, m);
        if (HasFatalFailure()) return;
        auto& [as, ts, heldSelf, held] = m;
        Utility::AddStatusFromEffectsOverHeld(as, {}, ts, {}, true, &heldSelf, &held);
        EXPECT_EQ(held.plan, nullptr);
        EXPECT_EQ(heldSelf.plan, nullptr);
        EXPECT_EQ(as->Clone()->GetAttribute(AT::CurHandCardCount), battleEnds ? hand : hand - 1)
            << battleEnds;
        EXPECT_EQ(ts->Clone()->GetAttribute(AT::CurHandCardCount), battleEnds ? hand : hand - 1)
            << battleEnds;
        EXPECT_EQ(ts->Clone()->GetAttribute(AT::CurDiscardCardCount),
                  battleEnds ? discard : discard + 1)
            << battleEnds;
    }
}

// Battle-wide values measured again for statuses that hold earlier ones stay
// held in their place, as measured then, until they are written; once the
// battle is measured no more, the earlier ones go in and nothing stays held.
TEST(GmAttack, ValuesMeasuredAgainAreHeldInPlaceOfTheEarlierOnes) {
    for (const bool battleEnds : {false, true}) {
        BattleHarness h;
        StartAtPlayerTurn(h);
        const auto hand = static_cast<float>(h.cards->handCards.size());
        HeldThenDiscarded m;
        HoldThenDiscardOne(h, battleEnds, m);
        if (HasFatalFailure()) return;
        auto& [as, ts, heldSelf, held] = m;
        Utility::AddStatusFromEffectsOverHeldHolding(as, {}, ts, {}, true, heldSelf, held);
        EXPECT_EQ(held.plan == nullptr, battleEnds);
        EXPECT_EQ(heldSelf.plan == nullptr, battleEnds);
        // Nothing measured now is in the statuses yet: the earlier values are
        // there only when the battle is measured no more.
        EXPECT_EQ(as->Clone()->GetAttribute(AT::CurHandCardCount), battleEnds ? hand : 0)
            << battleEnds;
        EXPECT_EQ(ts->Clone()->GetAttribute(AT::CurHandCardCount), battleEnds ? hand : 0)
            << battleEnds;
        // Written later, the held values are those of the second measure.
        if (hand > 1) {
            h.cards->discardCards.push_back(h.cards->handCards.back());
            h.cards->handCards.pop_back();
            h.cards->NotePileChange();
        }
        Utility::WriteHeld(*as, heldSelf);
        Utility::WriteHeld(*ts, held);
        EXPECT_EQ(as->Clone()->GetAttribute(AT::CurHandCardCount), battleEnds ? hand : hand - 1)
            << battleEnds;
        EXPECT_EQ(ts->Clone()->GetAttribute(AT::CurHandCardCount), battleEnds ? hand : hand - 1)
            << battleEnds;
    }
}

// Earlier values held for a status whose next measure sets every one of
// their numbers and the target's values besides leave nothing of their own:
// the status ends with the same entries, in the same order, holding the same
// values, as when they are written before anything else goes in.
TEST(GmAttack, EarlierValuesOfFewerNumbersLeaveTheStatusAsWrittenFirst) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const auto hand = static_cast<float>(h.cards->handCards.size());
    ASSERT_GT(hand, 0);
    ASSERT_FALSE(h.cards->libraryCards.empty());
    Utility::HeldBatch earlier;
    {
        const auto s = std::make_shared<Status>();
        s->unit = h.player;
        ASSERT_TRUE(Utility::AddStatusFromEffectsHolding(s, {}, true, earlier));
    }
    ASSERT_NE(earlier.plan, nullptr);
    h.cards->discardCards.push_back(h.cards->handCards.back());
    h.cards->handCards.pop_back();
    h.cards->NotePileChange();
    const UnitPtr& enemy = h.enemies[0];
    auto build = [&](bool writtenFirst) {
        const auto as = std::make_shared<Status>();
        as->unit = h.player;
        as->AddAttribute(AT::Damage, 3);
        Utility::HeldBatch held = earlier;
        if (writtenFirst) {
            Utility::WriteHeld(*as, held);
            held.plan = nullptr;
        }
        as->AddAttribute(AT::CurPlayTimes, 2);
        const auto ts = std::make_shared<Status>();
        ts->unit = enemy;
        Utility::AddStatusFromEffectsOverHeld(as, {}, ts, {}, true, &held, nullptr);
        EXPECT_EQ(held.plan, nullptr);
        return as;
    };
    const StatusPtr first = build(true);
    const StatusPtr left = build(false);
    ASSERT_EQ(left->list.size(), first->list.size());
    for (size_t i = 0; i < first->list.size(); ++i) {
        EXPECT_EQ(left->list[i]->ID, first->list[i]->ID) << i;
        EXPECT_EQ(left->list[i]->value, first->list[i]->value) << i;
    }
    for (const AT t : {AT::CurHandCardCount, AT::CurDiscardCardCount, AT::CurTargetHP,
                       AT::LibraryTopIsAttack, AT::Damage, AT::CurPlayTimes}) {
        EXPECT_EQ(left->GetAttribute(t), first->GetAttribute(t)) << static_cast<int>(t);
        EXPECT_EQ(left->Clone()->GetAttribute(t), first->GetAttribute(t)) << static_cast<int>(t);
    }
    EXPECT_EQ(left->GetAttribute(AT::CurHandCardCount), hand - 1);
    EXPECT_EQ(left->GetAttribute(AT::CurTargetHP), enemy->GetAttribute(AT::HealthPoint));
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

struct SelfHitCase {
    const char* name;
    bool makesCards;  // the hit's target status makes two cards for the library
    bool coins;       // and changes the coins
};

class GmSelfHit : public ::testing::TestWithParam<SelfHitCase> {};

// A skill the player fires at itself has the player's status followed up
// twice, as target and as attacker. What the player's values show afterwards
// is what a fresh rebuild makes of the battle as it then stands (the cards
// made by the first follow-up counted), and the library's top is shown for
// each follow-up.
TEST_P(GmSelfHit, ThePlayerHitByItselfStandsAsAFreshRebuildMakesIt) {
    const SelfHitCase c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    constexpr int kSelfHit = 9310;
    SkillPtr record = h.AddSkill(kSelfHit, UnitType::Player, SkillSelectType::AutoTarget,
                                 {{AT::Defense, 3, AffectType::Target}});
    auto entry = [&](DataType type, int id, float value) {
        auto d = MakeData(type, id, value);
        d->affectType = AffectType::Target;
        record->effects[0]->status->AddData(d);
    };
    if (c.makesCards) {
        constexpr int kMade = 8911;
        auto db = DataManager::GetInstance()->GetDB<ItemDB>();
        db->items.push_back(h.MakeCard(kMade, CardAbilityType::Skill, 0, {}));
        db->Index();
        entry(DataType::Item, kMade, 2);
        entry(DataType::Attribute, static_cast<int>(AT::ToTheBottom), 1);
    }
    if (c.coins) entry(DataType::Attribute, static_cast<int>(AT::CoinChange), 5);
    const size_t library = h.cards->libraryCards.size();
    h.uiLog.clear();
    h.game->FireSkill(h.player, SkillData(kSelfHit), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EXPECT_EQ(h.cards->libraryCards.size(), library + (c.makesCards ? 2 : 0)) << c.name;
    EXPECT_EQ(h.player->GetAttribute(AT::CurLibraryCardCount),
              static_cast<float>(h.cards->libraryCards.size()))
        << c.name;
    EXPECT_EQ(Actions(h, UIActionType::LibraryTop).size(), 2u) << c.name;
    const AT shown[] = {AT::Defense, AT::HealthPoint, AT::CurLibraryCardCount, AT::CurHandCardCount,
                        AT::CurDiscardCardCount};
    std::vector<float> before;
    for (const AT a : shown) before.push_back(h.player->GetAttribute(a));
    const size_t entries = h.player->GetStatus()->list.size();
    h.player->UpdateStatus();
    for (size_t i = 0; i < std::size(shown); ++i)
        EXPECT_EQ(h.player->GetAttribute(shown[i]), before[i])
            << c.name << " " << static_cast<int>(shown[i]);
    EXPECT_EQ(h.player->GetStatus()->list.size(), entries) << c.name;
    EXPECT_EQ(h.player->GetBasicAttribute(AT::Defense), 3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GmSelfHit,
                         ::testing::Values(SelfHitCase{"Plain", false, false},
                                           SelfHitCase{"MakesCards", true, false},
                                           SelfHitCase{"ChangesCoins", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every gathering of the player's standing effects draws a chance for one that
// holds a chance, the rebuilds of both follow-ups of a skill the player fires
// at itself included: a follow-up that drew is never taken to stand for the
// next. With the chance certain nothing is drawn, and the second follow-up
// finds the player as the first left it.
TEST(GmAttack, ThePlayersChancesAreDrawnForEachFollowUpOfAHitOnItself) {
    for (const float chance : {50.0f, 100.0f}) {
        BattleHarness h;
        StartAtPlayerTurn(h);
        constexpr int kSelfHit = 9311;
        h.AddSkill(kSelfHit, UnitType::Player, SkillSelectType::AutoTarget,
                   {{AT::Defense, 3, AffectType::Target}});
        auto standing = std::make_shared<Effect>();
        standing->chance = chance;
        standing->status->AddData(DataType::Attribute, static_cast<int>(AT::DefensePower), 1);
        h.player->effects.push_back(standing);
        h.player->UpdateStatus();
        auto draws = [] {
            int n = 0;
            for (const RandomSeed& s : RandomManager::GetInstance()->GetRandomSeed())
                if (s.key == static_cast<int>(SeedKey::None)) n = s.buf;
            return n;
        };
        const int before = draws();
        h.player->UpdateStatus();
        const int perRebuild = draws() - before;
        EXPECT_EQ(perRebuild, chance < 100 ? 1 : 0);
        const int start = draws();
        h.game->FireSkill(h.player, SkillData(kSelfHit), nullptr, nullptr, true);
        h.game->CheckSkillPool();
        // The two gatherings of the hit itself, and the two rebuilds.
        EXPECT_EQ(draws() - start, 4 * perRebuild) << chance;
        EXPECT_EQ(h.player->GetBasicAttribute(AT::Defense), 3) << chance;
    }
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
