// The main menu's small panels in the game's own scenes: the mode and
// look-over menus, the give-up question over an unfinished run, the run
// modifiers and their exclusions, and the achievements with the cards a run
// unlocked. With TOVRAN_SHOTS_DIR set (and TOVRAN_SHOTS_SIZE=WxH) each test
// keeps pictures of the panels it opens, drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/CardManager.h"
#include "bridge/EventManager.h"
#include "data/Custom.h"
#include "data/CustomDB.h"
#include "data/DataManager.h"
#include "data/ItemDB.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "presentation/GameScenes.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/RunServices.h"
#include "run/SaveTestFixture.h"
#include "ui/choose/UIGameChoose.h"
#include "ui/menu/UIAchieve.h"
#include "ui/menu/UIAchievePanel.h"
#include "ui/menu/UIAttribute.h"
#include "ui/menu/UIAttributeChoose.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/menu/UISelect.h"
#include "ui/menu/UISelectionPanel.h"
#include "ui/menu/UIUnlock.h"
#include "ui/panels/UIInfoPanel.h"
#include "ui/panels/UIItem.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {
namespace {

class MenuPanelsTest : public SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        ResetRunSeams();
        if (const char* size = std::getenv("TOVRAN_SHOTS_SIZE"))
            std::sscanf(size, "%dx%d", &width_, &height_);
        engine::Screen::SetSize(width_, height_);
        DataManager::SetContentDir(TOVRAN_CONTENT_DIR);
        InstallGameScenes();
        if (const char* dir = std::getenv("TOVRAN_SHOTS_DIR")) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            dir_ = dir;
            target_ = engine::OffscreenTarget::Create(width_, height_, TOVRAN_CONTENT_DIR);
            if (target_) target_->Attach(engine());
        }
    }
    void TearDown() override {
        if (target_) target_->Detach();
        target_.reset();
        ClearRunSeams();
        SaveTestFixture::TearDown();
        engine::Screen::Reset();
    }
    void Shot(const std::string& name) {
        if (target_)
            target_->SaveScreenshot(dir_ + "/" + name + "_" + std::to_string(width_) + "x" +
                                    std::to_string(height_) + ".png");
    }
    UIManager* ui() { return UIManager::GetInstance(); }
    ArchiveManager* archive() { return ArchiveManager::GetInstance(); }
    UIMainPanel* menu() { return scene().FindObjectOfType<UIMainPanel>(); }
    static void Click(const engine::Ref<UIButton>& b) {
        ASSERT_TRUE(b && b->button);
        b->button->onClick.Invoke();
    }
    static void Click(engine::GameObject* g) {
        ASSERT_NE(g, nullptr);
        UIButton* b = g->GetComponent<UIButton>();
        ASSERT_TRUE(b && b->button) << g->name;
        b->button->onClick.Invoke();
    }
    static engine::GameObject* Child(engine::GameObject* g, const std::string& name) {
        for (auto& c : g->children())
            if (c->name == name) return c.get();
        return nullptr;
    }
    template <class T>
    int Count() {
        int n = 0;
        for (T* t : scene().FindObjectsOfType<T>())
            if (!t->gameObject()->IsMarkedForDestroy()) ++n;
        return n;
    }
    // A battle of the run has dealt the player's hand.
    bool HandDealt() {
        CardManager* cards = CardManager::GetInstance();
        return scene().name() == kGameSceneName && cards && !cards->handCards.empty();
    }
    void StartARun() {
        ASSERT_TRUE(StartNewRun(65, 1, 1));
        int frames = 0;
        while (!HandDealt() && frames++ < 2000) Step();
        ASSERT_TRUE(HandDealt());
    }
    // A run that is under way, left for the menu.
    void LeaveARunUnfinished() {
        ASSERT_NO_FATAL_FAILURE(StartARun());
        ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
        Step(5);
        ASSERT_TRUE(archive()->GetCurrentArchive());
        ASSERT_EQ(archive()->GetCurrentArchive()->gameOverState, GameOverState::None);
    }

    int width_ = 1280, height_ = 720;
    std::string dir_;
    std::unique_ptr<engine::OffscreenTarget> target_;
};

