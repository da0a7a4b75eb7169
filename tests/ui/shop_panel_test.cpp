// The shop panel and the card information panel over the battle screen:
// buying a card and a piece of equipment (and refusing what the coins do not
// reach) leaves the coins, the piles and the backpack agreeing; the removal
// and upgrade services take their price once; the service buttons find
// their cells after the articles; the information panel's browse controls
// and its before-and-after views of an upgrade; and the shop panel's look,
// held against tests/fixtures/golden/shop_panel.png.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/EventManager.h"
#include "data/Item.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "run/BackPackManager.h"
#include "run/RunServices.h"
#include "run/ShopManager.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"
#include "ui/shop/ShopTemplates.h"
#include "ui/shop/UIItemInfo.h"
#include "ui/shop/UIShopItem.h"
#include "ui/shop/UIShopPanel.h"

namespace tovran::test {
namespace {

using AT = AttributeType;

// The fixture battle at the player's turn with the shop open over it: the
// run's backpack and shop managers join the battle layers.
class ShopPanelTest : public testing::Test {
protected:
    // Builds the scene from the outside in: the screen, the templates, the battle, then the two
    // run managers that join it. The coins come last, once the opening turn has settled. An ASSERT
    // here only returns from this function, so a timeout leaves the later steps undone.
    void Open(int width, int height) {
        screen = std::make_unique<BattleScreenHarness>(width, height);
        engine::EventSystem::Install(screen->battle().engine());
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        BattleTemplates::Register();
        PanelTemplates::Register();
        ShopTemplates::Register();
        auto* scaler = screen->canvas()->AddComponent<engine::CanvasScaler>();
        // The reference follows the orientation, so 480 by 270 against 1920 by 1080 gives a
        // quarter on both axes, and so does 270 by 480 against 1080 by 1920. With equal ratios the
        // half-and-half match has nothing to blend.
        scaler->referenceResolution =
            height > width ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080};
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->matchWidthOrHeight = 0.5f;
        battle().BuildFixtureBattle();
        battle().StartBattle();
        ui = UIManager::GetInstance();
        ui->canvas.Reset(screen->canvas()->GetComponent<engine::Canvas>());
        if (height > width) ui->deviceOrientation = 5;
        backpack = engine::GameObject::Create("Backpack")->AddComponent<BackPackManager>();
        shop = engine::GameObject::Create("Shop")->AddComponent<ShopManager>();
        UIManager::InstallShopHooks();
        // Waits for both the player's turn and an empty action queue, since actions left over from
        // the battle's start would mix with those the tests cause.
        ASSERT_TRUE(battle().RunUntil(
            [&] { return battle().game->isPlayerTurn() && !ui->HaveUIAction(); }, 2000));
        // Prices as the table gives them: no discount, no surcharge.
        battle().player->SetBasicAttribute(AT::ShopDiscount, 100);
        // The UpdateStatus inside SetCoins also brings in the discount set just above, which has
        // no refresh of its own.
        SetCoins(100);
    }
    void SetUp() override { Open(480, 270); }
    void TearDown() override {
        // The templates leave in the reverse of the order they were registered in, while the
        // screen still exists; it goes with the fixture object after this. timeScale is a static
        // that would carry over into the next test.
        RunServices::Reset();
        ShopTemplates::Unregister();
        PanelTemplates::Unregister();
        BattleTemplates::Unregister();
        engine::Time::timeScale = 1;
    }
    BattleHarness& battle() { return screen->battle(); }
    void SetCoins(float coins) {
        battle().player->SetBasicAttribute(AT::Coin, coins);
        battle().player->UpdateStatus();
    }
    // Reads through the backpack while SetCoins writes to the player, so each check also covers
    // that the two agree. The cast drops any fraction.
    int Coins() const { return static_cast<int>(backpack->GetCoin()); }

