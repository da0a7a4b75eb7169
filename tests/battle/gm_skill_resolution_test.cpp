// Resolving one firing: the rows an enemy search reaches, event skills, and
// the energy a firing books.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Condition.h"
#include "data/Effect.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "gm_kit.h"

namespace tovran::test {
namespace {

using AT = AttributeType;
constexpr int kSkill = 9501;

std::set<int> Hit(const BattleHarness& h) {
    std::set<int> ids;
    for (const LoggedAction& a : Actions(h, UIActionType::ShowDamage))
        if (a.s2 == "red") ids.insert(a.a);
    return ids;
}

struct RowSearch {
    float targetPosRow;
    std::vector<int> reached;  // indexes into h.enemies (rows 0, 1, 2)
};

class GmEnemySearch : public ::testing::TestWithParam<RowSearch> {};

TEST_P(GmEnemySearch, TargetPosRowReachesRowsFromTheFront) {
    const RowSearch c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget,
               {{AT::Damage, 1}, {AT::TargetCount, 9}, {AT::TargetPosRow, c.targetPosRow}});
    h.uiLog.clear();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    std::set<int> expected;
    for (int i : c.reached) expected.insert(h.enemies[static_cast<size_t>(i)]->objectID);
    EXPECT_EQ(Hit(h), expected);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::LastSkillTargetCount),
              static_cast<float>(c.reached.size()));
}

INSTANTIATE_TEST_SUITE_P(Rows, GmEnemySearch,
                         ::testing::Values(RowSearch{0, {0}}, RowSearch{1, {0}},
                                           RowSearch{2, {0, 1}}, RowSearch{3, {0, 1, 2}},
                                           RowSearch{5, {0, 1, 2}}));

// The default enemies: 0 (row 0, 12 health, 3 damage), 1 (row 1, 10 health,
// 2 damage) and 2 (row 2, 8 health, 4 damage), all in column 0.
struct Narrowing {
    const char* name;
    std::vector<BattleHarness::Entry> entries;
    int attacker;  // index into h.enemies, or -1 for the player
    float playerTargetDamage;
    std::vector<int> reached;
};

void PrintTo(const Narrowing& c, std::ostream* os) {
    *os << c.name;
}

class GmEnemyNarrowing : public ::testing::TestWithParam<Narrowing> {};