// The start of a game opens the mode selection (once, however often it is
// asked for), laid out with every label's background as wide as the longest
// label plus the margin; the normal run leaves it for the character choice.
// The look-over form shows its four entries, its background no taller than
// the panel, and each entry closes it.
TEST_F(MenuPanelsTest, TheModeAndLookOverMenusOpenOnceLayOutTheirLabelsAndClose) {
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    ASSERT_NE(menu(), nullptr);
    Click(menu()->startText);
    ui()->CreatSelectionPanel(0);
    Step(3);
    EXPECT_EQ(Count<UISelectionPanel>(), 1);
    UISelectionPanel* mode = ui()->selectionPanel.Get();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->selectionPanelType, SelectionPanelType::ModeSelection);
    EXPECT_TRUE(mode->playerButton->gameObject()->activeSelf());
    EXPECT_TRUE(mode->roguelikeButton->gameObject()->activeSelf());
    EXPECT_FALSE(mode->cardGroupButton->gameObject()->activeSelf());
    EXPECT_EQ(engine::RectTransform::Of(mode->gameObject())->anchoredPosition().x, 0)
        << "the menu comes into view once laid out";
    const float widest =
        std::max(mode->playerText->preferredWidth(), mode->roguelikeText->preferredWidth());
    for (const auto& ground : mode->textGrounds)
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(ground->gameObject())->sizeDelta().x,
                        widest + mode->labelMargin);
    Step(20);
    Shot("mode_selection");

    Click(mode->playerButton);
    EXPECT_EQ(Count<UISelectionPanel>(), 0);
    // The normal journey goes on to the character choice.
    EXPECT_TRUE(ui()->uiGameChoose);

    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    Click(menu()->buttons[2]);  // look over
    Step(3);
    UISelectionPanel* look = ui()->selectionPanel.Get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->selectionPanelType, SelectionPanelType::LookOver);
    for (const auto* b :
         {&look->cardGroupButton, &look->equipButton, &look->monsterButton, &look->helpButton})
        EXPECT_TRUE((*b)->gameObject()->activeSelf());
    EXPECT_FALSE(look->playerButton->gameObject()->activeSelf());
    EXPECT_LE(engine::RectTransform::Of(look->background->gameObject())->size().y,
              engine::RectTransform::Of(look->gameObject())->size().y);
    Step(20);
    Shot("look_over");
    Click(look->equipButton);
    Step(3);
    EXPECT_EQ(Count<UISelectionPanel>(), 0);
}

