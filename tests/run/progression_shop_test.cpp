// The shop: prices, services, the stock's draw order and bounds, and the
// backpack staying in step with the piles while the shop is open.
#include <algorithm>

#include "ProgressionWorld.h"
#include "data/ShopDB.h"
#include "engine/core/Log.h"

namespace tovran::test {
namespace {

using AT = AttributeType;

class ProgressionShop : public ProgressionWorld {
protected:
    std::shared_ptr<ShopDB> Shops() { return DataManager::GetInstance()->GetDB<ShopDB>(); }
};

TEST_F(ProgressionShop, PriceIsDiscountedThenSurcharged) {
    auto db = Shops();
    db->normalCardCostMin = db->normalCardCostMax = 51;
    SetPlayer(AT::ShopDiscount, 80);
    SetPlayer(AT::D_ShopCardCostAddPrecent, 25);
    shop->shopState = ShopState::Normal;
    ItemPtr card = Card(12001);
    Reseed();
    shop->SetCost(card);
    EXPECT_EQ(card->GetStatus()->GetAttribute(AT::ItemCost), 51.0f);
    EXPECT_EQ(card->GetStatus()->GetAttribute(AT::Coin), 50.0f);  // 40 + 10
    // A range of no width still makes its draw from the shop's stream, so
    // the draws after it come in the order they would for any range.
    const int next = Draw(SeedKey::Shop);
    Reseed();
    Draw(SeedKey::Shop);
    EXPECT_EQ(Draw(SeedKey::Shop), next);
}

TEST_F(ProgressionShop, ServicesCostMoreEachTimeUnlessFixed) {
    SetPlayer(AT::ShopDiscount, 100);
    shop->shopState = ShopState::Normal;
    EXPECT_EQ(shop->GetRemoveCardCost(), 25);
    shop->removeCardCount = 2;
    EXPECT_EQ(shop->GetRemoveCardCost(), 75);  // the third removal
    SetPlayer(AT::ShopDeleteCardCost, 30);
    EXPECT_EQ(shop->GetRemoveCardCost(), 30);
    shop->levelUpCardCount = 1;
    EXPECT_EQ(shop->GetLevelUpCardCost(), 50);
}

TEST_F(ProgressionShop, BuyingWithExactCoinsLeavesNone) {
    SetPlayer(AT::ShopDiscount, 100);
    SetPlayer(AT::Coin, 0);
    shop->ShopStart(ShopState::Normal);
    ASSERT_FALSE(shop->cardsForSale.empty());
    ItemPtr item = shop->cardsForSale.front();
    const float price = item->GetStatus()->GetAttribute(AT::Coin);
    ASSERT_GT(price, 0);
    SetPlayer(AT::Coin, price - 1);
    EXPECT_FALSE(shop->Buy(item, {}));
    SetPlayer(AT::Coin, price);
    EXPECT_TRUE(shop->Buy(item, {}));
    EXPECT_EQ(bag->GetCoin(), 0.0f);
    EXPECT_EQ(BackpackIDs().count(item->ID), 1u);
}

TEST_F(ProgressionShop, StockFromSmallPoolsHasNoAbsentCard) {
    SetPlayer(AT::ShopDiscount, 100);
    auto db = Shops();
    db->cardCount = 40;  // far more slots than cards
    db->equipCount = 10;
    shop->ShopStart(ShopState::Normal);
    EXPECT_LT(static_cast<int>(shop->cardsForSale.size()), 50);
    EXPECT_EQ(shop->generalCount + shop->equipCount, static_cast<int>(shop->cardsForSale.size()));
    for (const ItemPtr& c : shop->cardsForSale) ASSERT_NE(c, nullptr);
    int ownerless = 0;
    for (int i = 0; i < shop->generalCount; ++i)
        ownerless +=
            shop->cardsForSale[static_cast<size_t>(i)]->owner == CharacterClassType::General;
    EXPECT_LE(ownerless, 2);
}

// The stock says in info lines, word for word, how many cards and how many
// pieces of equipment it holds, to a log that takes them.
TEST_F(ProgressionShop, StockSaysWhatItHolds) {
    SetPlayer(AT::ShopDiscount, 100);
    engine::LogCapture log;
    shop->ShopStart(ShopState::Normal);
    std::vector<std::string> counts;
    for (const engine::LogCapture::Line& line : log.Lines())
        if (line.level == engine::LogLevel::Info &&
            (line.text.starts_with("generalCount") || line.text.starts_with("equipCount")))
            counts.push_back(line.text);
    EXPECT_EQ(counts,
              (std::vector<std::string>{"generalCount " + std::to_string(shop->generalCount),
                                        "equipCount " + std::to_string(shop->equipCount)}));
}

// Equipment slots are drawn first, then card slots, each card put in front.
TEST_F(ProgressionShop, StockDrawsEquipmentBeforeCards) {
    SetPlayer(AT::ShopDiscount, 100);
    Reseed();
    shop->ShopStart(ShopState::Normal);
    const ItemList stock = shop->cardsForSale;
    const int generalCount = shop->generalCount;
    ASSERT_GE(generalCount, 2);
    ASSERT_GE(shop->equipCount, 1);
    for (int i = 0; i < static_cast<int>(stock.size()); ++i)
        EXPECT_EQ(stock[static_cast<size_t>(i)]->cardAbilityType == CardAbilityType::Equip,
                  i >= generalCount)
            << i;

    // The same draws made by hand: equipment slots (a slot without equipment
    // becomes a card slot), then card slots under the ownerless-card rule.
    Reseed();
    shop->cardsForSale.clear();
    int cardSlots = Shops()->cardCount;
    for (int i = 0; i < Shops()->equipCount; ++i) {
        if (ItemPtr e = shop->GetEquipCard()) {
            shop->cardsForSale.push_back(e);
        } else {
            ++cardSlots;
        }
    }
    auto ownerless = [this] {
        return std::count_if(
            shop->cardsForSale.begin(), shop->cardsForSale.end(),
            [](const ItemPtr& c) { return c->owner == CharacterClassType::General; });
    };
    for (int i = 0; i < cardSlots; ++i) {
        ItemPtr c = shop->GetCard();
        while (c && ownerless() >= 2 && c->owner == CharacterClassType::General)
            c = shop->GetCard();
        if (c) shop->cardsForSale.insert(shop->cardsForSale.begin(), c);
    }
    ASSERT_EQ(shop->cardsForSale.size(), stock.size());
    for (size_t i = 0; i < stock.size(); ++i)
        EXPECT_EQ(shop->cardsForSale[i]->ID, stock[i]->ID) << i;
}

TEST_F(ProgressionShop, NoCardsAndNoEquipmentMakesEverySlotACardSlot) {
    SetPlayer(AT::C_CannotShopCard, 1);
    SetPlayer(AT::C_CannotShopEquip, 1);
    shop->ShopStart(ShopState::Normal);
    EXPECT_TRUE(shop->cannotShopCard);
    EXPECT_EQ(shop->equipCount, 0);
    for (const ItemPtr& c : shop->cardsForSale)
        EXPECT_NE(c->cardAbilityType, CardAbilityType::Equip);
}

// While the shop is open, every card gained or lost changes the backpack and
// the piles alike, and leaving the shop (the backpack rebuilt from the piles)
// neither loses nor doubles one.
TEST_F(ProgressionShop, BackpackStaysInStepWithThePilesInTheShop) {
    StartRun();
    SetPlayer(AT::ShopDiscount, 100);
    SetPlayer(AT::Coin, 1000);
    FillLifePile({12001, 12001, 12002, 12003});
    shop->ShopStart(ShopState::Normal);
    ASSERT_EQ(BackpackIDs(), PileIDs());

    bag->RewardCard(Card(12005), {});
    EXPECT_EQ(BackpackIDs(), PileIDs()) << "a reward card";
    EventManager::ItemQuantityChange(12004, 2);
    EXPECT_EQ(BackpackIDs(), PileIDs()) << "an item-quantity gain";
    auto remove = std::make_shared<ItemUIInfo>();
    remove->item = cards->libraryCards.front();
    EventManager::CardSelectedOption({remove}, CardOption::Remove);
    EXPECT_EQ(BackpackIDs(), PileIDs()) << "a removal";
    ASSERT_TRUE(shop->Buy(shop->cardsForSale.back(), {}));
    EXPECT_EQ(BackpackIDs(), PileIDs()) << "a purchase";

    const std::multiset<int> owned = BackpackIDs();
    EXPECT_EQ(owned.size(), 4u + 1 + 2 - 1 + 1);
    archive->UpdateArchiveData();  // what leaving the shop does
    EXPECT_EQ(BackpackIDs(), owned);
}

}  // namespace
}  // namespace tovran::test
