// Card pools and queries: the pools built from the catalogue, the cards a
// skill takes, where a card lies, and the display order.
#include <algorithm>

#include "battle/BattleWorld.h"
#include "data/Buff.h"
#include "data/ItemDB.h"
#include "data/Skill.h"
#include "engine/core/Log.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// These tests fill battle piles with small known cards, query the card manager and compare the
// returned identifiers, or the card pointers where identity matters. Each test starts from the
// BattleWorld set-up plus one player, puts cards into piles through Put, and describes a query
// with the skill built by Targeting. The parameterised suites run one body over a table of piles,
// values or conditions. Catalogue changes and service hooks have to be in place before the pools
// are built or a battle is restored, because those calls read them. Many tests also check what a
// query leaves behind: pile contents, stale card values and the catalogue's own records.
class CardPoolTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        player = MakePlayer();
    }
    // Only the pile is chosen here. The skill comes with an empty but usable list of target
    // conditions, so a test that needs a filter adds it to the returned skill.
    static SkillPtr Targeting(UnitType pile) {
        auto s = std::make_shared<Skill>();
        s->ID = 77;
        s->skillTargetType = pile;
        return s;
    }
    UnitPtr player;
};

// Three things are checked in turn: how the catalogue splits into pools, that a second build
// changes nothing, and that equipping a card takes it from its pool.
TEST_F(CardPoolTest, PoolsAreBuiltOnceFromTheCatalogue) {
    engine::LogCapture log;
    cards->InitAllAvailableCards();
    // Fixture catalogue: 10001 attack/normal, 10002 defence, 10090 equipment/normal,
    // 10003 skill/advanced; all unlocked and general.
    EXPECT_EQ(cards->allCards.size(), 4u);
    EXPECT_EQ(cards->allAvailableCards.size(), 4u);
    std::vector<int> normal, advanced, equip;
    // The three pools are keyed by card identifier, so the keys alone show which card landed
    // where.
    for (const auto& [id, c] : cards->allNonEquipNormalCards) normal.push_back(id);
    for (const auto& [id, c] : cards->allNonEquipAdvancedCards) advanced.push_back(id);
    for (const auto& [id, c] : cards->allEquipNormalCards) equip.push_back(id);
    EXPECT_THAT(normal, ElementsAre(10001));
    EXPECT_THAT(advanced, ElementsAre(10003));
    EXPECT_THAT(equip, ElementsAre(10090));
    // Card 10002 is counted among the four available cards but appears in none of the three pools
    // read above. The build reports it in the log, so the gap does not pass unnoticed.
    EXPECT_TRUE(log.Contains("CardAbilityType error CardName10002"));

    // The lists hold pointers, so equality after the second call means the very same card objects
    // in the same order. A rebuild with fresh copies, or one that appended the cards again, would
    // fail here.
    const ItemList before = cards->allCards;
    cards->InitAllAvailableCards();
    EXPECT_EQ(cards->allCards, before);

    // Equipping a card takes it out of the equipment pools.
    cards->PutOnEquipment(cards->allEquipNormalCards.at(10090), false);
    // 10090 was the only card in this pool, so taking it out leaves the pool empty.
    EXPECT_TRUE(cards->allEquipNormalCards.empty());
}

