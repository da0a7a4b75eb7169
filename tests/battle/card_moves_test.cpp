// Card piles and card moves: insertion order, the trigger moments of a move,
// summon cards, vanishing cards, and the rule that every card is in exactly
// one place.
#include "battle/BattleWorld.h"
#include "data/Buff.h"
#include "data/Effect.h"
#include "data/Utility.h"
#include "engine/core/Log.h"
#include "ui/battle/UIFightItem.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TS = TriggerState;

// Gives each card an effect of its own for the moment, so that a walk of the
// piles has a reason to hand it over.
const ItemList& ActingAt(const ItemList& list, TriggerTime moment) {
    for (const ItemPtr& c : list) {
        auto effect = std::make_shared<Effect>();
        effect->triggerTime = moment;
        c->effects.push_back(effect);
    }
    return list;
}

class CardMoveTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        player = MakePlayer();
    }
    void PlayersTurn(bool yes) {
        game->gameState = GameState::UnitTurn;
        game->selectedUnit = yes ? player : nullptr;
        game->isTurnButtonPressed = false;
    }
    // Builds every made card, raises its level past the card (so that only a
    // rebuild shows it), marks all cards stale and tells which were left stale
    // and which show the new level.
    struct Marked {
        std::vector<int> stale, rebuilt;
    };
    Marked MarkAllStale() {
        for (const ItemPtr& c : made) {
            c->UpdateStatus();
            c->basicStatus->SetAttribute(AttributeType::CardLevel, 4);
        }
        cards->UpdateAllCardsStatus();
        Marked m;
        for (const ItemPtr& c : made) {
            if (c->curStatus->IsStale()) m.stale.push_back(c->ID);
            if (c->GetStatus()->GetAttribute(AttributeType::CardLevel) == 4)
                m.rebuilt.push_back(c->ID);
        }
        return m;
    }
    UnitPtr player;
};

// ---- Insertion ---------------------------------------------------------------

TEST_F(CardMoveTest, ToTheTopLeavesTheLastCardOnTopAndToTheBottomAppends) {
    ItemList pile = Cards({1, 2});
    CardManager::InsertCardInto(pile, Cards({10, 11, 12}), CardInsertOption::ToTheTop);
    EXPECT_THAT(IDs(pile), ElementsAre(12, 11, 10, 1, 2));
    CardManager::InsertCardInto(pile, Cards({20, 21}), CardInsertOption::ToTheBottom);
    EXPECT_THAT(IDs(pile), ElementsAre(12, 11, 10, 1, 2, 20, 21));
}

TEST_F(CardMoveTest, RandomInsertionKeepsEveryCardAndLeavesSummonCardsOut) {
    ItemList pile;
    ItemPtr first = Card(1);
    CardManager::InsertCardInto(pile, {first}, CardInsertOption::Random);
    EXPECT_THAT(IDs(pile), ElementsAre(1));

    ItemPtr summon = SummonCard(9);
    CardManager::InsertCardInto(pile, {Card(2), summon, Card(3), Card(4)},
                                CardInsertOption::Random);
    std::vector<int> ids = IDs(pile);
    std::sort(ids.begin(), ids.end());
    EXPECT_THAT(ids, ElementsAre(1, 2, 3, 4));

    for (CardInsertOption o : {CardInsertOption::ToTheTop, CardInsertOption::ToTheBottom}) {
        ItemList other;
        CardManager::InsertCardInto(other, {summon}, o);
        EXPECT_THAT(IDs(other), ElementsAre(9)) << static_cast<int>(o);
    }
}

TEST_F(CardMoveTest, RandomInsertionReachesTheTopAndTheBottom) {
    bool top = false, bottom = false;
    for (int i = 0; i < 200 && !(top && bottom); ++i) {
        ItemList pile = Cards({1, 2, 3});
        ItemPtr c = Card(50);
        CardManager::InsertCardInto(pile, {c}, CardInsertOption::Random);
        top = top || pile.front() == c;
        bottom = bottom || pile.back() == c;
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
}

// ---- Trigger moments ---------------------------------------------------------

TEST_F(CardMoveTest, DrawingFiresToHandThenDrawCardAndCountsTheDraws) {
    ItemList drawn = Cards({1, 2});
    Put(cards->libraryCards, drawn, TargetPileType::Library);
    Put(cards->libraryCards, Cards({3}), TargetPileType::Library);
    game->drawCardCount = 1;

    cards->RemoveCardFrom(UnitType::LibraryCard, drawn);
    cards->MoveCard(drawn, UnitType::LibraryCard, AttributeType::ToHand,
                    CardInsertOption::ToTheBottom, true);

    EXPECT_THAT(game->CardMoments(), ElementsAre(TS::ToHand, TS::DrawCard));
    EXPECT_EQ(game->drawCardCount, 3);
    EXPECT_EQ(player->GetBasicAttribute(AttributeType::CurTurnDrawCardCount), 3);
    EXPECT_THAT(IDs(cards->handCards), ElementsAre(1, 2));
    for (const ItemPtr& c : drawn) EXPECT_TRUE(c->raycast);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].from, UnitType::LibraryCard);
    EXPECT_EQ(moves[0].to, AttributeType::ToHand);
    EXPECT_THAT(Violations(), IsEmpty());
}

struct MomentCase {
    const char* name;
    UnitType from;
    AttributeType to;
    bool playersTurn;
    std::vector<TS> moments;
};

