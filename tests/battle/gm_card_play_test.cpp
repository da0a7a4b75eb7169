// Playing a card and carrying out card choices: energy, double attack,
// counters and marked casts, summon cards, vanishing cards, the hand limit,
// and the player's death by empty piles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "data/Conditions.h"
#include "data/Item.h"
#include "data/RandomManager.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "gm_kit.h"
#include "ui/battle/UIFightItem.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using AT = AttributeType;
using H = BattleHarness;

// Brings a battle to the player's turn, plays or moves cards through the managers, and reads back
// piles, counters and basic attributes. A card's attributes are set first, UpdateStatus follows,
// and Give puts the card into the hand from outside the piles. Marker skills leave a number in the
// UI log, which is cleared just before the step under test, so the log shows which triggers
// resolved. Where a skill may still be queued, CheckSkillPool or a few steps must come before the
// log is read. The card-choice tests skip the play and hand OnCardSelectedEvent a status built by
// hand.
ItemPtr Give(BattleHarness& h, const ItemPtr& card) {
    h.cards->MoveCard({card}, UnitType::AvailableCards, AT::ToHand, CardInsertOption::ToTheBottom,
                      false);
    return card;
}

bool InHand(const BattleHarness& h, const ItemPtr& c) {
    return std::find(h.cards->handCards.begin(), h.cards->handCards.end(), c) !=
           h.cards->handCards.end();
}

// The basic value is written before UpdateStatus, so that the refreshed status already takes it
// in. Code that reads the status would otherwise still see the old value.
void SetPlayer(BattleHarness& h, AT a, float v) {
    h.player->SetBasicAttribute(a, v);
    h.player->UpdateStatus();
}

// One play made from 3 energy. The energy left and the energy used always add up to 3 in the cases
// below, while the booked cost may be higher than what was paid.
struct EnergyCase {
    int cost;
    bool markCast;
    int left;
    int used;
    // The card's full cost, not the energy really taken: a card of cost 5 played with 3 energy
    // books 5 here but only 3 as used.
    float playedCost;
};

class GmEnergy : public ::testing::TestWithParam<EnergyCase> {};

// The turn starts with 3 energy (the fixture's turn-start content).
TEST_P(GmEnergy, PaymentIsClampedAndBooked) {
    const EnergyCase c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    ASSERT_EQ(h.player->GetAttribute(AT::Energy), 3);
    ItemPtr card = h.MakeCard(8201, CardAbilityType::Skill, c.cost, {});
    // The mark goes on before UpdateStatus and before the play, because it decides whether the
    // play takes any energy.
    if (c.markCast) card->SetBasicAttribute(AT::MarkCast, 1);
    card->UpdateStatus();
    Give(h, card);
    // Drops what the start of the turn logged, so that the single PlayerEnergy action expected
    // below can only come from this play.
    h.uiLog.clear();
    EventManager::PlayCard(card, nullptr, AT::None);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::Energy), c.left);
    EXPECT_EQ(h.game->usedEnergyCount, c.used);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::CurTurnUsedEnergyCount), c.used);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::PlayedCardCostEnergy), c.playedCost);
    // One energy action is expected even when nothing is paid: the marked card shows "3", the
    // unchanged amount.
    const auto shown = Actions(h, UIActionType::PlayerEnergy);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].s1, std::to_string(c.left));
    EXPECT_FALSE(InHand(h, card));
    EXPECT_EQ(h.game->playedCardCount, 1);
    EXPECT_EQ(h.game->lastPlayedCard, card);
}

// Cost 2 from 3 energy leaves 1. Cost 5 is more than the player has, so 3 is taken and 0 is left,
// never -2. The marked card of cost 2 takes nothing, yet its cost is still booked as 2.
INSTANTIATE_TEST_SUITE_P(Costs, GmEnergy,
                         ::testing::Values(EnergyCase{2, false, 1, 2, 2},
                                           EnergyCase{5, false, 0, 3, 5},
                                           EnergyCase{2, true, 3, 0, 2}));