// Over an unfinished run both kinds of new run ask first. Keeping the run
// changes nothing; giving it up for a normal run records it in the history
// once as lost (a second press does nothing more) and the menu no longer
// offers it. For the challenge the run is given up only when the challenge
// run is made.
TEST_F(MenuPanelsTest, GivingUpEndsTheRunOnceKeepsTheHistoryAndWaitsForTheChallenge) {
    ASSERT_NO_FATAL_FAILURE(LeaveARunUnfinished());
    const int runID = archive()->GetCurrentArchive()->ID;
    const size_t history = archive()->archiveDB.archives.size();
    auto lost = [&] {
        return std::count_if(archive()->archiveDB.archives.begin(),
                             archive()->archiveDB.archives.end(), [&](const ArchivePtr& a) {
                                 return a && a->ID == runID &&
                                        a->gameOverState == GameOverState::Fail;
                             });
    };

    // Kept: the question goes, the run stays and can be continued.
    ui()->CreatSelectionPanel(0);
    Step(3);
    Click(ui()->selectionPanel->playerButton);
    Step(3);
    UISelect* question = ui()->giveupPanel.Get();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->archiveType, ArchiveType::Player);
    Step(20);
    Shot("give_up");
    Click(Child(question->gameObject(), "Return"));
    Step(3);
    EXPECT_EQ(Count<UISelect>(), 0);
    ASSERT_TRUE(archive()->GetCurrentArchive());
    EXPECT_EQ(archive()->GetCurrentArchive()->ID, runID);
    EXPECT_EQ(archive()->archiveDB.archives.size(), history);
    EXPECT_TRUE(menu()->continueGame->activeSelf());

    // The challenge: confirmed, but the run stays until the challenge run is made.
    ui()->CreatSelectionPanel(0);
    Step(3);
    Click(ui()->selectionPanel->roguelikeButton);
    Step(3);
    question = ui()->giveupPanel.Get();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->archiveType, ArchiveType::Challenge);
    Click(Child(question->gameObject(), "Sure"));
    Step(3);
    ASSERT_TRUE(archive()->GetCurrentArchive());
    EXPECT_EQ(archive()->GetCurrentArchive()->ID, runID);
    EXPECT_EQ(lost(), 0);

    // The normal run: given up once, however often the button is pressed.
    ui()->CreateSelectPanel(ArchiveType::Player);
    question = ui()->giveupPanel.Get();
    ASSERT_NE(question, nullptr);
    engine::GameObject* sure = Child(question->gameObject(), "Sure");
    Click(sure);
    Click(sure);
    EXPECT_EQ(lost(), 1);
    EXPECT_EQ(archive()->archiveDB.archives.size(), history + 1);
    EXPECT_FALSE(archive()->GetCurrentArchive() && archive()->GetCurrentArchive()->ID == runID);
}

TEST_F(MenuPanelsTest, AChallengeRunGivesUpTheUnfinishedRunWhenItIsMade) {
    ASSERT_NO_FATAL_FAILURE(LeaveARunUnfinished());
    const int runID = archive()->GetCurrentArchive()->ID;
    const size_t history = archive()->archiveDB.archives.size();
    ASSERT_TRUE(archive()->CreateNewArchive(ArchiveType::Challenge, 65, 1, "day"));
    ASSERT_EQ(archive()->archiveDB.archives.size(), history + 1);
    EXPECT_EQ(archive()->archiveDB.archives.front()->ID, runID);
    EXPECT_EQ(archive()->archiveDB.archives.front()->gameOverState, GameOverState::Fail);
}