class MoveMomentTest : public CardMoveTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(MoveMomentTest, FiresTheMomentsOfTheMove) {
    const MomentCase& c = GetParam();
    PlayersTurn(c.playersTurn);
    Put(cards->handCards, Cards({7}), TargetPileType::Hand);
    ItemList moved = Cards({1});
    if (c.from == UnitType::HandCard) Put(cards->handCards, moved, TargetPileType::Hand);
    cards->RemoveCardFrom(c.from, moved);
    cards->MoveCard(moved, c.from, c.to, CardInsertOption::ToTheTop, true);
    EXPECT_EQ(game->CardMoments(), c.moments);
    EXPECT_THAT(Violations(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveMomentTest,
    ::testing::Values(
        MomentCase{"DiscardInPlayersTurn",
                   UnitType::HandCard,
                   AttributeType::ToDiscard,
                   true,
                   {TS::LeaveHand, TS::ToDiscard, TS::DiscardCard}},
        MomentCase{"DiscardOutsidePlayersTurn",
                   UnitType::HandCard,
                   AttributeType::ToDiscard,
                   false,
                   {TS::LeaveHand, TS::ToDiscard}},
        MomentCase{"PlayedCardBackToHand",
                   UnitType::PlayedCard,
                   AttributeType::ToHand,
                   true,
                   {TS::LeaveHand, TS::ToHand}},
        MomentCase{"HandToHand", UnitType::HandCard, AttributeType::ToHand, true, {TS::ToHand}},
        MomentCase{"HandToLibrary",
                   UnitType::HandCard,
                   AttributeType::ToLibrary,
                   true,
                   {TS::LeaveHand, TS::ToLibrary}},
        MomentCase{"LibraryToPlayer",
                   UnitType::LibraryCard,
                   AttributeType::ToPlayer,
                   true,
                   {TS::ToPlayer}},
        MomentCase{"LibraryToMiddleChoose",
                   UnitType::LibraryCard,
                   AttributeType::ToMiddleChoose,
                   true,
                   {TS::ToMiddleChoose}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardMoveTest, EmptyingTheHandInThePlayersTurnFiresNoHandCard) {
    PlayersTurn(true);
    ItemList hand = Cards({1});
    Put(cards->handCards, hand, TargetPileType::Hand);
    cards->RemoveCardFrom(UnitType::HandCard, hand);
    cards->MoveCard(hand, UnitType::HandCard, AttributeType::ToDiscard, CardInsertOption::ToTheTop,
                    true);
    ASSERT_FALSE(game->UnitMoments().empty());
    EXPECT_EQ(game->UnitMoments().back(), std::make_pair(player->objectID, TS::NoHandCard));
}

TEST_F(CardMoveTest, HandPositionsOfCharacter109FollowTheHand) {
    player->ID = 109;
    ItemList hand = Cards({1, 2, 3});
    Put(cards->handCards, hand, TargetPileType::Hand);
    cards->RemoveCardFrom(UnitType::HandCard, {hand[1]});
    // The removed card keeps the place it had.
    EXPECT_EQ(hand[1]->GetBasicAttribute(AttributeType::CurHandCardPosX), 2);
    ItemList drawn = Cards({4, 5});
    cards->MoveCard(drawn, UnitType::LibraryCard, AttributeType::ToHand, CardInsertOption::ToTheTop,
                    true);
    ASSERT_THAT(IDs(cards->handCards), ElementsAre(5, 4, 1, 3));
    for (size_t i = 0; i < cards->handCards.size(); ++i)
        EXPECT_EQ(cards->handCards[i]->GetBasicAttribute(AttributeType::CurHandCardPosX), i + 1);
}

// Playing a card as character 109 numbers the hand first, which brings the
// played card's stale status up to date just before the card is placed in
// play. Whatever that takes, the draws of the card's standing effects happen
// at the play as many times as a rebuild of the card draws them: a chance is
// drawn, a certain effect is not, and an effect that picks its entries at
// random picks them. The card then shows its place in play and its number.
TEST_F(CardMoveTest, PlayingACardAsCharacter109DrawsWhatItsRebuildDraws) {
    PlayersTurn(true);
    player->ID = 109;
    auto draws = [] {
        int n = 0;
        for (const RandomSeed& s : RandomManager::GetInstance()->GetRandomSeed())
            if (s.key == static_cast<int>(SeedKey::None)) n = s.buf;
        return n;
    };
    struct Case {
        float chance;
        bool picked;
        int draws;
    };
    for (const Case c : {Case{50, false, 1}, Case{100, false, 0}, Case{100, true, 1}}) {
        cards->handCards.clear();
        ItemList hand = Cards({1, 2, 3});
        Put(cards->handCards, hand, TargetPileType::Hand);
        const ItemPtr& played = hand[1];
        auto standing = std::make_shared<Effect>();
        standing->chance = c.chance;
        if (c.picked) {
            standing->status = std::make_shared<Status>();
            standing->status->effectiveType = EffectiveType::RandomEffective;
            standing->status->randomCount = 1;
            standing->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::Damage),
                                      1);
            standing->status->AddData(DataType::Attribute,
                                      static_cast<int>(AttributeType::CardLevel), 1);
        }
        played->effects.push_back(standing);
        for (const ItemPtr& card : hand) card->UpdateStatus();
        int before = draws();
        played->UpdateStatus();
        const int rebuildDraws = draws() - before;
        EXPECT_GE(rebuildDraws, c.draws) << c.chance << c.picked;
        cards->UpdateAllCardsStatus();
        ASSERT_TRUE(played->curStatus->IsStale());
        before = draws();
        cards->PlayCard(played);
        EXPECT_EQ(draws() - before, rebuildDraws) << c.chance << c.picked;
        EXPECT_EQ(played->CurrentValue(AttributeType::CurCardPosition),
                  static_cast<float>(TargetPileType::Play));
        EXPECT_EQ(played->CurrentValue(AttributeType::CurHandCardPosX), 2);
        ASSERT_THAT(IDs(cards->handCards), ElementsAre(1, 3));
        EXPECT_EQ(hand[2]->CurrentValue(AttributeType::CurHandCardPosX), 2);
    }
}

TEST_F(CardMoveTest, EquippingThroughAMoveFiresPickupThenToEquip) {
    ItemPtr gear = Card(6, CardAbilityType::Equip);
    cards->MoveCard({gear}, UnitType::PlayedCard, AttributeType::ToEquip,
                    CardInsertOption::ToTheBottom, true);
    EXPECT_THAT(IDs(cards->equippedCards), ElementsAre(6));
    EXPECT_THAT(game->CardMoments(), ElementsAre(TS::LeaveHand, TS::Pickup, TS::ToEquip));
    EXPECT_EQ(game->skillPoolRuns, 1);
    EXPECT_FALSE(gear->raycast);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, AnAttackCardWithTheDiscardMarkFiresUseAttackCardWhenDiscarded) {
    ItemPtr marked = Card(1, CardAbilityType::Attack);
    marked->SetBasicAttribute(AttributeType::TriggerUseAttackAfterMovetoDiscard, 1);
    ItemPtr plain = Card(2, CardAbilityType::Attack);
    for (const auto& [card, fires] : {std::pair{marked, true}, std::pair{plain, false}}) {
        game->fired.clear();
        cards->MoveCard({card}, UnitType::PlayedCard, AttributeType::ToDiscard,
                        CardInsertOption::ToTheTop, true);
        const auto units = game->UnitMoments();
        const bool fired =
            std::find(units.begin(), units.end(),
                      std::make_pair(player->objectID, TS::UseAttackCard)) != units.end();
        EXPECT_EQ(fired, fires) << card->ID;
    }
}

// ---- Whole piles ----------------------------------------------------------------

TEST_F(CardMoveTest, WholePileOperationsVisitTheirPilesInOrderAndLeaveEquipmentAlone) {
    Board(1, 3);
    UnitPtr enemy = Enemy(0, 0);
    const TriggerTime turnEnd = TriggerTime::When(UnitType::Self, TS::TurnEnd);
    Put(cards->libraryCards, ActingAt(Cards({1}), turnEnd), TargetPileType::Library);
    Put(cards->handCards, ActingAt(Cards({2}), turnEnd), TargetPileType::Hand);
    Put(cards->discardCards, ActingAt(Cards({3}), turnEnd), TargetPileType::Discard);
    Put(cards->playerCards, ActingAt(Cards({4}), turnEnd), TargetPileType::Player);
    Put(cards->unitCards[enemy->objectID], ActingAt(Cards({5}), turnEnd), TargetPileType::Unit);
    Put(cards->equippedCards, ActingAt(Cards({6}), turnEnd), TargetPileType::Equip);
    Put(cards->middleChooseCards, ActingAt(Cards({7}), turnEnd), TargetPileType::MiddleChoose);
    cards->discardSummonCard = SummonCard(8);
    cards->discardSummonCard->SetBasicAttribute(AttributeType::CurCardPosition,
                                                static_cast<float>(TargetPileType::Discard));
    cards->librarySummonCard = SummonCard(9);
    cards->librarySummonCard->SetBasicAttribute(AttributeType::CurCardPosition,
                                                static_cast<float>(TargetPileType::Library));

    cards->TriggerAllCards(nullptr, turnEnd);
    std::vector<int> visited;
    for (const Fired& f : game->fired) visited.push_back(f.cards[0]->ID);
    EXPECT_THAT(visited, ElementsAre(1, 2, 3, 4, 5, 8, 9));

    for (const ItemPtr& c : made) {
        auto buff = std::make_shared<Buff>();
        buff->type = BuffType::Buff;
        c->buffs.push_back(buff);
    }
    cards->RemoveAllCardsBuff();
    std::vector<int> keptBuffs;
    for (const ItemPtr& c : made)
        if (!c->buffs.empty()) keptBuffs.push_back(c->ID);
    EXPECT_THAT(keptBuffs, ElementsAre(6, 7, 8, 9));
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, MarkingAllCardsStaleReachesEveryPileButEquipmentAndRebuildsShownCardsAtOnce) {
    Board(1, 3);
    UnitPtr enemy = Enemy(0, 0);
    Put(cards->libraryCards, Cards({1}), TargetPileType::Library);
    Put(cards->handCards, Cards({2}), TargetPileType::Hand);
    Put(cards->discardCards, Cards({3}), TargetPileType::Discard);
    Put(cards->middleChooseCards, Cards({4}), TargetPileType::MiddleChoose);
    Put(cards->playerCards, Cards({5}), TargetPileType::Player);
    Put(cards->unitCards[enemy->objectID], Cards({6}), TargetPileType::Unit);
    Put(cards->equippedCards, Cards({7}), TargetPileType::Equip);
    cards->discardSummonCard = SummonCard(8);
    cards->librarySummonCard = SummonCard(9);
    ItemPtr shown = Card(10);
    shown->uiFightItem = engine::GameObject::Create("Widget")->AddComponent<UIFightItem>();
    Put(cards->handCards, {shown}, TargetPileType::Hand);

    const Marked m = MarkAllStale();
    EXPECT_THAT(m.stale, ElementsAre(1, 2, 3, 4, 5, 6, 8, 9));
    EXPECT_THAT(m.rebuilt, ElementsAre(1, 2, 3, 4, 5, 6, 8, 9, 10));
}

TEST_F(CardMoveTest, MarkingAllCardsStaleGoesOnToTheUnitsAfterACardShownUnderAUnit) {
    Board(3, 1);
    UnitPtr first = Enemy(0, 0);
    UnitPtr second = Enemy(1, 0);
    UnitPtr third = Enemy(2, 0);
    ItemPtr shown = Card(1);
    shown->uiFightItem = engine::GameObject::Create("Widget")->AddComponent<UIFightItem>();
    Put(cards->unitCards[first->objectID], {shown}, TargetPileType::Unit);
    Put(cards->unitCards[second->objectID], Cards({2}), TargetPileType::Unit);
    Put(cards->unitCards[third->objectID], Cards({3, 4}), TargetPileType::Unit);

    const Marked m = MarkAllStale();
    EXPECT_THAT(m.stale, ElementsAre(2, 3, 4));
    EXPECT_THAT(m.rebuilt, ElementsAre(1, 2, 3, 4));
}

TEST_F(CardMoveTest, MarkingAllCardsAgainReachesCardsUsedShownOrFiledSinceTheLastMarking) {
    ItemList life = Cards({1, 2, 3});
    Put(cards->libraryCards, life, TargetPileType::Library);
    auto level = [](const ItemPtr& c) {
        return c->GetStatus()->GetAttribute(AttributeType::CardLevel);
    };
    cards->UpdateAllCardsStatus();
    cards->UpdateAllCardsStatus();

    // A card read since the last marking.
    const ItemPtr used = life[0];
    used->GetStatus();
    used->basicStatus->SetAttribute(AttributeType::CardLevel, 2);
    cards->UpdateAllCardsStatus();
    EXPECT_TRUE(used->curStatus->IsStale());
    EXPECT_EQ(level(used), 2);

    // A card given a widget since: it is rebuilt at once.
    cards->UpdateAllCardsStatus();
    const ItemPtr shown = life[1];
    shown->uiFightItem = engine::GameObject::Create("Widget")->AddComponent<UIFightItem>();
    shown->basicStatus->SetAttribute(AttributeType::CardLevel, 3);
    cards->UpdateAllCardsStatus();
    EXPECT_FALSE(shown->curStatus->IsStale());
    EXPECT_EQ(level(shown), 3);

    // A card filed since, read before it came.
    shown->uiFightItem.Reset();
    cards->UpdateAllCardsStatus();
    ItemPtr filed = Card(4);
    filed->GetStatus();
    Put(cards->libraryCards, {filed}, TargetPileType::Library);
    filed->basicStatus->SetAttribute(AttributeType::CardLevel, 4);
    cards->UpdateAllCardsStatus();
    EXPECT_TRUE(filed->curStatus->IsStale());
    EXPECT_EQ(level(filed), 4);

    // A card taken out of the piles since, then read: it is left as it is.
    const ItemPtr out = life[2];
    cards->libraryCards.erase(
        std::find(cards->libraryCards.begin(), cards->libraryCards.end(), out));
    cards->NotePileChange();
    cards->UpdateAllCardsStatus();
    out->GetStatus();
    cards->UpdateAllCardsStatus();
    EXPECT_FALSE(out->curStatus->IsStale());
}

// ---- Enemy cards -------------------------------------------------------------

TEST_F(CardMoveTest, EnemyCardsGoToTheLifePileWhenNoOtherUnitOfTheRowLives) {
    Board(3, 3);
    UnitPtr holder = Enemy(0, 0);
    UnitPtr dead = Enemy(1, 0);
    Kill(dead);
    game->enemyCardUnitID = holder->objectID;
    game->enemyCardUnitRow = 0;
    ItemList under = Cards({1, 2, 3});
    Put(cards->unitCards[holder->objectID], under, TargetPileType::Unit);

    cards->RemoveCardFrom(UnitType::EnemyCard, under);
    cards->MoveCard(under, UnitType::EnemyCard, AttributeType::ToUnit, CardInsertOption::ToTheTop,
                    true);

    EXPECT_THAT(game->CardMoments(), ElementsAre(TS::ToLibrary));
    EXPECT_THAT(IDs(cards->libraryCards), ElementsAre(3, 2, 1));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].to, AttributeType::ToLibrary);
    EXPECT_THAT(IDs(moves[0].cards), ElementsAre(3, 2, 1));
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, EnemyCardsPassToAnotherLivingUnitOfTheRow) {
    Board(3, 3);
    UnitPtr holder = Enemy(0, 0);
    UnitPtr other = Enemy(2, 0);
    game->enemyCardUnitID = holder->objectID;
    game->enemyCardUnitRow = 0;
    ItemList under = Cards({1});
    Put(cards->unitCards[holder->objectID], under, TargetPileType::Unit);
    cards->RemoveCardFrom(UnitType::EnemyCard, under);
    cards->MoveCard(under, UnitType::EnemyCard, AttributeType::ToUnit, CardInsertOption::ToTheTop,
                    true);
    EXPECT_EQ(game->enemyCardUnitID, other->objectID);
    EXPECT_THAT(IDs(cards->GetUnderEnemyCardsByObjectID(other->objectID)), ElementsAre(1));
    EXPECT_THAT(game->CardMoments(), ElementsAre(TS::ToEnemy));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].fromUnit, other);
    EXPECT_EQ(cards->GetEnemyObjectIDByCard(under[0]), other->objectID);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, ArmourCardsSentUnderAnEnemyTellTheArmourSummonCardWhichEnemy) {
    Board(1, 3);
    UnitPtr enemy = Enemy(0, 0);
    game->enemyCardUnitID = enemy->objectID;
    game->enemyCardUnitRow = 0;
    ItemList armour = Cards({1, 2});
    Put(cards->discardCards, armour, TargetPileType::Discard);
    ItemPtr summon = SummonCard(9);
    cards->MoveCard({summon}, UnitType::PlayedCard, AttributeType::ToDiscard,
                    CardInsertOption::Random, true);
    game->fired.clear();

    cards->RemoveCardFrom(UnitType::DiscardCard, {armour[0]});
    cards->MoveCard({armour[0]}, UnitType::DiscardCard, AttributeType::ToUnit,
                    CardInsertOption::ToTheTop, true);

    ASSERT_FALSE(game->fired.empty());
    EXPECT_EQ(game->fired[0].what, "card");
    EXPECT_EQ(game->fired[0].cards[0], summon);
    EXPECT_TRUE(game->fired[0].when.Equals(UnitType::DiscardCard, TS::ToEnemy));
    EXPECT_EQ(summon->GetBasicAttribute(AttributeType::TriggerUnitObjectID), enemy->objectID);
    EXPECT_THAT(IDs(cards->GetUnderEnemyCardsByObjectID(enemy->objectID)), ElementsAre(1));
    // One armour card is left, so the summon card still stands.
    EXPECT_EQ(cards->discardSummonCard, summon);
    EXPECT_THAT(Violations(), IsEmpty());
}