    // Makes an unlocked article whose price is written straight to the status, under both Coin and
    // ItemCost, and not as a basic attribute.
    ItemPtr Article(int id, CardAbilityType kind, int price) {
        ItemPtr c = battle().MakeCard(id, kind, 1, {});
        c->itemState = ItemState::Unlock;
        c->GetStatus()->SetAttribute(AT::Coin, static_cast<float>(price));
        c->GetStatus()->SetAttribute(AT::ItemCost, static_cast<float>(price));
        return c;
    }
    // Opens the shop over the stock, as the shop manager's start does.
    UIShopPanel* OpenShop(const ItemList& stock) {
        // Replaces the manager's stock with the given list, so slot i holds stock[i] and the tests
        // can address articles by index. The two frames let the panel open and lay itself out
        // before positions are read. The result may be null.
        shop->shopState = ShopState::Normal;
        shop->cardsForSale = stock;
        shop->generalCount = static_cast<int>(stock.size());
        ui->CreateShopPanel(stock);
        screen->Draw(2);
        return ui->uiShopPanel.Get();
    }
    // Null covers both an index past the end and a slot whose reference is empty.
    static UIShopItem* ArticleAt(UIShopPanel* panel, size_t i) {
        return i < panel->uiItems.size() ? panel->uiItems[i].Get() : nullptr;
    }
    // The layout tests compare this anchored position with the local position from PlaceOf, so
    // buttons and articles must be placed from the same origin for the numbers to match.
    static engine::Vec2 Place(UIButton* b) {
        return engine::RectTransform::Of(b->gameObject())->anchoredPosition();
    }
    static engine::Vec2 PlaceOf(UIShopItem* a) {
        const engine::Vec3 p = a->transform()->localPosition();
        return {p.x, p.y};
    }
    // Runs frames until the bought card's flight has ended.
    void SettleFlights() {
        // Both the flight counter and the action queue must be at rest. A failed ASSERT ends only
        // this helper, and the test that called it carries on.
        ASSERT_TRUE(
            battle().RunUntil([&] { return ui->moveCount == 0 && !ui->HaveUIAction(); }, 600));
    }
    // Compares ItemPtr values, not ids, so the pile has to hold this very card; a result above 1
    // would show that it was added twice.
    static size_t CountIn(const ItemList& pile, const ItemPtr& c) {
        return static_cast<size_t>(std::count(pile.begin(), pile.end(), c));
    }

    // Only the screen is owned here. The raw pointers below are filled by Open and own nothing.
    std::unique_ptr<BattleScreenHarness> screen;
    UIManager* ui = nullptr;
    BackPackManager* backpack = nullptr;
    ShopManager* shop = nullptr;
};

// ---- Buying -------------------------------------------------------------------------

TEST_F(ShopPanelTest, SellsACardAndEquipmentRefusesWhatCostsMoreAndEverythingAgrees) {
    // The prices are set around the 100 coins: 40 and 60 together use them up exactly, and 101 is
    // one more than the player has.
    const ItemPtr card = Article(7701, CardAbilityType::Skill, 40);
    const ItemPtr equip = Article(7702, CardAbilityType::Equip, 60);
    const ItemPtr dear = Article(7703, CardAbilityType::Attack, 101);
    UIShopPanel* panel = OpenShop({card, equip, dear});
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->uiItems.size(), 3u);
    EXPECT_EQ(ArticleAt(panel, 0)->coinT->text, "40");
    EXPECT_FALSE(ArticleAt(panel, 0)->expensive);
    EXPECT_TRUE(ArticleAt(panel, 2)->expensive) << "101 coins against 100 owned is red";
    CardManager* piles = battle().cards;
    // Sizes from before the sale, so the later checks hold whatever the fixture battle already put
    // in the piles and the backpack.
    const size_t library = piles->libraryCards.size();
    const size_t effects = backpack->ItemEffects().size();

    // One coin short: the click opens nothing and buys nothing.
    ArticleAt(panel, 2)->OnClick();
    EXPECT_FALSE(ui->itemInfoPanel);
    EXPECT_EQ(Coins(), 100);

