// The battle screen's choice windows and shown cards in both orientations:
// each form of the skill card-choice window, the event cards lined up in the
// middle, the reward cards flying and the equipment row, with the window and
// every card inside the screen. With TOVRAN_SHOTS_DIR set the pictures are
// drawn at 1280x720 and 720x1280 and kept there as NAME_WxH.png; otherwise
// small pictures are drawn and only the places are checked.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "battle/BattleServices.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/screen/ScreenHarness.h"
#include "ui/ChooseFormsDeck.h"
#include "ui/battle/BattleScreen.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIBoardPlaceholder.h"
#include "ui/battle/UIEquipRow.h"
#include "ui/battle/UIEventCardDisplay.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

using H = BattleHarness;
using AT = AttributeType;

// Puts the whole battle screen on the harness in one orientation and starts a fixture battle whose
// deck is built around the card given as choosing. The tests then drive it by turns: Settle waits
// for a quiet player turn, Play sends a card, OnScreen measures and Shot draws.
class PictureScreen {
public:
    // The picture size follows from the orientation and from whether a shots directory is given:
    // portrait is 216x384 without one and 720x1280 with one, the same 9:16 shape. A variable that
    // is set but empty counts as not set. The null test on getenv is needed because a std::string
    // can't be built from a null pointer.
    PictureScreen(bool portrait, int choosing)
        : shots_(std::getenv("TOVRAN_SHOTS_DIR") ? std::getenv("TOVRAN_SHOTS_DIR") : ""),
          width_(shots_.empty() ? (portrait ? 216 : 384) : (portrait ? 720 : 1280)),
          height_(shots_.empty() ? (portrait ? 384 : 216) : (portrait ? 1280 : 720)),
          screen(width_, height_) {
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        engine::EventSystem::Install(battle().engine());
        BattleTemplates::Register();
        PanelTemplates::Register();
        // The game's own battle screen: background, board, panel, counters
        // and equipment row.
        engine::GameObject* root = BattleScreen::Build();
        // The first scene's background, as the scene shows it.
        for (const auto& child : root->children())
            if (child->name == "Background")
                if (auto* picture = child->GetComponent<engine::Image>()) {
                    picture->sprite = portrait ? "bg_scene1_v" : "bg_scene1";
                    picture->SetEnabled(true);
                }
        // The panel and its row are read only after the screen has been built. Without a panel the
        // row stays null too.
        UIManager* ui = UIManager::GetInstance();
        panel = ui->uiFightPanel.Get();
        row = panel ? panel->equipRow.Get() : nullptr;
        // Landscape needs no step here. For portrait the panel is told at once, so it has switched
        // before the battle is built and cards are dealt.
        if (portrait) {
            ui->deviceOrientation = 5;
            if (panel) panel->SetDeviceOrientationState();
        }
        battle().BuildFixtureBattle({}, ChooseFormsDeck(battle(), choosing));
        battle().StartBattle();
    }
    // Takes back the template registrations in the reverse order of the constructor, so the next
    // PictureScreen in the same process can register them again.
    ~PictureScreen() {
        PanelTemplates::Unregister();
        BattleTemplates::Unregister();
    }
    BattleHarness& battle() { return screen.battle(); }
    UIFightChoose* Window() const { return UIManager::GetInstance()->uiFightChoose.Get(); }
    // Runs the battle until the player may act and nothing moves: no UI action queued, no card in
    // flight, and each hand widget present and at rest. Returns false if that state isn't reached
    // within the limit, so callers that depend on it assert the result.
    bool Settle() {
        return battle().RunUntil(
            [this] {
                GameManager* g = battle().game;
                if (g->gameState != GameState::UnitTurn || !g->isPlayerTurn() ||
                    UIManager::GetInstance()->HaveUIAction() || panel->cardMoves->Busy())
                    return false;
                for (const auto& w : panel->handUIItems)
                    if (!w || w->IsMoveState()) return false;
                // A card can be in the hand before its widget exists, so the two counts must agree
                // as well.
                return panel->handUIItems.size() == battle().cards->handCards.size();
            },
            3000);
    }
    // Plays the first hand card with this ID at the front enemy, so the battle needs at least one
    // enemy. It doesn't wait for the effects; callers do that. Returning straight after the play
    // keeps the loop from going on over a hand that the play may have changed. A missing card is
    // recorded as a failure, but the test continues.
    void Play(int cardID) {
        for (const ItemPtr& c : battle().cards->handCards)
            if (c->ID == cardID) {
                EventManager::PlayCard(c, battle().enemies.front(), AT::None);
                return;
            }
        ADD_FAILURE() << "no card " << cardID;
    }
    // Whether the object's rectangle lies inside the screen (half a pixel of slack).
    bool OnScreen(engine::GameObject* g) const {
        engine::Vec3 c[4];
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        // Two opposite corners are enough for an upright rectangle. On a screen 384 wide, a right
        // edge at 384.4 passes and one at 384.6 fails.
        return c[0].x >= -0.5f && c[0].y >= -0.5f && c[2].x <= width_ + 0.5f &&
               c[2].y <= height_ + 0.5f;
    }
    // Draws even when nothing is saved, so the small runs go through the drawing code too. A saved
    // file is named like choose_hand_720x1280.png.
    void Shot(const std::string& name) {
        screen.Draw(1);
        if (shots_.empty() || !screen.surface()) return;
        const std::string path = shots_ + "/" + name + "_" + std::to_string(width_) + "x" +
                                 std::to_string(height_) + ".png";
        EXPECT_EQ(IMG_SavePNG(screen.surface(), path.c_str()), 0) << path;
    }