TEST_P(GmEnemyNarrowing, TheSearchKeepsOnlyTheEnemiesTheValueNames) {
    const Narrowing c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    std::vector<BattleHarness::Entry> entries = {{AT::Damage, 1}, {AT::TargetCount, 9}};
    entries.insert(entries.end(), c.entries.begin(), c.entries.end());
    h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget, entries);
    if (c.playerTargetDamage > 0) {
        h.player->SetBasicAttribute(AT::CurTargetDamage, c.playerTargetDamage);
        h.player->UpdateStatus();
    }
    const UnitPtr attacker = c.attacker < 0 ? h.player : h.enemies[static_cast<size_t>(c.attacker)];
    h.uiLog.clear();
    h.game->FireSkill(attacker, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    std::set<int> expected;
    for (int i : c.reached) expected.insert(h.enemies[static_cast<size_t>(i)]->objectID);
    EXPECT_EQ(Hit(h), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GmEnemyNarrowing,
    ::testing::Values(
        Narrowing{
            "HighestDamage", {{AT::TargetPosRow, 3}, {AT::TargetHighestDamageUnit, 1}}, -1, 0, {2}},
        Narrowing{
            "LowestDamage", {{AT::TargetPosRow, 3}, {AT::TargetLowestDamageUnit, 1}}, -1, 0, {1}},
        Narrowing{"LowestHealth", {{AT::TargetPosRow, 3}, {AT::TargetLowestHPUnit, 1}}, -1, 0, {2}},
        Narrowing{
            "HighestHealth", {{AT::TargetPosRow, 3}, {AT::TargetHighestHPUnit, 1}}, -1, 0, {0}},
        Narrowing{"SameDamageAsThePlayersTarget", {{AT::TargetSameDamageUnit, 1}}, -1, 2, {1}},
        Narrowing{"BehindTheAttacker", {{AT::TargetPosBehind, 1}}, 1, 0, {2}},
        Narrowing{"InFrontOfTheAttacker", {{AT::TargetPosFront, 1}}, 2, 0, {1}}),
    [](const ::testing::TestParamInfo<Narrowing>& info) { return std::string(info.param.name); });

struct KeywordMoment {
    const char* name;
    AT keyword;  // AT::None: the firing sets no keyword
    UnitType whose;
    TriggerState moment;
    bool raised;
};

void PrintTo(const KeywordMoment& c, std::ostream* os) {
    *os << c.name;
}

class GmKeywordMoment : public ::testing::TestWithParam<KeywordMoment> {};

// A firing on an enemy whose effects set a keyword raises the keyword's
// moment for the player, which answers with a marker skill.
TEST_P(GmKeywordMoment, AKeywordTheFiringSetsRaisesItsMoment) {
    const KeywordMoment c = GetParam();
    constexpr int kMarker = 9504;
    BattleHarness h;
    StartAtPlayerTurn(h);
    AddMarkerSkill(h, kMarker, 8);
    std::vector<BattleHarness::Entry> entries = {{AT::Damage, 1}, {AT::TargetCount, 1}};
    if (c.keyword != AT::None) entries.push_back({c.keyword, 1});
    h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget, entries);
    h.player->effects.push_back(
        EffectWith(TriggerTime::When(c.whose, c.moment), {SkillData(kMarker)}));
    h.player->UpdateStatus();
    h.uiLog.clear();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EXPECT_EQ(Hit(h), std::set<int>{h.enemies[0]->objectID});
    if (c.raised)
        EXPECT_THAT(ResolvedEffects(h), ::testing::ElementsAre(8));
    else
        EXPECT_THAT(ResolvedEffects(h), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, GmKeywordMoment,
    ::testing::Values(KeywordMoment{"Pray", AT::KeyWordPrayTriggered, UnitType::Self,
                                    TriggerState::KeyWordPrayTriggered, true},
                      KeywordMoment{"FinishMove", AT::KeyWordFinishMoveTriggered, UnitType::Self,
                                    TriggerState::KeyWordFinishMoveTriggered, true},
                      KeywordMoment{"Foresee", AT::KeyWordForeseeTriggered, UnitType::Anyone,
                                    TriggerState::KeyWordForeseeTriggered, true},
                      KeywordMoment{"Bite", AT::KeyWordBiteTriggered, UnitType::Anyone,
                                    TriggerState::KeyWordBiteTriggered, true},
                      KeywordMoment{"NoKeyword", AT::None, UnitType::Self,
                                    TriggerState::KeyWordPrayTriggered, false},
                      KeywordMoment{"AnotherKeyword", AT::KeyWordInspireTriggered, UnitType::Self,
                                    TriggerState::KeyWordPrayTriggered, false}),
    [](const ::testing::TestParamInfo<KeywordMoment>& info) {
        return std::string(info.param.name);
    });

TEST(GmSkillResolution, AFiringFindsASkillTheTableGainedAfterItWasQueuedAndWarnsOfAMissingOne) {
    constexpr int kLate = 9502;
    constexpr int kMissing = 9503;
    BattleHarness h;
    StartAtPlayerTurn(h);
    engine::LogCapture log;
    h.game->FireSkill(h.player, SkillData(kLate), nullptr, nullptr, true);
    h.game->FireSkill(h.player, SkillData(kMissing), nullptr, nullptr, true);
    AddMarkerSkill(h, kLate, 7);
    h.uiLog.clear();
    h.game->CheckSkillPool();
    EXPECT_THAT(ResolvedEffects(h), ::testing::ElementsAre(7));
    EXPECT_TRUE(log.Contains("FireSkill: no skill 9503; skipped"));
    EXPECT_FALSE(log.Contains("FireSkill: no skill 9502"));
}

TEST(GmSkillResolution, AnEventSkillRaisesItsStatusAndNeitherAttacksNorBooksEnergy) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget,
               {{AT::EventStatus, 1}, {AT::Damage, 5}, {AT::TargetCount, 1}});
    int statuses = 0;
    EventManager::OnStatusEvent.Join(&h, 77, [&](StatusPtr) { ++statuses; });
    const UnitPtr attacker = h.game->lastAttacker;
    h.uiLog.clear();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EventManager::OnStatusEvent.Leave(&h, 77);
    EXPECT_EQ(statuses, 1);
    EXPECT_TRUE(Hit(h).empty());
    EXPECT_EQ(h.enemies[0]->GetBasicAttribute(AT::HealthPoint), 12);
    EXPECT_EQ(h.game->lastAttacker, attacker);
    EXPECT_EQ(h.game->usedEnergyCount, 0);
}

