// The score panel on its own: how it lays out its lines (one column up to
// twenty, two side by side beyond, tighter spacing from eleven, lines widened
// for a long name), how a line names its count, that the fade ends in the
// return control, and its look against tests/fixtures/golden/score_panel.png
// (see support/screen/ScreenHarness.h for writing the stored picture again).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "run/Score.h"
#include "support/screen/ScreenHarness.h"
#include "ui/score/ScoreTemplates.h"
#include "ui/score/UIScore.h"
#include "ui/score/UIScorePanel.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

// The points are given, not worked out from value and calc, so a caller has to pass numbers that
// agree, such as 7 and 70. Name and description are text keys that the panel resolves; every line
// shares one description.
ScorePtr Line(const std::string& name, CalculateType calc, ScoreMergeType merge, int value,
              int points) {
    auto s = std::make_shared<Score>();
    s->name = name;
    s->desc = "CardDesc10001";
    s->calculateType = calc;
    s->scoreMergeType = merge;
    s->value = value;
    s->scorePoint = points;
    return s;
}

class ScorePanelTest : public testing::Test {
protected:
    void SetUp() override {
        // 480x270 has the shape of the 1920x1080 reference: both sides scale by 0.25, so the blend
        // between width and height makes no difference and lengths on the canvas are in reference
        // units.
        screen = std::make_unique<BattleScreenHarness>(480, 270);
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        auto* scaler = screen->canvas()->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 0.5f;
        BattleHarness& battle = screen->battle();
        battle.BuildFixtureBattle();
        ui = UIManager::GetInstance();
        // Has to happen before a panel is shown, so that it appears on the canvas the harness
        // draws.
        ui->canvas.Reset(screen->canvas()->GetComponent<engine::Canvas>());
        ScoreTemplates::Register();
    }
    // Runs while screen still exists, since the members are destroyed with the fixture, after
    // TearDown.
    void TearDown() override { ScoreTemplates::Unregister(); }

    // Can be called again within a test to fill the list anew. It waits up to 60 frames for
    // laidOut(), because positions and widths mean nothing before that. Null means that no panel
    // came up, so callers assert on the result before using it.
    UIScorePanel* Show(const std::vector<ScorePtr>& lines, int total) {
        ui->ShowScorePanel(lines, total, "UI33");
        UIScorePanel* panel = ui->scorePanel.Get();
        if (!panel) return nullptr;
        screen->battle().RunUntil([&] { return panel->laidOut(); }, 60);
        return panel;
    }
    // Anchored positions are relative to the line's anchor, so the expected values do not depend
    // on where the panel sits on the screen.
    static engine::Vec2 At(const engine::Ref<UIScore>& line) {
        return engine::RectTransform::Of(line->gameObject())->anchoredPosition();
    }
    static float Width(const engine::Ref<UIScore>& line) {
        return engine::RectTransform::Of(line->gameObject())->sizeDelta().x;
    }

    std::unique_ptr<BattleScreenHarness> screen;
    UIManager* ui = nullptr;
};