// Each of three cards meets a different rule: 10001 is locked with nothing to unlock it, 10003 is
// locked but named by the achievements hook, and 10090 belongs to one character. 10002 is
// untouched and serves as the control.
TEST_F(CardPoolTest, PoolsTakeTheCardsUnlockedByAchievementsAndFittingTheCharacter) {
    std::shared_ptr<ItemDB> catalogue = DataManager::GetInstance()->GetDB<ItemDB>();
    catalogue->GetItemByID(10001)->itemState = ItemState::Lock;
    catalogue->GetItemByID(10003)->itemState = ItemState::Lock;
    catalogue->GetItemByID(10090)->owner = CharacterClassType::Character_3;
    BattleServices::Hooks h;
    h.getUnlockedItemIDs = [] { return std::vector<int>{10003}; };
    BattleServices::Install(h);

    // The catalogue edits and the hook come before this call because the pools are built once;
    // changes made afterwards would not reach them.
    cards->InitAllAvailableCards();

    // Locked and unfitting cards still count in the full list; only the available list and the
    // pools made from it shrink.
    EXPECT_EQ(cards->allCards.size(), 4u);
    EXPECT_THAT(IDs(cards->allAvailableCards), ElementsAre(10002, 10003));
    // Index 1 is card 10003. Its pool card reads as unlocked although the catalogue record was set
    // to Lock above.
    EXPECT_EQ(cards->allAvailableCards[1]->itemState, ItemState::Unlock);
    EXPECT_EQ(cards->allNonEquipAdvancedCards.count(10003), 1u);
    // 10001 and 10090 were the sole members of these two pools, so leaving each one out empties
    // its pool.
    EXPECT_TRUE(cards->allNonEquipNormalCards.empty());
    EXPECT_TRUE(cards->allEquipNormalCards.empty());
}

// Conditions can be used up during a battle, so a pool card needs condition lists of its own. If
// it shared them with the catalogue card, the first battle would use them up for the following
// ones.
TEST_F(CardPoolTest, APoolCardUsesUpItsOwnConditionsAndLeavesTheCatalogueCardsWhole) {
    std::shared_ptr<ItemDB> catalogue = DataManager::GetInstance()->GetDB<ItemDB>();
    ItemPtr original = catalogue->GetItemByID(10001);
    // Builds a condition that the fixture's player meets: Damage greater than -1, which a Damage
    // of 0 already satisfies. Each call returns a new object, so the two lists below share
    // nothing.
    auto passing = [] {
        auto c = std::make_shared<Condition>();
        c->valueOperation = ValueOperation::GreaterThan;
        c->data->dataType = DataType::Attribute;
        c->data->ID = static_cast<int>(AttributeType::Damage);
        c->data->value = -1;
        return c;
    };
    // The catalogue card is given lists of its own for this test alone.
    const ConditionsPtr use = original->useConditions;
    // Both original lists are kept so that they can be put back at the end of the test.
    const ConditionsPtr trigger = original->triggerConditions;
    original->useConditions = std::make_shared<Conditions>();
    // With AndRemove, a condition that is met is also removed from its list. This makes the check
    // below change the list, which is what would expose a shared one.
    original->useConditions->conditionOperation = ConditionOperation::AndRemove;
    original->useConditions->AddCondition(passing());
    original->triggerConditions = std::make_shared<Conditions>();
    original->triggerConditions->AddCondition(passing());

    cards->InitAllAvailableCards();
    // The pool is searched by identifier because the position of 10001 in the list is not part of
    // what is tested. Empty entries are skipped before they are read.
    auto at = std::find_if(cards->allCards.begin(), cards->allCards.end(),
                           [](const ItemPtr& c) { return c && c->ID == 10001; });
    ASSERT_NE(at, cards->allCards.end());
    ItemPtr pooled = *at;
    EXPECT_EQ(pooled->triggerConditions->list.size(), 1u);
    ASSERT_EQ(pooled->useConditions->list.size(), 1u);
    // This check has a side effect: it passes and takes the list from one condition to none. The
    // size therefore has to be read before it.
    EXPECT_TRUE(pooled->useConditions->isTriggerConditionsSatisfied(player->GetStatus(), nullptr));
    EXPECT_TRUE(pooled->useConditions->list.empty());
    // The next battle's pool starts from the catalogue card's whole list.
    EXPECT_EQ(original->useConditions->list.size(), 1u);
    // A further clone made after the first was used up still gets one condition, as a later battle
    // would need.
    EXPECT_EQ(original->CloneForPool()->useConditions->list.size(), 1u);
    // The record belongs to the shared catalogue, so its own lists go back in place of the ones
    // made here.
    original->useConditions = use;
    original->triggerConditions = trigger;
}

struct GatherCase {
    // Becomes the last part of the test's name, so it has to be unique within the table and made
    // of letters, digits or underscores.
    const char* name;
    UnitType target;
    std::vector<int> ids;  // the candidates in order
};