struct SelectCount {
    int pick;    // the skill's target count; -1: the whole hand
    bool asked;  // the player is offered the cards
};

class GmSelectCount : public ::testing::TestWithParam<SelectCount> {};

// A Select skill is offered every candidate; whether the player is asked at
// all depends on how many they pick, not on that widened count.
TEST_P(GmSelectCount, ASelectSkillAsksOnlyWhenThePlayerPicksFewerThanOffered) {
    const SelectCount c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    const int hand = static_cast<int>(h.cards->handCards.size());
    ASSERT_GE(hand, 2);
    const int pick = c.pick < 0 ? hand : c.pick;
    h.AddSkill(kSkill, UnitType::HandCard, SkillSelectType::Select,
               {{AT::ToDiscard, 1}, {AT::TargetCount, static_cast<float>(pick)}});
    int offered = -1, leftToPick = -1;
    EventManager::OnSelectCardEvent.Join(&h, 78, [&](const SelectCardEventInfo& e) {
        offered = static_cast<int>(e.cards.size());
        leftToPick = e.skill->targetLeftCount;
    });
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EventManager::OnSelectCardEvent.Leave(&h, 78);
    if (c.asked) {
        EXPECT_EQ(offered, hand);
        EXPECT_EQ(leftToPick, pick);
        EXPECT_EQ(static_cast<int>(h.cards->handCards.size()), hand);
    } else {
        EXPECT_EQ(offered, -1);
        EXPECT_TRUE(h.cards->handCards.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GmSelectCount,
                         ::testing::Values(SelectCount{1, true}, SelectCount{-1, false},
                                           SelectCount{99, false}));

struct EnergyBooking {
    float setTo;
    int booked;
};

class GmEnergyBooking : public ::testing::TestWithParam<EnergyBooking> {};

// The turn starts with 3 energy; a firing that leaves the player with less
// books the difference as spent, one that gives energy books nothing.
TEST_P(GmEnergyBooking, OnlyEnergyThatWentDownIsBooked) {
    const EnergyBooking c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    ASSERT_EQ(h.player->GetAttribute(AT::Energy), 3);
    h.AddSkill(kSkill, UnitType::Player, SkillSelectType::AutoTarget,
               {{AT::Energy, c.setTo, AffectType::Target, ValueType::ValueFixed}});
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EXPECT_EQ(h.player->GetBasicAttribute(AT::Energy), c.setTo);
    EXPECT_EQ(h.game->usedEnergyCount, c.booked);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::CurTurnUsedEnergyCount), c.booked);
}

INSTANTIATE_TEST_SUITE_P(Energy, GmEnergyBooking,
                         ::testing::Values(EnergyBooking{1, 2}, EnergyBooking{5, 0},
                                           EnergyBooking{3, 0}));

// A firing waits before its targets by the skill's SkillMultiplyWait and
// after them by its SkillMultiplyDelay (milliseconds), whichever of the
// skill's effects holds them, while the last firing had unit targets.
struct PauseCase {
    const char* name;
    std::vector<BattleHarness::Entry> first;   // the skill's effect of the firing
    std::vector<BattleHarness::Entry> second;  // an effect of another moment
    float firstMemoWait;                       // written to the first effect's memo only
    std::vector<float> pauses;                 // seconds, in order
};

class GmSkillPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(GmSkillPause, TheSkillPausesByTheWaitAndDelayAnyOfItsEffectsHolds) {
    const PauseCase& c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    std::vector<BattleHarness::Entry> entries = {{AT::Damage, 1}, {AT::TargetCount, 1}};
    entries.insert(entries.end(), c.first.begin(), c.first.end());
    auto skill = h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget, entries);
    if (c.firstMemoWait > 0)
        skill->effects[0]->status->SetAttributeTempValue(AT::SkillMultiplyWait, c.firstMemoWait);
    if (!c.second.empty()) {
        auto other = std::make_shared<Effect>();
        other->triggerTime = TriggerTime::When(UnitType::Self, TriggerState::TurnEnd);
        for (const BattleHarness::Entry& e : c.second)
            other->status->AddData(DataType::Attribute, static_cast<int>(e.attribute), e.value);
        skill->effects.push_back(other);
    }
    h.game->lastTargetUnits = {h.enemies[0]};
    h.uiLog.clear();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    std::vector<float> pauses;
    for (const std::string& line : h.uiLog) {
        std::istringstream in(line);
        int type = -1;
        in >> type;
        if (type != static_cast<int>(UIActionType::ActionDelay)) continue;
        std::string last;
        for (std::string word; in >> word;) last = word;
        pauses.push_back(std::stof(last));
    }
    ASSERT_EQ(pauses.size(), c.pauses.size());
    for (size_t i = 0; i < pauses.size(); ++i) EXPECT_FLOAT_EQ(pauses[i], c.pauses[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, GmSkillPause,
    ::testing::Values(PauseCase{"NoneNamed", {}, {}, 0, {}},
                      PauseCase{"WaitAndDelay",
                                {{AT::SkillMultiplyWait, 400}, {AT::SkillMultiplyDelay, 700}},
                                {},
                                0,
                                {0.4f, 0.7f}},
                      PauseCase{
                          "HeldByAnotherMoment", {}, {{AT::SkillMultiplyDelay, 300}}, 0, {0.3f}},
                      PauseCase{"SummedOverEffects",
                                {{AT::SkillMultiplyWait, 100}},
                                {{AT::SkillMultiplyWait, 250}},
                                0,
                                {0.35f}},
                      PauseCase{"OnlyInTheMemo", {}, {}, 500, {}},
                      PauseCase{"NegativeWaitsNot", {{AT::SkillMultiplyWait, -200}}, {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A firing on units reads its values from its own status, which takes the
// battle's measured counts when it is built: an entry that refers to one of
// them reads the count as it stands at the firing, not as the attacker's own
// values last took it. Two cards go from the hand to the discard pile just
// before, with nothing rebuilt.
struct CountedValue {
    const char* name;
    AT read;     // the value of the skill made of a count
    AT counted;  // the count it refers to; None: a plain value of 2
    int hits;    // enemies hit; -1: as many as the hand holds cards, at most 3
    bool event;  // an event is raised instead
};

class GmCountedValue : public ::testing::TestWithParam<CountedValue> {};

TEST_P(GmCountedValue, AValueMadeOfACountReadsTheCountAtTheFiring) {
    const CountedValue& c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    ASSERT_GE(h.cards->handCards.size(), 3u);
    ASSERT_TRUE(h.cards->discardCards.empty());
    std::vector<BattleHarness::Entry> entries = {{AT::Damage, 1}};
    for (const AT a : {AT::TargetPosRow, AT::TargetCount})
        if (c.read != a) entries.push_back({a, 3});
    if (c.counted == AT::None)
        entries.push_back({c.read, 2});
    else
        entries.push_back(
            {c.read, static_cast<float>(c.counted), AffectType::Self, ValueType::SpecialValue});
    h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget, entries);
    for (int i = 0; i < 2; ++i) {
        h.cards->discardCards.push_back(h.cards->handCards.back());
        h.cards->handCards.pop_back();
    }
    h.cards->NotePileChange();
    const int hand = static_cast<int>(h.cards->handCards.size());
    int events = 0;
    EventManager::OnStatusEvent.Join(&h, 80, [&](StatusPtr) { ++events; });
    h.uiLog.clear();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EventManager::OnStatusEvent.Leave(&h, 80);
    const int hits = c.hits < 0 ? std::min(hand, 3) : c.hits;
    EXPECT_EQ(static_cast<int>(Hit(h).size()), hits);
    EXPECT_EQ(events, c.event ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GmCountedValue,
    ::testing::Values(
        CountedValue{"PlainCount", AT::TargetCount, AT::None, 2, false},
        CountedValue{"CountOfTheDiscardPile", AT::TargetCount, AT::CurDiscardCardCount, 2, false},
        CountedValue{"CountOfTheHand", AT::TargetCount, AT::CurHandCardCount, -1, false},
        CountedValue{"EventOfTheDiscardPile", AT::EventStatus, AT::CurDiscardCardCount, 0, true},
        CountedValue{"RowsOfTheDiscardPile", AT::TargetPosRow, AT::CurDiscardCardCount, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A firing on units reads its values from the attacker's current entries
// as well as its own: the attacker's entry adds to the skill's count, raises
// an event, or is the value the skill's count is made of. One enemy is hit
// when the attacker adds nothing the firing reads.
struct AttackerValue {
    const char* name;
    AT held;           // the attacker's own entry
    float value;       //   and its value
    bool countOfHeld;  // the skill's count is made of the attacker's entry, else 1
    int hits;
    bool event;
};

void PrintTo(const AttackerValue& c, std::ostream* os) {
    *os << c.name;
}

class GmAttackerValue : public ::testing::TestWithParam<AttackerValue> {};

TEST_P(GmAttackerValue, TheAttackersOwnEntriesCountInTheFiring) {
    const AttackerValue& c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    std::vector<BattleHarness::Entry> entries = {{AT::Damage, 1}, {AT::TargetPosRow, 3}};
    if (c.countOfHeld)
        entries.push_back({AT::TargetCount, static_cast<float>(c.held), AffectType::Self,
                           ValueType::SpecialValue});
    else
        entries.push_back({AT::TargetCount, 1});
    h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget, entries);
    h.player->SetBasicAttribute(c.held, c.value);
    h.player->UpdateStatus();
    ASSERT_EQ(h.player->GetAttribute(c.held), c.value);
    int events = 0;
    EventManager::OnStatusEvent.Join(&h, 81, [&](StatusPtr) { ++events; });
    h.uiLog.clear();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EventManager::OnStatusEvent.Leave(&h, 81);
    EXPECT_EQ(static_cast<int>(Hit(h).size()), c.hits);
    EXPECT_EQ(events, c.event ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GmAttackerValue,
    ::testing::Values(AttackerValue{"NothingRead", AT::Defense, 4, false, 1, false},
                      AttackerValue{"AddsToTheCount", AT::TargetCount, 1, false, 2, false},
                      AttackerValue{"RaisesAnEvent", AT::EventStatus, 1, false, 0, true},
                      AttackerValue{"CountMadeOfIt", AT::Defense, 3, true, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A card's firing on units takes the card's values into its status: a count
// made of the card's level reads the level the card has at the firing (1
// for a card with a balanced attack), and a plain count reads none of them.
struct CardValue {
    const char* name;
    float level;          // the card's level
    bool balanced;        // the card balances its attack
    bool countOfLevel;    // the skill's count is made of the card's level, else 1
    bool levelFromEnemy;  // the count is made of the level only on enemies' side
    int hits;
};

void PrintTo(const CardValue& c, std::ostream* os) {
    *os << c.name;
}

class GmCardValue : public ::testing::TestWithParam<CardValue> {};

TEST_P(GmCardValue, ACardsFiringReadsTheCardsValuesAtTheFiring) {
    const CardValue& c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    ASSERT_FALSE(h.cards->handCards.empty());
    const ItemPtr card = h.cards->handCards.front();
    std::vector<BattleHarness::Entry> entries = {{AT::Damage, 1}, {AT::TargetPosRow, 3}};
    if (c.countOfLevel)
        entries.push_back({AT::TargetCount, static_cast<float>(AT::CardLevel),
                           c.levelFromEnemy ? AffectType::Target : AffectType::Self,
                           ValueType::SpecialValue});
    if (!c.countOfLevel || c.levelFromEnemy) entries.push_back({AT::TargetCount, 1});
    h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget, entries);
    // Set on the card with no rebuild between: the firing brings it up to date.
    card->SetBasicAttribute(AT::CardLevel, c.level);
    if (c.balanced) card->SetBasicAttribute(AT::BuffBalanceAttack, 1);
    h.uiLog.clear();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, card, true);
    h.game->CheckSkillPool();
    EXPECT_EQ(static_cast<int>(Hit(h).size()), c.hits);
    EXPECT_EQ(card->CurrentValue(AT::CardLevel), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GmCardValue,
    ::testing::Values(CardValue{"CountMadeOfTheLevel", 2, false, true, false, 2},
                      CardValue{"CountMadeOfAHigherLevel", 3, false, true, false, 3},
                      CardValue{"BalancedCardCountsOne", 3, true, true, false, 1},
                      CardValue{"PlainCountReadsNoLevel", 3, false, false, false, 1},
                      CardValue{"LevelMadeOnlyForTheEnemy", 3, false, true, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A firing on cards hands its status to the card choice: a level-up made of
// a count reads the count as it stands at the firing, as does the count of
// cards taken. Two cards go from the hand to the discard pile just before,
// with nothing rebuilt; the one card taken goes up by as many levels.
struct CountedChoice {
    const char* name;
    AT counted;   // the count the level-up is made of; None: a plain 2
    bool takeIt;  // the count of cards taken is made of the count too, else 1
};

void PrintTo(const CountedChoice& c, std::ostream* os) {
    *os << c.name;
}

class GmCountedChoice : public ::testing::TestWithParam<CountedChoice> {};

TEST_P(GmCountedChoice, ALevelUpMadeOfACountReadsTheCountAtTheFiring) {
    const CountedChoice& c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    ASSERT_GE(h.cards->handCards.size(), 4u);
    ASSERT_TRUE(h.cards->discardCards.empty());
    std::vector<BattleHarness::Entry> entries = {{AT::ToLibrary, 1}};
    if (c.counted == AT::None)
        entries.push_back({AT::CardLevelUp, 2});
    else
        entries.push_back({AT::CardLevelUp, static_cast<float>(c.counted), AffectType::Self,
                           ValueType::SpecialValue});
    if (c.takeIt)
        entries.push_back({AT::TargetCount, static_cast<float>(AT::CurDiscardCardCount),
                           AffectType::Self, ValueType::SpecialValue});
    else
        entries.push_back({AT::TargetCount, 1});
    h.AddSkill(kSkill, UnitType::HandCard, SkillSelectType::AutoTarget, entries);
    for (int i = 0; i < 2; ++i) {
        h.cards->discardCards.push_back(h.cards->handCards.back());
        h.cards->handCards.pop_back();
    }
    h.cards->NotePileChange();
    std::map<const Item*, float> levels;
    for (const ItemPtr& card : h.cards->handCards)
        levels[card.get()] = card->GetStatus()->GetAttribute(AT::CardLevel);
    const size_t library = h.cards->libraryCards.size();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    const size_t taken = c.takeIt ? 2u : 1u;
    ASSERT_EQ(h.game->lastTargetCards.size(), taken);
    EXPECT_EQ(h.cards->libraryCards.size(), library + taken);
    for (const ItemPtr& card : h.game->lastTargetCards) {
        ASSERT_TRUE(levels.count(card.get()));
        EXPECT_EQ(card->GetStatus()->GetAttribute(AT::CardLevel), levels[card.get()] + 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, GmCountedChoice,
    ::testing::Values(CountedChoice{"PlainLevelUp", AT::None, false},
                      CountedChoice{"LevelUpOfTheDiscardPile", AT::CurDiscardCardCount, false},
                      CountedChoice{"BothOfTheDiscardPile", AT::CurDiscardCardCount, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A firing on cards reads its values from the attacker's current entries as
// well as its own, as a firing on units does: the player's entry adds to the
// count of cards taken, sends them to another pile, or is the value the
// count is made of. One card goes from the hand to the library when the
// player adds nothing the firing reads.
struct AttackerCardValue {
    const char* name;
    AT held;           // the player's own entry
    float value;       //   and its value
    bool countOfHeld;  // the count of cards taken is made of the player's entry, else 1
    size_t toLibrary;  // cards that go to the library
    size_t toDiscard;  //   and to the discard pile
    // With a fire condition that the turn is past this (the player holding a
    // turn entry of 100 of its own): the firing reads the battle's turn.
    float turnPast = -1;
};

void PrintTo(const AttackerCardValue& c, std::ostream* os) {
    *os << c.name;
}

class GmAttackerCardValue : public ::testing::TestWithParam<AttackerCardValue> {};

TEST_P(GmAttackerCardValue, ThePlayersOwnEntriesCountInAFiringOnCards) {
    const AttackerCardValue& c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    ASSERT_GE(h.cards->handCards.size(), 4u);
    std::vector<BattleHarness::Entry> entries = {{AT::ToLibrary, 1}};
    if (c.countOfHeld)
        entries.push_back({AT::TargetCount, static_cast<float>(c.held), AffectType::Self,
                           ValueType::SpecialValue});
    else
        entries.push_back({AT::TargetCount, 1});
    SkillPtr record = h.AddSkill(kSkill, UnitType::HandCard, SkillSelectType::AutoTarget, entries);
    if (c.turnPast >= 0) {
        auto condition = std::make_shared<Condition>();
        condition->valueOperation = ValueOperation::GreaterThan;
        condition->data->dataType = DataType::Attribute;
        condition->data->ID = static_cast<int>(AT::CurTurn);
        condition->data->value = c.turnPast;
        condition->data->affectType = AffectType::Self;
        record->fireConditions->AddCondition(condition);
        h.player->SetBasicAttribute(AT::CurTurn, 100);
    }
    h.player->SetBasicAttribute(c.held, c.value);
    h.player->UpdateStatus();
    ASSERT_EQ(h.player->GetAttribute(c.held), c.value);
    const size_t hand = h.cards->handCards.size();
    const size_t library = h.cards->libraryCards.size();
    const size_t discard = h.cards->discardCards.size();
    h.game->FireSkill(h.player, SkillData(kSkill), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    // A skill that does not fire leaves the last firing's cards as they were.
    if (c.toLibrary + c.toDiscard > 0) {
        EXPECT_EQ(h.game->lastTargetCards.size(), c.toLibrary + c.toDiscard);
    }
    EXPECT_EQ(h.cards->handCards.size(), hand - c.toLibrary - c.toDiscard);
    EXPECT_EQ(h.cards->libraryCards.size(), library + c.toLibrary);
    EXPECT_EQ(h.cards->discardCards.size(), discard + c.toDiscard);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GmAttackerCardValue,
    ::testing::Values(
        AttackerCardValue{"NothingRead", AT::Defense, 4, false, 1, 0},
        AttackerCardValue{"AddsToTheCount", AT::TargetCount, 1, false, 2, 0},
        AttackerCardValue{"SendsThemToTheDiscardPile", AT::ToDiscard, 1, false, 0, 1},
        AttackerCardValue{"CountMadeOfIt", AT::Defense, 3, true, 3, 0},
        AttackerCardValue{"OnTheTurnNothingRead", AT::Defense, 4, false, 1, 0, 0},
        AttackerCardValue{"OnTheTurnAddsToTheCount", AT::TargetCount, 1, false, 2, 0, 0},
        AttackerCardValue{"OnTheTurnSendsThemToTheDiscardPile", AT::ToDiscard, 1, false, 0, 1, 0},
        AttackerCardValue{"BeforeTheTurnNothingMoves", AT::Defense, 4, false, 0, 0, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
// What a firing's conditions see of its target: the target's own values when
// they test the target, and the values the skill takes from it (its health
// as CurTargetHP) when they test the skill itself.
struct TargetGate {
    bool onFire;  // a fire condition; otherwise the gate of an event entry
    AffectType tested;
    float above;  // the tested health must exceed this
    enum Outcome { Hits, RaisesEvent, Nothing } outcome;
};

void PrintTo(const TargetGate& c, std::ostream* os) {
    *os << (c.onFire ? "fire" : "gate") << " condition on "
        << (c.tested == AffectType::Target ? "the target" : "the skill") << " above " << c.above;
}

class GmTargetGate : public ::testing::TestWithParam<TargetGate> {};

TEST_P(GmTargetGate, ConditionsSeeTheChosenTargetsHealth) {
    const TargetGate c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    const UnitPtr enemy = h.enemies[0];  // 12 health
    SkillPtr record = h.AddSkill(kSkill, UnitType::Enemy, SkillSelectType::AutoTarget,
                                 {{AT::Damage, 1}, {AT::TargetCount, 1}});
    auto condition = std::make_shared<Condition>();
    condition->valueOperation = ValueOperation::GreaterThan;
    condition->data->dataType = DataType::Attribute;
    condition->data->ID =
        static_cast<int>(c.tested == AffectType::Target ? AT::HealthPoint : AT::CurTargetHP);
    condition->data->value = c.above;
    condition->data->affectType = c.tested;
    if (c.onFire) {
        record->fireConditions->AddCondition(condition);
    } else {
        auto gated = std::make_shared<Effect>();
        gated->status->AddData(
            MakeData(DataType::Attribute, static_cast<int>(AT::EventStatus), 1.0f));
        gated->triggerConditions->isOnlySelfCondition = c.tested != AffectType::Target;
        gated->triggerConditions->AddCondition(condition);
        record->effects.push_back(gated);
    }
    int events = 0;
    EventManager::OnStatusEvent.Join(&h, 79, [&](StatusPtr) { ++events; });
    h.game->FireSkill(h.player, SkillData(kSkill), enemy, nullptr, true);
    h.game->CheckSkillPool();
    EventManager::OnStatusEvent.Leave(&h, 79);
    EXPECT_EQ(events, c.outcome == TargetGate::RaisesEvent ? 1 : 0);
    EXPECT_EQ(enemy->GetBasicAttribute(AT::HealthPoint), c.outcome == TargetGate::Hits ? 11 : 12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GmTargetGate,
    ::testing::Values(TargetGate{true, AffectType::Target, 10, TargetGate::Hits},
                      TargetGate{true, AffectType::Target, 20, TargetGate::Nothing},
                      TargetGate{true, AffectType::Self, 10, TargetGate::Hits},
                      TargetGate{true, AffectType::Self, 20, TargetGate::Nothing},
                      TargetGate{false, AffectType::Target, 10, TargetGate::RaisesEvent},
                      TargetGate{false, AffectType::Target, 20, TargetGate::Hits},
                      TargetGate{false, AffectType::Self, 10, TargetGate::RaisesEvent},
                      TargetGate{false, AffectType::Self, 20, TargetGate::Hits}),
    [](const ::testing::TestParamInfo<TargetGate>& info) {
        const TargetGate& c = info.param;
        return std::string(c.onFire ? "Fire" : "Gate") +
               (c.tested == AffectType::Target ? "Target" : "Self") + "Above" +
               std::to_string(static_cast<int>(c.above));
    });

}  // namespace tovran::test
