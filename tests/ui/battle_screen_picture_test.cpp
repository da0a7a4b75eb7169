// The battle board of the fixture battle as a picture: the stand-in board
// look (one rectangle per unit, the player apart) drawn offscreen and held
// against tests/fixtures/golden/battle_board.png. See
// support/screen/ScreenHarness.h for writing the stored picture again.
#include <gtest/gtest.h>

#include "battle/GameManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/UIBoardPlaceholder.h"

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

}  // namespace
}  // namespace tovran::test
