// The end of a run on screen and the history of past runs, in the game's own
// scenes: a won and a lost run show their score lines, which add up to the
// run's score; the score panel's return leads back to the main menu, where the
// history shows that run; the history lists the newest runs (none, a few, more
// than it keeps); an event object of the scene stands on the board and takes
// clicks, and the "nothing to do here" answer is shown as a message. With
// TOVRAN_SHOTS_DIR set (and TOVRAN_SHOTS_SIZE=WxH) the tests keep pictures:
//   TOVRAN_SHOTS_DIR=DIR build/debug/tests/presentation_tests --gtest_filter='ScoreHistory*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/CardManager.h"
#include "battle/InteractObject.h"
#include "bridge/EventManager.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/Effect.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/LanguageManager.h"
#include "data/Status.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "presentation/GameScenes.h"
#include "run/Archive.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/SaveTestFixture.h"
#include "run/SceneManager.h"
#include "run/Score.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/score/UIHistory.h"
#include "ui/score/UIScore.h"
#include "ui/score/UIScorePanel.h"
#include "ui/score/UIShowInfo.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {
namespace {

class ScoreHistoryTest : public SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        ResetRunSeams();
        engine::Screen::SetSize(1280, 720);
        DataManager::SetContentDir(TOVRAN_CONTENT_DIR);
        engine::EventSystem::Install(engine());
        engine::Input::Reset();
        KeepPictures();
        InstallGameScenes(true);
    }
    void TearDown() override {
        if (target_) target_->Detach();
        target_.reset();
        engine::Input::Reset();
        ClearRunSeams();
        SaveTestFixture::TearDown();
        engine::Screen::Reset();
    }
    // Offscreen pictures only when asked for; otherwise nothing is drawn.
    void KeepPictures() {
        if (const char* size = std::getenv("TOVRAN_SHOTS_SIZE"))
            std::sscanf(size, "%dx%d", &width_, &height_);
        engine::Screen::SetSize(width_, height_);
        const char* dir = std::getenv("TOVRAN_SHOTS_DIR");
        if (!dir) return;
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir_ = dir;
        target_ = engine::OffscreenTarget::Create(width_, height_, TOVRAN_CONTENT_DIR);
        if (target_) target_->Attach(engine());
    }
    void Shot(const std::string& name) {
        if (!target_) return;
        Step();
        target_->SaveScreenshot(dir_ + "/" + name + "_" + std::to_string(width_) + "x" +
                                std::to_string(height_) + ".png");
    }
    template <class Pred>
    bool RunUntil(Pred done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // A new run of the first character, in the game scene with its hand dealt.
    bool StartRunToHand() {
        if (!StartNewRun(65, 1, 1)) return false;
        return RunUntil(
            [&] {
                CardManager* cards = CardManager::GetInstance();
                return scene().name() == kGameSceneName && cards && !cards->handCards.empty() &&
                       !UIManager::GetInstance()->HaveUIAction();
            },
            3000);
    }
    static engine::Vec2 Centre(engine::GameObject* g) {
        engine::Vec3 c[4];
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A click by the pointer, as a player makes it.
    void Click(engine::GameObject* g) {
        const engine::Vec2 p = Centre(g);
        engine::Input::QueuePointerMove(p);
        Step();
        engine::Input::QueuePointerButton(engine::PointerButton::Left, true, p);
        Step();
        engine::Input::QueuePointerButton(engine::PointerButton::Left, false, p);
        Step();
    }
    // The child of g of that name.
    static engine::GameObject* FindChild(engine::GameObject* g, const std::string& name) {
        for (const auto& child : g->children())
            if (child->name == name) return child.get();
        return nullptr;
    }
    std::string Text(const engine::Ref<engine::Text>& t) const { return t ? t->text : "<none>"; }

    int width_ = 1280, height_ = 720;
    std::string dir_;
    std::unique_ptr<engine::OffscreenTarget> target_;
};

// ---- The end of a run, then its history -------------------------------------------------------

class ScoreHistoryRunEnd : public ScoreHistoryTest, public testing::WithParamInterface<bool> {};

TEST_P(ScoreHistoryRunEnd, TheScorePanelAddsUpToTheRunsScoreAndTheHistoryShowsTheRun) {
    const bool won = GetParam();
    ASSERT_TRUE(StartRunToHand());
    ArchiveManager* archive = ArchiveManager::GetInstance();
    ArchivePtr run = archive->GetCurrentArchive();
    ASSERT_NE(run, nullptr);
    if (won)
        EventManager::GameFinish();
    else
        EventManager::GameOver();
    UIManager* ui = UIManager::GetInstance();
    ASSERT_TRUE(ui->scorePanel) << "the end of the run shows no score panel";
    UIScorePanel* panel = ui->scorePanel.Get();
    EXPECT_EQ(Text(panel->titleT), LanguageManager::GetValue(won ? "UI33" : "UI35"));
    ASSERT_TRUE(RunUntil([&] { return panel->laidOut() && panel->textT->activeSelf(); }, 600))
        << "the panel never faded in its return control";
    // What the player reads adds up, and is what the run stored.
    ASSERT_FALSE(panel->uiScores.empty());
    EXPECT_EQ(panel->uiScores.size(), run->scores.size());
    EXPECT_EQ(panel->LinePointsSum(), run->scorePoint);
    EXPECT_EQ(Text(panel->totalT), std::to_string(run->scorePoint));
    int shownSum = 0;
    for (const auto& line : panel->uiScores) shownSum += std::stoi(line->scorePointT->text);
    EXPECT_EQ(shownSum, run->scorePoint);
    ASSERT_FALSE(archive->archiveDB.archives.empty());
    EXPECT_EQ(archive->archiveDB.archives.front(), run);
    EXPECT_EQ(run->gameOverState, won ? GameOverState::Win : GameOverState::Fail);
    Shot(won ? "score_won" : "score_lost");

    // Return leads to the main menu; the history button shows the run.
    Click(panel->returnButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return scene().name() == kMainSceneName; }, 2000));
    UIMainPanel* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = scene().FindObjectOfType<UIMainPanel>()); }, 60));
    ASSERT_TRUE(menu->history && menu->history->activeInHierarchy());
    Step(30);
    Shot("menu_with_history");
    Click(menu->history.Get());
    ui = UIManager::GetInstance();
    ASSERT_TRUE(ui->historyPanel) << "the history button opened nothing";
    UIHistory* history = ui->historyPanel.Get();
    Step(3);
    ASSERT_EQ(history->showArchives.size(), 1u);
    const ArchivePtr shown = history->Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ID, run->ID);
    EXPECT_EQ(Text(history->gameStateT), LanguageManager::GetValue(won ? "UI174" : "UI175"));
    EXPECT_FALSE(history->cards.empty()) << "the run's cards are missing";
    ASSERT_TRUE(history->scorePanel);
    EXPECT_EQ(history->scorePanel->LinePointsSum(), run->scorePoint);
    EXPECT_EQ(history->scorePanel->ShownTotal(), run->scorePoint);
    EXPECT_FALSE(history->leftButton->interactable);
    EXPECT_FALSE(history->rightButton->interactable);
    Shot(won ? "history_won" : "history_lost");
    if (history->portrait) {
        // One tab at a time: the cards replace the score list.
        Click(history->cardButton->gameObject());
        EXPECT_TRUE(history->cardArea->activeSelf());
        EXPECT_FALSE(history->scorePanel->gameObject()->activeSelf());
        ASSERT_TRUE(history->cardPanel);
        EXPECT_FALSE(history->cardPanel->uiItems.empty());
        Shot(won ? "history_won_cards" : "history_lost_cards");
        Click(history->scoreButton->gameObject());
        EXPECT_TRUE(history->scorePanel->gameObject()->activeSelf());
    }
    engine::GameObject* close = FindChild(history->gameObject(), "Return");
    ASSERT_NE(close, nullptr);
    Click(close);
    Step(2);
    EXPECT_FALSE(ui->historyPanel) << "the history's return left it open";
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, ScoreHistoryRunEnd, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? std::string("Won") : std::string("Lost");
                         });

