// The panels over the battle screen: the static card view (cost colours,
// counts, hover growth), the card list panel (0, 1 and 60 cards, scrolling,
// closing, choosing), the reward row (take one, skip; the backpack gains
// exactly what was taken), the information pop-ups kept inside the screen,
// and the pause that every open panel holds.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/PanelTunings.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIInfo.h"
#include "ui/panels/UIInfoPanel.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/panels/UIMask.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"
#include "ui/shop/ShopTemplates.h"
#include "ui/shop/UIItemInfo.h"

namespace tovran::test {
namespace {

using AT = AttributeType;

// The fixture battle at the player's turn, with the panels' templates and a
// canvas scaled from the reference resolution, as the game scene has it.
class PanelsTest : public testing::Test {
protected:
    // Builds the whole screen for one size. The templates are registered before anything is
    // instantiated, and the battle is stepped to the player's turn before the test begins. A
    // failed ASSERT only leaves this method, but as it is called from SetUp, gtest then skips the
    // test body.
    void Open(int width, int height) {
        screen = std::make_unique<BattleScreenHarness>(width, height);
        engine::EventSystem::Install(screen->battle().engine());
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        BattleTemplates::Register();
        PanelTemplates::Register();
        auto* scaler = screen->canvas()->AddComponent<engine::CanvasScaler>();
        // The reference stays landscape for both orientations. At 384x216 the two ratios are both
        // 0.2; at 216x384 they are 0.1125 and about 0.36, and there the 0.5 weight decides the
        // scale.
        scaler->referenceResolution = {1920, 1080};
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->matchWidthOrHeight = 0.5f;
        battle().BuildFixtureBattle();
        battle().StartBattle();
        ui = UIManager::GetInstance();
        ui->canvas.Reset(screen->canvas()->GetComponent<engine::Canvas>());
        if (height > width) ui->deviceOrientation = 5;
        // The game state is part of the condition because the colour of a card's cost depends on
        // it. No UI action may be left over either, since the tests below count actions and
        // pauses.
        ASSERT_TRUE(battle().RunUntil(
            [&] {
                return battle().game->gameState == GameState::UnitTurn &&
                       battle().game->isPlayerTurn() && !ui->HaveUIAction();
            },
            2000));
        screen->Draw(1);
    }
    // Small and landscape by default; a derived fixture overrides this to open another size
    // instead.
    void SetUp() override { Open(384, 216); }
    void TearDown() override {
        ShopTemplates::Unregister();
        PanelTemplates::Unregister();
        BattleTemplates::Unregister();
        // The time scale is global and outlives the fixture. The hover test leaves it at 0, which
        // would stop the game time of whichever test runs next.
        engine::Time::timeScale = 1;
    }
    BattleHarness& battle() { return screen->battle(); }

    // The cost given here is the printed one; a test that wants another current cost sets the
    // CostEnergy attribute afterwards.
    ItemPtr Card(int id, int cost, CardRareType rare = CardRareType::Normal) {
        ItemPtr c = battle().MakeCard(id, CardAbilityType::Skill, cost, {});
        c->itemState = ItemState::Unlock;
        c->SetCardRareType(rare);
        // The rarity is stored as a basic attribute as well, so code that reads it either way
        // finds the same value.
        c->SetBasicAttribute(AT::CardRareType, static_cast<float>(rare));
        return c;
    }
    // A single card view on the canvas, outside any panel. The third argument of Init is false, so
    // the current cost is shown and not the printed one.
    UIItem* View(const ItemPtr& card, engine::Vec2 at = {0, 0}) {
        engine::GameObject* g = engine::Instantiate("UIItem", screen->canvas());
        auto* view = g->GetComponent<UIItem>();
        engine::RectTransform::Of(g)->SetAnchoredPosition(at);
        view->Init(card, 0, false, true);
        return view;
    }
    // Opens a list without a UI action. The panel is handed to the manager and takes a pause under
    // its own address before Init, so that closing it can clear the one and give back the other.
    UIItemPanel* List(const ItemList& cards, CardOption option = CardOption::None, int count = 0) {
        engine::GameObject* g = engine::Instantiate("UIItemPanel", screen->canvas());
        auto* panel = g->GetComponent<UIItemPanel>();
        ui->uiItemPanel.Reset(panel);
        ui->Pause(panel);
        panel->Init(&cards, option, count, MergeType::None);
        return panel;
    }

