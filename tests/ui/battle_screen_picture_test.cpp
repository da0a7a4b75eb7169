// The battle board of the fixture battle as a picture: the stand-in board
// look (one rectangle per unit, the player apart) drawn offscreen and held
// against tests/fixtures/golden/battle_board.png. See
// support/screen/ScreenHarness.h for writing the stored picture again.
#include <gtest/gtest.h>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIBoardPlaceholder.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tovran::test {
namespace {

constexpr int kW = 200, kH = 150;

TEST(BattleScreenPicture, FixtureBoardMatchesTheStoredPictureAndAShiftedUnitDoesNot) {
    BattleScreenHarness screen(kW, kH);
    ASSERT_TRUE(screen.ready());
    BattleHarness& battle = screen.battle();
    battle.BuildFixtureBattle();
    battle.StartBattle();
    ASSERT_TRUE(
        battle.RunUntil([&] { return battle.game->gameState == GameState::UnitTurn; }, 300));
    auto* board = engine::RectTransform::CreateObject("Board", screen.canvas())
                      ->AddComponent<UIBoardPlaceholder>();
    screen.Draw(2);
    // Every unit of the battle has its rectangle.
    ASSERT_NE(board->UnitImage(battle.player->objectID), nullptr);
    for (const UnitPtr& enemy : battle.enemies)
        ASSERT_NE(board->UnitImage(enemy->objectID), nullptr) << enemy->objectID;

    const GoldenResult stored = CompareWithGolden(screen.surface(), "battle_board");
    ASSERT_TRUE(stored.ok) << stored.message;
    if (stored.updated) GTEST_SKIP() << stored.message;

    // One enemy drawn three pixels to the right no longer matches.
    engine::GameObject* moved = board->UnitImage(battle.enemies.front()->objectID);
    auto* rect = engine::RectTransform::Of(moved);
    board->SetEnabled(false);
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2{3, 0});
    const GoldenResult shifted =
        CompareWithGolden(screen.Draw(1), "battle_board", GoldenTolerance{}, false);
    EXPECT_FALSE(shifted.ok) << "a unit three pixels off went unnoticed";
}

// The battle panel with the fixture battle's hand, in both orientations:
// the fan, the card faces, the piles and the buttons where the tuning puts
// them, and the middle card lifted by the pointer. Small pictures: the text
// is a few pixels high, so the compare watches the layout, not the glyphs.
struct PanelPicture {
    const char* golden;
    int width, height;
};

// The battle panel from its template over a plain backdrop, with the
// fixture battle started.
UIFightPanel* OpenBattlePanel(BattleScreenHarness& screen) {
    engine::EventSystem::Install(screen.battle().engine());
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    BattleTemplates::Register();
    auto* scaler = screen.canvas()->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // A plain backdrop, as the scene's background is in the game: the frame
    // is drawn over, not cleared.
    engine::GameObject* backdrop = engine::RectTransform::CreateObject("Backdrop", screen.canvas());
    engine::RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
    backdrop->AddComponent<engine::Image>()->color = {0.2f, 0.4f, 0.3f, 1};
    UIFightPanel* panel = BattleTemplates::CreateBattlePanel(screen.canvas());
    if (!panel) return nullptr;
    screen.battle().BuildFixtureBattle();
    screen.battle().StartBattle();
    return panel;
}

// The player's turn with every hand card at rest in its place.
bool HandAtRest(BattleHarness& battle, const UIFightPanel* panel) {
    if (battle.game->gameState != GameState::UnitTurn || !battle.game->isPlayerTurn() ||
        UIManager::GetInstance()->HaveUIAction() ||
        panel->handUIItems.size() != battle.cards->handCards.size() || panel->handUIItems.empty())
        return false;
    for (const auto& w : panel->handUIItems)
        if (!w || w->itemUIState != ItemUIState::Normal || w->IsMoveState()) return false;
    return true;
}

class BattlePanelPicture : public testing::TestWithParam<PanelPicture> {};