// Two modifiers of which only one names the other as exclusive are never
// marked together, in either order; a confirmed choice comes back marked,
// and closing keeps it.
TEST_F(MenuPanelsTest, ExclusiveModifiersCannotBeMarkedTogetherInEitherOrder) {
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    auto custom = [](int id, CustomType type, std::vector<int> mutex) {
        auto c = std::make_shared<Custom>();
        c->ID = id;
        c->name = "CustomName" + std::to_string(id);
        c->desc = "CustomDesc" + std::to_string(id);
        c->customType = type;
        c->mutexCustomIDs = std::move(mutex);
        return c;
    };
    // 1 names 4 as exclusive, 4 names nothing; 2 and 3 go with anything.
    const std::vector<CustomPtr> table = {
        custom(1, CustomType::Positive, {4}), custom(2, CustomType::Positive, {}),
        custom(3, CustomType::Negative, {}), custom(4, CustomType::Negative, {}),
        custom(5, CustomType::Neutral, {})};
    struct Case {
        std::vector<int> clicks;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {{1, 4}, {4}},       {{4, 1}, {1}}, {{1, 2, 3}, {1, 2, 3}},
        {{2, 4, 1}, {1, 2}}, {{1, 1}, {}},  {{5, 3, 4}, {3, 4, 5}},
    };
    auto open = [&] {
        ui()->CreateAttributeChoose();
        UIAttributeChoose* panel = ui()->attributeChoosePanel.Get();
        EXPECT_NE(panel, nullptr);
        for (const auto& a : panel->uiAttributes) engine::Destroy(a->gameObject());
        panel->uiAttributes.clear();
        panel->positiveCustoms.clear();
        panel->negativeCustoms.clear();
        panel->neutralCustoms.clear();
        panel->Init(table);
        return panel;
    };
    auto marked = [](UIAttributeChoose* panel) {
        std::vector<int> out;
        for (const auto& a : panel->uiAttributes)
            if (a && a->Marked()) out.push_back(a->custom->ID);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.clicks));
        archive()->SetCustoms({});
        UIAttributeChoose* panel = open();
        for (int id : c.clicks) panel->uiAttributes[static_cast<size_t>(id - 1)]->OnClick();
        EXPECT_EQ(marked(panel), c.marked);
        panel->Sure();
        Step(2);
        std::vector<int> pending;
        for (const CustomPtr& p : archive()->customs) pending.push_back(p->ID);
        EXPECT_EQ(pending, c.marked);
    }
    // The last choice comes back; closing after a change keeps it.
    UIAttributeChoose* panel = open();
    EXPECT_EQ(marked(panel), (std::vector<int>{3, 4, 5}));
    panel->uiAttributes[0]->OnClick();
    panel->Close();
    Step(2);
    EXPECT_EQ(archive()->customs.size(), 3u);

    // The table's own modifiers, laid out from the top of the view.
    ui()->CreateAttributeChoose();
    Step(20);
    panel = ui()->attributeChoosePanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->uiAttributes.size(),
              DataManager::GetInstance()->GetDB<CustomDB>()->customs.size());
    EXPECT_EQ(engine::RectTransform::Of(panel->gameObject())->anchoredPosition().x, 0);
    auto* content = engine::RectTransform::Of(panel->content.Get());
    auto* view = engine::RectTransform::Of(panel->scrollRect.Get());
    EXPECT_GE(content->size().y, view->size().y);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y + content->size().y / 2, view->size().y / 2);
    Shot("modifiers");
}

// An achievement reached in a run shows as reached in the panel, and the
// card its unlock record unlocks is shown when the run ends; the next button
// then opens the score once.
TEST_F(MenuPanelsTest, AnAchievementReachedInARunShowsAndItsUnlocksOpenAtTheRunsEnd) {
    ASSERT_NO_FATAL_FAILURE(StartARun());
    AchieveManager* achieves = AchieveManager::GetInstance();
    ASSERT_NE(achieves, nullptr);
    // Beating one foe reaches the first achievement; beating unit 282
    // unlocks card 346.
    achieves->SetAchievement(AchieveType::BattleVictory, 1, 0);
    achieves->SetAchievement(AchieveType::BattleVictory, 1, 282);
    EventManager::GameFinish();
    Step(20);
    UIUnlock* unlock = ui()->unlockPanel.Get();
    ASSERT_NE(unlock, nullptr);
    ASSERT_EQ(unlock->unlockInfos.size(), 1u);
    ASSERT_EQ(unlock->uiItems.size(), 1u);
    EXPECT_EQ(unlock->uiItems[0]->item->ID, 346);
    EXPECT_FLOAT_EQ(unlock->uiItems[0]->transform()->localPosition().x, 0);
    EXPECT_EQ(unlock->conditionT->text, LanguageManager::GetValue("AchieveDesc13"));
    Shot("unlock");
    // A second request while it is open opens nothing more.
    RunServices::ShowUnlockCards();
    Step(2);
    EXPECT_EQ(Count<UIUnlock>(), 1);
    unlock->Continue();
    EXPECT_TRUE(unlock->scoreShown());
    unlock->Continue();
    EXPECT_EQ(unlock->index, 1) << "the score opens once";

    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    Click(menu()->achievement->GetComponent<UIButton>()->gameObject());
    Step(20);
    UIAchievePanel* panel = ui()->achievePanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->uiAchieves.size(), 12u);
    EXPECT_EQ(panel->uiAchieves[0]->iconI->sprite, "ach_1");
    EXPECT_EQ(panel->uiAchieves[1]->iconI->sprite, "ach_locked");
    // Two columns in landscape: the first row's two entries side by side.
    const float x0 = panel->uiAchieves[0]->transform()->localPosition().x;
    const float x1 = panel->uiAchieves[1]->transform()->localPosition().x;
    const bool portrait = height_ > width_;
    EXPECT_EQ(panel->col, portrait ? 1 : 2);
    if (!portrait) {
        EXPECT_FLOAT_EQ(x0, -x1);
    }
    // Held down (by the left button, or by the right one a finger's long
    // press gives), an entry shows its description once; let go, it is gone.
    UIAchieve* first = panel->uiAchieves[0].Get();
    for (engine::PointerButton button :
         {engine::PointerButton::Left, engine::PointerButton::Right}) {
        engine::PointerEvent press;
        press.button = button;
        first->OnPointerDown(press);
        first->OnPointerDown(press);
        ASSERT_TRUE(first->info);
        EXPECT_EQ(Count<UIInfoPanel>(), 1);
        first->OnPointerUp({});
        Step(2);
        EXPECT_FALSE(first->info);
        EXPECT_EQ(Count<UIInfoPanel>(), 0);
    }
    Shot("achievements");
}

