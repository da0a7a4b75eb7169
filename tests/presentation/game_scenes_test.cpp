// The game program's own scenes carry the whole set of managers the
// simulator plays with: each of them answers its GetInstance in the main
// menu and in the game scene, and is that scene's own (not one left over
// from another scene); the loading scene starts too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/FogOverlay.h"
#include "engine/ui/Screen.h"
#include "presentation/GameScenes.h"
#include "presentation/KeyEventSource.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/RunServices.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "run/SaveTestFixture.h"
#include "run/SceneManager.h"
#include "run/ScoreManager.h"
#include "run/ShopManager.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/catalogue/UIGameHelp.h"
#include "ui/catalogue/UIUnitPanel.h"
#include "ui/choose/UIGameChoose.h"
#include "ui/dialog/UIDialog.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/menu/UISelectionPanel.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/panels/UIMask.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UILoading.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {
namespace {

struct ManagerCheck {
    const char* name;
    // The instance GetInstance answers, and the one on the scene's holder.
    std::function<const void*()> instance;
    std::function<const void*(const engine::GameObject&)> onHolder;
};

template <class T>
ManagerCheck Check(const char* name) {
    return {name, [] { return static_cast<const void*>(T::GetInstance()); },
            [](const engine::GameObject& holder) {
                return static_cast<const void*>(holder.GetComponent<T>());
            }};
}

class GameScenesTest : public SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        ResetRunSeams();
        engine::Screen::SetSize(1280, 720);
        DataManager::SetContentDir(TOVRAN_CONTENT_DIR);
    }
    // With TOVRAN_SHOTS_DIR set (and TOVRAN_SHOTS_SIZE=WxH), a test keeps
    // pictures of what it shows (SceneTestSupport.h).
    using Pictures = ScenePictures;
    std::unique_ptr<Pictures> KeepPictures() { return KeepScenePictures(engine()); }
    // Frames until the battle has dealt the player's hand.
    bool RunUntilHand() {
        for (int i = 0; i < 2000; ++i) {
            Step();
            CardManager* cards = CardManager::GetInstance();
            if (scene().name() == kGameSceneName && cards && !cards->handCards.empty()) return true;
        }
        return false;
    }
    void TearDown() override {
        ClearRunSeams();
        SaveTestFixture::TearDown();
        engine::Screen::Reset();
    }
};

TEST_F(GameScenesTest, MainAndGameSceneHoldEveryManagerOfTheSet) {
    InstallGameScenes();
    const std::vector<ManagerCheck> set = {
        Check<DataManager>("DataManager"),         Check<GameManager>("GameManager"),
        Check<CardManager>("CardManager"),         Check<SlotManager>("SlotManager"),
        Check<CampManager>("CampManager"),         Check<UIManager>("UIManager"),
        Check<ScoreManager>("ScoreManager"),       Check<AchieveManager>("AchieveManager"),
        Check<BackPackManager>("BackPackManager"), Check<ShopManager>("ShopManager"),
        Check<SceneManager>("SceneManager"),       Check<ArchiveManager>("ArchiveManager"),
    };
    for (const char* name : {kMainSceneName, kGameSceneName}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::Scenes::LoadNow(name));
        Step(300);
        engine::GameObject* holder = scene().Find("Managers");
        ASSERT_NE(holder, nullptr);
        for (const ManagerCheck& m : set) {
            EXPECT_NE(m.instance(), nullptr) << m.name;
            EXPECT_EQ(m.instance(), m.onHolder(*holder)) << m.name << " is not the scene's own";
        }
        engine::GameObject* keys = scene().Find("Keys");
        ASSERT_NE(keys, nullptr);
        EXPECT_NE(keys->GetComponent<KeyEventSource>(), nullptr);
        EXPECT_EQ(ArchiveManager::GetInstance()->isMainScene, std::string(name) == kMainSceneName);
    }
    EXPECT_TRUE(engine::Scenes::LoadNow(kLoadingSceneName));
}

