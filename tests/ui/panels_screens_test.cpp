// The panels at full screen sizes, landscape 1280x720 and portrait 720x1280:
// the reward row, a long card list and a card's pop-up with a keyword box,
// each wholly on screen. With TOVRAN_SHOTS_DIR set the pictures are written
// there as well, for people to look at:
//   TOVRAN_SHOTS_DIR=DIR build/debug/tests/ui_tests --gtest_filter='*PanelScreens*'
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/GameManager.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIInfo.h"
#include "ui/panels/UIInfoPanel.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

// The size in pixels is the test's only parameter. It sets the harness, decides portrait or
// landscape, and goes into the picture's file name.
struct ScreenSize {
    int width, height;
};

class PanelScreens : public testing::TestWithParam<ScreenSize> {
protected:
    // The order matters: the harness comes first because the canvas, the battle and the engine are
    // taken from it, and the templates are registered before any panel can be instantiated. A
    // failed ASSERT here makes gtest skip the test body but still run TearDown.
    void SetUp() override {
        const ScreenSize s = GetParam();
        screen = std::make_unique<BattleScreenHarness>(s.width, s.height);
        ASSERT_TRUE(screen->ready());
        engine::EventSystem::Install(screen->battle().engine());
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        PanelTemplates::Register();
        const bool portrait = s.height > s.width;
        auto* scaler = screen->canvas()->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        // The reference turns with the screen, so both sizes scale alike: 1280/1920 and 720/1080
        // are both 2/3. With equal ratios, the 0.5 weight between width and height has no effect
        // on the result.
        scaler->referenceResolution =
            portrait ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080};
        scaler->matchWidthOrHeight = 0.5f;
        engine::GameObject* backdrop =
            engine::RectTransform::CreateObject("Backdrop", screen->canvas());
        engine::RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
        backdrop->AddComponent<engine::Image>()->color = {0.25f, 0.42f, 0.3f, 1};
        BattleHarness& battle = screen->battle();
        battle.BuildFixtureBattle();
        battle.StartBattle();
        ui = UIManager::GetInstance();
        ui->canvas.Reset(screen->canvas()->GetComponent<engine::Canvas>());
        ui->deviceOrientation = portrait ? 5 : 3;
        // The battle must have come to rest at the player's turn, or its own UI actions would run
        // between the panels' ones. The limit of 2000 turns a battle that never gets there into a
        // failure instead of an endless loop.
        ASSERT_TRUE(battle.RunUntil(
            [&] { return battle.game->isPlayerTurn() && !ui->HaveUIAction(); }, 2000));
    }
    void TearDown() override { PanelTemplates::Unregister(); }

    // Unlock makes the view show the card's face; a locked card would show only its back. The name
    // and text are replaced so that the pictures have something to read.
    ItemPtr Card(int id, CardAbilityType kind, int cost, const char* name, const char* desc) {
        ItemPtr c = screen->battle().MakeCard(id, kind, cost, {});
        c->itemState = ItemState::Unlock;
        c->name = name;
        c->desc = desc;
        return c;
    }
    // Every corner of the node lies on the screen.
    void ExpectOnScreen(engine::GameObject* g, const std::string& what) {
        engine::Vec3 s[4], c[4];
        // Corners 0 and 2 lie opposite each other and serve as the smallest and largest x and y of
        // the screen.
        engine::RectTransform::Of(screen->canvas())->GetWorldCorners(s);
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        for (const engine::Vec3& p : c) {
            // Half a unit of slack absorbs rounding from the scaled layout. With a left edge at 0,
            // a corner at -0.4 passes and one at -0.6 fails.
            EXPECT_TRUE(p.x >= s[0].x - 0.5f && p.x <= s[2].x + 0.5f && p.y >= s[0].y - 0.5f &&
                        p.y <= s[2].y + 0.5f)
                << what << " reaches " << p.x << "," << p.y;
        }
    }
    // The frame is drawn even when no picture is wanted, so the test takes the same steps with and
    // without TOVRAN_SHOTS_DIR.
    void Shot(const std::string& name) {
        SDL_Surface* picture = screen->Draw(1);
        const char* dir = std::getenv("TOVRAN_SHOTS_DIR");
        if (!dir || !*dir || !picture) return;
        const ScreenSize s = GetParam();
        // "reward_row" on the landscape screen becomes reward_row_1280x720.png, so the two sizes
        // don't overwrite each other.
        const std::string file = std::string(dir) + "/" + name + "_" + std::to_string(s.width) +
                                 "x" + std::to_string(s.height) + ".png";
        EXPECT_EQ(IMG_SavePNG(picture, file.c_str()), 0) << file;
    }

    // Owns the canvas and the battle. It outlives TearDown, since gtest destroys the fixture only
    // afterwards.
    std::unique_ptr<BattleScreenHarness> screen;
    UIManager* ui = nullptr;
};