TEST(GmCardPlay, DoubleAttackPlaysAFreeCopyThatFiresNoAttackTrigger) {
    BattleHarness h;
    // The enemy gets 30 health so that it outlives both strikes. Each takes 6, so 30 - 2 x 6 = 18;
    // the usual 12 would be used up exactly and the enemy would die.
    StartAtPlayerTurn(h, [&] {}, {{501, 0, 30, 3, 30, false}});
    AddMarkerSkill(h, 9401, 41);
    // The effect sits on the player and answers attack cards the player uses. If the copy fired it
    // too, 41 would be logged twice and ElementsAre(41) would fail.
    h.player->effects.push_back(EffectWith(
        TriggerTime::When(UnitType::Self, TriggerState::UseAttackCard), {SkillData(9401)}));
    SetPlayer(h, AT::DoubleAttack, 1);
    ItemPtr card = Give(h, h.MakeCard(8202, CardAbilityType::Attack, 1, {H::kStrike}));
    h.uiLog.clear();
    EventManager::PlayCard(card, nullptr, AT::None);
    // The copy is not played inside PlayCard but in a later step, so the test waits for the second
    // play and for an empty skill queue, for at most 60 steps.
    ASSERT_TRUE(
        h.RunUntil([&] { return h.game->playedCardCount == 2 && h.game->skillInfos.empty(); }, 60));
    h.game->CheckSkillPool();
    EXPECT_EQ(h.enemies[0]->GetBasicAttribute(AT::HealthPoint), 18);
    // 3 - 1 = 2: only the original is paid for. The attack counters below still reach 2, so the
    // copy counts as a played attack although it is free.
    EXPECT_EQ(h.player->GetBasicAttribute(AT::Energy), 2);
    EXPECT_EQ(h.game->playedAttackCardCount, 2);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::CurTurnUsedAttackCardCount), 2);
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(41));
    ASSERT_TRUE(h.game->tempCopyCard);
    EXPECT_EQ(h.game->tempCopyCard->GetBasicAttribute(AT::TempCard), 1);
    // The copy is an attack card as well and the player still has DoubleAttack, so a chain of
    // copies would show up as a third play within these steps.
    h.Step(5);
    EXPECT_EQ(h.game->playedCardCount, 2) << "the copy makes no further copy";
}

TEST(GmCardPlay, ACounteredPlayFiresOnlySkill275) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    AddMarkerSkill(h, GameManager::kCounterSkillID, 75);
    // Set before the play, as it is the player's own Counter attribute that turns the play into a
    // countered one.
    SetPlayer(h, AT::Counter, 1);
    ItemPtr card = Give(h, h.MakeCard(8203, CardAbilityType::Attack, 1, {H::kStrike}));
    h.uiLog.clear();
    EventManager::PlayCard(card, nullptr, AT::None);
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(75));
    // The enemy keeps its 12 health, since the card's strike never runs. The card still leaves the
    // hand and its cost of 1 is still paid, but the play is not added to playedCardCount.
    EXPECT_EQ(h.enemies[0]->GetBasicAttribute(AT::HealthPoint), 12);
    EXPECT_FALSE(InHand(h, card));
    EXPECT_EQ(h.player->GetBasicAttribute(AT::Energy), 2);
    EXPECT_EQ(h.game->playedCardCount, 0);
}

// A marked card fires the cast keyword trigger in place of its use trigger.
TEST(GmCardPlay, MarkedCastReplacesTheUseTrigger) {
    // A fresh harness for each round keeps the effects and the log of the unmarked play out of the
    // marked one.
    for (const bool marked : {false, true}) {
        BattleHarness h;
        StartAtPlayerTurn(h);
        AddMarkerSkill(h, 9402, 71);
        AddMarkerSkill(h, 9403, 72);
        // The two triggers have different holders: the cast trigger is on the player, the use
        // trigger on the card itself. Both are present in both rounds, so only the mark decides
        // which one fires.
        h.player->effects.push_back(
            EffectWith(TriggerTime::When(UnitType::Anyone, TriggerState::KeyWordCastTriggered),
                       {SkillData(9402)}));
        ItemPtr card = h.MakeCard(8204, CardAbilityType::Skill, 1, {});
        card->effects.push_back(EffectWith(TriggerTime::When(UnitType::Self, TriggerState::UseCard),
                                           {SkillData(9403)}));
        if (marked) card->SetBasicAttribute(AT::MarkCast, 1);
        card->UpdateStatus();
        Give(h, card);
        h.uiLog.clear();
        EventManager::PlayCard(card, nullptr, AT::None);
        h.game->CheckSkillPool();
        // ElementsAre asks for exactly one entry, so the test also fails if a marked card fires
        // both triggers, 71 and 72.
        EXPECT_THAT(ResolvedEffects(h), ElementsAre(marked ? 71 : 72)) << marked;
    }
}