    // The card: confirmed in the information panel, it joins the life pile.
    ArticleAt(panel, 0)->OnClick();
    ASSERT_TRUE(ui->itemInfoPanel);
    EXPECT_EQ(ui->itemInfoPanel->cardUIOption, CardOption::Shop);
    // A panel joins the stack at the next step, so one frame must run before HavePopWindow can see
    // it.
    screen->Draw(1);
    EXPECT_TRUE(ui->HavePopWindow()) << "the information panel is a pop window";
    UIItemInfo* info = ui->itemInfoPanel.Get();
    info->Sure();
    // Both presses come before another frame runs, so they reach the same panel. The coins go from
    // 100 to 60; a second sale would leave 20.
    info->Sure();  // a second press in the same frame buys nothing more
    EXPECT_EQ(Coins(), 60);
    EXPECT_GT(ui->moveCount, 0) << "the bought card flies to the life pile";
    SettleFlights();
    EXPECT_FALSE(ui->itemInfoPanel);
    EXPECT_EQ(CountIn(piles->libraryCards, card), 1u);
    EXPECT_EQ(piles->libraryCards.size(), library + 1);

    // The equipment, at exactly the coins left: affordable and bought.
    EXPECT_FALSE(ArticleAt(panel, 1)->expensive) << "a price equal to the coins is affordable";
    ArticleAt(panel, 1)->OnClick();
    ASSERT_TRUE(ui->itemInfoPanel);
    ui->itemInfoPanel->Sure();
    SettleFlights();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(CountIn(piles->equippedCards, equip), 1u);
    EXPECT_EQ(CountIn(piles->libraryCards, equip), 0u);
    EXPECT_EQ(backpack->ItemEffects().size(), effects + 2) << "the backpack keeps both";
    EXPECT_TRUE(card->backpackEffect && equip->backpackEffect);
    // The sold slots show their new stock or close; nothing sold is offered again.
    for (const auto& a : panel->uiItems)
        if (a && a->gameObject()->activeSelf()) {
            EXPECT_NE(a->item, card);
            EXPECT_NE(a->item, equip);
        }
    EXPECT_TRUE(ArticleAt(panel, 2)->expensive);
}

// ---- Services -------------------------------------------------------------------------

struct ServiceCase {
    // The name becomes the test's suffix, the option selects which button, label and counter are
    // checked, and fixedCost is the player attribute that holds the price.
    const char* name;
    CardOption option;
    AttributeType fixedCost;
    int cost;
};

class ShopServiceTest : public ShopPanelTest, public testing::WithParamInterface<ServiceCase> {};