struct AuraCase {
    bool behindAura;
    bool sameRowAura;
    std::vector<bool> refreshed;  // the unit behind, a row neighbour, one behind that neighbour
};

class AuraRefreshTest : public CardMoveTest, public ::testing::WithParamInterface<AuraCase> {};

TEST_P(AuraRefreshTest, CardsGivenToAnEnemyRefreshTheUnitsItsAurasReach) {
    Board(2, 3);
    UnitPtr holder = Enemy(0, 0), behind = Enemy(0, 1), neighbour = Enemy(1, 0),
            farther = Enemy(1, 1);
    if (GetParam().behindAura) holder->behindAuraEffects.push_back(std::make_shared<Effect>());
    if (GetParam().sameRowAura) holder->sameRowAuraEffects.push_back(std::make_shared<Effect>());
    game->enemyCardUnitID = holder->objectID;
    game->enemyCardUnitRow = 0;
    // A changed basic value shows in the current status only once it is refreshed.
    for (const UnitPtr& u : {holder, behind, neighbour, farther})
        u->basicStatus->SetAttribute(AttributeType::Speed, 3);

    cards->MoveCard(Cards({1}), UnitType::PlayedCard, AttributeType::ToUnit,
                    CardInsertOption::ToTheTop, true);

    EXPECT_EQ(holder->GetAttribute(AttributeType::Speed), 3);
    std::vector<bool> refreshed;
    for (const UnitPtr& u : {behind, neighbour, farther})
        refreshed.push_back(u->GetAttribute(AttributeType::Speed) == 3);
    EXPECT_EQ(refreshed, GetParam().refreshed);
}

INSTANTIATE_TEST_SUITE_P(Auras, AuraRefreshTest,
                         ::testing::Values(AuraCase{false, false, {false, false, false}},
                                           AuraCase{true, false, {true, false, false}},
                                           AuraCase{false, true, {false, true, false}},
                                           AuraCase{true, true, {true, true, false}}));

// Fault: with no enemy-card unit the cards were filed under an identifier no
// unit has, and left the battle.
TEST_F(CardMoveTest, AMoveToAMissingEnemyUnitKeepsTheCardsInTheLifePile) {
    game->enemyCardUnitID = 42;
    ItemList hand = Cards({1, 2});
    Put(cards->handCards, hand, TargetPileType::Hand);
    cards->RemoveCardFrom(UnitType::HandCard, hand);
    cards->MoveCard(hand, UnitType::HandCard, AttributeType::ToUnit, CardInsertOption::ToTheTop,
                    true);
    EXPECT_TRUE(cards->unitCards.empty());
    EXPECT_EQ(cards->libraryCards.size(), 2u);
    EXPECT_THAT(Violations(), IsEmpty());
}

// ---- Summon cards --------------------------------------------------------------

TEST_F(CardMoveTest, ASummonCardStandsOnTheLifePileUntilThePileRunsOut) {
    ItemList library = ActingAt(Cards({1}), TriggerTime::When(UnitType::Anyone, TS::BeSummoned));
    Put(cards->libraryCards, library, TargetPileType::Library);
    ItemPtr summon = SummonCard(9);
    cards->MoveCard({summon}, UnitType::PlayedCard, AttributeType::ToLibrary,
                    CardInsertOption::Random, true);
    EXPECT_EQ(cards->librarySummonCard, summon);
    EXPECT_THAT(IDs(cards->libraryCards), ElementsAre(1));
    // BeSummoned on the card itself, then on every card (the summon card included).
    std::vector<std::pair<UnitType, int>> beSummoned;
    for (const Fired& f : game->fired)
        if (f.what == "card" && f.when.triggerState == TS::BeSummoned)
            beSummoned.push_back({f.when.unitType, f.cards[0]->ID});
    EXPECT_THAT(beSummoned,
                ElementsAre(std::make_pair(UnitType::Self, 9), std::make_pair(UnitType::Anyone, 1),
                            std::make_pair(UnitType::Anyone, 9)));
    EXPECT_THAT(Violations(), IsEmpty());

    moves.clear();
    cards->RemoveCardFrom(UnitType::LibraryCard, library);
    cards->MoveCard(library, UnitType::LibraryCard, AttributeType::ToHand,
                    CardInsertOption::ToTheTop, true);
    EXPECT_EQ(cards->librarySummonCard, nullptr);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].from, UnitType::LibraryCard);
    EXPECT_EQ(moves[1].to, AttributeType::ToDestroy);
    EXPECT_THAT(IDs(moves[1].cards), ElementsAre(9));
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, DestroyingTheStandingSummonCardRaisesOneEvent) {
    Put(cards->libraryCards, Cards({1}), TargetPileType::Library);
    ItemPtr summon = SummonCard(9);
    summon->SetBasicAttribute(AttributeType::Damage, 6);
    cards->MoveCard({summon}, UnitType::PlayedCard, AttributeType::ToLibrary,
                    CardInsertOption::Random, true);
    moves.clear();
    cards->MoveCard({summon}, UnitType::LibraryCard, AttributeType::ToDestroy,
                    CardInsertOption::Random, true);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].from, UnitType::LibraryCard);
    EXPECT_EQ(moves[0].to, AttributeType::ToDestroy);
    EXPECT_EQ(cards->librarySummonCard, nullptr);
    EXPECT_EQ(player->GetBasicAttribute(AttributeType::CurSacrificedSummonDamage), 6);
    EXPECT_THAT(Violations(), IsEmpty());
}

// Fault: a second summon card on the same pile overwrote the first, which
// then was in no place at all.
TEST_F(CardMoveTest, ASecondSummonCardOnThePileSendsTheFirstAway) {
    Put(cards->discardCards, Cards({1}), TargetPileType::Discard);
    ItemPtr first = SummonCard(8);
    ItemPtr second = SummonCard(9);
    cards->MoveCard({first}, UnitType::PlayedCard, AttributeType::ToDiscard,
                    CardInsertOption::Random, true);
    moves.clear();
    cards->MoveCard({second}, UnitType::PlayedCard, AttributeType::ToDiscard,
                    CardInsertOption::Random, true);
    EXPECT_EQ(cards->discardSummonCard, second);
    ASSERT_GE(moves.size(), 1u);
    EXPECT_EQ(moves[0].to, AttributeType::ToDestroy);
    EXPECT_THAT(IDs(moves[0].cards), ElementsAre(8));
    EXPECT_EQ(first->GetBasicAttribute(AttributeType::CurCardPosition),
              static_cast<float>(TargetPileType::Destroy));
    EXPECT_THAT(Violations(), IsEmpty());
}