// The next group of unlocked cards follows a fade in real time, also while
// the game stands still, with the next button hidden meanwhile; one card
// stands in the middle, three or more stand closer together than two.
TEST_F(MenuPanelsTest, UnlockedGroupsFadeInRealTimeWhileTheGameStandsStill) {
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    auto items = DataManager::GetInstance()->GetDB<ItemDB>();
    const std::vector<AchievePtr>& table = AchieveManager::GetInstance()->achieveDB->achieves;
    ASSERT_GE(table.size(), 14u);
    auto group = [&](const AchievePtr& achieve, int count) {
        auto info = std::make_shared<UnlockInfo>();
        info->achieve = achieve;
        for (int i = 0; i < count; ++i)
            info->cards.push_back(items->GetItemByID(i % 2 ? 322 : 346));
        return info;
    };
    ui()->CreateUnlockPanel({});
    UIUnlock* unlock = ui()->unlockPanel.Get();
    ASSERT_NE(unlock, nullptr);
    unlock->Init({group(table[12], 1), group(table[13], 3)});
    ASSERT_EQ(unlock->uiItems.size(), 1u);
    EXPECT_FLOAT_EQ(unlock->uiItems[0]->transform()->localPosition().x, 0);
    engine::Time::timeScale = 0;
    unlock->Continue();
    EXPECT_FALSE(unlock->nextButton->gameObject()->activeSelf());
    unlock->Continue();  // hidden and fading: nothing more
    EXPECT_EQ(unlock->index, 1);
    const int frames = static_cast<int>((unlock->fadeTime + unlock->fadePause) * 60) + 10;
    Step(frames);
    engine::Time::timeScale = 1;
    ASSERT_EQ(unlock->uiItems.size(), 3u);
    EXPECT_TRUE(unlock->nextButton->gameObject()->activeSelf());
    const float a = unlock->uiItems[1]->transform()->localPosition().x -
                    unlock->uiItems[0]->transform()->localPosition().x;
    EXPECT_FLOAT_EQ(a, unlock->smallOffset);
    EXPECT_FLOAT_EQ(unlock->uiItems[1]->transform()->localPosition().x, 0);
    EXPECT_EQ(unlock->conditionT->text, LanguageManager::GetValue(table[13]->desc));
    EXPECT_FALSE(unlock->scoreShown());
    unlock->Continue();
    EXPECT_TRUE(unlock->scoreShown());
}

}  // namespace
}  // namespace tovran::test