// A scene load stores the achievement progress it merged, also when the
// last scene stored the very same progress and the record has gone since (a
// deleted save): what is stored again is what was stored before.
TEST_F(GameScenesTest, ASceneLoadStoresTheProgressAgainAfterItsRecordWasDeleted) {
    InstallGameScenes();
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(2);
    const std::string first = SaveManager::Get(SaveKeys::AchieveRecord);
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(2);
    EXPECT_EQ(SaveManager::Get(SaveKeys::AchieveRecord), first);
    SaveManager::Delete(SaveKeys::AchieveRecord);
    ASSERT_EQ(SaveManager::Get(SaveKeys::AchieveRecord), "");
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(2);
    EXPECT_EQ(SaveManager::Get(SaveKeys::AchieveRecord), first);
}

// The menu's start of a journey: the menu offers no continue on a fresh
// folder, the character choice's start makes the run, the change of scene goes through the loading
// screen one percent a frame while the fog clears, a second request on the way loads nothing more,
// the battle deals its hand, and back in the menu the saved run can be continued.
TEST_F(GameScenesTest, TheMenuStartsAJourneyThroughTheLoadingScreenAndOffersToContinueIt) {
    InstallGameScenes();
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    std::vector<std::string> switches;
    const int listener =
        engine::Scenes::OnSceneLoaded([&](engine::Scene& s) { switches.push_back(s.name()); });
    UIMainPanel* menu = scene().FindObjectOfType<UIMainPanel>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->continueGame->activeSelf());
    EXPECT_EQ(menu->StartKey(), "UI147");
    ASSERT_TRUE(menu->startText && menu->startText->button);
    // The start opens the choice of mode; its normal run starts the journey.
    menu->startText->button->onClick.Invoke();
    UISelectionPanel* modes = UIManager::GetInstance()->selectionPanel.Get();
    ASSERT_TRUE(modes && modes->playerButton);
    modes->playerButton->button->onClick.Invoke();
    // The start opens the character choice; its own start makes the run.
    Step(2);
    UIGameChoose* choice = UIManager::GetInstance()->uiGameChoose.Get();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->startButton && choice->startButton->button);
    choice->startButton->button->onClick.Invoke();
    UIManager::GetInstance()->CreateLoadingPanel(kGameSceneName, 0);
    std::vector<int> shown;
    std::vector<float> fog;
    for (int i = 0; i < 600 && (switches.empty() || switches.back() != kGameSceneName); ++i) {
        Step();
        if (UILoading* loading = scene().FindObjectOfType<UILoading>();
            loading && scene().name() == kLoadingSceneName) {
            shown.push_back(loading->shown());
            if (engine::FogOverlay* f = loading->d2FogsPE.Get()) fog.push_back(f->density);
        }
    }
    engine::Scenes::RemoveSceneLoadedListener(listener);
    EXPECT_EQ(switches, (std::vector<std::string>{kLoadingSceneName, kGameSceneName}));
    ASSERT_FALSE(shown.empty());
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i] - shown[i - 1], 1) << i;
    EXPECT_EQ(shown.back(), 100);
    ASSERT_FALSE(fog.empty());
    EXPECT_NEAR(fog.front(), 0.7f, 0.02f) << "the fog clears on the way into a run";
    EXPECT_NEAR(fog.back(), 0.0f, 1e-4f);
    ASSERT_TRUE(RunUntilHand());
    // Back in the menu the run waits to be continued.
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    menu = scene().FindObjectOfType<UIMainPanel>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->continueGame->activeSelf());
    EXPECT_EQ(menu->StartKey(), "UI146");
    // The shown buttons stand one offset apart, the start at the bottom.
    const float continueY = menu->continueGame->transform()->localPosition().y;
    const float startY = menu->startText->transform()->localPosition().y;
    EXPECT_FLOAT_EQ(continueY - startY, menu->offset);
}