TEST(GmCardPlay, ASummonCardStandsOnTheLifePileUntilThePileRunsOut) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    constexpr int kSummonIt = 9404, kDrawAll = 9405;
    h.AddSkill(kSummonIt, UnitType::PlayedCard, SkillSelectType::AutoTarget,
               {{AT::Summon, 1}, {AT::TargetCount, 1}});
    // A target count of 9999 is more than the pile can hold, so the skill takes every card that is
    // left in it.
    h.AddSkill(kDrawAll, UnitType::LibraryCard, SkillSelectType::AutoTarget,
               {{AT::ToHand, 1}, {AT::TargetCount, 9999}});
    // Makes room for the whole life pile. If the hand limit stopped the draw, cards would remain
    // in the pile and the summon card would go on standing there.
    SetPlayer(h, AT::MaxHandCard, 20);
    ItemPtr card = h.MakeCard(8205, CardAbilityType::Skill, 0, {kSummonIt});
    card->SetBasicAttribute(AT::Summon, 1);
    card->UpdateStatus();
    Give(h, card);
    // Measured after Give and before the play, so an unchanged size shows that the summon card was
    // not put among the pile's cards.
    const size_t library = h.cards->libraryCards.size();
    EventManager::PlayCard(card, nullptr, AT::None);
    EXPECT_EQ(h.cards->librarySummonCard, card);
    EXPECT_EQ(h.cards->libraryCards.size(), library) << "it stands beside the pile, not in it";
    EXPECT_FALSE(InHand(h, card));
    h.game->FireSkill(h.player, SkillData(kDrawAll), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EXPECT_TRUE(h.cards->libraryCards.empty());
    EXPECT_EQ(h.cards->librarySummonCard, nullptr);
    EXPECT_FALSE(InHand(h, card));
    // With no pile left to stand on, the card ends as destroyed; it is neither drawn with the
    // others nor sent back to the hand.
    EXPECT_EQ(card->GetBasicAttribute(AT::CurCardPosition),
              static_cast<float>(TargetPileType::Destroy));
}

// A summon card's skill sends it to the pile the play names, with or without a
// widget; without a pile it goes to the life pile.
TEST(GmCardPlay, ASummonCardGoesToThePileItWasDroppedOn) {
    // A play and where its summon card must end up. A false onLife means that it stands on the
    // armour pile, as the checks below ask for exactly one of the two places.
    struct Case {
        AT pile;
        bool widget;
        bool onLife;
    };
    for (const Case c : {Case{AT::None, false, true}, Case{AT::ToDiscard, false, false},
                         Case{AT::ToDiscard, true, false}, Case{AT::None, true, true}}) {
        BattleHarness h;
        StartAtPlayerTurn(h);
        constexpr int kSummonIt = 9404;
        h.AddSkill(kSummonIt, UnitType::PlayedCard, SkillSelectType::AutoTarget,
                   {{AT::Summon, 1}, {AT::TargetCount, 1}});
        ItemPtr card = h.MakeCard(8205, CardAbilityType::Skill, 0, {kSummonIt});
        card->SetBasicAttribute(AT::Summon, 1);
        card->UpdateStatus();
        // Given only in some cases, so that each of the two destinations is tried both with and
        // without a widget on the card.
        if (c.widget)
            card->uiFightItem = engine::GameObject::Create("Widget")->AddComponent<UIFightItem>();
        // The armour pile must hold a card for a summon card to stand on it.
        ItemPtr armour = h.cards->libraryCards.front();
        h.cards->MoveCard({armour}, UnitType::LibraryCard, AT::ToDiscard,
                          CardInsertOption::ToTheTop, false);
        Give(h, card);
        EventManager::PlayCard(card, nullptr, c.pile);
        EXPECT_EQ(h.cards->librarySummonCard == card, c.onLife) << static_cast<int>(c.pile);
        EXPECT_EQ(h.cards->discardSummonCard == card, !c.onLife) << static_cast<int>(c.pile);
        EXPECT_FALSE(InHand(h, card));
    }
}