// Fault: a Random move of a summon card anywhere but the two piles dropped it.
TEST_F(CardMoveTest, ARandomMoveOfASummonCardToTheHandKeepsIt) {
    ItemPtr summon = SummonCard(9);
    cards->MoveCard({summon}, UnitType::PlayedCard, AttributeType::ToHand, CardInsertOption::Random,
                    true);
    EXPECT_THAT(IDs(cards->handCards), ElementsAre(9));
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, ASummonCardTakenFromThePileListNoLongerStandsOnIt) {
    Put(cards->libraryCards, Cards({1}), TargetPileType::Library);
    ItemPtr summon = SummonCard(9);
    cards->MoveCard({summon}, UnitType::PlayedCard, AttributeType::ToLibrary,
                    CardInsertOption::ToTheTop, true);
    ASSERT_EQ(cards->libraryCards.front(), summon);
    ASSERT_EQ(cards->librarySummonCard, summon);
    cards->RemoveCardFrom(UnitType::LibraryCard, {summon});
    cards->MoveCard({summon}, UnitType::LibraryCard, AttributeType::ToHand,
                    CardInsertOption::ToTheTop, true);
    EXPECT_EQ(cards->librarySummonCard, nullptr);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, AMirrorCardOnTheArmourPileTakesOnTheLifePilesSummonCard) {
    Put(cards->libraryCards, Cards({1}), TargetPileType::Library);
    Put(cards->discardCards, Cards({2}), TargetPileType::Discard);
    ItemPtr mirror = SummonCard(342);
    cards->MoveCard({mirror}, UnitType::PlayedCard, AttributeType::ToDiscard,
                    CardInsertOption::Random, true);
    EXPECT_EQ(mirror->desc, "ItemDesc342");

    ItemPtr source = SummonCard(50);
    source->desc = "ItemDesc50";
    source->effects = {std::make_shared<Effect>(), std::make_shared<Effect>()};
    source->effectsSummonCard = {std::make_shared<Effect>()};
    cards->MoveCard({source}, UnitType::PlayedCard, AttributeType::ToLibrary,
                    CardInsertOption::Random, true);
    EXPECT_EQ(mirror->desc, "ItemDesc50");
    ASSERT_EQ(mirror->effects.size(), 2u);
    EXPECT_NE(mirror->effects[0], source->effects[0]);
    EXPECT_EQ(mirror->effectsSummonCard.size(), 1u);

    // The life pile runs out: its summon card goes, and the mirror is itself again.
    cards->RemoveCardFrom(UnitType::LibraryCard, {cards->libraryCards[0]});
    cards->MoveCard({made[0]}, UnitType::LibraryCard, AttributeType::ToHand,
                    CardInsertOption::ToTheTop, true);
    EXPECT_EQ(cards->librarySummonCard, nullptr);
    EXPECT_EQ(mirror->desc, "ItemDesc342");
    EXPECT_TRUE(mirror->effectsSummonCard.empty());
    EXPECT_THAT(Violations(), IsEmpty());
}

struct CommandCase {
    const char* name;
    bool cannotTriggerCommand;
    int repeats;
};

class SummonAndCommandTest : public CardMoveTest,
                             public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SummonAndCommandTest, ANewSummonCardRunsThePlayedCardsCommands) {
    const CommandCase& c = GetParam();
    player->SetBasicAttribute(AttributeType::SummonAndCommand, 1);
    player->SetBasicAttribute(AttributeType::CommandExtTime, 1);
    player->UpdateStatus();
    ItemPtr played = Card(60);
    played->SetBasicAttribute(AttributeType::CannotTriggerCommand, c.cannotTriggerCommand ? 1 : 0);
    played->commandSkills->AddData(DataType::Skill, 501, 1)->affectType = AffectType::Self;
    played->commandSkills->AddData(DataType::Skill, 502, 1)->affectType = AffectType::Target;
    played->commandSkills->AddData(DataType::Skill, 275, 1);
    played->commandSkills->AddData(DataType::Attribute, 503, 1);
    played->uiFightItem = engine::GameObject::Create("Widget")->AddComponent<UIFightItem>();
    played->SetBasicAttribute(AttributeType::CurCardPosition,
                              static_cast<float>(TargetPileType::Play));
    game->lastPlayedCard = played;
    Put(cards->libraryCards, Cards({1}), TargetPileType::Library);
    ItemPtr summon = SummonCard(9);

    cards->MoveCard({summon}, UnitType::PlayedCard, AttributeType::ToLibrary,
                    CardInsertOption::Random, true);

    std::vector<std::pair<int, ItemPtr>> expected;
    for (int r = 0; r < c.repeats; ++r) {
        expected.push_back({501, played});
        expected.push_back({502, summon});
    }
    EXPECT_EQ(game->Skills(), expected);
    int commanded = 0;
    for (const auto& m : game->UnitMoments())
        commanded += m == std::make_pair(player->objectID, TS::KeyWordCommandTriggered);
    EXPECT_EQ(commanded, c.cannotTriggerCommand ? 0 : c.repeats);
}