TEST_P(ShopServiceTest, TakesItsPriceOnceAndChangesTheChosenCard) {
    const ServiceCase& c = GetParam();
    // The price has to be on the player before the shop opens, because the label is read right
    // after opening.
    battle().player->SetBasicAttribute(c.fixedCost, static_cast<float>(c.cost));
    battle().player->UpdateStatus();
    UIShopPanel* panel = OpenShop({Article(7711, CardAbilityType::Skill, 40)});
    ASSERT_NE(panel, nullptr);
    const bool remove = c.option == CardOption::Remove;
    UIButton* button = remove ? panel->uiDelButton.Get() : panel->uiAscButton.Get();
    engine::Text* costT = remove ? panel->removeCostT.Get() : panel->aspCostT.Get();
    EXPECT_EQ(costT->text, std::to_string(c.cost));

    // Too few coins: the button does nothing.
    SetCoins(static_cast<float>(c.cost - 1));
    // SetCoins changes only the player, so the panel is told to compare its prices again: 29 coins
    // against 30, or 24 against 25.
    panel->UpdateCostColor();
    button->button->onClick.Invoke();
    screen->Draw(1);
    EXPECT_FALSE(ui->uiItemPanel);

    SetCoins(100);
    // A choice that names no card costs nothing.
    EventManager::CardSelectedOption({}, c.option);
    EXPECT_EQ(Coins(), 100);
    button->button->onClick.Invoke();
    screen->Draw(1);
    UIItemPanel* list = ui->uiItemPanel.Get();
    ASSERT_NE(list, nullptr) << "the service opens the card list";
    EXPECT_EQ(list->cardOption, c.option);
    EXPECT_EQ(list->mergeType, MergeType::All);
    EXPECT_TRUE(list->returnButton->gameObject()->activeSelf()) << "a service may be left";
    ASSERT_FALSE(list->uiItems.empty());
    UIItem* view = list->uiItems.front().Get();
    // Keeping an ItemPtr lets the test look for the card in the piles after the list and its views
    // are gone.
    const ItemPtr chosen = view->item;
    const float level = chosen->GetBasicAttribute(AT::CardLevel);
    view->OnClick();
    ASSERT_TRUE(ui->itemInfoPanel) << "the chosen card is confirmed in the information panel";
    EXPECT_EQ(ui->itemInfoPanel->cardUIOption, c.option);
    // Cancelling clears the choice, and costs nothing.
    ui->itemInfoPanel->Cancel();
    screen->Draw(1);
    // An empty choice with the list still open means the same card can be clicked again, which the
    // next step does.
    EXPECT_TRUE(list->chooseItems.empty());
    EXPECT_EQ(Coins(), 100);
    view->OnClick();
    ASSERT_TRUE(ui->itemInfoPanel);
    UIItemInfo* info = ui->itemInfoPanel.Get();
    info->Sure();
    info->Sure();
    ASSERT_TRUE(battle().RunUntil([&] { return !ui->uiItemPanel; }, 600))
        << "the list closes after showing the change";
    // Two presses of Sure, one payment: 100 - 30 leaves 70 for the removal, 100 - 25 leaves 75 for
    // the upgrade.
    EXPECT_EQ(Coins(), 100 - c.cost) << "the price is taken once";
    EXPECT_EQ(remove ? shop->removeCardCount : shop->levelUpCardCount, 1);
    CardManager* piles = battle().cards;
    // The card may lie in the library, the discard pile or the hand, so all three are added up. A
    // sum of 0 means removed, 1 means kept, and 2 would mean an upgrade that added the card a
    // second time.
    const size_t held = CountIn(piles->libraryCards, chosen) +
                        CountIn(piles->discardCards, chosen) + CountIn(piles->handCards, chosen);
    if (remove) {
        EXPECT_EQ(held, 0u) << "the removed card left the piles";
    } else {
        EXPECT_EQ(held, 1u);
        // Read from the same object that was chosen, so the upgrade must change the card in place
        // rather than put a new one in the pile.
        EXPECT_EQ(chosen->GetBasicAttribute(AT::CardLevel), level + 1);
    }
    EXPECT_EQ(ui->PauseCount(), 0) << "the list gave its pause back";
}