// A challenge run's score panel leads back to the challenge panel, not to the
// main menu, however often its return is pressed.
TEST_F(ScoreHistoryTest, AChallengeRunsScorePanelStaysInTheGameSceneOnReturn) {
    ASSERT_TRUE(StartRunToHand());
    ArchivePtr run = ArchiveManager::GetInstance()->GetCurrentArchive();
    ASSERT_NE(run, nullptr);
    run->archiveType = ArchiveType::Challenge;
    EventManager::GameOver();
    UIManager* ui = UIManager::GetInstance();
    ASSERT_TRUE(ui->scorePanel);
    UIScorePanel* panel = ui->scorePanel.Get();
    ASSERT_TRUE(RunUntil([&] { return panel->textT->activeSelf(); }, 600));
    Click(panel->returnButton->gameObject());
    Click(panel->returnButton->gameObject());
    Step(120);
    EXPECT_EQ(scene().name(), kGameSceneName);
    EXPECT_NE(ui->uiManagerState, UIManagerState::Loading);
}

// ---- The history's list of runs --------------------------------------------------------------

// One backpack entry naming a card.
EffectPtr Entry(int itemID) {
    auto e = std::make_shared<Effect>();
    e->status->list.push_back(MakeData(DataType::Item, itemID, 1));
    return e;
}

