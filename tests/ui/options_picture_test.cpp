// The options panel as a picture, held against
// tests/fixtures/golden/options_panel.png: the menu's panel (no way back to
// the menu) with two marks on and the frame-rate list open. See
// support/screen/ScreenHarness.h for writing the stored picture again.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "support/screen/ScreenHarness.h"
#include "ui/options/UIOption.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

TEST(OptionsPicture, ThePanelWithAnOpenListMatchesTheStoredPicture) {
    BattleScreenHarness screen(480, 270);
    ASSERT_TRUE(screen.ready());
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    engine::Canvas* canvas = UIParts::ScreenCanvas("OptionsCanvas", {1920, 1080}, 0.5f);
    UIOption* panel = UIOption::Build(canvas->gameObject());
    panel->Init(true);
    panel->musicSlider->SetValueWithoutNotify(0.25f);
    panel->audioSlider->SetValueWithoutNotify(0.75f);
    panel->cardClickMark->SetActive(true);
    panel->shakeMark->SetActive(false);
    panel->ChooseFrameRate();
    screen.Draw(2);

    const GoldenResult stored = CompareWithGolden(screen.surface(), "options_panel");
    ASSERT_TRUE(stored.ok) << stored.message;
    if (stored.updated) GTEST_SKIP() << stored.message;

    // A closed list no longer matches.
    panel->CloseContent();
    const GoldenResult closed =
        CompareWithGolden(screen.Draw(1), "options_panel", GoldenTolerance{}, false);
    EXPECT_FALSE(closed.ok) << "a list that closed went unnoticed";
}

}  // namespace
}  // namespace tovran::test