class GatherTest : public CardPoolTest, public ::testing::WithParamInterface<GatherCase> {};

// Every pile gets one card with its own number, so the identifiers returned tell both which piles
// were read and in what order.
TEST_P(GatherTest, ASkillGathersItsCandidatesFromItsPilesInOrder) {
    Board(2, 3);
    UnitPtr current = Enemy(0, 0), other = Enemy(1, 0);
    // Two enemies hold cards, and this identifier selects the one whose pile EnemyCard reads. That
    // is why the CurrentEnemy case expects card 5 and not 6.
    game->enemyCardUnitID = current->objectID;
    Put(cards->handCards, Cards({1}), TargetPileType::Hand);
    Put(cards->libraryCards, Cards({2}), TargetPileType::Library);
    Put(cards->discardCards, Cards({3}), TargetPileType::Discard);
    Put(cards->playerCards, Cards({4}), TargetPileType::Player);
    Put(cards->unitCards[current->objectID], Cards({5}), TargetPileType::Unit);
    Put(cards->unitCards[other->objectID], Cards({6}), TargetPileType::Unit);
    Put(cards->equippedCards, Cards({7}), TargetPileType::Equip);
    Put(cards->middleChooseCards, Cards({8}), TargetPileType::MiddleChoose);
    // The last played card goes into no pile, so its position is set by hand. The AllCards case
    // expects it ahead of the hand.
    game->lastPlayedCard = Card(9);
    game->lastPlayedCard->SetBasicAttribute(AttributeType::CurCardPosition,
                                            static_cast<float>(TargetPileType::Play));
    // The count of 100 is larger than any candidate list here, so nothing is cut off, and Order
    // keeps the result repeatable.
    EXPECT_EQ(IDs(cards->GetCards(Targeting(GetParam().target), nullptr, 100, CardDrawOption::Order,
                                  false)),
              GetParam().ids);
}