INSTANTIATE_TEST_SUITE_P(Commands, SummonAndCommandTest,
                         ::testing::Values(CommandCase{"RepeatedByExtraTimes", false, 2},
                                           CommandCase{"OnceWhenItCannotTrigger", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Command skills and the drop pile ------------------------------------------------

struct DropCase {
    const char* name;
    AttributeType pile;
    bool summonAll;
    // Per fired skill: the summon card's ID for the command skill 502, or
    // minus the skill's ID for any other.
    std::vector<int> fired;
};

class CommandDropTest : public CardMoveTest, public ::testing::WithParamInterface<DropCase> {};

// The play carries the pile the card was dropped on, so a card without a
// widget (headless) commands the same summon cards as one on screen; the
// widget's own aim is not what counts.
TEST_P(CommandDropTest, TheCommandReachesTheSummonCardsOfThePileThePlayNames) {
    const DropCase& c = GetParam();
    Put(cards->libraryCards, Cards({1}), TargetPileType::Library);
    Put(cards->discardCards, Cards({2}), TargetPileType::Discard);
    cards->MoveCard({SummonCard(8)}, UnitType::PlayedCard, AttributeType::ToLibrary,
                    CardInsertOption::Random, false);
    cards->MoveCard({SummonCard(9)}, UnitType::PlayedCard, AttributeType::ToDiscard,
                    CardInsertOption::Random, false);
    ASSERT_TRUE(cards->librarySummonCard && cards->discardSummonCard);
    PlayersTurn(true);
    for (const bool widget : {false, true}) {
        ItemPtr played = Card(60);
        played->commandSkills->AddData(DataType::Skill, 502, 1)->affectType = AffectType::Target;
        played->itemSkills->AddData(DataType::Skill, 601, 1);
        played->SetBasicAttribute(AttributeType::TargetSummonAll, c.summonAll ? 1 : 0);
        if (widget) {
            auto* w = engine::GameObject::Create("Widget")->AddComponent<UIFightItem>();
            w->uiTargetPile = c.pile == AttributeType::ToLibrary ? AttributeType::ToDiscard
                                                                 : AttributeType::ToLibrary;
            played->uiFightItem = w;
        }
        Put(cards->handCards, {played}, TargetPileType::Hand);
        game->fired.clear();

        EventManager::PlayCard(played, nullptr, c.pile);

        std::vector<int> fired;
        for (const auto& [id, card] : game->Skills())
            fired.push_back(id == 502 && card ? card->ID : -id);
        EXPECT_EQ(fired, c.fired) << (widget ? "with a widget" : "without a widget");
        EXPECT_EQ(played->dropPile, c.pile);
    }
    EXPECT_THAT(Violations(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Piles, CommandDropTest,
    ::testing::Values(DropCase{"OnTheLifePile", AttributeType::ToLibrary, false, {8}},
                      DropCase{"OnTheArmourPile", AttributeType::ToDiscard, false, {9}},
                      DropCase{"OnNoPileFiresTheItemSkills", AttributeType::None, false, {-601}},
                      DropCase{"AllSummonsOnNoPile", AttributeType::None, true, {8, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardMoveTest, AVanishingCardMovedToTheLifePileEndsDestroyed) {
    ItemPtr c = Card(5);
    c->SetBasicAttribute(AttributeType::KeyWordVanish, 1);
    cards->MoveCard({c}, UnitType::PlayedCard, AttributeType::ToLibrary, CardInsertOption::ToTheTop,
                    true);
    EXPECT_TRUE(cards->libraryCards.empty());
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].to, AttributeType::ToLibrary);
    EXPECT_EQ(moves[1].to, AttributeType::ToDestroy);
    EXPECT_THAT(Violations(), IsEmpty());
}

// ---- What a moved card shows -------------------------------------------------------

// A card widget that records the position it showed at each refresh.
class PositionShowingCard : public CardView {
public:
    ItemPtr item;
    std::vector<float> shown;
    void SetInteractive(bool) override {}
    void UpdateInfo() override {
        shown.push_back(item->GetStatus()->GetAttribute(AttributeType::CurCardPosition));
    }
    void SetItem(std::shared_ptr<Item> value) override { item = std::move(value); }
};

class MovedCardShowsTest : public CardMoveTest, public ::testing::WithParamInterface<bool> {};

// A card on screen is rebuilt and shown as it arrives; any other card shows
// where it lies whenever it is read.
TEST_P(MovedCardShowsTest, WhereTheCardArrivedAndWasPlayed) {
    const bool onScreen = GetParam();
    ItemPtr card = Card(1);
    PositionShowingCard* widget = nullptr;
    if (onScreen) {
        widget = engine::GameObject::Create("Widget")->AddComponent<PositionShowingCard>();
        widget->SetItem(card);
        card->uiFightItem = widget;
    }
    Put(cards->libraryCards, {card}, TargetPileType::Library);
    card->UpdateStatus();
    const auto toHand = static_cast<float>(AttributeType::ToHand);
    const auto inPlay = static_cast<float>(TargetPileType::Play);

    cards->MoveCard({card}, UnitType::LibraryCard, AttributeType::ToHand,
                    CardInsertOption::ToTheBottom, true);
    EXPECT_EQ(card->curStatus->IsStale(), !onScreen);
    EXPECT_EQ(card->GetStatus()->GetAttribute(AttributeType::CurCardPosition), toHand);
    cards->PlayCard(card);
    EXPECT_EQ(card->curStatus->IsStale(), !onScreen);
    EXPECT_EQ(card->GetStatus()->GetAttribute(AttributeType::CurCardPosition), inPlay);
    if (onScreen) {
        ASSERT_GE(widget->shown.size(), 3u);
        EXPECT_EQ(widget->shown[widget->shown.size() - 2], toHand);
        EXPECT_EQ(widget->shown.back(), inPlay);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MovedCardShowsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnScreen" : "OffScreen"; });

// ---- Every card in one place ------------------------------------------------------

// Fault: a remove naming no pile left the card where it was, and the move put
// a second copy in the destination.
TEST_F(CardMoveTest, RemovingUnderACodeThatNamesNoPileStillTakesTheCardOut) {
    ItemList hand = Cards({1, 2});
    Put(cards->handCards, hand, TargetPileType::Hand);
    cards->RemoveCardFrom(UnitType::AllCards, {hand[0]});
    cards->MoveCard({hand[0]}, UnitType::AllCards, AttributeType::ToDiscard,
                    CardInsertOption::ToTheTop, true);
    EXPECT_THAT(IDs(cards->handCards), ElementsAre(2));
    EXPECT_THAT(IDs(cards->discardCards), ElementsAre(1));
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, AMoveWhoseCallerForgotTheRemovalDoesNotDuplicateTheCard) {
    engine::LogCapture log;
    ItemList hand = Cards({1, 2});
    Put(cards->handCards, hand, TargetPileType::Hand);
    cards->MoveCard({hand[1], hand[1]}, UnitType::HandCard, AttributeType::ToDiscard,
                    CardInsertOption::ToTheTop, true);
    EXPECT_THAT(IDs(cards->handCards), ElementsAre(1));
    EXPECT_THAT(IDs(cards->discardCards), ElementsAre(2));
    EXPECT_TRUE(log.Contains("was still in HandCard"));
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, PlayCardTakesTheCardOutOfEveryPile) {
    ItemList hand = Cards({1});
    ItemList under = Cards({2});
    Put(cards->handCards, hand, TargetPileType::Hand);
    Put(cards->playerCards, under, TargetPileType::Player);
    cards->PlayCard(hand[0]);
    cards->PlayCard(under[0]);
    EXPECT_EQ(cards->GetTargetCardType(hand[0]), UnitType::PlayedCard);
    EXPECT_EQ(cards->GetTargetCardType(under[0]), UnitType::PlayedCard);
    EXPECT_TRUE(cards->handCards.empty());
    EXPECT_TRUE(cards->playerCards.empty());
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, ChangeCardFromReplacesInPlaceUnderEitherCode) {
    ItemList library = Cards({1, 2, 3});
    Put(cards->libraryCards, library, TargetPileType::Library);
    ItemPtr a = Card(20), b = Card(21);
    cards->ChangeCardFrom(library[1], a, static_cast<int>(UnitType::LibraryCard));
    cards->ChangeCardFrom(library[2], b, static_cast<int>(TargetPileType::Library));
    cards->ChangeCardFrom(library[0], Card(22), static_cast<int>(UnitType::HandCard));
    EXPECT_THAT(IDs(cards->libraryCards), ElementsAre(1, 20, 21));
    // The replaced cards have left the battle on purpose; 22 never entered it.
    library[1]->SetBasicAttribute(AttributeType::CurCardPosition,
                                  static_cast<float>(TargetPileType::Destroy));
    library[2]->SetBasicAttribute(AttributeType::CurCardPosition,
                                  static_cast<float>(TargetPileType::Destroy));
    made.pop_back();
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, TheCheckerReportsCardsInTwoPilesWrongPositionsAndLostCards) {
    ItemPtr twice = Card(1), wrong = Card(2), lost = Card(3);
    Put(cards->handCards, {twice}, TargetPileType::Hand);
    Put(cards->discardCards, {twice}, TargetPileType::Discard);
    cards->libraryCards.push_back(wrong);
    lost->SetBasicAttribute(AttributeType::CurCardPosition,
                            static_cast<float>(TargetPileType::Hand));
    std::vector<std::string> v = Violations();
    EXPECT_THAT(v, ::testing::UnorderedElementsAre(
                       ::testing::HasSubstr("card 1 (Card1) is in the hand and in the armour pile"),
                       ::testing::HasSubstr(
                           "card 1 (Card1) lies in the hand but its CurCardPosition is 10610"),
                       ::testing::HasSubstr("card 2 (Card2) lies in the life pile but its"),
                       ::testing::HasSubstr("card 3 (Card3) is in no place")));
}

// The checker's exact texts, in the order it finds the faults: for each pile
// in turn, its cards in order; then the summon cards; then the known cards.
class CheckerCaseTest;
struct CheckerCase {
    const char* name;
    std::function<void(CheckerCaseTest&, CardManager&, ItemList& known)> build;
    std::vector<std::string> expected;
};

class CheckerCaseTest : public CardMoveTest, public ::testing::WithParamInterface<CheckerCase> {
public:
    using CardMoveTest::Card;
    using CardMoveTest::Put;
    using CardMoveTest::SummonCard;
};

std::string At(TargetPileType place) {
    return std::to_string(static_cast<int>(place));
}

// A pile holding one card, whose CurCardPosition names another place (a
// pile that another pile's cards fit), the one fault of the case.
CheckerCase OneWrongPlace(const char* name, ItemList CardPiles::*pile, const char* pileName,
                          TargetPileType place) {
    const TargetPileType other =
        place == TargetPileType::Hand ? TargetPileType::Library : TargetPileType::Hand;
    return {name,
            [pile, other](CheckerCaseTest& t, CardManager& cm, ItemList&) {
                t.Put(other == TargetPileType::Hand ? cm.handCards : cm.libraryCards, {t.Card(1)},
                      other);
                t.Put(cm.*pile, {t.Card(2)}, other);
            },
            {std::string("card 2 (Card2) lies in the ") + pileName +
             " but its CurCardPosition is " + At(other)}};
}

const CheckerCase kCheckerCases[] = {
    {"SameCardTwiceInOnePile",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         ItemPtr c = t.Card(1);
         t.Put(cm.handCards, {t.Card(2), c, t.Card(3), c}, TargetPileType::Hand);
     },
     {"card 1 (Card1) is in the hand and in the hand"}},
    {"UnderTwoUnitsAndInTheHand",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         ItemPtr c = t.Card(1);
         t.Put(cm.unitCards[5], {c}, TargetPileType::Unit);
         t.Put(cm.unitCards[3], {t.Card(2), c}, TargetPileType::Unit);
         cm.handCards.push_back(c);
     },
     {"card 1 (Card1) lies in the hand but its CurCardPosition is " + At(TargetPileType::Unit),
      "card 1 (Card1) is in the hand and in the cards under unit 3",
      "card 1 (Card1) is in the hand and in the cards under unit 5"}},
    {"EmptyEntries",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         t.Put(cm.discardCards, {t.Card(1)}, TargetPileType::Discard);
         cm.discardCards.push_back(nullptr);
         cm.unitCards[7].push_back(nullptr);
     },
     {"empty entry at index 1 of the armour pile",
      "empty entry at index 0 of the cards under unit 7"}},
    {"SummonCardOnItsOwnPileAndAlsoInAnother",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         cm.librarySummonCard = t.SummonCard(8);
         t.Put(cm.libraryCards, {cm.librarySummonCard}, TargetPileType::Library);
         cm.discardSummonCard = t.SummonCard(9);
         cm.discardSummonCard->SetBasicAttribute(AttributeType::CurCardPosition,
                                                 static_cast<float>(TargetPileType::Discard));
         cm.equippedCards.push_back(cm.discardSummonCard);
     },
     {"card 9 (Card9) lies in the equipment but its CurCardPosition is " +
          At(TargetPileType::Discard),
      "the armour pile's summon card card 9 (Card9) also lies in the equipment"}},
    {"SummonCardOnBothPiles",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         ItemPtr s = t.SummonCard(9);
         s->SetBasicAttribute(AttributeType::CurCardPosition,
                              static_cast<float>(TargetPileType::Library));
         cm.librarySummonCard = s;
         cm.discardSummonCard = s;
     },
     {"the armour pile's summon card card 9 (Card9) has CurCardPosition " +
          At(TargetPileType::Library),
      "card 9 (Card9) stands on both piles"}},
    {"KnownCardsLeftOnPurposeOrLost",
     [](CheckerCaseTest& t, CardManager& cm, ItemList& known) {
         t.Put(cm.middleChooseCards, {t.Card(1)}, TargetPileType::MiddleChoose);
         ItemPtr gone = t.Card(2), lost = t.Card(3), summon = t.SummonCard(4);
         gone->SetBasicAttribute(AttributeType::CurCardPosition,
                                 static_cast<float>(TargetPileType::Sacrifice));
         lost->SetBasicAttribute(AttributeType::CurCardPosition,
                                 static_cast<float>(TargetPileType::Library));
         summon->SetBasicAttribute(AttributeType::CurCardPosition,
                                   static_cast<float>(TargetPileType::Discard));
         cm.discardSummonCard = summon;
         known = {cm.middleChooseCards[0], gone, nullptr, lost, summon, lost};
     },
     {"card 3 (Card3) is in no place (CurCardPosition " + At(TargetPileType::Library) + ")",
      "card 3 (Card3) is in no place (CurCardPosition " + At(TargetPileType::Library) + ")"}},
    {"ManyCardsOneFoundAgainLast",
     [](CheckerCaseTest& t, CardManager& cm, ItemList& known) {
         ItemList many;
         for (int id = 100; id < 400; ++id) many.push_back(t.Card(id));
         t.Put(cm.libraryCards, ItemList(many.begin(), many.begin() + 150),
               TargetPileType::Library);
         t.Put(cm.playerCards, ItemList(many.begin() + 150, many.end()), TargetPileType::Player);
         cm.playerCards.push_back(many[57]);
         known = many;
     },
     {"card 157 (Card157) is in the life pile and in the player cards",
      "card 157 (Card157) lies in the player cards but its CurCardPosition is " +
          At(TargetPileType::Library)}},
    OneWrongPlace("WrongPlaceInTheLifePile", &CardPiles::libraryCards, "life pile",
                  TargetPileType::Library),
    OneWrongPlace("WrongPlaceInTheHand", &CardPiles::handCards, "hand", TargetPileType::Hand),
    OneWrongPlace("WrongPlaceInTheArmourPile", &CardPiles::discardCards, "armour pile",
                  TargetPileType::Discard),
    OneWrongPlace("WrongPlaceInTheEquipment", &CardPiles::equippedCards, "equipment",
                  TargetPileType::Equip),
    OneWrongPlace("WrongPlaceInTheMiddleChoosePile", &CardPiles::middleChooseCards,
                  "middle-choose pile", TargetPileType::MiddleChoose),
    OneWrongPlace("WrongPlaceInThePlayerCards", &CardPiles::playerCards, "player cards",
                  TargetPileType::Player),
    {"WrongPlaceUnderAUnit",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         t.Put(cm.unitCards[4], {t.Card(1)}, TargetPileType::Unit);
         t.Put(cm.unitCards[9], {t.Card(2)}, TargetPileType::Library);
     },
     {"card 2 (Card2) lies in the cards under unit 9 but its CurCardPosition is " +
      At(TargetPileType::Library)}},
    {"EmptyEntryAmongThePlayerCards",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         t.Put(cm.playerCards, {t.Card(1)}, TargetPileType::Player);
         cm.playerCards.push_back(nullptr);
     },
     {"empty entry at index 1 of the player cards"}},
    {"SameCardUnderTwoUnitsInPlace",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         ItemPtr c = t.Card(1);
         t.Put(cm.unitCards[2], {c}, TargetPileType::Unit);
         t.Put(cm.unitCards[6], {t.Card(2), c}, TargetPileType::Unit);
     },
     {"card 1 (Card1) is in the cards under unit 2 and in the cards under unit 6"}},
    {"SummonCardsOnlyInTheWrongPlace",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         t.Put(cm.libraryCards, {t.Card(1)}, TargetPileType::Library);
         cm.librarySummonCard = t.SummonCard(8);
         cm.librarySummonCard->SetBasicAttribute(AttributeType::CurCardPosition,
                                                 static_cast<float>(TargetPileType::Hand));
         cm.discardSummonCard = t.SummonCard(9);
         cm.discardSummonCard->SetBasicAttribute(AttributeType::CurCardPosition,
                                                 static_cast<float>(TargetPileType::Discard));
     },
     {"the life pile's summon card card 8 (Card8) has CurCardPosition " +
      At(TargetPileType::Hand)}},
    {"ManyCardsEachInItsPlace",
     [](CheckerCaseTest& t, CardManager& cm, ItemList&) {
         for (int id = 100; id < 700; ++id)
             t.Put(id % 2 ? cm.libraryCards : cm.unitCards[id % 5], {t.Card(id)},
                   id % 2 ? TargetPileType::Library : TargetPileType::Unit);
         cm.librarySummonCard = t.SummonCard(8);
         cm.librarySummonCard->SetBasicAttribute(AttributeType::CurCardPosition,
                                                 static_cast<float>(TargetPileType::Library));
         t.Put(cm.libraryCards, {cm.librarySummonCard}, TargetPileType::Library);
     },
     {}},
};