TEST(GmCardPlay, AVanishingCardSentToTheLifePileIsDestroyed) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    constexpr int kBack = 9406;
    h.AddSkill(kBack, UnitType::PlayedCard, SkillSelectType::AutoTarget,
               {{AT::ToLibrary, 1}, {AT::TargetCount, 1}});
    ItemPtr card = h.MakeCard(8206, CardAbilityType::Skill, 0, {kBack});
    card->SetBasicAttribute(AT::KeyWordVanish, 1);
    card->UpdateStatus();
    Give(h, card);
    // The card is in the hand at this point, so a normal return would make the pile one larger.
    // The same size afterwards means that it never joined the pile.
    const size_t library = h.cards->libraryCards.size();
    EventManager::PlayCard(card, nullptr, AT::None);
    EXPECT_EQ(h.cards->libraryCards.size(), library);
    // The size alone would also fit if the card had taken another card's place, so the pile is
    // searched for the card itself.
    EXPECT_EQ(std::count(h.cards->libraryCards.begin(), h.cards->libraryCards.end(), card), 0);
    EXPECT_EQ(card->GetBasicAttribute(AT::CurCardPosition),
              static_cast<float>(TargetPileType::Destroy));
}

// The card's own cost is 1. A raise of 2 makes it 3, which is above 2, so the effect fires; a
// raise of 0 leaves it at 1 and the effect stays silent.
struct DrawCase {
    float raise;  // what the player's standing effect adds to the cost of cards
    bool seen;
};

class GmDrawnCard : public ::testing::TestWithParam<DrawCase> {};

// The cost of a card lying in the life pile rises with the player's standing
// effect; the player's effect for cards coming into the hand, which asks for
// a cost above 2, sees the cost the card has now.
TEST_P(GmDrawnCard, TheMomentsOfADrawSeeTheCardsCurrentValues) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    AddMarkerSkill(h, 9407, 47);
    EffectPtr onDraw =
        EffectWith(TriggerTime::When(UnitType::Anyone, TriggerState::ToHand), {SkillData(9407)});
    // The condition compares the target's CostEnergy, here that of the drawn card, with 2. Without
    // AffectType::Target it would not be tied to the card whose cost is being tested.
    auto costly = std::make_shared<Condition>();
    costly->data = MakeData(DataType::Attribute, static_cast<int>(AT::CostEnergy), 2.0f);
    costly->data->affectType = AffectType::Target;
    onDraw->triggerConditions->AddCondition(costly);
    h.player->effects.push_back(onDraw);
    ItemPtr card = h.MakeCard(8207, CardAbilityType::Skill, 1, {});
    card->UpdateStatus();
    // The card lies in the life pile before the raise exists, so its cost has to change while it
    // is there. Reading the value from the UpdateStatus above would give 1 in both cases.
    h.cards->MoveCard({card}, UnitType::AvailableCards, AT::ToLibrary, CardInsertOption::ToTheTop,
                      false);
    // An empty TriggerTime names no moment, which makes this a standing effect; the UpdateStatus
    // after it brings it into force.
    h.player->effects.push_back(EffectWith(
        TriggerTime{},
        {MakeData(DataType::Attribute, static_cast<int>(AT::CostEnergy), GetParam().raise)}));
    h.player->UpdateStatus();
    h.uiLog.clear();

    h.cards->MoveCard({card}, UnitType::LibraryCard, AT::ToHand, CardInsertOption::ToTheBottom,
                      true);
    ASSERT_TRUE(h.RunUntil([&] { return h.game->skillInfos.empty(); }, 60));
    EXPECT_EQ(card->GetStatus()->GetAttribute(AT::CostEnergy), 1 + GetParam().raise);
    EXPECT_EQ(ResolvedEffects(h), GetParam().seen ? std::vector<int>{47} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Raises, GmDrawnCard,
                         ::testing::Values(DrawCase{2, true}, DrawCase{0, false}),
                         [](const auto& info) { return info.param.seen ? "Seen" : "NotSeen"; });