TEST_F(ScorePanelTest, LinesFormOneColumnUpToTwentyAndTwoCentredColumnsBeyond) {
    struct Row {
        int lines;
        int columns;
        int firstColumn;
    };
    // The same panel shows each list in turn: a short list after a long one
    // goes back to one column.
    for (const Row& row :
         {Row{5, 1, 5}, Row{11, 1, 11}, Row{20, 1, 20}, Row{21, 2, 11}, Row{4, 1, 4}}) {
        SCOPED_TRACE(row.lines);
        std::vector<ScorePtr> lines;
        for (int i = 0; i < row.lines; ++i)
            lines.push_back(
                Line("CardName15001", CalculateType::Multiply, ScoreMergeType::None, 1, 10));
        UIScorePanel* panel = Show(lines, 10 * row.lines);
        ASSERT_NE(panel, nullptr);
        // Also shows that earlier lines leave the list: with the 5 lines of the first pass kept,
        // the second would count 16 instead of 11.
        ASSERT_EQ(panel->uiScores.size(), static_cast<size_t>(row.lines));
        EXPECT_EQ(panel->col, row.columns);
        // Here row is the length of the first column, and an odd line goes to it: 21 lines split
        // into 11 and 10.
        EXPECT_EQ(panel->row, row.firstColumn);
        const float h = panel->tuning->lineSize.y - (row.lines >= 11 ? panel->tuning->tightBy : 0);
        // y falls from line to line, so the difference between neighbours is minus one line
        // height. From 11 lines on, that height is reduced by tightBy.
        EXPECT_FLOAT_EQ(At(panel->uiScores[1]).y - At(panel->uiScores[0]).y, -h);
        const engine::Vec2 first = At(panel->uiScores[0]);
        const engine::Vec2 last = At(panel->uiScores.back());
        if (row.columns == 1) {
            EXPECT_FLOAT_EQ(first.x, 0);
            EXPECT_FLOAT_EQ(last.x, 0);
        } else {
            // Centred about the list's middle: the two columns mirror each other.
            const engine::Vec2 second = At(panel->uiScores[static_cast<size_t>(row.firstColumn)]);
            EXPECT_FLOAT_EQ(first.x, -second.x);
            EXPECT_FLOAT_EQ(second.y, first.y);
            // Follows from the split: with 21 lines the second column holds 10, so its last line
            // lies 21 - 11 - 1 = 9 line heights below a head at 0.
            EXPECT_FLOAT_EQ(last.y, -h * (row.lines - row.firstColumn - 1));
        }
        // Adds up the lines as shown and compares them with the total as shown; 21 lines of 10
        // points must come to 210.
        EXPECT_EQ(panel->LinePointsSum(), panel->ShownTotal());
    }
}

TEST_F(ScorePanelTest, NamesShowTheirCountUnlessCountedOnceAndALongNameWidensEveryLine) {
    UIScorePanel* panel =
        Show({Line("CardName10001", CalculateType::Once, ScoreMergeType::None, 1, 100),
              Line("CardName11001", CalculateType::Once, ScoreMergeType::BossVictory, 2, 300),
              Line("CardName15001", CalculateType::Multiply, ScoreMergeType::None, 7, 70)},
             470);
    ASSERT_NE(panel, nullptr);
    // The fixture's texts: "Slash", "Twin Strike", "Ember".
    EXPECT_EQ(panel->uiScores[0]->nameT->text, "Slash");
    EXPECT_EQ(panel->uiScores[1]->nameT->text, "Twin Strike(2)");
    EXPECT_EQ(panel->uiScores[2]->nameT->text, "Ember(7)");
    EXPECT_EQ(panel->uiScores[2]->scorePointT->text, "70");
    EXPECT_EQ(panel->totalT->text, "470");
    // Copied out as a number, because the next Show makes the lines again and the old ones can no
    // longer be measured.
    const float usual = Width(panel->uiScores[0]);
    EXPECT_FLOAT_EQ(usual, panel->tuning->lineSize.x);

    // A name far wider than a line widens all of them, and the total line.
    ScorePtr wide = Line("CardDesc10004", CalculateType::Once, ScoreMergeType::None, 1, 5);
    panel =
        Show({wide, Line("CardName10001", CalculateType::Once, ScoreMergeType::None, 1, 100)}, 105);
    ASSERT_NE(panel, nullptr);
    const float widened = Width(panel->uiScores[0]);
    EXPECT_GT(widened, usual);
    // The second line has a short name and still gets the full width, so the columns of names and
    // points stay aligned.
    EXPECT_FLOAT_EQ(Width(panel->uiScores[1]), widened);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(panel->totalRect.Get())->sizeDelta().x, widened);
    // The lower bound for a widened line: its name, the width of the total's text and the slack
    // from the tuning. Less than that would let name and points run into each other.
    EXPECT_GE(widened, panel->uiScores[0]->nameT->preferredWidth() +
                           panel->totalT->preferredWidth() + panel->tuning->widenSlack);
}