TEST_P(CheckerCaseTest, TheCheckerNamesEachFaultOnceInTheOrderFound) {
    ItemList known;
    GetParam().build(*this, *cards, known);
    EXPECT_THAT(CheckBattleInvariants(cards, nullptr, nullptr, known),
                ::testing::ElementsAreArray(GetParam().expected));
    // Asked again with nothing changed, it finds the same.
    EXPECT_THAT(CheckBattleInvariants(cards, nullptr, nullptr, known),
                ::testing::ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Faults, CheckerCaseTest, ::testing::ValuesIn(kCheckerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The board's rules, each case one fault on a board of two columns and two
// rows with enemies standing at (0, 0) and (1, 0), in the checker's exact
// texts: the slots column by column, then the camp's units in order.
class BoardCheckerCaseTest;
struct BoardCheckerCase {
    const char* name;
    std::function<void(BoardCheckerCaseTest&, const UnitPtr& a, const UnitPtr& b)> build;
    std::vector<std::string> expected;
};

class BoardCheckerCaseTest : public CardMoveTest,
                             public ::testing::WithParamInterface<BoardCheckerCase> {
public:
    using CardMoveTest::camp;
    using CardMoveTest::slots;
};

const BoardCheckerCase kBoardCheckerCases[] = {
    {"NothingWrong", [](BoardCheckerCaseTest&, const UnitPtr&, const UnitPtr&) {}, {}},
    {"ADeadUnitOffTheBoard",
     [](BoardCheckerCaseTest& t, const UnitPtr&, const UnitPtr& b) {
         t.slots->GetSlot(1, 0)->unit.reset();
         b->slot.Reset(nullptr);
         b->SetBasicAttribute(AttributeType::HealthPoint, 0);
         b->SetUnitState(UnitState::Dead);
     },
     {}},
    {"AnAliveUnitOffTheBoard",
     [](BoardCheckerCaseTest& t, const UnitPtr&, const UnitPtr& b) {
         t.slots->GetSlot(1, 0)->unit.reset();
         b->slot.Reset(nullptr);
     },
     {"alive unit 3 (ID 500) stands on no slot"}},
    {"ASlotAtAnotherCoord",
     [](BoardCheckerCaseTest& t, const UnitPtr&, const UnitPtr&) {
         t.slots->GetSlot(1, 1)->coord = {0, 1};
     },
     {"slot (1, 1) has coord (0, 1)"}},
    {"AUnitWithAnotherRow",
     [](BoardCheckerCaseTest&, const UnitPtr& a, const UnitPtr&) {
         a->SetBasicAttribute(AttributeType::PosRow, 1);
     },
     {"unit 2 (ID 500) stands in slot (0, 0) but has PosRow 1 PosCol 0"}},
    {"AUnitWithAnotherColumn",
     [](BoardCheckerCaseTest&, const UnitPtr&, const UnitPtr& b) {
         b->SetBasicAttribute(AttributeType::PosCol, 0);
     },
     {"unit 3 (ID 500) stands in slot (1, 0) but has PosRow 0 PosCol 0"}},
    {"AUnitInTwoSlots",
     [](BoardCheckerCaseTest& t, const UnitPtr& a, const UnitPtr&) {
         t.slots->GetSlot(1, 1)->unit = a;
     },
     {"unit 2 (ID 500) stands in slot (0, 0) and slot (1, 1)",
      "unit 2 (ID 500) stands in slot (1, 1) but its slot points elsewhere",
      "unit 2 (ID 500) stands in slot (1, 1) but has PosRow 0 PosCol 0"}},
    {"AUnitPointingAtAnEmptySlot",
     [](BoardCheckerCaseTest& t, const UnitPtr&, const UnitPtr& b) {
         b->slot.Reset(t.slots->GetSlot(1, 1));
     },
     {"unit 3 (ID 500) stands in slot (1, 0) but its slot points elsewhere",
      "unit 3 (ID 500) points at a slot that holds another unit"}},
    {"AUnitPointingAtASlotOffTheBoard",
     [](BoardCheckerCaseTest&, const UnitPtr&, const UnitPtr& b) {
         auto* off = engine::GameObject::Create("Slot")->AddComponent<Slot>();
         off->coord = {1, 0};
         off->unit = b;
         b->slot.Reset(off);
     },
     {"unit 3 (ID 500) stands in slot (1, 0) but its slot points elsewhere"}},
    {"ADeadUnitPointingAtAnEmptySlot",
     [](BoardCheckerCaseTest& t, const UnitPtr&, const UnitPtr& b) {
         t.slots->GetSlot(1, 0)->unit.reset();
         b->slot.Reset(t.slots->GetSlot(1, 1));
         b->SetBasicAttribute(AttributeType::HealthPoint, 0);
         b->SetUnitState(UnitState::Dead);
     },
     {"unit 3 (ID 500) points at a slot that holds another unit"}},
    {"AnIdentifierUsedTwice",
     [](BoardCheckerCaseTest&, const UnitPtr& a, const UnitPtr& b) { b->objectID = a->objectID; },
     {"object identifier 2 is used twice"}},
    {"AnIdentifierNeverGivenOut",
     [](BoardCheckerCaseTest& t, const UnitPtr&, const UnitPtr& b) {
         b->objectID = t.camp->objectID + 1;
     },
     {"unit 4 (ID 500) has an identifier the camp never gave out"}},
    {"AnEmptyEntryInTheCamp",
     [](BoardCheckerCaseTest& t, const UnitPtr&, const UnitPtr&) {
         t.camp->allUnits.push_back(nullptr);
     },
     {"empty entry in the camp's units"}},
};

TEST_P(BoardCheckerCaseTest, TheCheckerNamesEachBoardFaultInTheOrderFound) {
    Board(2, 2);
    UnitPtr a = Enemy(0, 0), b = Enemy(1, 0);
    GetParam().build(*this, a, b);
    EXPECT_THAT(CheckBattleInvariants(nullptr, slots, camp),
                ::testing::ElementsAreArray(GetParam().expected));
    // Asked again with nothing changed, it finds the same.
    EXPECT_THAT(CheckBattleInvariants(nullptr, slots, camp),
                ::testing::ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(BoardFaults, BoardCheckerCaseTest, ::testing::ValuesIn(kBoardCheckerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The checks run after every frame: a fault that comes after many checks
// that found nothing is found at the first check after it, and once it is
// mended the next check finds nothing.
TEST_F(CardMoveTest, AFaultAfterManyCleanChecksIsFoundAtOnceAndGoneOnceMended) {
    ItemList hand = Cards({1, 2, 3}), library = Cards({4, 5});
    Put(cards->handCards, hand, TargetPileType::Hand);
    Put(cards->libraryCards, library, TargetPileType::Library);
    auto check = [&] { return CheckBattleInvariants(cards, nullptr, nullptr); };
    for (int i = 0; i < 600; ++i) ASSERT_THAT(check(), IsEmpty()) << "check " << i;
    cards->handCards.push_back(hand[1]);
    EXPECT_THAT(check(), ElementsAre("card 2 (Card2) is in the hand and in the hand"));
    cards->handCards.pop_back();
    for (int i = 0; i < 300; ++i) ASSERT_THAT(check(), IsEmpty()) << "check " << i;
    // A position written without a move is found as well.
    library[0]->SetBasicAttribute(AttributeType::CurCardPosition,
                                  static_cast<float>(TargetPileType::Hand));
    EXPECT_THAT(check(), ElementsAre("card 4 (Card4) lies in the life pile but its "
                                     "CurCardPosition is " +
                                     std::to_string(static_cast<int>(TargetPileType::Hand))));
    library[0]->SetBasicAttribute(AttributeType::CurCardPosition,
                                  static_cast<float>(TargetPileType::Library));
    EXPECT_THAT(check(), IsEmpty());
}

TEST_F(CardMoveTest, ABoardFaultAfterManyCleanChecksIsFoundAtOnceAndGoneOnceMended) {
    Board(2, 1);
    UnitPtr a = Enemy(0, 0), b = Enemy(1, 0);
    auto check = [&] { return CheckBattleInvariants(nullptr, slots, camp); };
    for (int i = 0; i < 600; ++i) ASSERT_THAT(check(), IsEmpty()) << "check " << i;
    const int own = b->objectID;
    b->objectID = a->objectID;
    EXPECT_THAT(check(),
                ElementsAre("object identifier " + std::to_string(a->objectID) + " is used twice"));
    b->objectID = own;
    for (int i = 0; i < 300; ++i) ASSERT_THAT(check(), IsEmpty()) << "check " << i;
    b->SetBasicAttribute(AttributeType::PosRow, 1);
    EXPECT_THAT(check(), ElementsAre("unit " + std::to_string(own) +
                                     " (ID 500) stands in slot (1, 0) but has PosRow 1 PosCol 1"));
    b->SetBasicAttribute(AttributeType::PosRow, 0);
    EXPECT_THAT(check(), IsEmpty());
}

// ---- Whole piles --------------------------------------------------------------------

TEST_F(CardMoveTest, CardsUnderAUnitAreCountedFromItsPileAndThePlayersFromThePlayerCards) {
    Board(1, 3);
    UnitPtr enemy = Enemy(0, 0);
    Put(cards->playerCards, Cards({1, 2, 3}), TargetPileType::Player);
    Put(cards->unitCards[enemy->objectID], Cards({4}), TargetPileType::Unit);
    // A list kept under the player's number is not the player's.
    Put(cards->unitCards[player->objectID], Cards({5, 6}), TargetPileType::Unit);
    EXPECT_EQ(cards->CountUnderEnemyCardsByObjectID(player->objectID), 3u);
    EXPECT_EQ(cards->CountUnderEnemyCardsByObjectID(enemy->objectID), 1u);
    EXPECT_EQ(cards->CountUnderEnemyCardsByObjectID(enemy->objectID + 100), 0u);
    game->player.reset();
    EXPECT_EQ(cards->CountUnderEnemyCardsByObjectID(player->objectID), 2u);
}

TEST_F(CardMoveTest, AMovedCardLeftInManyPilesIsTakenOutOfEachAndEachIsNamed) {
    engine::LogCapture log;
    ItemPtr stray = Card(1), other = Card(2);
    cards->libraryCards = {stray, other, stray};
    cards->middleChooseCards = {stray};
    cards->playerCards = {other};
    cards->unitCards[12] = {other, stray};
    cards->unitCards[3] = {stray};
    cards->MoveCard({stray}, UnitType::HandCard, AttributeType::ToDiscard,
                    CardInsertOption::ToTheTop, true);
    std::vector<std::string> named;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning &&
            line.text.find("MoveCard: card Card1 was still in ") == 0)
            named.push_back(line.text.substr(34, line.text.find(';') - 34));
    EXPECT_THAT(named,
                ElementsAre("LibraryCard", "MiddleChooseCard", "EnemyCard 3", "EnemyCard 12"));
    EXPECT_THAT(IDs(cards->libraryCards), ElementsAre(2));
    EXPECT_TRUE(cards->middleChooseCards.empty());
    EXPECT_TRUE(cards->unitCards[3].empty());
    EXPECT_THAT(IDs(cards->unitCards[12]), ElementsAre(2));
    EXPECT_THAT(IDs(cards->discardCards), ElementsAre(1));
}

struct LeftBehindCase {
    const char* name;
    size_t index;       // which of the three moved cards the caller left behind
    TargetPileType in;  // where it was left
    const char* named;  // the pile the warning names
};

class LeftBehindTest : public CardMoveTest, public ::testing::WithParamInterface<LeftBehindCase> {};

// Of several cards moved, the caller took out all but one: that one is still
// taken out of where it lay, and the others go as they are.
TEST_P(LeftBehindTest, OneCardOfAMoveLeftInAPileIsTakenOutOfIt) {
    engine::LogCapture log;
    const LeftBehindCase& param = GetParam();
    ItemList moved = Cards({1, 2, 3});
    ItemPtr bystander = Card(9);
    const ItemPtr& left = moved[param.index];
    ItemList* pile = nullptr;
    switch (param.in) {
        case TargetPileType::Library:
            pile = &cards->libraryCards;
            break;
        case TargetPileType::Equip:
            pile = &cards->equippedCards;
            break;
        case TargetPileType::MiddleChoose:
            pile = &cards->middleChooseCards;
            break;
        case TargetPileType::Player:
            pile = &cards->playerCards;
            break;
        default:
            pile = &cards->unitCards[7];
            break;
    }
    *pile = {bystander, left};
    cards->MoveCard(moved, UnitType::HandCard, AttributeType::ToDiscard,
                    CardInsertOption::ToTheBottom, true);
    EXPECT_THAT(IDs(*pile), ElementsAre(9));
    EXPECT_THAT(IDs(cards->discardCards), ElementsAre(1, 2, 3));
    const std::string warning =
        "MoveCard: card Card" + std::to_string(left->ID) + " was still in " + param.named;
    size_t warnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning &&
            line.text.find("was still in") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1u);
    EXPECT_TRUE(log.Contains(warning)) << warning;
}

INSTANTIATE_TEST_SUITE_P(
    Piles, LeftBehindTest,
    ::testing::Values(
        LeftBehindCase{"FirstInLibrary", 0, TargetPileType::Library, "LibraryCard"},
        LeftBehindCase{"LastInLibrary", 2, TargetPileType::Library, "LibraryCard"},
        LeftBehindCase{"MiddleInEquipment", 1, TargetPileType::Equip, "Equip"},
        LeftBehindCase{"LastInMiddleChoose", 2, TargetPileType::MiddleChoose, "MiddleChooseCard"},
        LeftBehindCase{"FirstUnderThePlayer", 0, TargetPileType::Player, "PlayerCard"},
        LeftBehindCase{"LastUnderAUnit", 2, TargetPileType::Unit, "EnemyCard 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardMoveTest, TriggerAllCardsReachesCardsAddedWhileItWalks) {
    const TriggerTime turnStart = TriggerTime::When(UnitType::Self, TS::TurnStart);
    Put(cards->libraryCards, ActingAt(Cards({1, 2}), turnStart), TargetPileType::Library);
    ItemPtr late = Card(3);
    ActingAt({late}, turnStart);
    late->SetBasicAttribute(AttributeType::CurCardPosition,
                            static_cast<float>(TargetPileType::Library));
    game->onTriggerItem = [&](const ItemPtr& c, const TriggerTime&) {
        if (c->ID == 1) cards->libraryCards.push_back(late);
    };
    cards->TriggerAllCards(nullptr, turnStart);
    std::vector<int> visited;
    for (const Fired& f : game->fired) visited.push_back(f.cards[0]->ID);
    EXPECT_THAT(visited, ElementsAre(1, 2, 3));
}

TEST_F(CardMoveTest, TriggerAllCardsWalksManyUnitListsInKeyOrderSkippingThoseTakenAway) {
    // More unit lists than a battle usually has, in no order of making; the
    // first card's trigger takes one list away and adds another.
    const std::vector<int> keys = {31, 4,  17, 25, 9,  12, 40, 2,  38, 21, 6,
                                   33, 15, 28, 11, 36, 19, 8,  27, 14, 23};
    const TriggerTime turnStart = TriggerTime::When(UnitType::Self, TS::TurnStart);
    for (int key : keys)
        Put(cards->unitCards[key], ActingAt(Cards({key}), turnStart), TargetPileType::Unit);
    game->onTriggerItem = [&](const ItemPtr& c, const TriggerTime&) {
        if (c->ID != 2) return;
        cards->unitCards.erase(36);
        Put(cards->unitCards[39], ActingAt(Cards({39}), turnStart), TargetPileType::Unit);
    };
    cards->TriggerAllCards(nullptr, turnStart);
    std::vector<int> visited;
    for (const Fired& f : game->fired) visited.push_back(f.cards[0]->ID);
    std::vector<int> expected = keys;
    std::sort(expected.begin(), expected.end());
    expected.erase(std::find(expected.begin(), expected.end(), 36));
    EXPECT_EQ(visited, expected);
}

// Which cards of the piles a moment reaches: those with buffs, an effect of
// their own for the moment, or a place as a pile's summon card.
struct ReachCase {
    const char* name;
    // Readies card 1, which lies in the life pile, beside card 2 that has
    // nothing.
    std::function<void(CardManager&, const ItemPtr&, TriggerTime)> ready;
    int handed;
};

class MomentReachTest : public CardMoveTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(MomentReachTest, HandsOverOnlyTheCardsThatMayHaveSomethingForTheMoment) {
    const TriggerTime moment = TriggerTime::When(UnitType::Anyone, TS::UseCard);
    ItemList library = Cards({1, 2});
    Put(cards->libraryCards, library, TargetPileType::Library);
    GetParam().ready(*cards, library[0], moment);

    cards->TriggerAllCards(nullptr, moment);

    int handed = 0;
    for (const Fired& f : game->fired) {
        EXPECT_NE(f.cards[0]->ID, 2) << "a card with nothing for the moment was handed over";
        EXPECT_EQ(f.when, moment);
        if (f.cards[0] == library[0]) ++handed;
    }
    EXPECT_EQ(handed, GetParam().handed);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, MomentReachTest,
    ::testing::Values(
        ReachCase{"Nothing", [](CardManager&, const ItemPtr&, TriggerTime) {}, 0},
        ReachCase{"ABuff",
                  [](CardManager&, const ItemPtr& c, TriggerTime) {
                      c->buffs.push_back(std::make_shared<Buff>());
                  },
                  1},
        ReachCase{"AnEffectForTheMoment",
                  [](CardManager&, const ItemPtr& c, TriggerTime moment) { ActingAt({c}, moment); },
                  1},
        ReachCase{"AnEffectForTheSameStateOfAnotherUnit",
                  [](CardManager&, const ItemPtr& c, TriggerTime moment) {
                      ActingAt({c}, TriggerTime::When(UnitType::Self, moment.triggerState));
                  },
                  0},
        ReachCase{"AnEffectBesideOneForTheMoment",
                  [](CardManager&, const ItemPtr& c, TriggerTime moment) {
                      ActingAt({c}, TriggerTime::When(UnitType::Self, TS::TurnEnd));
                      c->effects.push_back(nullptr);
                      ActingAt({c}, moment);
                  },
                  1},
        // Also standing as the life pile's summon card: reached in the pile
        // and again as the summon card.
        ReachCase{
            "StandingAsTheLifePilesSummonCard",
            [](CardManager& piles, const ItemPtr& c, TriggerTime) { piles.librarySummonCard = c; },
            2},
        ReachCase{
            "StandingAsTheArmourPilesSummonCard",
            [](CardManager& piles, const ItemPtr& c, TriggerTime) { piles.discardSummonCard = c; },
            2}),
    [](const ::testing::TestParamInfo<ReachCase>& i) { return std::string(i.param.name); });

TEST_F(CardMoveTest, AMomentReachesACardThatBecameTheSummonCardWhileItWalked) {
    const TriggerTime moment = TriggerTime::When(UnitType::Anyone, TS::UseCard);
    ItemList library = ActingAt(Cards({1}), moment);
    ItemList later = Cards({2, 3});
    Put(cards->libraryCards, library, TargetPileType::Library);
    Put(cards->libraryCards, later, TargetPileType::Library);
    // The first card's work makes the last one the armour pile's summon card.
    game->onTriggerItem = [&](const ItemPtr& c, const TriggerTime&) {
        if (c->ID == 1) cards->discardSummonCard = later[1];
    };
    cards->TriggerAllCards(nullptr, moment);
    std::vector<int> visited;
    for (const Fired& f : game->fired) visited.push_back(f.cards[0]->ID);
    EXPECT_THAT(visited, ElementsAre(1, 3, 3));
}

// ---- Reshuffle paths ------------------------------------------------------------------

TEST_F(CardMoveTest, BattleStartShufflesTheBackpackSinksSomeCardsAndEquipsEquipment) {
    ItemPtr sink = Card(5);
    sink->SetBasicAttribute(AttributeType::SinkToTheBottom, 1);
    sink->UpdateStatus();
    ItemPtr equip = Card(6, CardAbilityType::Equip);
    ItemPtr summon = SummonCard(7);
    ItemList backpack = {Card(1), sink, Card(2), equip, Card(3), summon};
    BattleServices::Hooks hooks;
    hooks.getBackpackCards = [&] { return backpack; };
    BattleServices::Install(hooks);
    Put(cards->handCards, Cards({99}), TargetPileType::Hand);
    made.pop_back();

    cards->BattleStart();

    EXPECT_TRUE(cards->handCards.empty());
    EXPECT_THAT(IDs(cards->equippedCards), ElementsAre(6));
    ASSERT_EQ(cards->libraryCards.size(), 5u);
    EXPECT_EQ(cards->libraryCards.back(), sink);
    std::vector<int> shuffled = IDs(cards->libraryCards);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_THAT(shuffled, ElementsAre(1, 2, 3, 5, 7));
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardMoveTest, ShufflingTheArmourPileBackDestroysOnlyItsSummonCard) {
    ItemList armour = Cards({1, 2, 3});
    Put(cards->discardCards, armour, TargetPileType::Discard);
    ItemPtr summon = SummonCard(9);
    cards->MoveCard({summon}, UnitType::PlayedCard, AttributeType::ToDiscard,
                    CardInsertOption::Random, true);
    ASSERT_EQ(cards->discardSummonCard, summon);
    moves.clear();

    ItemList all = cards->discardCards;
    cards->RemoveCardFrom(UnitType::DiscardCard, all);
    cards->MoveCard(all, UnitType::DiscardCard, AttributeType::ToLibrary, CardInsertOption::Random,
                    true);

    EXPECT_TRUE(cards->discardCards.empty());
    EXPECT_EQ(cards->discardSummonCard, nullptr);
    std::vector<int> ids = IDs(cards->libraryCards);
    std::sort(ids.begin(), ids.end());
    EXPECT_THAT(ids, ElementsAre(1, 2, 3));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].from, UnitType::DiscardCard);
    EXPECT_EQ(moves[1].to, AttributeType::ToDestroy);
    EXPECT_THAT(Violations(), IsEmpty());
}

// What the battle measures from its piles (sizes, curse counts, summon cards)
// is kept from one measure to the next while nothing changes the piles: after
// every kind of change, the values a status takes must still be those of the
// piles as they are now.
TEST_F(CardMoveTest, MeasuredPileValuesFollowEveryChangeOfThePiles) {
    game->gameState = GameState::UnitTurn;
    auto curses = [](const ItemList& pile) {
        return static_cast<float>(std::count_if(pile.begin(), pile.end(), [](const ItemPtr& c) {
            return c && c->GetCardAbilityType() == CardAbilityType::Curse;
        }));
    };
    auto expectMeasured = [&](const char* step) {
        SCOPED_TRACE(step);
        auto status = std::make_shared<Status>();
        Utility::AddBasicAttributeFor(status, nullptr);
        using AT = AttributeType;
        const auto library = static_cast<float>(cards->libraryCards.size());
        const auto discard = static_cast<float>(cards->discardCards.size());
        const auto hand = static_cast<float>(cards->handCards.size());
        EXPECT_EQ(status->GetAttribute(AT::CurLibraryCardCount), library);
        EXPECT_EQ(status->GetAttribute(AT::CurDiscardCardCount), discard);
        EXPECT_EQ(status->GetAttribute(AT::CurHandCardCount), hand);
        EXPECT_EQ(status->GetAttribute(AT::CurRoseCount), library + discard + hand);
        EXPECT_EQ(status->GetAttribute(AT::CurPlayerCardCount),
                  static_cast<float>(cards->playerCards.size()));
        EXPECT_EQ(status->GetAttribute(AT::CurEquipmentCount),
                  static_cast<float>(cards->equippedCards.size()));
        EXPECT_EQ(status->GetAttribute(AT::CurHandCurseCardCount), curses(cards->handCards));
        EXPECT_EQ(status->GetAttribute(AT::CurLibraryCurseCardCount), curses(cards->libraryCards));
        EXPECT_EQ(
            status->GetAttribute(AT::CurSummonCardCount),
            (cards->librarySummonCard ? 1.0f : 0.0f) + (cards->discardSummonCard ? 1.0f : 0.0f));
    };
    auto curse = [this](int id) { return Card(id, CardAbilityType::Curse); };
    Put(cards->libraryCards, {curse(1), Card(2), Card(3), curse(4)}, TargetPileType::Library);
    Put(cards->handCards, {curse(5), Card(6)}, TargetPileType::Hand);
    expectMeasured("filed");

    ItemPtr top = cards->libraryCards.front();
    cards->RemoveCardFrom(UnitType::LibraryCard, {top});
    cards->MoveCard({top}, UnitType::LibraryCard, AttributeType::ToHand, CardInsertOption::ToTheTop,
                    true);
    expectMeasured("drawn");

    cards->PlayCard(top);
    expectMeasured("played");

    ItemPtr fromHand = cards->handCards.front();
    cards->RemoveCardFrom(UnitType::HandCard, {fromHand});
    cards->MoveCard({fromHand}, UnitType::HandCard, AttributeType::ToDiscard,
                    CardInsertOption::ToTheTop, true);
    expectMeasured("discarded");

    // The same sizes, another card.
    cards->ChangeCardFrom(cards->libraryCards.front(), curse(7),
                          static_cast<int>(UnitType::LibraryCard));
    expectMeasured("replaced in place");

    cards->MoveCard({SummonCard(8)}, UnitType::PlayedCard, AttributeType::ToLibrary,
                    CardInsertOption::Random, true);
    ASSERT_NE(cards->librarySummonCard, nullptr);
    expectMeasured("summoned");

    cards->PutOnEquipment(Card(9, CardAbilityType::Equip), false);
    expectMeasured("equipped");

    // A card's kind changes in its pile: it stands in for a curse, then its
    // buff goes and takes the stand-in with it.
    ItemPtr held = cards->handCards.front();
    ASSERT_NE(held->GetCardAbilityType(), CardAbilityType::Curse);
    auto standIn = std::make_shared<Item>();
    standIn->ID = 30;
    standIn->cardAbilityType = CardAbilityType::Curse;
    held->SetReplaceItem(standIn);
    expectMeasured("standing in for a curse");
    auto buff = std::make_shared<Buff>();
    buff->isRelease = true;
    auto replace = std::make_shared<Effect>();
    replace->status->AddData(
        MakeData(DataType::Attribute, static_cast<int>(AttributeType::ReplaceCard), 30.0f));
    buff->effects.push_back(replace);
    held->buffs.push_back(buff);
    held->RemoveReleasedBuff();
    ASSERT_EQ(held->replaceItem, nullptr);
    expectMeasured("stand-in gone");

    ItemList backpack = {curse(11), Card(12), curse(13)};
    BattleServices::Hooks hooks;
    hooks.getBackpackCards = [&] { return backpack; };
    auto saved = [](int id) {
        BattleServices::SavedCard card;
        card.itemID = id;
        return card;
    };
    BattleServices::Snapshot snapshot;
    snapshot.gameTurn = 2;
    snapshot.libraryCardDatas = {saved(10001), saved(10002), saved(10003)};
    snapshot.handCardDatas = {saved(10002)};
    hooks.getSnapshot = [&] { return snapshot; };
    BattleServices::Install(hooks);
    cards->BattleStart();
    expectMeasured("a new battle");

    cards->SetArchiveCards();
    ASSERT_EQ(cards->libraryCards.size(), 3u);
    expectMeasured("a loaded save");
}

TEST_F(CardMoveTest, AnEmptyMoveOnlyWritesItsLogLine) {
    engine::LogCapture log;
    cards->MoveCard({}, UnitType::HandCard, AttributeType::ToDiscard, CardInsertOption::ToTheTop,
                    true);
    EXPECT_TRUE(log.Contains("MoveCard 0 destination = ToDiscard sendEvent True"));
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(game->fired.empty());
}

}  // namespace
}  // namespace tovran::test
