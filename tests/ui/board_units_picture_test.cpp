// The battle board with its unit widgets as a picture: the fixture battle's
// enemies on their cells and the player in its area, each with its frame,
// portrait, badges and a buff, drawn offscreen without text (so the picture
// is the same wherever fonts differ) and held against
// tests/fixtures/golden/board_units.png. See support/screen/ScreenHarness.h
// for writing the stored picture again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "battle/BattleServices.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Buff.h"
#include "data/Enums.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/screen/BoardCells.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/UIBuff.h"
#include "ui/battle/UIFightBoard.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

constexpr int kW = 240, kH = 160;

TEST(BoardUnitsPicture, UnitWidgetsMatchTheStoredPictureAndAShiftedOneDoesNot) {
    BattleScreenHarness screen(kW, kH);
    ASSERT_TRUE(screen.ready());
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    UnitTemplates::Register();
    BattleHarness& battle = screen.battle();
    UIFightBoard* board = UnitTemplates::BuildBoard(screen.canvas(), UnitTemplates::Tuning());
    battle.BuildFixtureBattle();
    // The board's own cells, three rows of one column, small enough to fit.
    engine::RectTransform* rt = engine::RectTransform::Of(board->gameObject());
    rt->SetAnchoredPosition({50, -55});
    board->transform()->SetLocalScale({0.3f, 0.3f, 1});
    engine::RectTransform::Of(board->playerArea.Get())->SetAnchoredPosition({-450, 150});
    PutBoardCellsOnScreen(battle, board, {220, 175});
    auto buff = std::make_shared<Buff>();
    buff->ID = 1;
    buff->icon = "buff_1";
    buff->times = 2;
    buff->isDisplay = true;
    battle.enemies.front()->buffs.push_back(buff);
    battle.enemies.front()->SetBasicAttribute(AttributeType::UnitTypeElite, 1);
    std::vector<UIFightUnit*> widgets;
    for (const UnitPtr& u : battle.enemies) {
        BattleServices::CreateUIUnit(u, u->slot->gameObject());
        widgets.push_back(u->uiFightUnit.As<UIFightUnit>().Get());
    }
    BattleServices::CreateUIUnit(battle.player, nullptr);
    widgets.push_back(battle.player->uiFightUnit.As<UIFightUnit>().Get());
    battle.player->uiFightUnit->PlayerInit();
    widgets[1]->UpdateUnitAttribute(AttributeType::RangedDamage, 1);
    widgets[2]->UpdateUnitAttribute(AttributeType::KeyWordTaunt, 1);
    // Text-free: the numbers are hidden.
    for (UIFightUnit* w : widgets) {
        ASSERT_NE(w, nullptr);
        w->hpText->gameObject()->SetActive(false);
        w->attackT->gameObject()->SetActive(false);
        for (const auto& icon : w->uiBuffs) icon->gameObject()->SetActive(false);
    }
    screen.Draw(2);
    for (UIFightUnit* w : widgets)
        for (const auto& icon : w->uiBuffs)
            if (auto* label = icon->gameObject()->FindChild("Times")) label->SetActive(false);
    ASSERT_EQ(widgets[0]->uiBuffs.size(), 1u) << "the buff row follows the unit";
    const GoldenResult stored = CompareWithGolden(screen.Draw(1), "board_units");
    UnitTemplates::Unregister();
    ASSERT_TRUE(stored.ok) << stored.message;
    if (stored.updated) GTEST_SKIP() << stored.message;

    // One unit drawn three pixels (ten board units) to the right no longer matches.
    auto* moved = engine::RectTransform::Of(widgets[0]->gameObject());
    moved->SetAnchoredPosition(moved->anchoredPosition() + engine::Vec2{10, 0});
    const GoldenResult shifted =
        CompareWithGolden(screen.Draw(1), "board_units", GoldenTolerance{}, false);
    EXPECT_FALSE(shifted.ok) << "a unit three pixels off went unnoticed";
}

}  // namespace
}  // namespace tovran::test