// Three stages share one battle: the row must be gone before the list opens, and the pop-up stands
// beside a card of the list that is still open.
TEST_P(PanelScreens, RewardRowLongListAndKeywordPopupLieOnScreen) {
    // The reward row, landed.
    EventManager::SelectCardOption(
        {Card(10001, CardAbilityType::Attack, 1, "Iron Strike", "CardDesc10001"),
         Card(10002, CardAbilityType::Skill, 1, "Brace", "SkillDesc2"),
         Card(10003, CardAbilityType::Attack, 2, "Hammerfall", "SkillDesc1")},
        1, CardOption::Reward);
    BattleHarness& battle = screen->battle();
    // Waits for opened, not just for the panel to exist: before that the cards are still flying
    // and their corners would be those of a passing moment.
    ASSERT_TRUE(battle.RunUntil(
        [&] { return ui->chooseRewardPanel && ui->chooseRewardPanel->opened; }, 600));
    for (const auto& v : ui->chooseRewardPanel->uiItems)
        ExpectOnScreen(v->gameObject(), "reward card");
    ExpectOnScreen(ui->chooseRewardPanel->jumpButton->gameObject(), "skip button");
    Shot("reward_row");
    // Ends the row without taking a card. Both the panel and its UI action have to be gone before
    // the next stage.
    ui->chooseRewardPanel->Over();
    ASSERT_TRUE(
        battle.RunUntil([&] { return !ui->chooseRewardPanel && !ui->HaveUIAction(); }, 600));

    // A long list of forty cards, scrolled to the middle.
    ItemList cards;
    const char* names[] = {"Iron Strike", "Brace", "Hammerfall", "Sweep", "Fortify"};
    // Ids, kinds, costs and names repeat at different lengths for variety: i = 17 gives id 10005,
    // a Skill, cost 1 and the name "Hammerfall".
    for (int i = 0; i < 40; ++i)
        cards.push_back(Card(10001 + i % 13,
                             i % 2 ? CardAbilityType::Skill : CardAbilityType::Attack, i % 4,
                             names[i % 5], "CardDesc10001"));
    // Opens the list at once instead of through a queued action, so the panel can be fetched on
    // the next line.
    ui->ShowGroupCards(cards, CardOption::Remove, 1);
    UIItemPanel* list = ui->uiItemPanel.Get();
    ASSERT_NE(list, nullptr);
    list->scrollRect->SetVerticalNormalizedPosition(0.5f);
    screen->Draw(1);
    // Only the frame of the list is measured. Forty cards don't fit, so scrolled rows may well
    // reach past the screen.
    ExpectOnScreen(list->scrollRect->gameObject(), "scroll area");
    ExpectOnScreen(list->title->gameObject(), "title");
    Shot("card_list");

    // A card's pop-up with a keyword box, beside a card of the list.
    ItemPtr keyed = Card(10004, CardAbilityType::Attack, 1, "Shield Throw", "CardDesc10004");
    UIItem* view = list->uiItems.front().Get();
    // The first view is filled again with the keyword card, so the pop-up is placed from the two
    // info anchors of a view at a real list position.
    view->Init(keyed, 0, false, true);
    engine::GameObject* pop =
        ui->PopItemInfo(keyed, view->leftInfoT.Get(), view->rightInfoT.Get(), false, false, 0);
    ASSERT_NE(pop, nullptr);
    auto* info = pop->GetComponent<UIInfoPanel>();
    // The loop below checks only the boxes it is given, so a missing keyword box would pass
    // unnoticed without this count.
    ASSERT_EQ(info->keyWordInfos.size(), 1u);
    for (UIInfo* box : info->Boxes()) ExpectOnScreen(box->gameObject(), "pop-up box");
    Shot("popup_keywords");
    list->Return();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelScreens,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}),
                         [](const auto& info) {
                             // gtest needs a distinct name for each parameter; a second landscape
                             // size would need more than this to tell it apart.
                             return info.param.width > info.param.height ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tovran::test
