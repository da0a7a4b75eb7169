// Card pools and queries: the pools built from the catalogue, the cards a
// skill takes, where a card lies, and the display order.
#include "battle/BattleWorld.h"
#include "data/Skill.h"
#include "engine/core/Log.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class CardPoolTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        player = MakePlayer();
    }
    static SkillPtr Targeting(UnitType pile) {
        auto s = std::make_shared<Skill>();
        s->ID = 77;
        s->skillTargetType = pile;
        return s;
    }
    UnitPtr player;
};

TEST_F(CardPoolTest, PoolsAreBuiltOnceFromTheCatalogue) {
    engine::LogCapture log;
    cards->InitAllAvailableCards();
    // Fixture catalogue: 10001 attack/normal, 10002 defence, 10090 equipment/normal,
    // 10003 skill/advanced; all unlocked and general.
    EXPECT_EQ(cards->allCards.size(), 4u);
    EXPECT_EQ(cards->allAvailableCards.size(), 4u);
    std::vector<int> normal, advanced, equip;
    for (const auto& [id, c] : cards->allNonEquipNormalCards) normal.push_back(id);
    for (const auto& [id, c] : cards->allNonEquipAdvancedCards) advanced.push_back(id);
    for (const auto& [id, c] : cards->allEquipNormalCards) equip.push_back(id);
    EXPECT_THAT(normal, ElementsAre(10001));
    EXPECT_THAT(advanced, ElementsAre(10003));
    EXPECT_THAT(equip, ElementsAre(10090));
    EXPECT_TRUE(log.Contains("CardAbilityType error CardName10002"));

    const ItemList before = cards->allCards;
    cards->InitAllAvailableCards();
    EXPECT_EQ(cards->allCards, before);

    // Equipping a card takes it out of the equipment pools.
    cards->PutOnEquipment(cards->allEquipNormalCards.at(10090), false);
    EXPECT_TRUE(cards->allEquipNormalCards.empty());
}

TEST_F(CardPoolTest, GetCardsTakesInOrderOrEveryMatchAndLeavesThePilesAlone) {
    ItemList hand = Cards({1, 2, 3, 4, 5});
    Put(cards->handCards, hand, TargetPileType::Hand);
    SkillPtr skill = Targeting(UnitType::HandCard);
    EXPECT_THAT(IDs(cards->GetCards(skill, nullptr, 2, CardDrawOption::Order, true)),
                ElementsAre(1, 2));
    EXPECT_THAT(IDs(cards->GetCards(skill, nullptr, 2, CardDrawOption::All, false)),
                UnorderedElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(cards->GetCards(skill, nullptr, 3, CardDrawOption::Random, true).size(), 3u);
    EXPECT_EQ(cards->handCards.size(), 5u);
}

TEST_F(CardPoolTest, GetCardsFromRemovesWhatItTakes) {
    ItemList list = Cards({1, 2, 3});
    list[1]->cannotRandom = true;
    SkillPtr skill = Targeting(UnitType::HandCard);
    ItemList taken =
        CardManager::GetCardsFrom(list, skill, 5, CardDrawOption::ExceptCannotRandomCard, true);
    EXPECT_THAT(IDs(taken), UnorderedElementsAre(1, 3));
    EXPECT_TRUE(list.empty());
}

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
    EXPECT_EQ(cards->GetEnemyObjectIDByCard(h), -1);
    EXPECT_THAT(IDs(cards->GetUnderEnemyCardsByObjectID(player->objectID)), ElementsAre(4));
    EXPECT_THAT(IDs(cards->GetCardsByID(UnitType::EnemyCard, 3)), ElementsAre(3));
    EXPECT_TRUE(cards->GetCardsByID(UnitType::SummonCard, 1).empty());
    cards->PlayCard(h);
    EXPECT_EQ(cards->GetTargetCardType(h), UnitType::PlayedCard);
    EXPECT_THAT(Violations(), IsEmpty());
}

TEST_F(CardPoolTest, DisplayOrderIsKindThenRarityThenIdentifierHighestFirst) {
    ItemPtr curse = Card(1, CardAbilityType::Curse);
    ItemPtr attack = Card(2, CardAbilityType::Attack);
    ItemPtr rareAttack = Card(3, CardAbilityType::Attack);
    rareAttack->cardRareType = CardRareType::Rarely;
    ItemPtr attack9 = Card(9, CardAbilityType::Attack);
    EXPECT_THAT(IDs(CardManager::SortCardsForUI({curse, attack, rareAttack, attack9})),
                ElementsAre(3, 9, 2, 1));
}

}  // namespace
}  // namespace tovran::test