// Each card of a move fires the move's moment on every unit. A unit's effect
// of the moment with a chance draws it at every card's moment, also when the
// draws let nothing work: three cards that have nothing of their own for the
// moment draw it three times, and a certain chance draws nothing.
TEST(GmCardMoves, AUnitsChanceAtAMoveIsDrawnOnceForEveryCardMoved) {
    // The two ends of the range: 0 can never succeed but still costs a draw for each card, while
    // 100 is certain and must leave the random sequence untouched.
    for (const float chance : {0.0f, 100.0f}) {
        BattleHarness h;
        StartAtPlayerTurn(h);
        auto maybe = std::make_shared<Effect>();
        maybe->triggerTime = TriggerTime::When(UnitType::Anyone, TriggerState::ToDiscard);
        maybe->chance = chance;
        h.enemies[0]->effects.push_back(maybe);
        // Reads how far the random stream with the key None has advanced, or 0 if it has no entry
        // yet. Only the difference between two readings counts, since starting the battle may have
        // used the stream already.
        auto draws = [] {
            int n = 0;
            for (const RandomSeed& s : RandomManager::GetInstance()->GetRandomSeed())
                if (s.key == static_cast<int>(SeedKey::None)) n = s.buf;
            return n;
        };
        // These cards are in no pile. MoveCardTrigger is called on them directly, so only the
        // moments run and no real move adds draws of its own.
        ItemList moved;
        for (int id : {8210, 8211, 8212})
            moved.push_back(h.MakeCard(id, CardAbilityType::Skill, 0, {}));
        const int before = draws();
        h.game->MoveCardTrigger(moved, TriggerTime::When(UnitType::Self, TriggerState::ToDiscard));
        EXPECT_EQ(draws() - before, chance < 100 ? 3 : 0) << chance;
    }
}

// Where the effect under test is kept: on the card for the moment being fired, on the card for a
// different moment, or on a pile card as an aura for the summon card.
enum class Holder { OwnEffect, OtherMoment, PileAura };

class GmCardTrigger : public ::testing::TestWithParam<Holder> {};

// A card's moment fires its own effects of the moment and, for the summon card
// standing on the life pile, the auras the pile's cards give it.
TEST_P(GmCardTrigger, ACardsMomentFiresWhatTheCardHoldsForIt) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    AddMarkerSkill(h, 9408, 48);
    const TriggerTime moment = TriggerTime::When(UnitType::Self, TriggerState::UseCard);
    const TriggerTime other = TriggerTime::When(UnitType::Self, TriggerState::ToDiscard);
    ItemPtr card = h.MakeCard(8208, CardAbilityType::Skill, 0, {});
    switch (GetParam()) {
        case Holder::OwnEffect:
            card->effects.push_back(EffectWith(moment, {SkillData(9408)}));
            break;
        case Holder::OtherMoment:
            card->effects.push_back(EffectWith(other, {SkillData(9408)}));
            break;
        // The aura lies in effectsSummonCard of another card, and the fired card holds nothing
        // itself. Pile and summon card are set by hand instead of through MoveCard, so
        // NotePileChange has to follow to announce the change.
        case Holder::PileAura: {
            ItemPtr inPile = h.MakeCard(8209, CardAbilityType::Skill, 0, {});
            inPile->effectsSummonCard.push_back(EffectWith(moment, {SkillData(9408)}));
            h.cards->libraryCards.insert(h.cards->libraryCards.begin(), inPile);
            h.cards->librarySummonCard = card;
            h.cards->NotePileChange();
            break;
        }
    }
    h.uiLog.clear();
    h.game->TriggerItem(card, moment, nullptr);
    h.game->CheckSkillPool();
    const bool fires = GetParam() == Holder::OwnEffect || GetParam() == Holder::PileAura;
    EXPECT_EQ(ResolvedEffects(h), fires ? std::vector<int>{48} : std::vector<int>{});
}