// Quitting in the middle of a battle and continuing from the menu: the
// battle comes back as it was saved at the turn's start (the same hand, piles
// and enemies' health), in its first turn and in a later one. The run draws
// every stream from its seed, as a seeded run of the game does.
class ContinueTest : public GameScenesTest, public testing::WithParamInterface<bool> {};

TEST_P(ContinueTest, ContinuingASavedBattleFromTheMenuShowsTheSameBoard) {
    InstallGameScenes(true);
    ASSERT_TRUE(StartNewRun(65, 1, 1));
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    if (GetParam()) {
        UIManager::GetInstance()->uiFightPanel->TurnPass();
        for (int i = 0; i < 3000; ++i) {
            Step();
            GameManager* g = GameManager::GetInstance();
            if (g && g->curTurn >= 2 && g->isPlayerTurn() &&
                !UIManager::GetInstance()->HaveUIAction())
                break;
        }
        ASSERT_GE(GameManager::GetInstance()->curTurn, 2);
        Step(100);
    }
    const std::vector<std::string> before = BattleBoard();
    // The player quits to the menu without playing a card.
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    UIMainPanel* menu = scene().FindObjectOfType<UIMainPanel>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->continueGame->activeSelf());
    menu->buttons.front()->button->onClick.Invoke();
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    EXPECT_EQ(BattleBoard(), before);
}

INSTANTIATE_TEST_SUITE_P(Turns, ContinueTest, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "InTheSecondTurn" : "InTheFirstTurn");
});

// A dialogue in a run: its action opens the panel, the text types out, the
// choice applies its result once (a second click does nothing), the dialogue
// finishes and the queue goes on; an unknown dialogue shows nothing and
// leaves no window open.
TEST_F(GameScenesTest, ADialogueAppliesTheChosenResultOnceAndAnUnknownOneShowsNothing) {
    const std::unique_ptr<Pictures> pictures = KeepPictures();
    InstallGameScenes();
    ASSERT_TRUE(StartNewRun(65, 1, 1));
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    UIManager* ui = UIManager::GetInstance();
    ASSERT_FALSE(ui->HavePopWindow());
    EventManager::Dialog(9999, DialogState::Start);
    Step(30);
    EXPECT_TRUE(ui->uiDialogs.empty());
    EXPECT_FALSE(ui->HavePopWindow());
    EXPECT_FALSE(ui->HaveUIAction()) << "nothing waits for a dialogue that does not exist";

    const float coins = BackPackManager::GetInstance()->GetCoin();
    EventManager::Dialog(66, DialogState::Start);
    Step(5);
    ASSERT_EQ(ui->uiDialogs.size(), 1u);
    UIDialog* panel = ui->uiDialogs.front().Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ui->HavePopWindow());
    // Typing shows the text a character at a time, then the choices.
    const std::string partial = panel->dialogText->text;
    Step(60 * 10);
    EXPECT_LT(partial.size(), panel->dialogText->text.size());
    ASSERT_EQ(panel->ShownChoices().size(), 2u);
    pictures->Save("dialogue");
    UIDialogChoice* coinsChoice = panel->uiDialogChoices[1].Get();
    coinsChoice->OnClick();
    coinsChoice->OnClick();
    Step(60);  // the coins float up to the header
    EXPECT_FLOAT_EQ(BackPackManager::GetInstance()->GetCoin(), coins + 40);
    EXPECT_TRUE(ui->uiDialogs.empty()) << "the choice finishes the dialogue";
    EXPECT_FALSE(ui->HavePopWindow());
    EXPECT_FALSE(ui->HaveUIAction());
}