// AllCards covers the played card, hand, library, discard, player and both enemy piles, but not
// the equipped card 7 or the offered card 8. Self names no pile and gives an empty result, not an
// error.
INSTANTIATE_TEST_SUITE_P(
    Piles, GatherTest,
    ::testing::Values(GatherCase{"AllCards", UnitType::AllCards, {9, 1, 2, 3, 4, 5, 6}},
                      GatherCase{"Hand", UnitType::HandCard, {1}},
                      GatherCase{"Library", UnitType::LibraryCard, {2}},
                      GatherCase{"Discard", UnitType::DiscardCard, {3}},
                      GatherCase{"Equip", UnitType::Equip, {7}},
                      GatherCase{"MiddleChoose", UnitType::MiddleChooseCard, {8}},
                      GatherCase{"Player", UnitType::PlayerCard, {4}},
                      GatherCase{"CurrentEnemy", UnitType::EnemyCard, {5}},
                      GatherCase{"NoPile", UnitType::Self, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardPoolTest, CardTakingEnemiesAndTheLifeTopMarkReorderOrSpareCandidates) {
    ItemList library = Cards({1, 2, 3});
    Put(cards->libraryCards, library, TargetPileType::Library);
    // The values run against the pile order: card 3 has 2, card 2 has 1 and card 1 has none. A
    // result of 3 then 2 can therefore only come from sorting by value.
    library[2]->SetBasicAttribute(AttributeType::KeyWordParasitic, 2);
    library[1]->SetBasicAttribute(AttributeType::KeyWordParasitic, 1);
    // This status stands for the one taking the cards, and its MonsterTakeCard value marks it as a
    // card taker. The later calls that pass no status test the other rule alone.
    auto takes = std::make_shared<Status>();
    takes->AddData(DataType::Attribute, static_cast<int>(AttributeType::MonsterTakeCard), 1);
    SkillPtr skill = Targeting(UnitType::LibraryCard);

    // Parasitic cards first once the player's effect says so, and in that order.
    EXPECT_EQ(IDs(cards->GetCards(skill, takes, 2, CardDrawOption::Random, false)).size(), 2u);
    player->SetBasicAttribute(AttributeType::MonsterTakeParasiticCardFirst, 1);
    player->UpdateStatus();
    // The option is still Random, yet the result is now fixed, because the effect on the player
    // overrides chance. Two cards are wanted, so card 1 is not reached.
    EXPECT_THAT(IDs(cards->GetCards(skill, takes, 2, CardDrawOption::Random, false)),
                ElementsAre(3, 2));

    // Character 109 with the mark keeps the top of the life pile out of reach.
    player->SetBasicAttribute(AttributeType::MonsterTakeParasiticCardFirst, 0);
    player->ID = 109;
    player->SetBasicAttribute(AttributeType::MarkKeepLibraryTop, 1);
    player->UpdateStatus();
    // The top of the pile is its first card. A count of 2 can be met from cards 2 and 3, so card 1
    // is spared; a count of 3 needs the whole pile, so the next call gets it too.
    EXPECT_THAT(IDs(cards->GetCards(skill, nullptr, 2, CardDrawOption::Order, false)),
                ElementsAre(2, 3));
    // ... unless the skill takes every card.
    EXPECT_THAT(IDs(cards->GetCards(skill, nullptr, 3, CardDrawOption::Order, false)),
                ElementsAre(1, 2, 3));
}

// Cards that take cards first by a value take them highest first, and cards
// of equal value in the order they lie in the pile.
struct TakeFirstCase {
    const char* name;
    std::vector<float> parasitic;  // KeyWordParasitic of library cards 1, 2, ...
    // How many cards the query asks for, which may be fewer than the pile holds.
    int count;
    std::vector<int> ids;
};

class TakeFirstTest : public CardPoolTest, public ::testing::WithParamInterface<TakeFirstCase> {};

TEST_P(TakeFirstTest, ParasiticCardsAreTakenHighestFirstAndEqualsInPileOrder) {
    const TakeFirstCase& c = GetParam();
    ItemList library;
    for (size_t i = 0; i < c.parasitic.size(); ++i) {
        // Identifiers start at 1, so a card's number is its index plus one and the expected lists
        // can be read straight off the values.
        library.push_back(Card(static_cast<int>(i + 1)));
        library.back()->SetBasicAttribute(AttributeType::KeyWordParasitic, c.parasitic[i]);
    }
    Put(cards->libraryCards, library, TargetPileType::Library);
    auto takes = std::make_shared<Status>();
    takes->AddData(DataType::Attribute, static_cast<int>(AttributeType::MonsterTakeCard), 1);
    player->SetBasicAttribute(AttributeType::MonsterTakeParasiticCardFirst, 1);
    player->UpdateStatus();
    // Random is passed on purpose: the order has to follow the values even when the caller asks
    // for chance.
    EXPECT_THAT(IDs(cards->GetCards(Targeting(UnitType::LibraryCard), takes, c.count,
                                    CardDrawOption::Random, false)),
                ::testing::ElementsAreArray(c.ids));
    // Sorting must act on the candidates only. The library keeps the same cards in the same order.
    EXPECT_EQ(cards->libraryCards, library);
}

// In Ties the values are 0, 2, 0, 2, 1: cards 2 and 4 share the highest value and keep their pile
// order, card 5 follows with 1, then cards 1 and 3 with 0. A value of 0 puts a card last but does
// not exclude it. With a count of 3 the same order is cut after card 5.
INSTANTIATE_TEST_SUITE_P(
    Values, TakeFirstTest,
    ::testing::Values(TakeFirstCase{"Ties", {0, 2, 0, 2, 1}, 5, {2, 4, 5, 1, 3}},
                      TakeFirstCase{"FewerThanThePile", {0, 2, 0, 2, 1}, 3, {2, 4, 5}},
                      TakeFirstCase{"AllEqual", {1, 1, 1, 1}, 4, {1, 2, 3, 4}},
                      TakeFirstCase{
                          "Rising", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
                      TakeFirstCase{"OneCard", {3}, 1, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardPoolTest, GetCardsTakesInOrderOrEveryMatchAndLeavesThePilesAlone) {
    ItemList hand = Cards({1, 2, 3, 4, 5});
    Put(cards->handCards, hand, TargetPileType::Hand);
    SkillPtr skill = Targeting(UnitType::HandCard);
    EXPECT_THAT(IDs(cards->GetCards(skill, nullptr, 2, CardDrawOption::Order, true)),
                ElementsAre(1, 2));
    // All ignores the count: 2 are asked for and all five come back. No order is promised, so none
    // is tested.
    EXPECT_THAT(IDs(cards->GetCards(skill, nullptr, 2, CardDrawOption::All, false)),
                UnorderedElementsAre(1, 2, 3, 4, 5));
    // Which cards a random draw returns is left open; only their number is checked.
    EXPECT_EQ(cards->GetCards(skill, nullptr, 3, CardDrawOption::Random, true).size(), 3u);
    // Two of the three calls passed true as the last argument, and the hand still has five cards.
    // GetCardsFrom, tested further down, does empty the list it is given.
    EXPECT_EQ(cards->handCards.size(), 5u);
}

struct ConditionCase {
    const char* name;
    AffectType side;  // whose Damage the skill's target condition tests
    // The limit is exclusive: a Damage of 4 passes above 3 but fails above 4.
    float above;
    std::vector<int> ids;
    // Whether the card's status still waits to be rebuilt once the query is done.
    bool cardLeftStale;
};

class TargetConditionTest : public CardPoolTest,
                            public ::testing::WithParamInterface<ConditionCase> {};

// The card's Damage comes from the player's, raised after the card was built:
// a condition on the card must see the raised value; a condition on the player
// alone leaves the card to be rebuilt when it is next read.
TEST_P(TargetConditionTest, ConditionsOnTheCardSeeItsCurrentValues) {
    // The order matters: the card's status is brought up to date first, then the player's Damage
    // is raised, which makes it stale. The assertion confirms that starting point, without which
    // the cases would prove nothing.
    ItemPtr card = Card(1);
    Put(cards->handCards, {card}, TargetPileType::Hand);
    card->UpdateStatus();
    player->SetBasicAttribute(AttributeType::Damage, 4);
    player->UpdateStatus();
    ASSERT_TRUE(card->curStatus->IsStale());

    SkillPtr skill = Targeting(UnitType::HandCard);
    auto c = std::make_shared<Condition>();
    c->data =
        MakeData(DataType::Attribute, static_cast<int>(AttributeType::Damage), GetParam().above);
    // The side decides whose Damage is compared. Target means the candidate card, Self the player.
    c->data->affectType = GetParam().side;
    skill->targetConditions->AddCondition(c);

    EXPECT_EQ(IDs(cards->GetCards(skill, nullptr, 100, CardDrawOption::Order, false)),
              GetParam().ids);
    // Staleness has to be read before the next line, because GetStatus rebuilds the card's status
    // and would hide the difference between the cases.
    EXPECT_EQ(card->curStatus->IsStale(), GetParam().cardLeftStale);
    // Whichever path the query took, the next read of the card gives the raised value of 4.
    EXPECT_EQ(card->GetStatus()->GetAttribute(AttributeType::Damage), 4);
}

// The player's Damage is 4 and the card takes it over, so limits 3 and 4 separate pass from fail
// on the card, and 3 and 5 do so on the player. The Target cases refresh the card even when it
// fails; the Self cases leave it stale either way.
INSTANTIATE_TEST_SUITE_P(
    Sides, TargetConditionTest,
    ::testing::Values(ConditionCase{"TheCard", AffectType::Target, 3, {1}, false},
                      ConditionCase{"TheCardFails", AffectType::Target, 4, {}, false},
                      ConditionCase{"ThePlayer", AffectType::Self, 3, {1}, true},
                      ConditionCase{"ThePlayerFails", AffectType::Self, 5, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MixedCase {
    const char* name;
    UnitType target;
    std::vector<float> damage;  // of the hand's cards, then the life pile's
    std::vector<int> ids;       // the cards kept, in order
};

class MixedConditionTest : public CardPoolTest, public ::testing::WithParamInterface<MixedCase> {};

// Cards that fail the condition leave the candidates wherever they lie; the
// rest keep their piles' order.
TEST_P(MixedConditionTest, TheCardsPassingTheConditionKeepTheirOrder) {
    const MixedCase& param = GetParam();
    // The first half of the values goes to the hand and the rest to the library, while numbering
    // runs on across both. Six values give cards 1 to 3 in the hand and 4 to 6 in the library.
    const size_t half = param.damage.size() / 2;
    ItemList hand, library;
    for (size_t i = 0; i < param.damage.size(); ++i) {
        ItemPtr card = Card(static_cast<int>(i) + 1);
        card->SetBasicAttribute(AttributeType::Damage, param.damage[i]);
        (i < half ? hand : library).push_back(card);
    }
    Put(cards->handCards, hand, TargetPileType::Hand);
    Put(cards->libraryCards, library, TargetPileType::Library);

    SkillPtr skill = Targeting(param.target);
    auto c = std::make_shared<Condition>();
    // A card has to be above 2 to stay; exactly 2 is not enough, as card 3 of NonePass shows.
    c->data = MakeData(DataType::Attribute, static_cast<int>(AttributeType::Damage), 2.0f);
    c->data->affectType = AffectType::Target;
    skill->targetConditions->AddCondition(c);

    EXPECT_EQ(IDs(cards->GetCards(skill, nullptr, 100, CardDrawOption::Order, false)), param.ids);
    // The piles themselves are left whole.
    EXPECT_EQ(cards->handCards, hand);
    // Failing cards are dropped from the gathered candidates, so both piles must still match the
    // lists they were filled from.
    EXPECT_EQ(cards->libraryCards, library);
}

// The failing cards sit at the ends, at every second place or everywhere, which catches a filter
// that skips a neighbour while removing. In OnlyTheLibrary, card 1 has 3 and would pass but lies
// in the hand; of the library's 4, 5 and 2, the last fails, leaving cards 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Mixes, MixedConditionTest,
    ::testing::Values(
        MixedCase{"AllPass", UnitType::AllCards, {3, 4, 5, 6}, {1, 2, 3, 4}},
        MixedCase{"NonePass", UnitType::AllCards, {1, 0, 2, 1}, {}},
        MixedCase{"FirstAndLastFail", UnitType::AllCards, {1, 3, 5, 0}, {2, 3}},
        MixedCase{"EveryOtherFails", UnitType::AllCards, {3, 1, 4, 2, 5, 0}, {1, 3, 5}},
        MixedCase{"OnlyTheLibrary", UnitType::LibraryCard, {3, 1, 0, 4, 5, 2}, {4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Works on a plain list instead of the battle's piles. Five cards are asked for and three exist,
// so the count does not limit the result; the flag on card 2 does.
TEST_F(CardPoolTest, GetCardsFromRemovesWhatItTakes) {
    ItemList list = Cards({1, 2, 3});
    list[1]->cannotRandom = true;
    SkillPtr skill = Targeting(UnitType::HandCard);
    ItemList taken =
        CardManager::GetCardsFrom(list, skill, 5, CardDrawOption::ExceptCannotRandomCard, true);
    EXPECT_THAT(IDs(taken), UnorderedElementsAre(1, 3));
    // The list ends up empty, so card 2 has left it as well, although it is not among the cards
    // returned.
    EXPECT_TRUE(list.empty());
}

// The lookups are checked in both directions, from a card to its pile or enemy and from an owner
// or identifier to the cards, and then again after a card has moved.
TEST_F(CardPoolTest, WhereACardLies) {
    Board(1, 3);
    UnitPtr enemy = Enemy(0, 0);
    ItemPtr h = Card(1), l = Card(2), u = Card(3), p = Card(4);
    Put(cards->handCards, {h}, TargetPileType::Hand);
    Put(cards->libraryCards, {l}, TargetPileType::Library);
    Put(cards->unitCards[enemy->objectID], {u}, TargetPileType::Unit);
    Put(cards->playerCards, {p}, TargetPileType::Player);
    EXPECT_EQ(cards->GetTargetCardType(h), UnitType::HandCard);
    EXPECT_EQ(cards->GetTargetCardType(l), UnitType::LibraryCard);
    EXPECT_EQ(cards->GetTargetCardType(u), UnitType::EnemyCard);
    EXPECT_EQ(cards->GetTargetCardType(p), UnitType::PlayerCard);
    EXPECT_EQ(cards->GetEnemyObjectIDByCard(u), enemy->objectID);
    // A card that lies under no enemy gives -1 instead of an object identifier.
    EXPECT_EQ(cards->GetEnemyObjectIDByCard(h), -1);
    // The player's own object identifier works here too and leads to the player's pile.
    EXPECT_THAT(IDs(cards->GetUnderEnemyCardsByObjectID(player->objectID)), ElementsAre(4));
    EXPECT_THAT(IDs(cards->GetCardsByID(UnitType::EnemyCard, 3)), ElementsAre(3));
    // No summon card has been set, so the query answers with an empty list.
    EXPECT_TRUE(cards->GetCardsByID(UnitType::SummonCard, 1).empty());
    // Playing the card changes the answer for the same object from HandCard to PlayedCard.
    cards->PlayCard(h);
    EXPECT_EQ(cards->GetTargetCardType(h), UnitType::PlayedCard);
    EXPECT_THAT(Violations(), IsEmpty());
}

// ---- Restoring a saved battle ------------------------------------------------------

BattleServices::SavedCard Saved(int itemID, int level = 0, std::vector<int> buffTimes = {}) {
    BattleServices::SavedCard c;
    c.itemID = itemID;
    c.cardLevel = level;
    c.maxCardLevel = 3;
    // Each number becomes one saved buff with that many times, so {4} gives a single buff with 4
    // and the default gives none.
    for (int times : buffTimes) c.buffDatas.push_back({1, times});
    return c;
}

// The snapshot mixes ordinary piles with entries that must not come back as cards: an unknown
// identifier, an item identifier of 0 and a slot without a valid object. A second restore then
// covers the turn 0 case.
TEST_F(CardPoolTest, ARestoredBattleRefillsEveryPileInSavedOrder) {
    BattleServices::Snapshot snapshot;
    snapshot.gameTurn = 2;
    snapshot.libraryCardDatas = {Saved(10003, 2, {4}), Saved(10001)};
    // 987654 is not in the catalogue. The restore logs it and leaves it out, and the hand's other
    // card still comes back.
    snapshot.handCardDatas = {Saved(10002), Saved(987654)};
    snapshot.discardCardDatas = {Saved(10001)};
    snapshot.equippedCardDatas = {Saved(10090)};
    snapshot.playerCardDatas = {Saved(10003)};
    snapshot.librarySummonCardData = Saved(10001);
    // An item identifier of 0 means that no card was saved, so this summon card is expected to be
    // null.
    snapshot.discardSummonCardData = Saved(0);
    BattleServices::SavedSlot withCards;
    withCards.objectID = 7;
    withCards.unitCardDatas = {Saved(10002), Saved(10001)};
    BattleServices::SavedSlot empty;
    // An object identifier of -1 marks an unused slot. Its card list is ignored even though it is
    // not empty.
    empty.objectID = -1;
    empty.unitCardDatas = {Saved(10001)};
    snapshot.slotDatas = {withCards, empty};
    BattleServices::Hooks h;
    // The hook captures the snapshot by reference and copies it at each call, so the change of
    // gameTurn further down reaches the second restore without installing the hook again.
    h.getSnapshot = [&] { return snapshot; };
    BattleServices::Install(h);
    // The snapshot sets nothing for this pile. The card put here shows that a restore clears what
    // was there before.
    Put(cards->middleChooseCards, Cards({1}), TargetPileType::MiddleChoose);
    made.clear();

    engine::LogCapture log;
    cards->SetArchiveCards();

    EXPECT_THAT(IDs(cards->libraryCards), ElementsAre(10003, 10001));
    EXPECT_THAT(IDs(cards->handCards), ElementsAre(10002));
    EXPECT_TRUE(log.Contains("card 987654 is not in the catalogue"));
    EXPECT_THAT(IDs(cards->discardCards), ElementsAre(10001));
    EXPECT_THAT(IDs(cards->equippedCards), ElementsAre(10090));
    EXPECT_THAT(IDs(cards->playerCards), ElementsAre(10003));
    EXPECT_TRUE(cards->middleChooseCards.empty());
    // Two slots were saved but only the one with object 7 gets a pile.
    ASSERT_EQ(cards->unitCards.size(), 1u);
    EXPECT_THAT(IDs(cards->unitCards.at(7)), ElementsAre(10002, 10001));
    ASSERT_NE(cards->librarySummonCard, nullptr);
    EXPECT_EQ(cards->librarySummonCard->ID, 10001);
    EXPECT_EQ(cards->discardSummonCard, nullptr);

    // The first saved library card is the one with level 2 and one buff, so it shows that levels
    // and buffs are carried over along with the identifier.
    const ItemPtr& top = cards->libraryCards[0];
    EXPECT_EQ(top->GetBasicAttribute(AttributeType::CardLevel), 2);
    EXPECT_EQ(top->GetBasicAttribute(AttributeType::MaxCardLevel), 3);
    ASSERT_EQ(top->buffs.size(), 1u);
    EXPECT_EQ(top->buffs[0]->times, 4);
    // Restored cards are copies, never the catalogue's own records.
    EXPECT_NE(top, DataManager::GetInstance()->GetDB<ItemDB>()->GetItemByID(10003));
    EXPECT_THAT(Violations(), IsEmpty());

    // At turn 0 there is no battle under way to resume. The snapshot still lists its cards, yet
    // the restore empties the piles and fills none of them.
    snapshot.gameTurn = 0;
    cards->SetArchiveCards();
    for (const ItemList* pile : {&cards->libraryCards, &cards->handCards, &cards->discardCards,
                                 &cards->equippedCards, &cards->playerCards})
        EXPECT_TRUE(pile->empty());
    EXPECT_TRUE(cards->unitCards.empty());
}

// Each neighbouring pair is settled by a different key: card 3 leads by rarity although 9 is the
// higher identifier, 9 precedes 2 by identifier, and the curse comes last by kind.
TEST_F(CardPoolTest, DisplayOrderIsKindThenRarityThenIdentifierHighestFirst) {
    ItemPtr curse = Card(1, CardAbilityType::Curse);
    ItemPtr attack = Card(2, CardAbilityType::Attack);
    ItemPtr rareAttack = Card(3, CardAbilityType::Attack);
    rareAttack->cardRareType = CardRareType::Rarely;
    ItemPtr attack9 = Card(9, CardAbilityType::Attack);
    EXPECT_THAT(IDs(CardManager::SortCardsForUI({curse, attack, rareAttack, attack9})),
                ElementsAre(3, 9, 2, 1));
}

TEST_F(CardPoolTest, DisplayOrderKeepsEqualCardsInTheirOrderAndLeavesEmptySlotsOut) {
    // Copies of one card are equal for the order: they stay as they were given.
    ItemPtr first = Card(5, CardAbilityType::Attack);
    ItemPtr second = Card(5, CardAbilityType::Attack);
    ItemPtr third = Card(5, CardAbilityType::Attack);
    ItemPtr skill = Card(4, CardAbilityType::Skill);
    ItemPtr curse = Card(8, CardAbilityType::Curse);
    // The three copies are given as second, first, third, so keeping this order differs from the
    // order they were made in. Null entries stand for empty slots, which IDs reports as -1.
    const ItemList given = {second, nullptr, curse, first, skill, third, nullptr};
    // The cards themselves are compared, since all three copies have identifier 5 and a swap would
    // not show in the numbers. Kind outranks identifier: skill card 4 comes before the attacks,
    // and curse card 8 comes last.
    EXPECT_THAT(CardManager::SortCardsForUI(given),
                ElementsAre(skill, second, first, third, curse));
    // The list given is left as it was.
    EXPECT_THAT(IDs(given), ElementsAre(5, -1, 8, 5, 4, 5, -1));
    // A list with nothing but an empty slot gives an empty result.
    EXPECT_THAT(CardManager::SortCardsForUI({nullptr}), IsEmpty());
}

}  // namespace
}  // namespace tovran::test