    // Members are initialised in the order of declaration: the sizes depend on shots_, and screen
    // depends on the sizes, so these four must keep their order.
    std::string shots_;
    int width_, height_;
    BattleScreenHarness screen;
    UIFightPanel* panel = nullptr;
    UIEquipRow* row = nullptr;
};

ItemUIInfoPtr Entry(const ItemPtr& card, UnitType from) {
    auto e = std::make_shared<ItemUIInfo>();
    e->item = card;
    e->cardFrom = from;
    e->unitObjectID = -1;
    return e;
}

// The parameter is true for portrait. Logging is off during each test, and TearDown turns it on
// again even when an ASSERT has ended the test early.
class ChoosePictures : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }
};

TEST_P(ChoosePictures, EachFormOfTheChoiceWindowStandsOnScreen) {
    const bool portrait = GetParam();
    struct Form {
        const char* name;
        int card;
        // Optional preparation, run once the opening hand has settled and before the choosing card
        // is played.
        std::function<void(PictureScreen&)> before;
    };
    const Form forms[] = {
        {"choose_hand", kHandChoiceCard, nullptr},
        {"choose_offered", H::kSelectCard,
         [](PictureScreen& s) {
             // Each play is settled before the next, so the second card isn't sent while the first
             // is still moving.
             for (int id : {H::kStrikeCard, H::kGuardCard}) {
                 s.Play(id);
                 s.Settle();
             }
         }},
        {"choose_middle", kMiddleCard,
         [](PictureScreen& s) {
             for (int id : {H::kStrikeCard, H::kGuardCard}) {
                 s.Play(id);
                 s.Settle();
             }
         }},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        // A fresh screen for each form keeps piles and windows of one form out of the next; the
        // old one is destroyed at the end of each pass.
        PictureScreen s(portrait, f.card);
        ASSERT_TRUE(s.Settle());
        if (f.before) f.before(s);
        s.Play(f.card);
        ASSERT_TRUE(s.battle().RunUntil(
            [&] {
                // The window existing is not enough: it must also have its skill and be active
                // before its form can be read.
                return s.Window() && s.Window()->skill && s.Window()->gameObject()->activeSelf();
            },
            1200));
        UIFightChoose* w = s.Window();
        // In the hand form the test itself puts the last hand card into the window. The other
        // forms must have cards there already.
        if (w->Form() == ChooseForm::Hand) w->AddUIItem(s.panel->handUIItems.back().Get());
        s.battle().Step(30);
        EXPECT_TRUE(s.OnScreen(w->plate.Get()));
        // Asserted because the loop below would pass without checking anything if the list were
        // empty.
        ASSERT_FALSE(w->chooseUIItems.empty());
        for (const auto& card : w->chooseUIItems) EXPECT_TRUE(s.OnScreen(card->gameObject()));
        for (const auto& card : s.panel->handUIItems) EXPECT_TRUE(s.OnScreen(card->gameObject()));
        s.Shot(f.name);
    }
}

