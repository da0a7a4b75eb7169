// The unit catalogue as a picture, held against
// tests/fixtures/golden/unit_panel.png: the fixture's non-player units in
// the normal category, under the category buttons and the preview switch.
// See support/screen/ScreenHarness.h for writing the stored picture again.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/screen/ScreenHarness.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/catalogue/CatalogueTemplates.h"
#include "ui/catalogue/UIUnitPanel.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

TEST(UnitPanelPicture, TheNormalUnitsMatchTheStoredPicture) {
    BattleScreenHarness screen(480, 270);
    ASSERT_TRUE(screen.ready());
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    ASSERT_TRUE(screen.OpenAtPlayerTurn());
    UIManager* ui = UIManager::GetInstance();
    ui->CreateUnitPanel();
    ASSERT_TRUE(ui->unitPanel);
    screen.Draw(3);

    const GoldenResult stored = CompareWithGolden(screen.surface(), "unit_panel");
    ASSERT_TRUE(stored.ok) << stored.message;
    if (stored.updated) GTEST_SKIP() << stored.message;

    // The fixture has no boss: that category's grid is empty and the picture
    // no longer matches.
    ui->unitPanel->ChooseAbilityType(2);
    const GoldenResult bosses =
        CompareWithGolden(screen.Draw(3), "unit_panel", GoldenTolerance{}, false);
    EXPECT_FALSE(bosses.ok) << "a grid shown over no units went unnoticed";
    ui->unitPanel->Close();
    screen.Draw(1);
    CatalogueTemplates::Unregister();
    PanelTemplates::Unregister();
    UnitTemplates::Unregister();
}

}  // namespace
}  // namespace tovran::test