class ScoreHistoryList : public ScoreHistoryTest, public testing::WithParamInterface<int> {};

TEST_P(ScoreHistoryList, TheNewestRunsComeFirstAtMostTwentyAndTheArrowsStopAtTheEnds) {
    const int stored = GetParam();
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    ArchiveManager* archive = ArchiveManager::GetInstance();
    UIManager* ui = UIManager::GetInstance();
    ASSERT_TRUE(archive && ui);
    auto items = DataManager::GetInstance()->GetDB<ItemDB>();
    ASSERT_NE(items, nullptr);
    int card = -1, equip = -1;
    for (const ItemPtr& i : items->items) {
        if (!i) continue;
        if (i->cardAbilityType == CardAbilityType::Equip && equip < 0) equip = i->ID;
        if (i->cardAbilityType == CardAbilityType::Attack && card < 0) card = i->ID;
    }
    ASSERT_TRUE(card > 0 && equip > 0);
    // Newest first, as the run store keeps them; every run ended with one
    // card, one piece of equipment, an empty slot, a card no table knows and
    // an entry naming no card, which the history must leave out.
    std::vector<ArchivePtr>& runs = archive->archiveDB.archives;
    runs.clear();
    for (int i = 0; i < stored; ++i) {
        auto a = std::make_shared<Archive>();
        a->ID = stored - i;
        a->unitID = 65;
        a->gameOverState = i % 2 ? GameOverState::Fail : GameOverState::Win;
        a->scorePoint = 10 * (i + 1);
        auto line = std::make_shared<Score>();
        line->name = "ScoreName1";
        line->desc = "ScoreDesc1";
        line->value = i + 1;
        line->scorePoint = a->scorePoint;
        a->scores = {line};
        a->itemEffects = {Entry(card), Entry(equip), nullptr, Entry(999999),
                          std::make_shared<Effect>()};
        runs.push_back(a);
        if (i == 0) runs.push_back(nullptr);  // a damaged slot in the store
    }
    ui->CreateHistroy(0);
    Step(3);
    UIHistory* history = ui->historyPanel.Get();
    ASSERT_NE(history, nullptr);
    const size_t expected = static_cast<size_t>(std::min(stored, 20));
    ASSERT_EQ(history->showArchives.size(), expected);
    if (expected == 0) {
        EXPECT_EQ(history->Shown(), nullptr);
        EXPECT_FALSE(history->leftButton->interactable);
        EXPECT_FALSE(history->rightButton->interactable);
        Click(history->rightButton->gameObject());
        EXPECT_EQ(history->archiveIndex, 0);
        return;
    }
    std::vector<int> seen;
    for (size_t k = 0; k < expected; ++k) {
        SCOPED_TRACE(k);
        const ArchivePtr shown = history->Shown();
        ASSERT_NE(shown, nullptr);
        seen.push_back(shown->ID);
        EXPECT_EQ(history->leftButton->interactable, k != 0);
        EXPECT_EQ(history->rightButton->interactable, k + 1 != expected);
        EXPECT_EQ(Text(history->gameStateT),
                  LanguageManager::GetValue(shown->gameOverState == GameOverState::Win ? "UI174"
                                                                                       : "UI175"));
        EXPECT_EQ(history->cards.size(), 1u);
        EXPECT_EQ(history->equips.size(), 1u);
        Step();
        EXPECT_EQ(history->scorePanel->ShownTotal(), shown->scorePoint);
        Click(history->rightButton->gameObject());
    }
    EXPECT_EQ(history->archiveIndex, static_cast<int>(expected) - 1)
        << "the arrow ran past the end";
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], stored - static_cast<int>(k));
    if (expected > 1) {
        Click(history->leftButton->gameObject());
        EXPECT_EQ(history->archiveIndex, static_cast<int>(expected) - 2);
    }
    // A turned screen makes the history again, in its portrait form, at the
    // same run.
    const int before = history->archiveIndex;
    engine::Screen::SetSize(720, 1280);
    ASSERT_TRUE(RunUntil([&] { return ui->historyPanel && ui->historyPanel->portrait; }, 30));
    EXPECT_EQ(ui->historyPanel->archiveIndex, before);
    EXPECT_TRUE(ui->historyPanel->tabs->activeSelf());
    EXPECT_EQ(scene().FindObjectsOfType<UIHistory>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Counts, ScoreHistoryList, testing::Values(0, 3, 25));

