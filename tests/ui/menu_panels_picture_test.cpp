// The mode selection as a picture, held against
// tests/fixtures/golden/mode_selection.png: the plate with its two buttons,
// each label's background as wide as the longest label, over the dimmed
// backdrop. See support/screen/ScreenHarness.h for writing the stored
// picture again.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "support/screen/ScreenHarness.h"
#include "ui/menu/MenuTemplates.h"
#include "ui/menu/UISelectionPanel.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

TEST(MenuPanelsPicture, TheModeSelectionMatchesTheStoredPicture) {
    BattleScreenHarness screen(960, 400);
    ASSERT_TRUE(screen.ready());
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    MenuTemplates::Register();
    auto open = [&](SelectionPanelType type) {
        engine::GameObject* g = engine::Instantiate("UISelectionPanel", screen.canvas());
        auto* panel = g->GetComponent<UISelectionPanel>();
        panel->Init(type);
        screen.Draw(40);
        return panel;
    };
    UISelectionPanel* mode = open(SelectionPanelType::ModeSelection);
    const GoldenResult stored = CompareWithGolden(screen.surface(), "mode_selection");
    ASSERT_TRUE(stored.ok) << stored.message;
    if (stored.updated) GTEST_SKIP() << stored.message;

    // The look-over form in its place does not match.
    engine::Destroy(mode->gameObject());
    open(SelectionPanelType::LookOver);
    const GoldenResult other =
        CompareWithGolden(screen.surface(), "mode_selection", GoldenTolerance{}, false);
    EXPECT_FALSE(other.ok) << "the other form of the menu went unnoticed";
    MenuTemplates::Unregister();
}

}  // namespace
}  // namespace tovran::test