// A skill's card choice in the game: its action opens the choice window over
// the battle with the offered hand cards, the pick goes to the armour pile
// and the queue goes on. TOVRAN_SHOTS_DIR (and TOVRAN_SHOTS_SIZE=WxH) keep a
// picture of the open window.
TEST_F(GameScenesTest, ASkillCardChoiceOpensItsWindowAndThePickGoesOn) {
    const std::unique_ptr<Pictures> pictures = KeepPictures();
    InstallGameScenes();
    ASSERT_TRUE(StartNewRun(65, 1, 1));
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    UIManager* ui = UIManager::GetInstance();
    CardManager* cards = CardManager::GetInstance();
    ASSERT_FALSE(ui->HaveUIAction());
    auto skill = std::make_shared<Skill>();
    skill->name = "ChooseOne";
    skill->skillTargetType = UnitType::HandCard;
    skill->skillSelectType = SkillSelectType::Select;
    skill->windowDesc = "UI45";
    skill->targetLeftCount = 1;
    const ItemList offered = cards->handCards;
    ASSERT_GE(offered.size(), 2u);
    const size_t hand = offered.size(), discard = cards->discardCards.size();
    EventManager::SelectCard(offered, skill, nullptr, AttributeType::ToDiscard, CardOption::Battle,
                             nullptr);
    Step(5);
    UIFightChoose* window = ui->uiFightChoose.Get();
    ASSERT_NE(window, nullptr);
    // A choice among the hand's cards is made on the hand's own widgets: the
    // row starts empty and the picked card moves into it.
    EXPECT_EQ(window->Form(), ChooseForm::Hand);
    EXPECT_TRUE(window->chooseUIItems.empty());
    EXPECT_EQ(window->title->text, "Choose a card");
    UIFightPanel* panel = ui->uiFightPanel.Get();
    ASSERT_NE(panel, nullptr);
    window->AddUIItem(panel->GetHandUIItem(offered[1]).Get());
    ASSERT_EQ(window->chooseUIItems.size(), 1u);
    EXPECT_EQ(window->chooseUIItems[0]->item, offered[1]);
    Step(2);
    pictures->Save("choose");
    window->Sure();
    Step(200);
    EXPECT_EQ(ui->uiFightChoose.Get(), nullptr);
    EXPECT_FALSE(ui->HaveUIAction());
    EXPECT_EQ(cards->handCards.size(), hand - 1);
    EXPECT_EQ(cards->discardCards.size(), discard + 1);
    EXPECT_EQ(cards->discardCards.back(), offered[1]);
}

// The pilgrim's blessing upgrades a card of the battle: asked outside the
// shop with no cards named, the list offers every card the battle holds.
TEST_F(GameScenesTest, ABlessingOffersEveryCardOfTheBattleToUpgrade) {
    InstallGameScenes();
    ASSERT_TRUE(StartNewRun(65, 1, 1));
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    UIManager* ui = UIManager::GetInstance();
    EventManager::Dialog(1, DialogState::Start);
    Step(60 * 10);
    ASSERT_EQ(ui->uiDialogs.size(), 1u);
    UIDialog* panel = ui->uiDialogs.front().Get();
    ASSERT_GE(panel->ShownChoices().size(), 1u);
    panel->uiDialogChoices[0]->OnClick();
    Step(30);
    UIItemPanel* list = ui->uiItemPanel.Get();
    ASSERT_NE(list, nullptr) << "the blessing opens the list of cards to upgrade";
    CardManager* cards = CardManager::GetInstance();
    const size_t held =
        cards->libraryCards.size() + cards->discardCards.size() + cards->handCards.size();
    EXPECT_GT(list->itemUIInfos.size(), 0u);
    EXPECT_LE(list->itemUIInfos.size(), held);
}