// ---- An event object of the scene on the board --------------------------------------------

TEST_F(ScoreHistoryTest, AnEventObjectOnTheBoardTakesClicksAndNothingToUpgradeIsAMessage) {
    ASSERT_TRUE(StartRunToHand());
    std::vector<int> dialogs;
    EventManager::OnDialogEvent.Join(this, 7, [&](int id, DialogState state) {
        if (state == DialogState::Start) dialogs.push_back(id);
    });
    EventManager::InteractObject(1, InteractState::Start);
    Step(2);
    SceneManager* scenes = SceneManager::GetInstance();
    ASSERT_EQ(scenes->interactObjects.size(), 1u);
    engine::GameObject* object = scenes->interactObjects[0].object.Get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name, "EventObject1");
    ASSERT_NE(object->parent(), nullptr);
    EXPECT_EQ(object->parent()->name, "Events") << "the object is not on the board";
    auto* picture = object->GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, "event_Campfire");
    auto* rules = object->GetComponent<InteractObject>();
    ASSERT_TRUE(rules && rules->clickMark);
    EXPECT_TRUE(rules->clickMark->activeSelf());
    Shot("event_object");

    // With the hit areas off a click does nothing; on again, it opens the
    // campfire's dialogue.
    scenes->SetAllInteractEnabled(false);
    Click(object);
    EXPECT_TRUE(dialogs.empty());
    scenes->SetAllInteractEnabled(true);
    Click(object);
    EXPECT_EQ(dialogs, std::vector<int>{1});
    EventManager::Dialog(1, DialogState::Finish);
    Step(5);

    // An upgrade with no card to upgrade tells the player so, for a while.
    CardManager* cards = CardManager::GetInstance();
    for (ItemList* pile :
         {&cards->libraryCards, &cards->discardCards, &cards->handCards, &cards->playerCards})
        for (const ItemPtr& c : *pile)
            c->GetStatus()->SetAttribute(AttributeType::MaxCardLevel, -1);
    for (auto& [id, under] : cards->unitCards)
        for (const ItemPtr& c : under)
            c->GetStatus()->SetAttribute(AttributeType::MaxCardLevel, -1);
    EventManager::ResultEvent(ResultEventType::CardLevelUp, 1);
    Step();
    UIShowInfo* message = scene().FindObjectOfType<UIShowInfo>();
    ASSERT_NE(message, nullptr) << "the answer went to the log only";
    EXPECT_EQ(Text(message->infoT), LanguageManager::GetValue("UI80"));
    Shot("hint_info");
    Step(static_cast<int>(message->stayTime * 60) + 10);
    EXPECT_EQ(scene().FindObjectOfType<UIShowInfo>(), nullptr) << "the message stays for ever";
    EventManager::OnDialogEvent.Leave(this, 7);
}

}  // namespace
}  // namespace tovran::test