TEST_P(ChoosePictures, EventCardsRewardFlightsAndTheEquipmentRowStandOnScreen) {
    const bool portrait = GetParam();
    PictureScreen s(portrait, kHandChoiceCard);
    ASSERT_TRUE(s.Settle());
    BattleHarness& b = s.battle();
    // Two equipped cards on the row.
    for (int id : {10090, 10091}) {
        // The cards go straight into the equipped list instead of being played, so the pile change
        // is noted by hand and UpdateEquips is called before the icons are counted.
        b.cards->equippedCards.push_back(b.MakeCard(id, CardAbilityType::Equip, 0, {}));
        b.cards->NotePileChange();
    }
    BattleServices::UpdateEquips();
    ASSERT_EQ(s.row->uiEquips.size(), 2u);
    s.battle().Step(10);
    for (const auto& icon : s.row->uiEquips) EXPECT_TRUE(s.OnScreen(icon->gameObject()));
    s.Shot("equip_row");

    // Three new cards for the deck lined up in the middle.
    auto* display = s.panel->gameObject()->GetComponent<UIEventCardDisplay>();
    // One batch of three, as entries that reach the display together form.
    for (int i = 0; i < 3; ++i) {
        ShowCardPayload entry;
        entry.cardFrom = UnitType::None;
        entry.option = CardOption::Copy;
        entry.card = b.MakeCard(H::kGuardCard, CardAbilityType::Skill, 1, {H::kGuard});
        display->StartShowEventCard(entry, UIActionEnd());
    }
    // Waits for three widgets, each at least one unit above the panel's own position; the further
    // steps give them time to reach their places before they are measured.
    ASSERT_TRUE(b.RunUntil(
        [&] {
            if (display->ShownCards().size() != 3) return false;
            for (const auto& w : display->ShownCards())
                if (!w || w->transform()->position().y < s.panel->transform()->position().y + 1)
                    return false;
            return true;
        },
        600));
    b.Step(60);
    for (const auto& w : display->ShownCards()) EXPECT_TRUE(s.OnScreen(w->gameObject()));
    s.Shot("event_cards");
    // The event cards must be finished first, or a flight left over from them could satisfy the
    // wait for reward flights below.
    ASSERT_TRUE(s.Settle());

    // Reward cards: one for the life pile, one for the equipment row, in the air.
    const ItemPtr card = b.MakeCard(H::kStrikeCard, CardAbilityType::Attack, 1, {H::kStrike});
    const ItemPtr equip = b.MakeCard(10092, CardAbilityType::Equip, 0, {});
    EventManager::ShowCard({Entry(card, UnitType::LibraryCard), Entry(equip, UnitType::Equip)},
                           CardOption::Reward);
    ASSERT_TRUE(b.RunUntil([&] { return s.panel->cardMoves->FlightsInAir() > 0; }, 600));
    // Only two steps, so that the picture catches the cards still in the air.
    b.Step(2);
    s.Shot("reward_cards");
    EXPECT_TRUE(s.Settle()) << "the rewards landed and the queue went on";
}

// Runs each test twice, with names ending in Landscape for false and Portrait for true.
INSTANTIATE_TEST_SUITE_P(Orientations, ChoosePictures, testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Portrait" : "Landscape");
                         });

}  // namespace
}  // namespace tovran::test