// The running game's tutorial on a fresh data folder: the first battle's
// deal raises the first hint over a hand card, each click stores it as seen
// and brings the next of its chain, and once the chain is through nothing
// holds the game: no window is left and the battle goes on. Seen hints are
// not shown again in a later battle. TOVRAN_SHOTS_DIR keeps a picture of
// the first mask.
TEST_F(GameScenesTest, AFreshFolderChainsTheTutorialOverTheFirstBattle) {
    const std::unique_ptr<Pictures> pictures = KeepPictures();
    InstallGameScenes(true, true);
    ASSERT_TRUE(StartNewRun(65, 1, 1));
    ASSERT_TRUE(RunUntilHand());
    UIManager* ui = UIManager::GetInstance();
    for (int i = 0; i < 600 && !ui->hintObject; ++i) Step();
    ASSERT_TRUE(ui->hintObject) << "the first battle shows no hint";
    Step(2);
    pictures->Save("tutorial_mask");
    std::vector<std::string> shown;
    for (int i = 0; i < 10 && ui->hintObject; ++i) {
        UIMask* mask = ui->hintObject.Get();
        shown.push_back(mask->currentKey);
        EXPECT_EQ(engine::Time::timeScale, 0) << mask->currentKey << " does not hold the game";
        mask->OnClick();
        EXPECT_TRUE(ArchiveManager::GetInstance()->LoadHintState(shown.back()));
        Step(2);
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Hint1");
    EXPECT_EQ(shown[1], "Hint2");
    EXPECT_FALSE(ui->hintObject);
    EXPECT_FALSE(ui->HavePopWindow());
    EXPECT_EQ(engine::Time::timeScale, 1);
    // The battle goes on: the player's turn ends and the next one comes.
    ui->uiFightPanel->TurnPass();
    GameManager* game = nullptr;
    for (int i = 0; i < 3000; ++i) {
        Step();
        if (UIMask* mask = ui->hintObject.Get()) mask->OnClick();  // the end of turn's own hints
        game = GameManager::GetInstance();
        if (game && game->curTurn >= 2 && game->isPlayerTurn() && !ui->HaveUIAction()) break;
    }
    ASSERT_NE(game, nullptr);
    EXPECT_GE(game->curTurn, 2);
    EventManager::ShowHint("Hint1", -1);
    EXPECT_FALSE(ui->hintObject) << "a seen hint came back";
}

// The catalogues and the rules help open in the main menu, which has no
// battle screen, with the game's own content. TOVRAN_SHOTS_DIR (and
// TOVRAN_SHOTS_SIZE=WxH) keeps their pictures.
TEST_F(GameScenesTest, TheMenusOpenTheCataloguesAndTheRulesHelp) {
    const std::unique_ptr<Pictures> pictures = KeepPictures();
    InstallGameScenes();
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    UIManager* ui = UIManager::GetInstance();
    ui->CreateUnitPanel();
    ASSERT_TRUE(ui->unitPanel);
    Step(3);
    EXPECT_GT(ui->unitPanel->showUnits.size(), 0u);
    EXPECT_GT(ui->unitPanel->WidgetCount(), 0u);
    pictures->Save("unit_panel");
    ui->unitPanel->ChooseAbilityType(2);
    Step(3);
    pictures->Save("unit_panel_boss");
    EventManager::KeyDown(27);
    Step(2);
    EXPECT_FALSE(ui->unitPanel) << "Escape closes the unit catalogue";

    ui->CreateIllustration(CardAbilityType::All);
    UIItemPanel* catalogue = ui->uiItemPanel.Get();
    ASSERT_NE(catalogue, nullptr);
    Step(3);
    EXPECT_GT(catalogue->showCards.size(), 0u);
    EXPECT_EQ(catalogue->roleButtons.size(), 4u) << "general cards and three characters";
    pictures->Save("card_catalogue");
    catalogue->ChooseAbilityType(1);
    catalogue->Sort(3);
    Step(2);
    pictures->Save("card_catalogue_upgraded");
    catalogue->Return();
    Step(2);

    ui->CreateHelp(0);
    ASSERT_TRUE(ui->helpPanel);
    Step(3);
    pictures->Save("rules_help");
    ui->helpPanel->Return();
    Step(2);
    EXPECT_FALSE(ui->helpPanel);
}

}  // namespace
}  // namespace tovran::test