// The two prices differ, so a service that used the other one's price would show and take the
// wrong amount.
INSTANTIATE_TEST_SUITE_P(
    RemoveAndUpgrade, ShopServiceTest,
    testing::Values(ServiceCase{"Remove", CardOption::Remove, AT::ShopDeleteCardCost, 30},
                    ServiceCase{"Upgrade", CardOption::CardLevelUp, AT::ShopUpdateCardCost, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Layout -----------------------------------------------------------------------------

TEST_F(ShopPanelTest, ServiceButtonsTakeTheCellsAfterTheArticles) {
    // Each call makes new cards numbered from 7720, all at 10 coins, so only the number of
    // articles changes the layout.
    auto stock = [&](int n) {
        ItemList items;
        for (int i = 0; i < n; ++i) items.push_back(Article(7720 + i, CardAbilityType::Skill, 10));
        return items;
    };
    // Seven in landscape: rows of 6 and 1; upgrade and remove in the next two cells.
    UIShopPanel* panel = OpenShop(stock(7));
    // The places below rest on six columns: article 6 is then the first of the second row, with
    // the upgrade in column 1 and the removal in column 2 beside it.
    ASSERT_EQ(panel->maxCol, 6);
    const engine::Vec2 first = PlaceOf(ArticleAt(panel, 0));
    const engine::Vec2 second = PlaceOf(ArticleAt(panel, 1));
    const engine::Vec2 lower = PlaceOf(ArticleAt(panel, 6));
    // The distance between neighbouring columns is measured from the articles rather than written
    // down, so a change of spacing does not break the test.
    const float step = second.x - first.x;
    EXPECT_FLOAT_EQ(lower.x, first.x);
    EXPECT_LT(lower.y, first.y);
    EXPECT_NEAR(Place(panel->uiAscButton.Get()).x, first.x + step, 0.01f);
    EXPECT_NEAR(Place(panel->uiAscButton.Get()).y, lower.y, 0.01f);
    EXPECT_NEAR(Place(panel->uiDelButton.Get()).x, first.x + 2 * step, 0.01f);

    // Six: the rows are full and the buttons keep the template's places.
    panel = OpenShop(stock(6));
    const UIShopPanelTuning& t = *panel->tuning;
    EXPECT_NEAR(Place(panel->uiAscButton.Get()).x, t.levelUpPosition.x, 0.01f);
    EXPECT_NEAR(Place(panel->uiDelButton.Get()).y, t.removePosition.y, 0.01f);

    // Upgrades forbidden: the remove button takes the first free cell.
    battle().player->SetBasicAttribute(AT::C_CannotLevelUpInShop, 1);
    battle().player->UpdateStatus();
    panel = OpenShop(stock(7));
    EXPECT_FALSE(panel->uiAscButton->gameObject()->activeSelf());
    // Without the upgrade button the removal moves from column 2 to column 1, so it is expected at
    // one step and not two. The first article's place from the first layout still serves, as the
    // stock is seven again.
    EXPECT_NEAR(Place(panel->uiDelButton.Get()).x, first.x + step, 0.01f);
}

class ShopPortraitTest : public ShopPanelTest {
protected:
    // Runs the same setup in portrait, where the grid is expected to have four columns instead of
    // six.
    void SetUp() override { Open(270, 480); }
};

TEST_F(ShopPortraitTest, ShelvesLieUnderEachRowAndNoServiceLeavesTheScreen) {
    ItemList items;
    for (int i = 0; i < 7; ++i) items.push_back(Article(7730 + i, CardAbilityType::Skill, 10));
    UIShopPanel* panel = OpenShop(items);
    ASSERT_EQ(panel->maxCol, 4);
    for (size_t s = 0; s < 2; ++s) {
        // With four columns, seven articles form rows of 4 and 3, so indices 0 and 4 start the two
        // rows.
        UIShopItem* head = ArticleAt(panel, s * 4);
        engine::Image* shelf = panel->underCards[s].Get();
        EXPECT_TRUE(shelf->gameObject()->activeSelf());
        // y grows upward here, so a shelf under its row has the smaller value.
        EXPECT_LT(engine::RectTransform::Of(shelf->gameObject())->anchoredPosition().y,
                  PlaceOf(head).y)
            << "shelf " << s;
    }
    EXPECT_FALSE(panel->underCards[2]->gameObject()->activeSelf()) << "no third row to carry";
    // The second service would stand past the grid's last column: it takes the
    // next row's first cell instead.
    const engine::Vec2 del = Place(panel->uiDelButton.Get());
    // Counting cells from 0, the articles fill 0 to 6, the upgrade takes 7 and the removal gets 8,
    // which is column 0 of the third row.
    EXPECT_NEAR(del.x, PlaceOf(ArticleAt(panel, 0)).x, 0.01f);
    EXPECT_LT(del.y, PlaceOf(ArticleAt(panel, 4)).y);
}

// ---- Leaving ---------------------------------------------------------------------------------

TEST_F(ShopPanelTest, LeavingWaitsForAnOpenDecisionThenHidesTheShop) {
    UIShopPanel* panel = OpenShop({Article(7790, CardAbilityType::Skill, 40)});
    ASSERT_NE(panel, nullptr);
    ArticleAt(panel, 0)->OnClick();
    ASSERT_TRUE(ui->itemInfoPanel);
    panel->leaveButton->button->onClick.Invoke();
    panel->leaveButton->button->onClick.Invoke();  // a second press changes nothing
    // Thirty frames give a shop that ignored the open decision ample time to close.
    screen->Draw(30);
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "the open decision holds the shop";
    ui->itemInfoPanel->Cancel();
    // Leave is not pressed again: the earlier press is remembered and takes effect once the
    // decision is cancelled.
    ASSERT_TRUE(battle().RunUntil([&] { return !panel->gameObject()->activeSelf(); }, 60));
    // Closing, the shop sells nothing more.
    panel->RemoveCard();
    screen->Draw(1);
    // RemoveCard was called directly, past the button, so it is the panel itself that has to
    // refuse once it is closing.
    EXPECT_FALSE(ui->uiItemPanel);
    EXPECT_EQ(Coins(), 100);
}

// ---- Card information panel ----------------------------------------------------------------

TEST_F(ShopPanelTest, AnUpgradeShowsTheCardBeforeAndAfterAndLeavesTheOfferedCardAlone) {
    const ItemPtr card = Article(7740, CardAbilityType::Attack, 0);
    // The level starts at a known 0, so the preview must show exactly 1.
    card->SetBasicAttribute(AT::CardLevel, 0);
    card->UpdateStatus();
    ui->CreateItemInfoPanel(card, CardOption::CardLevelUp, 0, 0, nullptr);
    UIItemInfo* info = ui->itemInfoPanel.Get();
    ASSERT_NE(info, nullptr);
    screen->Draw(1);
    EXPECT_FALSE(info->uiItem->gameObject()->activeSelf()) << "the large view gives way";
    // The panel has a horizontal and a vertical pair of views and shows the one that suits the
    // screen's shape; this screen is landscape.
    EXPECT_TRUE(info->hLevelUpT->activeSelf());
    EXPECT_FALSE(info->vLevelUpT->activeSelf());
    EXPECT_EQ(info->hBeforeUIItem->item, card);
    ASSERT_NE(info->hNewUIItem->item, nullptr);
    // The before view holds the offered card itself and the after view a separate one, so showing
    // level 1 there leaves the card at 0, as checked below.
    EXPECT_NE(info->hNewUIItem->item, card);
    EXPECT_EQ(info->hBeforeUIItem->item->GetBasicAttribute(AT::CardLevel), 0);
    EXPECT_EQ(info->hNewUIItem->item->GetBasicAttribute(AT::CardLevel), 1);
    EXPECT_TRUE(info->hNewUIItem->item->compareUpgrade);
    EXPECT_EQ(card->GetBasicAttribute(AT::CardLevel), 0) << "the offered card is unchanged";
    EXPECT_TRUE(info->beforeInfo && info->newInfo) << "both views have their pop-ups";
    EXPECT_FALSE(info->hBeforeUIItem->interactive);
    // Option mode ignores the close control; cancel ends it.
    info->Return();
    screen->Draw(1);
    ASSERT_TRUE(ui->itemInfoPanel);
    info->Cancel();
    screen->Draw(1);
    EXPECT_FALSE(ui->itemInfoPanel);
    EXPECT_FALSE(ui->HavePopWindow());
}

TEST_F(ShopPanelTest, BrowsingShowsOnlyTheControlsThatLeadSomewhere) {
    const ItemList cards = {Article(7751, CardAbilityType::Skill, 0),
                            Article(7752, CardAbilityType::Attack, 0),
                            Article(7753, CardAbilityType::Skill, 0)};
    // A list, the index to open at, and which of the two arrows should then be visible.
    struct Case {
        ItemList list;
        int start;
        bool left, right;
    };
    // A single card shows no arrow; of three cards, the first shows right only, the middle one
    // both and the last left only.
    for (const Case& c : {Case{{cards[0]}, 0, false, false}, Case{cards, 0, false, true},
                          Case{cards, 1, true, true}, Case{cards, 2, true, false}}) {
        ui->CreateItemInfoPanel(c.list, c.start);
        UIItemInfo* info = ui->itemInfoPanel.Get();
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(std::to_string(c.list.size()) + " cards from " + std::to_string(c.start));
        EXPECT_EQ(info->leftButton->gameObject()->activeSelf(), c.left);
        EXPECT_EQ(info->rightButton->gameObject()->activeSelf(), c.right);
        EXPECT_EQ(info->uiItem->item, c.list[static_cast<size_t>(c.start)]);
        EXPECT_TRUE(info->info) << "the browsed card's pop-up";
        info->Sure();  // no decision in browse mode
        ASSERT_TRUE(ui->itemInfoPanel);
        // Unlike in option mode, Return closes the panel while browsing. The frame after it lets
        // the panel go, so the next case starts with none open.
        info->Return();
        screen->Draw(1);
        EXPECT_FALSE(ui->itemInfoPanel);
    }
    // Walking right reaches the last card, then stops.
    ui->CreateItemInfoPanel(cards, 0);
    UIItemInfo* info = ui->itemInfoPanel.Get();
    // Four presses from index 0 give 1, 2, 2 and 2: at the last card a press changes nothing and
    // does not wrap round to the first.
    for (int i = 0; i < 4; ++i) info->OnRightClick();
    EXPECT_EQ(info->selectIndex, 2);
    EXPECT_EQ(info->uiItem->item, cards[2]);
    info->OnLeftClick();
    EXPECT_EQ(info->uiItem->item, cards[1]);
    info->Return();
}

TEST_F(ShopPanelTest, ARewardOfferedWithoutCountShowsNoCountLabel) {
    const ItemPtr card = Article(7760, CardAbilityType::Skill, 0);
    // The fourth argument is the count: 0 gives an empty label, while 2 gives "X 2" and is kept in
    // rewardCount.
    ui->CreateItemInfoPanel(card, CardOption::Reward, 0, 0, nullptr);
    ASSERT_TRUE(ui->itemInfoPanel);
    EXPECT_TRUE(ui->itemInfoPanel->uiItem->countText.empty());
    ui->itemInfoPanel->Cancel();
    ui->CreateItemInfoPanel(card, CardOption::Reward, 0, 2, nullptr);
    // No frame has run since the Cancel above, so itemInfoPanel must already name the new panel
    // and not the one just cancelled.
    EXPECT_EQ(ui->itemInfoPanel->uiItem->countText, "X 2");
    EXPECT_EQ(ui->itemInfoPanel->rewardCount, 2);
    ui->itemInfoPanel->Cancel();
}

// ---- Picture ------------------------------------------------------------------------------

TEST_F(ShopPanelTest, ShopPanelMatchesTheStoredPicture) {
    ASSERT_TRUE(screen->ready());
    // Against 100 coins, 40 and 90 are affordable and 150 is not, so the picture holds both price
    // colours.
    UIShopPanel* panel = OpenShop({Article(BattleHarness::kStrikeCard, CardAbilityType::Attack, 40),
                                   Article(BattleHarness::kGuardCard, CardAbilityType::Skill, 150),
                                   Article(7770, CardAbilityType::Equip, 90)});
    ASSERT_NE(panel, nullptr);
    screen->Draw(2);
    const GoldenResult stored = CompareWithGolden(screen->surface(), "shop_panel");
    ASSERT_TRUE(stored.ok) << stored.message;
    // When the picture has just been stored anew there is nothing older to compare with, so the
    // test skips instead of passing.
    if (stored.updated) GTEST_SKIP() << stored.message;
    // A slot that closes changes the picture.
    panel->chooseIndex = 0;
    // A null item brings no new stock to the chosen slot, number 0, and so the slot closes.
    panel->BuyEnd(nullptr);
    const GoldenResult closed =
        CompareWithGolden(screen->Draw(1), "shop_panel", GoldenTolerance{}, false);
    // The same stored picture must now fail to match, which shows that the tolerance is narrow
    // enough to notice one slot.
    EXPECT_FALSE(closed.ok) << "a closed slot went unnoticed";
}

// ---- Full screens ---------------------------------------------------------------------------

// The shop and the information panel at 1280x720 and 720x1280, every control
// wholly on screen. With TOVRAN_SHOTS_DIR set the pictures are written there:
//   TOVRAN_SHOTS_DIR=DIR build/debug/tests/ui_tests --gtest_filter='*ShopScreens*'
struct ScreenSize {
    int width, height;
};

class ShopScreens : public ShopPanelTest, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { Open(GetParam().width, GetParam().height); }
    void ExpectOnScreen(engine::GameObject* g, const std::string& what) {
        engine::Vec3 s[4], c[4];
        // Corner 0 holds the smallest x and y and corner 2 the largest, so these two bound the
        // screen. Half a unit is allowed on each side for rounding.
        engine::RectTransform::Of(screen->canvas())->GetWorldCorners(s);
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        for (const engine::Vec3& p : c)
            EXPECT_TRUE(p.x >= s[0].x - 0.5f && p.x <= s[2].x + 0.5f && p.y >= s[0].y - 0.5f &&
                        p.y <= s[2].y + 0.5f)
                << what << " reaches " << p.x << "," << p.y;
    }
    void Shot(const std::string& name) {
        SDL_Surface* picture = screen->Draw(1);
        const char* dir = std::getenv("TOVRAN_SHOTS_DIR");
        // The frame is drawn even when no directory is set; only the saving is skipped. The
        // directory has to exist already, since IMG_SavePNG does not create one.
        if (!dir || !*dir || !picture) return;
        const std::string file = std::string(dir) + "/" + name + "_" +
                                 std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        EXPECT_EQ(IMG_SavePNG(picture, file.c_str()), 0) << file;
    }
};

TEST_P(ShopScreens, ShopAndInformationPanelLieOnScreen) {
    ASSERT_TRUE(screen->ready());
    const char* names[] = {"Iron Strike", "Brace", "Hammerfall", "Sweep", "Fortify"};
    ItemList stock;
    for (int i = 0; i < 5; ++i) {
        // Even indices are attacks and odd ones skills, at 40, 55, 70, 85 and 100 coins, so each
        // one alone can be paid for from 100.
        ItemPtr c = Article(10001 + i, i % 2 ? CardAbilityType::Skill : CardAbilityType::Attack,
                            40 + 15 * i);
        c->name = names[i];
        c->desc = "CardDesc10001";
        stock.push_back(c);
    }
    for (int i = 0; i < 2; ++i) stock.push_back(Article(10101 + i, CardAbilityType::Equip, 95));
    UIShopPanel* panel = OpenShop(stock);
    ASSERT_NE(panel, nullptr);
    for (const auto& a : panel->uiItems) ExpectOnScreen(a->gameObject(), a->gameObject()->name);
    ExpectOnScreen(panel->uiAscButton->gameObject(), "upgrade");
    ExpectOnScreen(panel->uiDelButton->gameObject(), "remove");
    ExpectOnScreen(panel->leaveButton->gameObject(), "leave");
    Shot("shop");

    // Article 1 costs 55, within the 100 coins; an article out of reach would open no panel.
    ArticleAt(panel, 1)->OnClick();
    ASSERT_TRUE(ui->itemInfoPanel);
    screen->Draw(1);
    ExpectOnScreen(ui->itemInfoPanel->sureButton->gameObject(), "confirm");
    ExpectOnScreen(ui->itemInfoPanel->cancelButton->gameObject(), "cancel");
    Shot("item_info");
    ui->itemInfoPanel->Cancel();
    screen->Draw(1);

    ui->CreateItemInfoPanel(stock[0], CardOption::CardLevelUp, 0, 0, nullptr);
    ASSERT_TRUE(ui->itemInfoPanel);
    screen->Draw(1);
    UIItemInfo* info = ui->itemInfoPanel.Get();
    const bool portrait = GetParam().height > GetParam().width;
    // Only the pair that suits the screen's shape is measured: vertical in portrait, horizontal in
    // landscape.
    ExpectOnScreen((portrait ? info->vBeforeUIItem : info->hBeforeUIItem)->gameObject(), "before");
    ExpectOnScreen((portrait ? info->vNewUIItem : info->hNewUIItem)->gameObject(), "after");
    Shot("item_info_upgrade");
    info->Cancel();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopScreens,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}),
                         [](const auto& info) {
                             // Gives suffixes such as 1280x720; GoogleTest accepts only letters,
                             // digits and underscores in them, and no two may be equal.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tovran::test