// The enum value is the index into kNames, so the names must keep the order of Holder, and a new
// holder needs a name at the same place.
std::string HolderName(const ::testing::TestParamInfo<Holder>& info) {
    constexpr const char* kNames[] = {"OwnEffect", "OtherMoment", "PileAura"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Holders, GmCardTrigger,
                         ::testing::Values(Holder::OwnEffect, Holder::OtherMoment,
                                           Holder::PileAura),
                         HolderName);

// Cards in hand, cards chosen, and copies asked for each. With copies above 0 the hand grows by
// chosen x copies, the original not counted on top: 4 + 2 x 2 = 8. With 0 the chosen cards
// themselves go. The last field tells whether the full-hand popup appears.
struct HandCase {
    int hand;
    int chosen;
    int copies;
    int handAfter;
    bool full;
};

class GmHandLimit : public ::testing::TestWithParam<HandCase> {};

TEST_P(GmHandLimit, ChosenCardsAndCopiesStopAtTheHandLimit) {
    const HandCase c = GetParam();
    BattleHarness h;
    ItemList deck;
    // Twenty cards cover the largest case, 11 in hand and 1 chosen, and still leave a life pile
    // behind, so running out of cards cannot disturb the result.
    for (int i = 0; i < 20; ++i)
        deck.push_back(h.MakeCard(8300 + i, CardAbilityType::Skill, 1, {}));
    h.BuildFixtureBattle({}, deck);
    // Removes the turn-start content that draws cards, so the hand is empty when the turn begins
    // and each case can set its own size.
    h.player->effects.clear();
    h.StartBattle();
    ASSERT_TRUE(h.RunUntil([&] { return h.game->gameState == GameState::UnitTurn; }, 300));
    std::vector<std::string> popups;
    GameServices::Hooks hooks;
    hooks.showPlayerDialog = [&](const std::string& text, bool) { popups.push_back(text); };
    GameServices::Install(hooks);
    ItemList dealt(h.cards->libraryCards.begin(), h.cards->libraryCards.begin() + c.hand);
    h.cards->RemoveCardFrom(UnitType::LibraryCard, dealt);
    // This move does not stop at the hand limit; the cases that start with 11 cards depend on
    // that, and the assertion below confirms it.
    h.cards->MoveCard(dealt, UnitType::LibraryCard, AT::ToHand, CardInsertOption::ToTheBottom,
                      false);
    ASSERT_EQ(static_cast<int>(h.cards->handCards.size()), c.hand);

    auto skill = h.AddSkill(9407, UnitType::LibraryCard, SkillSelectType::AutoTarget, {})->Clone();
    auto status = std::make_shared<Status>();
    status->SetAttribute(AT::ToHand, 1);
    status->SetAttribute(AT::CopyCard, static_cast<float>(c.copies));
    status->unit = h.player;
    ItemList chosen(h.cards->libraryCards.begin(), h.cards->libraryCards.begin() + c.chosen);
    // Called directly with a finished selection, so the room in the hand is worked out from
    // exactly this hand, these cards and this number of copies.
    h.game->OnCardSelectedEvent(chosen, skill, status, AT::ToHand, CardOption::None);
    EXPECT_EQ(static_cast<int>(h.cards->handCards.size()), c.handAfter);
    EXPECT_EQ(popups, c.full ? std::vector<std::string>{"PopupDesc2"} : std::vector<std::string>{});
    // The hook holds a reference to the local popups list, so it is taken out before the battle
    // steps on and before the list goes out of scope.
    GameServices::Reset();
    h.Step(2);
    EXPECT_THAT(h.violations, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, GmHandLimit,
    ::testing::Values(HandCase{8, 3, 0, 10, true},   // only the first 2 go
                      HandCase{7, 2, 2, 9, true},    // room 3 < 2 x 2: copies become 1
                      HandCase{4, 2, 2, 8, false},   // room 6: two copies of each
                      HandCase{5, 2, 3, 9, true},    // room 5 < 2 x 3: copies become 5 / 2
                      HandCase{11, 1, 0, 11, true},  // over the limit: no room, never negative
                      HandCase{11, 1, 2, 11, true}));

class GmEmptyPiles : public ::testing::TestWithParam<bool> {};

// Destroying the player's last card kills it, unless skill 275 is queued.
TEST_P(GmEmptyPiles, DestroyingTheLastCardKillsThePlayerUnlessSkill275IsQueued) {
    // Both values run the same destruction; only a counter skill waiting in the queue makes the
    // difference between living and dying.
    const bool counterQueued = GetParam();
    BattleHarness h;
    h.BuildFixtureBattle({}, {h.MakeCard(8400, CardAbilityType::Skill, 1, {})});
    // Without its turn-start effects the player draws nothing, so the deck's only card stays in
    // the life pile, where the destroying skill looks for it.
    h.player->effects.clear();
    h.StartBattle();
    ASSERT_TRUE(h.RunUntil([&] { return h.game->gameState == GameState::UnitTurn; }, 300));
    AddMarkerSkill(h, GameManager::kCounterSkillID, 75);
    h.AddSkill(9408, UnitType::LibraryCard, SkillSelectType::AutoTarget,
               {{AT::ToDestroy, 1}, {AT::TargetCount, 9999}});
    // Must come before the destroying skill: the counter has to be waiting already when the last
    // card goes.
    if (counterQueued)
        h.game->FireSkill(h.player, SkillData(GameManager::kCounterSkillID), nullptr, nullptr,
                          false);
    h.game->FireSkill(h.player, SkillData(9408), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    EXPECT_TRUE(h.cards->libraryCards.empty());
    EXPECT_EQ(h.player->GetUnitState() == UnitState::Dead, !counterQueued);
    EXPECT_EQ(h.unitDeaths, counterQueued ? 0 : 1);
    // Death is checked at once, but the end of the game may need more steps. For the survivor the
    // same wait shows that no late game over follows.
    h.Step(200);
    EXPECT_EQ(h.GameOver(), !counterQueued);
}

INSTANTIATE_TEST_SUITE_P(Counter, GmEmptyPiles, ::testing::Bool());

// Content faults that must not crash: one random buff from a skill with no
// buffs, and an echo whose skill has no owner card.
TEST(GmCardChoice, RandomBuffWithNoBuffsAndEchoWithoutOwnerAreSkipped) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const size_t hand = h.cards->handCards.size();

    auto buffSkill =
        h.AddSkill(9409, UnitType::LibraryCard, SkillSelectType::AutoTarget, {})->Clone();
    // Set on the clone, so the skill registered in the harness keeps its own value.
    buffSkill->applyOnlyOneRandomBuff = true;
    auto toHand = std::make_shared<Status>();
    toHand->SetAttribute(AT::ToHand, 1);
    toHand->unit = h.player;
    const ItemPtr top = h.cards->libraryCards.front();
    h.game->OnCardSelectedEvent({top}, buffSkill, toHand, AT::ToHand, CardOption::None);
    // The missing buff must not cancel the rest of the choice: the card still reaches the hand,
    // only without a buff.
    EXPECT_EQ(h.cards->handCards.size(), hand + 1);
    EXPECT_TRUE(top->buffs.empty());

    auto echoSkill =
        h.AddSkill(9410, UnitType::LibraryCard, SkillSelectType::AutoTarget, {})->Clone();
    auto echo = std::make_shared<Status>();
    echo->SetAttribute(AT::ToHand, 1);
    echo->SetAttribute(AT::KeyWordEchoTriggered, 1);
    echo->unit = h.player;
    h.game->OnCardSelectedEvent({h.cards->libraryCards.front()}, echoSkill, echo, AT::ToHand,
                                CardOption::None);
    // The one extra card is from the first half of the test. Had the echo choice moved or copied
    // anything into the hand, the count would be hand + 2.
    EXPECT_EQ(h.cards->handCards.size(), hand + 1) << "no owner card: nothing echoes";
    h.Step(2);
    EXPECT_THAT(h.violations, IsEmpty());
}

// Each of the selection's RemoveBuff entries that names a buff type takes
// that type off the moved cards; cards left where they were keep theirs.
struct RemoveBuffCase {
    const char* name;
    std::vector<float> removals;  // one RemoveBuff entry each
    // The comparison is by order as well as by content, so removing a type must not reorder the
    // buffs that stay.
    std::vector<BuffType> kept;   // on the moved cards, in the order given
};

class GmRemoveBuff : public ::testing::TestWithParam<RemoveBuffCase> {};

TEST_P(GmRemoveBuff, TheSelectionTakesTheNamedBuffTypesOffTheMovedCardsOnly) {
    const RemoveBuffCase& c = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h);
    // Two cards are moved and a third stays behind for comparison, so the life pile must hold at
    // least three.
    ASSERT_GE(h.cards->libraryCards.size(), 3u);
    const std::vector<BuffType> types = {BuffType::Buff, BuffType::Poison, BuffType::Fire};
    auto typesOf = [](const ItemPtr& card) {
        std::vector<BuffType> out;
        for (const BuffPtr& b : card->buffs) out.push_back(b->type);
        return out;
    };
    ItemList moved(h.cards->libraryCards.begin(), h.cards->libraryCards.begin() + 2);
    const ItemPtr left = h.cards->libraryCards[2];
    for (const ItemPtr& card : {moved[0], moved[1], left})
        for (BuffType t : types) {
            // Every card gets Buff objects of its own. Shared ones would tie the moved cards to
            // the one left behind.
            auto b = std::make_shared<Buff>();
            b->type = t;
            card->buffs.push_back(b);
        }

    auto skill = h.AddSkill(9411, UnitType::LibraryCard, SkillSelectType::AutoTarget, {})->Clone();
    auto status = std::make_shared<Status>();
    status->SetAttribute(AT::ToHand, 1);
    // Each removal is added as a separate entry, because one entry names one type. The case "Two"
    // needs both: Fire and Buff go and only Poison stays.
    for (float r : c.removals)
        status->AddData(DataType::Attribute, static_cast<int>(AT::RemoveBuff), r);
    // Matches the two cards in the selection.
    status->SetAttribute(AT::TargetCount, 2);
    status->unit = h.player;
    h.game->OnCardSelectedEvent(moved, skill, status, AT::ToHand, CardOption::None);

    for (const ItemPtr& card : moved) {
        EXPECT_NE(std::find(h.cards->handCards.begin(), h.cards->handCards.end(), card),
                  h.cards->handCards.end());
        EXPECT_EQ(typesOf(card), c.kept) << card->ID;
    }
    // The third card had the same three buffs and was not in the selection, so it must still hold
    // all of them in the old order.
    EXPECT_EQ(typesOf(left), types);
    h.Step(2);
    EXPECT_THAT(h.violations, IsEmpty());
}

// Besides none, one and two removals, two cases must change nothing: an entry of 0, which names no
// type, and an entry for a type that none of the cards holds.
INSTANTIATE_TEST_SUITE_P(
    Removals, GmRemoveBuff,
    ::testing::Values(
        RemoveBuffCase{"None", {}, {BuffType::Buff, BuffType::Poison, BuffType::Fire}},
        RemoveBuffCase{
            "One", {static_cast<float>(BuffType::Poison)}, {BuffType::Buff, BuffType::Fire}},
        RemoveBuffCase{"Two",
                       {static_cast<float>(BuffType::Fire), static_cast<float>(BuffType::Buff)},
                       {BuffType::Poison}},
        RemoveBuffCase{"NamingNoType", {0.0f}, {BuffType::Buff, BuffType::Poison, BuffType::Fire}},
        RemoveBuffCase{"TypeNoCardHolds",
                       {static_cast<float>(BuffType::CardBuffDoll)},
                       {BuffType::Buff, BuffType::Poison, BuffType::Fire}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovran::test