    std::unique_ptr<BattleScreenHarness> screen;
    // Borrowed from the manager's singleton once the battle has started; not owned here.
    UIManager* ui = nullptr;
};

// ---- Card view ---------------------------------------------------------------

struct CostCase {
    const char* name;
    float current;  // the card's current cost; its printed cost is 1
    // True asks for the printed cost, whatever the current one is.
    bool showBasic;
    bool battleEnded;
    const char* text;
    // A pointer to a member and not a colour: it is read from the view's own tuning, so changing a
    // shipped colour doesn't break the test.
    engine::Color UIFightItemTuning::*textColor;
    bool blackBadge;
};

// The current cost is held against the printed 1. Below it the cheaper colour is used, above it
// the dearer one, and beyond the player's energy the unusable one with a dark badge. A cost of -2
// is written as 0 but still counts as cheaper.
TEST_F(PanelsTest, CardViewCostShowsCheaperDearerAndUnplayableInTheirColours) {
    const CostCase cases[] = {
        {"cheaper", 0, false, false, "0", &UIFightItemTuning::costDownColor, false},
        {"dearer", 2, false, false, "2", &UIFightItemTuning::costUpColor, false},
        {"equal", 1, false, false, "1", &UIFightItemTuning::costColor, false},
        {"unplayable", 9, false, false, "9", &UIFightItemTuning::costUnusableColor, true},
        {"negative shows 0", -2, false, false, "0", &UIFightItemTuning::costDownColor, false},
        {"printed", 9, true, false, "1", &UIFightItemTuning::costColor, false},
        {"after the battle", 9, false, true, "9", &UIFightItemTuning::costUpColor, false},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        ItemPtr card = Card(7001, 1);
        // Set before the view is filled, since the state changes the result: 9 is unusable during
        // a turn, but merely dearer once the battle has ended.
        battle().game->gameState = c.battleEnded ? GameState::BattleEnd : GameState::UnitTurn;
        // Changes only the current cost. The printed cost stays at the 1 given to Card, which the
        // "printed" case relies on.
        card->GetStatus()->SetAttribute(AT::CostEnergy, c.current);
        UIItem* view = View(card);
        // View has already filled the card with the current cost; this second Init has to replace
        // that with what the case asks for.
        view->Init(card, 0, c.showBasic, true);
        const UIFightItemTuning& t = *view->faceTuning;  // the shipped colours
        EXPECT_EQ(view->shownCost.text, c.text);
        EXPECT_EQ(view->face.costT->text, c.text);
        EXPECT_EQ(view->face.costT->color, t.*c.textColor);
        // Compares two truth values, so a dark badge on a playable card fails just like a missing
        // one on an unplayable card.
        EXPECT_EQ(view->face.costI->color == t.badgeUnusableColor, c.blackBadge);
        engine::Destroy(view->gameObject());
    }
    // The last case leaves the battle ended; the state is put back before the fixture is taken
    // down.
    battle().game->gameState = GameState::UnitTurn;
}

// One view is filled with three different cards in turn, so each Init must also undo what the card
// before it had shown or hidden.
TEST_F(PanelsTest, CardViewShowsCountsBackAndEquipmentPlate) {
    ItemPtr card = Card(7002, 1, CardRareType::Advanced);
    UIItem* view = View(card);
    // Zero is a count like any other: the label stays visible and reads "X 0".
    view->ShowCount(0);
    EXPECT_EQ(view->countT->text, "X 0");
    EXPECT_TRUE(view->countT->gameObject()->activeSelf());
    // The count is worked out from the card itself, and this Advanced one gives 2.
    view->SetRewardCount();
    EXPECT_EQ(view->rewardCount, 2);
    EXPECT_EQ(view->countT->text, "X 2");
    EXPECT_FALSE(view->backVisible);
    EXPECT_FALSE(view->face.nameBG->gameObject()->activeSelf());
    // A locked card shows its back and no cost.
    card->itemState = ItemState::Lock;
    view->Init(card, 0, false, true);
    EXPECT_TRUE(view->back->gameObject()->activeSelf());
    EXPECT_FALSE(view->face.costT->gameObject()->activeSelf());
    // Equipment: a name plate and no energy badge.
    ItemPtr equip = battle().MakeCard(7003, CardAbilityType::Equip, 0, {});
    equip->itemState = ItemState::Unlock;
    // The locked card before this hid the face's cost, so the view has to turn from back to face
    // here as well as swap the badge for a name plate.
    view->Init(equip, 0, false, true);
    EXPECT_TRUE(view->face.nameBG->gameObject()->activeSelf());
    EXPECT_FALSE(view->face.costI->gameObject()->activeSelf());
}

TEST_F(PanelsTest, CardViewGrowsUnderThePointerAndShrinksBackExactly) {
    UIItem* view = View(Card(7004, 1));
    // Copies taken before any movement, so the later comparisons don't depend on what the view
    // holds by then.
    const engine::Vec3 normal = view->normalScale, large = view->largeScale;
    ASSERT_LT(normal.x, large.x);
    // In and out at once, then in: the last start wins and ends exactly.
    view->PointerEnter();
    // One frame lets the first growth get under way, so the exit interrupts a movement and not a
    // resting card.
    screen->Draw(1);
    view->PointerExit();
    // No frame passes between leaving and entering, so a shrink and a growth are started back to
    // back. If the shrink were not dropped, both would pull at the scale.
    view->PointerEnter();
    // Growth runs in real time: a paused game does not stop it.
    engine::Time::timeScale = 0;
    // Sixty frames leave time for the growth to finish. The comparison that follows is exact, so
    // the last step must set the target size and not just come near it.
    screen->Draw(60);
    EXPECT_EQ(view->transform()->localScale(), large);
    EXPECT_TRUE(view->info) << "the pop-up opens at the end of the growth";
    // The manager and the view refer to the same pop-up, and both references must be empty again
    // after the pointer leaves.
    EXPECT_EQ(ui->popInfoPanel, view->info);
    view->PointerExit();
    // Time is still stopped here, so shrinking and closing the pop-up must run in real time too.
    screen->Draw(60);
    EXPECT_EQ(view->transform()->localScale(), normal);
    EXPECT_FALSE(view->info);
    EXPECT_FALSE(ui->popInfoPanel);
}

// ---- Card list -----------------------------------------------------------------

TEST_F(PanelsTest, CardListsOfNoneOneAndSixtyCardsScrollAndClose) {
    // All three sizes run on one fixture, so a panel or pause left behind by one pass would spoil
    // the next.
    for (int n : {0, 1, 60}) {
        SCOPED_TRACE(n);
        ItemList cards;
        for (int i = 0; i < n; ++i) cards.push_back(Card(7100 + i, i % 3));
        UIItemPanel* panel = List(cards);
        screen->Draw(1);
        EXPECT_EQ(engine::Time::timeScale, 0) << "an open list pauses the game";
        EXPECT_EQ(panel->maxCol, 6);
        // Rows are rounded up: 0 cards give 0 rows, 1 card gives 5 + 1 = 6, so one row, and 60
        // cards give 65 / 6 = 10.
        EXPECT_EQ(panel->maxRow, (n + 5) / 6);
        EXPECT_EQ(panel->scrollbar->activeSelf(), n == 60) << "a short list has no scroll bar";
        // Taken before scrolling, as the base for the check that views are reused.
        const size_t views = panel->ViewCount();
        if (n == 0) {
            EXPECT_EQ(views, 0u);
        }
        if (n == 1) {
            ASSERT_EQ(views, 1u);
            // Laid out from the top of the scroll area.
            EXPECT_FLOAT_EQ(panel->itemUIInfos[0].pos.y, panel->startY);
        }
        // Finds the view that currently shows a card. Inactive views are passed over because one
        // kept for reuse may still hold its former card. The result is null when the card has no
        // view.
        auto viewOf = [&](const ItemPtr& card) -> UIItem* {
            for (const auto& v : panel->uiItems)
                if (v && v->gameObject()->activeSelf() && v->item == card) return v.Get();
            return nullptr;
        };
        if (n == 60) {
            // Only the rows near the visible band have views.
            EXPECT_LT(views, 60u);
            EXPECT_NE(viewOf(cards.front()), nullptr);
            EXPECT_EQ(viewOf(cards.back()), nullptr);
            // Position 0 is the bottom of the list; the frame after it lets the panel hand its
            // views to the new rows.
            panel->scrollRect->SetVerticalNormalizedPosition(0);
            screen->Draw(1);
            EXPECT_NE(viewOf(cards.back()), nullptr) << "the last card is reached by scrolling";
            EXPECT_EQ(viewOf(cards.front()), nullptr);
            // One more row of six is allowed, because a scroll position can cut across rows and
            // touch one more than at the start.
            EXPECT_LE(panel->ViewCount(), views + 6) << "scrolled-away views are reused";
        }
        // Closes through the button's own event, as a click would. The frame that follows lets the
        // destruction take effect before the reference is checked.
        panel->returnButton->button->onClick.Invoke();
        screen->Draw(1);
        EXPECT_FALSE(ui->uiItemPanel);
        EXPECT_EQ(ui->PauseCount(), 0);
        EXPECT_EQ(engine::Time::timeScale, 1);
    }
}

// Card 0 is chosen and unchosen first, then cards 1 and 2 fill the count of two. The report must
// hold just the last two, with no trace of the first.
TEST_F(PanelsTest, ChoosingTwoCardsReportsBothAndUnchoosingGivesTheRarityBack) {
    ItemList cards = {Card(7201, 1, CardRareType::Rarely), Card(7202, 1, CardRareType::Advanced),
                      Card(7203, 1)};
    std::vector<ItemUIInfoList> reported;
    // An empty type is enough: only the object's address is used, as the key under which the event
    // is joined and left.
    struct Listener {
    } listener;
    EventManager::OnCardSelectedOptionEvent.Join(
        &listener, 0, [&](ItemUIInfoList infos, CardOption) { reported.push_back(infos); });
    const UnitPtr player = battle().game->player;
    // Starting from zero makes the later readings the effect of this list alone.
    player->SetBasicAttribute(AT::RemovedCardRare, 0);
    UIItemPanel* panel = List(cards, CardOption::Copy, 2);
    screen->Draw(1);
    EXPECT_TRUE(ui->HaveChoosePanel());
    EXPECT_TRUE(ui->HavePopWindow());
    // Looks views up by card and not by position, so the test doesn't depend on the order in which
    // the panel lays them out. The cast on the last return keeps both return types of the lambda
    // the same.
    auto viewOf = [&](int k) {
        for (const auto& v : panel->uiItems)
            if (v && v->item == cards[static_cast<size_t>(k)]) return v.Get();
        return static_cast<UIItem*>(nullptr);
    };
    viewOf(0)->OnClick();
    // Choosing the Rarely card raises the attribute at once to 30, before the choice is complete;
    // the second click must take off the same amount.
    EXPECT_EQ(player->GetBasicAttribute(AT::RemovedCardRare), 30);
    viewOf(0)->OnClick();  // chosen again: unchosen
    EXPECT_EQ(player->GetBasicAttribute(AT::RemovedCardRare), 0);
    EXPECT_TRUE(panel->chooseItems.empty());
    viewOf(1)->OnClick();
    EXPECT_TRUE(reported.empty());
    // The second card completes the count, so the panel reports and closes by itself without a
    // confirm.
    viewOf(2)->OnClick();
    ASSERT_EQ(reported.size(), 1u);
    ASSERT_EQ(reported[0].size(), 2u);
    EXPECT_EQ(reported[0][0]->item, cards[1]);
    EXPECT_EQ(reported[0][1]->item, cards[2]);
    screen->Draw(1);
    EXPECT_FALSE(ui->uiItemPanel);
    EXPECT_FALSE(ui->HaveChoosePanel());
    // The callback captures a local vector by reference, so it must not stay joined after the test
    // returns.
    EventManager::OnCardSelectedOptionEvent.Leave(&listener, 0);
}

// Guards the link between a panel and the action that opened it: a list opened directly has no
// action to end, so confirming it must leave whatever is playing alone.
TEST_F(PanelsTest, ConfirmingAListThatNoActionOpenedEndsNoOtherAction) {
    // An action that waits for its handler's end is playing.
    struct Waiter {
    } waiter;
    // The handler takes the action on but never reports its end, so the queue stays busy for as
    // long as the test needs.
    UIActionHandlers::Join<DialogPayload>(&waiter,
                                          [](const DialogPayload&, const UIActionInfoPtr&) {
                                              return true;  // never ends by itself
                                          });
    ui->AddUIAction(std::make_shared<UIActionInfo>(DialogPayload{}, kUIWaitForHandler));
    // The action starts playing during this frame; the count of waiting ends is read only after
    // that.
    screen->Draw(1);
    ASSERT_TRUE(ui->HaveUIAction());
    const int waiting = ui->pauseActionCount;
    // A list opened at once (as the shop does) is confirmed with nothing chosen.
    UIItemPanel* panel = List({Card(7301, 1)}, CardOption::RemoveAnyCount, 1);
    // With RemoveAnyCount the confirm button is there from the start, so choosing nothing is a
    // valid answer.
    ASSERT_TRUE(panel->sureButton->gameObject()->activeSelf());
    panel->SelectEnd();
    screen->Draw(1);
    EXPECT_EQ(ui->pauseActionCount, waiting) << "the dialogue's end was taken by the list";
    EXPECT_TRUE(ui->HaveUIAction());
    // Removes the handler registered under a local object's address before that object goes out of
    // scope.
    UIActionHandlers::LeaveAll(&waiter);
}

TEST_F(PanelsTest, OpenListsAreLaidOutAgainAfterTheScreenTurns) {
    ItemList cards;
    // Thirteen cards change the number of rows with the number of columns: 6 columns need 3 rows,
    // 4 columns need 4.
    for (int i = 0; i < 13; ++i) cards.push_back(Card(7400 + i, 1));
    UIItemPanel* panel = List(cards);
    ASSERT_EQ(panel->maxCol, 6);
    ASSERT_EQ(panel->maxRow, 3);
    // Only the manager's orientation changes, while the canvas keeps its 384x216. The column count
    // must therefore follow the orientation and not the measured width.
    ui->deviceOrientation = 5;
    ui->LayOutOpenPanels();
    EXPECT_EQ(panel->maxCol, 6) << "laid out again only once the frame is drawn";
    // The request above is only carried out while frames are drawn; two give the new layout time
    // to settle.
    screen->Draw(2);
    EXPECT_EQ(panel->maxCol, 4);
    EXPECT_EQ(panel->maxRow, 4);
}

// ---- Pause -------------------------------------------------------------------------

TEST_F(PanelsTest, PauseEndsOnlyWhenEveryOpenPanelIsClosedInEitherOrder) {
    int options = 0;  // the options window, as a pause holder of its own
    // Both closing orders run in turn, and each has to end with no pause held, or the counts of
    // the second would be off.
    for (bool optionsFirst : {true, false}) {
        SCOPED_TRACE(optionsFirst);
        ui->Pause(&options);
        // Without arguments this shows the player's deck and, called again while it is open,
        // closes it.
        ui->ShowGroupCards();
        ASSERT_TRUE(ui->cardGroup);
        UIItemPanel* deck = ui->cardGroup.Get();
        ui->Pause(&options);  // asked twice, held once
        // Pauses are counted by holder and not by call: the options and the deck make 2, although
        // Pause was called twice for the options.
        EXPECT_EQ(ui->PauseCount(), 2);
        EXPECT_EQ(engine::Time::timeScale, 0);
        if (optionsFirst) {
            ui->ContinuePlay(&options);
            EXPECT_EQ(engine::Time::timeScale, 0);
            ui->ShowGroupCards();  // the deck key again: the list closes
        } else {
            deck->Return();
            // No frame has passed, so the panel object still exists for this second call. Its
            // pause is already gone, and the one held for the options must not be taken in its
            // place.
            deck->Return();  // a second close gives back nothing more
            EXPECT_EQ(engine::Time::timeScale, 0);
            ui->ContinuePlay(&options);
        }
        screen->Draw(1);
        EXPECT_FALSE(ui->cardGroup);
        EXPECT_EQ(ui->PauseCount(), 0);
        EXPECT_EQ(engine::Time::timeScale, 1);
    }
}

// ---- Hints -------------------------------------------------------------------------

TEST_F(PanelsTest, AHintPausesOnceIsShownOnceAndChainsToTheNext) {
    // The battle layers alone have no run store: the run's one joins them.
    ArchiveManager* archive = ArchiveManager::GetInstance();
    // Adding the component makes it the instance, which the next assertion confirms. One that is
    // already there is kept.
    if (!archive) archive = engine::GameObject::Create("Archive")->AddComponent<ArchiveManager>();
    ASSERT_EQ(ArchiveManager::GetInstance(), archive);
    // The fixture doesn't connect the manager to hints, so the test does, and it leaves again at
    // the end.
    EventManager::OnHintEvent.Join(ui, &UIManager::OnHintEvent);
    // A card list is open: the hint adds its own pause to the list's.
    UIItemPanel* panel = List({Card(7801, 1)});
    EventManager::ShowHint("Hint5", -1);
    ASSERT_TRUE(ui->hintObject);
    UIMask* first = ui->hintObject.Get();
    EXPECT_EQ(first->currentKey, "Hint5");
    EXPECT_TRUE(ui->HavePopWindow());
    EventManager::ShowHint("Hint1", -1);  // dropped while one is open, not queued
    EXPECT_EQ(ui->hintObject.Get(), first);
    // One pause for the list and one for the open hint; the dropped hint adds none.
    EXPECT_EQ(ui->PauseCount(), 2);
    // One click does three things within the call: it stores the hint as seen, closes it and opens
    // the next in the chain. No frame is needed in between.
    first->OnClick();
    EXPECT_TRUE(archive->LoadHintState("Hint5"));
    ASSERT_TRUE(ui->hintObject) << "the next hint of the chain follows";
    EXPECT_EQ(ui->hintObject->currentKey, "Hint6");
    // Hint6 is the end of the chain, so after this click nothing new opens and only the list's
    // pause is left.
    ui->hintObject->OnClick();
    screen->Draw(1);
    EXPECT_FALSE(ui->hintObject);
    EXPECT_EQ(engine::Time::timeScale, 0) << "the list still holds its pause";
    panel->Return();
    EXPECT_EQ(engine::Time::timeScale, 1);
    // Seen hints are not shown again.
    EventManager::ShowHint("Hint5", -1);
    // The seen state was stored when the hint was clicked, so the same key is now turned away.
    EXPECT_FALSE(ui->hintObject);
    EventManager::OnHintEvent.Leave(ui, &UIManager::OnHintEvent);
}

// ---- Reward row ------------------------------------------------------------------

class RewardRowTest : public PanelsTest, public testing::WithParamInterface<bool> {};

// Taking and skipping run through the same opening and closing, and differ only in the step
// between. The backpack is compared before and after, both in size and card by card.
TEST_P(RewardRowTest, TakesOneCardOrSkipsAndTheBackpackGainsExactlyThatCard) {
    const bool take = GetParam();
    // The battle layers alone have no backpack: the run's one joins them.
    auto* backpack = engine::GameObject::Create("Backpack")->AddComponent<BackPackManager>();
    ASSERT_EQ(BackPackManager::GetInstance(), backpack);
    ItemList offered = {Card(7501, 1), Card(7502, 2), Card(7503, 0)};
    const size_t before = backpack->GetBattleBackpackCards().size();
    // Only queues the choice; the row appears later, when the action is played, which is why the
    // battle has to be stepped.
    EventManager::SelectCardOption(offered, 1, CardOption::Reward);
    ASSERT_TRUE(battle().RunUntil([&] { return static_cast<bool>(ui->chooseRewardPanel); }, 100));
    UIChoose* row = ui->chooseRewardPanel.Get();
    EXPECT_TRUE(ui->HaveChoosePanel());
    row->OnClick(1);  // still flying: not yet
    EXPECT_EQ(row->choosedCount, 0);
    ASSERT_TRUE(battle().RunUntil([&] { return row->opened; }, 600));
    // Every card lies exactly at its place in the row, face up.
    for (size_t i = 0; i < row->uiItems.size(); ++i) {
        UIItem* v = row->uiItems[i].Get();
        EXPECT_FALSE(v->backVisible);
        // Exactly 0, so the turn from back to face has to end on its target value and not close to
        // it.
        EXPECT_EQ(v->transform()->localEulerAngles().y, 0);
        if (i > 0) {
            // Each card must lie strictly to the right of the one before, so two cards landing on
            // the same spot fail.
            EXPECT_GT(v->transform()->localPosition().x,
                      row->uiItems[i - 1]->transform()->localPosition().x);
        }
    }
    if (take) {
        // The card is confirmed in the card information panel, which hands
        // the row the card's place.
        row->uiItems[1]->OnClick();
        ASSERT_TRUE(ui->itemInfoPanel);
        EXPECT_EQ(ui->itemInfoPanel->cardUIOption, CardOption::Reward);
        // The place in the row is passed on, since it is what the row needs to know which card was
        // taken once the choice is confirmed.
        EXPECT_EQ(ui->itemInfoPanel->index, 1);
        EXPECT_EQ(row->choosedCount, 0) << "nothing is taken before the confirm";
        ui->itemInfoPanel->Sure();
    } else
        row->jumpButton->button->onClick.Invoke();
    // Both have to be over: the row closes with its own movement, and the action must end too or
    // the game would stay blocked.
    ASSERT_TRUE(
        battle().RunUntil([&] { return !ui->chooseRewardPanel && !ui->HaveUIAction(); }, 600));
    const ItemList after = backpack->GetBattleBackpackCards();
    EXPECT_EQ(after.size(), before + (take ? 1 : 0));
    // Counts each offered card in the backpack: card 1 must be there once when taking, and 0 times
    // when skipping. A card added twice would give 2 and fail.
    for (size_t k = 0; k < offered.size(); ++k)
        EXPECT_EQ(std::count(after.begin(), after.end(), offered[k]), take && k == 1 ? 1 : 0) << k;
    EXPECT_FALSE(ui->HaveChoosePanel());
}

// Bool runs false and true, so the tests are named Skip and Take.
INSTANTIATE_TEST_SUITE_P(TakeOrSkip, RewardRowTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Take" : "Skip"; });

TEST_F(PanelsTest, RewardRowClosesAnOpenListThroughItsReturn) {
    // A list opened at once, as the shop opens its services.
    ui->ShowGroupCards({Card(7601, 1)}, CardOption::Remove, 1);
    ASSERT_TRUE(ui->uiItemPanel);
    ASSERT_EQ(engine::Time::timeScale, 0);
    // Opening the row has to close the list the way its return button would. Just destroying the
    // list would leave its pause held and the game stopped.
    EventManager::SelectCardOption({Card(7602, 1)}, 1, CardOption::Reward);
    ASSERT_TRUE(battle().RunUntil([&] { return static_cast<bool>(ui->chooseRewardPanel); }, 100));
    EXPECT_FALSE(ui->uiItemPanel);
    EXPECT_EQ(ui->PauseCount(), 0) << "the list gave its pause back";
    EXPECT_EQ(engine::Time::timeScale, 1);
    // The row is destroyed before anything is taken: its action still ends.
    engine::Destroy(ui->chooseRewardPanel->gameObject());
    // If the action's end came only from taking or skipping, the queue would wait here until the
    // limit and the assertion would fail.
    ASSERT_TRUE(battle().RunUntil([&] { return !ui->HaveUIAction(); }, 100));
}

// ---- Pop-ups -------------------------------------------------------------------

class PopupPlacementTest : public PanelsTest, public testing::WithParamInterface<bool> {
protected:
    // Replaces the base SetUp and doesn't call it, so that only one screen is built, in the
    // orientation under test.
    void SetUp() override {
        if (GetParam())
            Open(216, 384);
        else
            Open(384, 216);
    }
};

TEST_P(PopupPlacementTest, CardPopupsAtTheFourEdgesStayInsideTheScreen) {
    ItemPtr card = Card(7701, 1);
    card->desc = "CardDesc10004";  // a long text with a keyword
    engine::Vec3 screenCorners[4];
    engine::RectTransform::Of(screen->canvas())->GetWorldCorners(screenCorners);
    // Half the canvas in its own units, because views are placed in those. The screen corners
    // above are world positions and are used only for the comparison.
    const engine::Vec2 half = engine::RectTransform::Of(screen->canvas())->rect().size() * 0.5f;
    // Four edge centres and one corner, where a pop-up has to be pushed back in both directions at
    // once. The cards themselves hang partly off the screen; only the boxes must stay inside.
    const engine::Vec2 edges[] = {
        {-half.x, 0}, {half.x, 0}, {0, half.y}, {0, -half.y}, {half.x, half.y}};
    for (bool follow : {true, false}) {
        for (const engine::Vec2 at : edges) {
            SCOPED_TRACE(testing::Message() << at.x << "," << at.y << " follow " << follow);
            UIItem* view = View(card, at);
            engine::GameObject* pop =
                follow ? ui->PopItemInfo(card, view->leftInfoT.Get(), view->rightInfoT.Get(), false,
                                         true, 0)
                       : ui->PopItemInfo(card, view->leftInfoT.Get(), view->rightInfoT.Get(), false,
                                         false, 0);
            ASSERT_NE(pop, nullptr);
            auto* panel = pop->GetComponent<UIInfoPanel>();
            // Exactly two, so the placement is tried with the keyword box too, which needs the
            // most room.
            ASSERT_EQ(panel->Boxes().size(), 2u) << "the description and the keyword's box";
            for (UIInfo* box : panel->Boxes()) {
                engine::Vec3 c[4];
                engine::RectTransform::Of(box->gameObject())->GetWorldCorners(c);
                for (const engine::Vec3& p : c) {
                    // The slack of 0.01 covers only floating-point rounding; a box that is visibly
                    // cut off fails.
                    EXPECT_GE(p.x, screenCorners[0].x - 0.01f);
                    EXPECT_LE(p.x, screenCorners[2].x + 0.01f);
                    EXPECT_GE(p.y, screenCorners[0].y - 0.01f);
                    EXPECT_LE(p.y, screenCorners[2].y + 0.01f);
                }
            }
            engine::Destroy(pop);
            engine::Destroy(view->gameObject());
            // A frame passes so that the destroyed card and pop-up are really gone before the next
            // position is tried.
            screen->Draw(1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, PopupPlacementTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace tovran::test