TEST_F(ScorePanelTest, ADescriptionOpensOnALineAndGoesWithItWhenTheListIsFilledAgain) {
    UIScorePanel* panel =
        Show({Line("CardName15001", CalculateType::Multiply, ScoreMergeType::None, 3, 30)}, 30);
    ASSERT_NE(panel, nullptr);
    UIScore* line = panel->uiScores[0].Get();
    // The line holds the resolved text, not the key "CardDesc10001" it was given.
    EXPECT_EQ(line->desc, "A quick cut.");
    line->OnPointerEnter({});
    ASSERT_TRUE(line->info) << "resting on the line opened no description";
    engine::GameObject* box = line->info.Get();
    // The box hangs under the panel's scoreT and not under its line, so destroying the line does
    // not remove it as a child. That is why its end has to be checked separately.
    EXPECT_EQ(box->parent(), panel->scoreT.Get());
    line->OnPointerExit({});
    screen->battle().Step(1);
    EXPECT_FALSE(line->info);
    // A box still open when the lines are made again goes with its line.
    line->OnPointerEnter({});
    // A copy of the counted reference, taken because line itself is gone after the refill; the
    // copy can still tell whether the box lives.
    engine::Ref<engine::GameObject> open = line->info;
    ASSERT_TRUE(open);
    panel = Show({Line("CardName10001", CalculateType::Once, ScoreMergeType::None, 1, 5)}, 5);
    screen->battle().Step(1);
    EXPECT_FALSE(open) << "the old line's description outlived it";
}

TEST_F(ScorePanelTest, TheBackdropFadesInAndThenTheReturnControlShows) {
    UIScorePanel* panel =
        Show({Line("CardName15001", CalculateType::Multiply, ScoreMergeType::None, 3, 30)}, 30);
    ASSERT_NE(panel, nullptr);
    // Show returns as soon as the lines are laid out, so this also pins the order: the layout is
    // finished while the backdrop is still fading.
    EXPECT_FALSE(panel->textT->activeSelf());
    EXPECT_LT(panel->background->color.a, 1);
    ASSERT_TRUE(screen->battle().RunUntil([&] { return panel->textT->activeSelf(); }, 300));
    // Read in the very frame in which the control appears, so the control must not come before the
    // backdrop is fully opaque.
    EXPECT_FLOAT_EQ(panel->background->color.a, 1);
}

TEST(ScorePanelPicture, AWonRunsPanelMatchesTheStoredPicture) {
    BattleScreenHarness screen(480, 270);
    // Nothing can be drawn or compared unless the harness is ready, so this is checked before any
    // setting up.
    ASSERT_TRUE(screen.ready());
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    auto* scaler = screen.canvas()->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    screen.battle().BuildFixtureBattle();
    UIManager* ui = UIManager::GetInstance();
    ui->canvas.Reset(screen.canvas()->GetComponent<engine::Canvas>());
    ScoreTemplates::Register();
    // The four lines cover a plain name, a merged count, a multiplied line and a deduction: 100 +
    // 300 + 70 - 20 = 450.
    ui->ShowScorePanel(
        {Line("CardName10001", CalculateType::Once, ScoreMergeType::None, 1, 100),
         Line("CardName11001", CalculateType::Once, ScoreMergeType::BossVictory, 2, 300),
         Line("CardName15001", CalculateType::Multiply, ScoreMergeType::None, 7, 70),
         Line("CardName10002", CalculateType::Multiply, ScoreMergeType::None, 2, -20)},
        450, "UI33");
    UIScorePanel* panel = ui->scorePanel.Get();
    ASSERT_NE(panel, nullptr);
    // The picture is taken only after the fade has ended; during it, the result would depend on
    // the exact frame.
    ASSERT_TRUE(screen.battle().RunUntil([&] { return panel->textT->activeSelf(); }, 300));
    screen.Draw(2);
    const GoldenResult stored = CompareWithGolden(screen.surface(), "score_panel");
    ASSERT_TRUE(stored.ok) << stored.message;
    // A run that has just written the picture has nothing to compare with, so it is reported as
    // skipped and not as passed.
    if (stored.updated) GTEST_SKIP() << stored.message;
    // A panel whose return control never shows no longer matches.
    panel->textT->SetActive(false);
    const GoldenResult missing =
        CompareWithGolden(screen.Draw(1), "score_panel", GoldenTolerance{}, false);
    EXPECT_FALSE(missing.ok) << "a lost return control went unnoticed";
    ScoreTemplates::Unregister();
}

}  // namespace
}  // namespace tovran::test