TEST_P(BattlePanelPicture, HandPilesAndButtonsMatchTheStoredPicture) {
    const PanelPicture p = GetParam();
    BattleScreenHarness screen(p.width, p.height);
    ASSERT_TRUE(screen.ready());
    UIFightPanel* panel = OpenBattlePanel(screen);
    ASSERT_NE(panel, nullptr);
    BattleHarness& battle = screen.battle();
    auto handAtRest = [&] { return HandAtRest(battle, panel); };
    // The game's layout turns a tall screen to portrait; this harness has no
    // layout of its own, so the test sets the orientation the layout would.
    if (p.height > p.width) {
        UIManager::GetInstance()->deviceOrientation = 5;
        panel->SetDeviceOrientationState();
    }
    ASSERT_TRUE(battle.RunUntil(handAtRest, 2000));
    ASSERT_EQ(panel->IsPortrait(), p.height > p.width);
    // The pointer rests on the middle card: it rises and grows.
    UIFightItem* middle = panel->handUIItems[panel->handUIItems.size() / 2].Get();
    const engine::Vec3 rest = middle->normalPosition;
    engine::Input::QueuePointerMove({rest.x, rest.y});
    screen.Draw(30);
    ASSERT_EQ(middle->itemUIState, ItemUIState::MouseEnter);

    const GoldenResult stored = CompareWithGolden(screen.surface(), p.golden);
    ASSERT_TRUE(stored.ok) << stored.message;
    if (stored.updated) GTEST_SKIP() << stored.message;

    // The same screen with the resting cards a few pixels lower no longer matches.
    for (const auto& w : panel->handUIItems) {
        if (w.Get() == middle) continue;
        w->transform()->SetPosition(w->transform()->position() + engine::Vec3{0, -4, 0});
    }
    const GoldenResult lowered =
        CompareWithGolden(screen.Draw(1), p.golden, GoldenTolerance{}, false);
    EXPECT_FALSE(lowered.ok) << "a hand four pixels low went unnoticed";
    BattleTemplates::Unregister();
}

INSTANTIATE_TEST_SUITE_P(Orientations, BattlePanelPicture,
                         testing::Values(PanelPicture{"battle_panel_landscape", 384, 216},
                                         PanelPicture{"battle_panel_portrait", 216, 384}),
                         [](const auto& info) {
                             return std::string(info.param.width > info.param.height ? "Landscape"
                                                                                     : "Portrait");
                         });

// A phone turned in the middle of a battle: the interface manager lays the
// open panels out again, and the battle panel's piles, end-turn button and
// hand go to the turned screen's places; turned back, everything stands
// where it stood before.
TEST(BattlePanelTurn, TurningTheScreenMidBattleMovesThePilesButtonsAndHand) {
    BattleScreenHarness screen(384, 216);
    ASSERT_TRUE(screen.ready());
    UIFightPanel* panel = OpenBattlePanel(screen);
    ASSERT_NE(panel, nullptr);
    BattleHarness& battle = screen.battle();
    UIManager* ui = UIManager::GetInstance();
    ASSERT_TRUE(battle.RunUntil([&] { return HandAtRest(battle, panel); }, 2000));
    auto where = [&] {
        std::vector<engine::Vec3> at{panel->libraryCardBox->transform()->position(),
                                     panel->discardCardBox->transform()->position(),
                                     panel->pass->transform()->position()};
        for (const auto& w : panel->handUIItems) at.push_back(w->transform()->position());
        return at;
    };
    auto turn = [&](int width, int height, int orientation) {
        engine::Screen::SetSize(width, height);
        ui->deviceOrientation = orientation;
        ui->LayOutOpenPanels();
        screen.Draw(2);
        return battle.RunUntil([&] { return HandAtRest(battle, panel); }, 600);
    };
    const std::vector<engine::Vec3> landscape = where();
    const engine::Vec2 cornerAnchor =
        engine::RectTransform::Of(panel->libraryCardBox.Get())->anchorMin();

    ASSERT_TRUE(turn(216, 384, 5));
    ASSERT_TRUE(panel->IsPortrait());
    // Upright, the piles stand along the screen's foot on either side of the button.
    EXPECT_NE(engine::RectTransform::Of(panel->libraryCardBox.Get())->anchorMin(), cornerAnchor);
    const std::vector<engine::Vec3> upright = where();
    ASSERT_EQ(upright.size(), landscape.size());
    EXPECT_NE(upright[0], landscape[0]) << "the life pile stayed in its landscape place";
    EXPECT_NE(upright[2], landscape[2]) << "the end-turn button stayed in its landscape place";
    EXPECT_NE(upright[3], landscape[3]) << "the hand stayed in its landscape place";

    ASSERT_TRUE(turn(384, 216, 3));
    ASSERT_FALSE(panel->IsPortrait());
    const std::vector<engine::Vec3> back = where();
    ASSERT_EQ(back.size(), landscape.size());
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_NEAR(back[i].x, landscape[i].x, 0.5f);
        EXPECT_NEAR(back[i].y, landscape[i].y, 0.5f);
    }
    BattleTemplates::Unregister();
}

}  // namespace
}  // namespace tovran::test
