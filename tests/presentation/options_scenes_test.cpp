// The options and hotkey panels in the game's own scenes: Escape in a battle
// opens and closes the options and the game stands still meanwhile (also in
// the hotkey panel opened from them); the way back to the main menu keeps
// the run as it was saved, and Continue resumes it; every option is stored
// and applied again at the next start, and a change of language redraws
// the texts on screen. TOVRAN_SHOTS_DIR (and TOVRAN_SHOTS_SIZE=WxH) keep
// pictures of both panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/EventManager.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/LanguageManager.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/GameScenes.h"
#include "presentation/MusicManager.h"
#include "run/ArchiveManager.h"
#include "run/RunServices.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "run/SaveTestFixture.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/options/InputManager.h"
#include "ui/options/UIHotkeyPanel.h"
#include "ui/options/UIOption.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/HotkeyDefaults.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {
namespace {

class OptionScenesTest : public SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        ResetRunSeams();
        engine::Screen::SetSize(1280, 720);
        DataManager::SetContentDir(TOVRAN_CONTENT_DIR);
        InputManager::ResetInstance();
        LanguageManager::ResetInstance();
        ::setenv("LANG", "en_GB.UTF-8", 1);
        // Keys reach the game through the event system, as in the program.
        engine::EventSystem::Reset();
        engine::EventSystem::Install(engine());
    }
    void TearDown() override {
        ClearRunSeams();
        engine::EventSystem::Reset();
        InputManager::ResetInstance();
        LanguageManager::ResetInstance();
        engine::Time::timeScale = 1;
        SaveTestFixture::TearDown();
        engine::Screen::Reset();
    }
    using Pictures = ScenePictures;
    std::unique_ptr<Pictures> KeepPictures() { return KeepScenePictures(engine()); }
    bool RunUntilHand() {
        for (int i = 0; i < 2000; ++i) {
            Step();
            CardManager* cards = CardManager::GetInstance();
            if (scene().name() == kGameSceneName && cards && !cards->handCards.empty()) return true;
        }
        return false;
    }
    bool RunUntilScene(const char* name) {
        for (int i = 0; i < 2000 && scene().name() != name; ++i) Step();
        return scene().name() == name;
    }
    // A key as the keyboard gives it.
    void Key(int code) {
        engine::Input::QueueKey(code, true);
        Step();
        engine::Input::QueueKey(code, false);
        Step();
    }
};

TEST_F(OptionScenesTest, EscapeInABattleOpensTheOptionsAndTheGameStandsStillUntilTheyClose) {
    const std::unique_ptr<Pictures> pictures = KeepPictures();
    InstallGameScenes();
    ASSERT_TRUE(StartNewRun(65, 1, 1));
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    UIManager* ui = UIManager::GetInstance();
    ASSERT_EQ(engine::Time::timeScale, 1);
    Key(27);
    UIOption* option = ui->uiOption.Get();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(option->returnMainButton->activeSelf()) << "a run can be left from here";
    Step(2);
    pictures->Save("options");
    // The pile keys do nothing beneath the options.
    Key('a');
    EXPECT_FALSE(ui->uiItemPanel);
    Key(27);
    Step();
    EXPECT_FALSE(ui->uiOption);
    EXPECT_EQ(engine::Time::timeScale, 1);

    // The hotkey panel opened from the options holds the pause until it closes.
    Key(27);
    ASSERT_TRUE(ui->uiOption);
    ui->uiOption->OpenHotkey();
    Step(2);
    UIHotkeyPanel* hotkeys = ui->hotkeyPanel.Get();
    ASSERT_NE(hotkeys, nullptr);
    EXPECT_FALSE(ui->uiOption);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(hotkeys->uiHotkeys.size(), InputManager::GetInstance()->GetShowHotkeys().size());
    pictures->Save("hotkeys");
    // A rebinding by the keyboard: the row takes the key, and the press acts
    // on nothing else (q would be nobody's key; e ends the turn).
    UIHotkey* endTurn = nullptr;
    for (const auto& row : hotkeys->uiHotkeys)
        if (row->hotkey->ID == 6) endTurn = row.Get();
    ASSERT_NE(endTurn, nullptr);
    hotkeys->OnChoose(endTurn);
    Key('q');
    EXPECT_EQ(endTurn->hotkey->customKeyCode, 'q');
    EXPECT_EQ(endTurn->hotKeyT->text, "Q");
    EXPECT_EQ(hotkeys->selectHotkey.Get(), nullptr);
    Key(27);
    Step();
    EXPECT_FALSE(ui->hotkeyPanel);
    EXPECT_EQ(engine::Time::timeScale, 1);
    // The new key ends the turn; the old one no longer does.
    GameManager* game = GameManager::GetInstance();
    ASSERT_TRUE(game->isPlayerTurn());
    Key('e');
    Step(10);
    EXPECT_TRUE(game->isPlayerTurn());
    Key('q');
    Step(2);
    EXPECT_FALSE(game->isPlayerTurn());
}

// A and S toggle the lists of the life and the armour pile, D the deck
// list; each key closes a list the player opened to look at first.
TEST_F(OptionScenesTest, ThePileKeysToggleTheirListsAndCloseTheOthers) {
    InstallGameScenes();
    ASSERT_TRUE(StartNewRun(65, 1, 1));
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    UIManager* ui = UIManager::GetInstance();
    auto shown = [ui] {
        std::string out;
        if (UIItemPanel* list = ui->uiItemPanel.Get())
            out += list->itemPanelType == UnitType::LibraryCard ? "life" : "armour";
        if (ui->cardGroup) out += out.empty() ? "deck" : "+deck";
        return out.empty() ? std::string("none") : out;
    };
    const std::vector<std::pair<int, std::string>> presses = {
        {'a', "life"}, {'a', "none"},   {'s', "armour"}, {'a', "life"},
        {'d', "deck"}, {'s', "armour"}, {'d', "deck"},   {'d', "none"},
    };
    for (const auto& [key, after] : presses) {
        Key(key);
        Step(2);
        EXPECT_EQ(shown(), after) << "after " << static_cast<char>(key);
    }
}

// Back to the menu in the middle of a later turn, after a card was played:
// the snapshot of the turn's start is left as it was (nothing the emptied
// battle would still do overwrites it), the menu offers to continue, and
// Continue brings the turn back as it began.
TEST_F(OptionScenesTest, TheWayBackToTheMenuKeepsTheRunAndContinueResumesIt) {
    InstallGameScenes(true);
    ASSERT_TRUE(StartNewRun(65, 1, 1));
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    UIManager::GetInstance()->uiFightPanel->TurnPass();
    for (int i = 0; i < 3000; ++i) {
        Step();
        GameManager* g = GameManager::GetInstance();
        if (g && g->curTurn >= 2 && g->isPlayerTurn() && !UIManager::GetInstance()->HaveUIAction())
            break;
    }
    ASSERT_GE(GameManager::GetInstance()->curTurn, 2);
    Step(100);
    const std::vector<std::string> turnStart = BattleBoard();
    const std::string snapshot = SaveManager::Get(SaveKeys::SceneRecord);
    ASSERT_FALSE(snapshot.empty());
    // The player ends the turn and leaves while the enemies act.
    UIManager::GetInstance()->uiFightPanel->TurnPass();
    Step(3);
    Key(27);
    UIOption* option = UIManager::GetInstance()->uiOption.Get();
    ASSERT_NE(option, nullptr);
    option->ReturnMain();
    ASSERT_TRUE(RunUntilScene(kMainSceneName));
    Step(5);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_EQ(SaveManager::Get(SaveKeys::SceneRecord), snapshot);
    UIMainPanel* menu = scene().FindObjectOfType<UIMainPanel>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->continueGame->activeSelf());
    menu->buttons.front()->button->onClick.Invoke();
    ASSERT_TRUE(RunUntilHand());
    Step(200);
    EXPECT_EQ(BattleBoard(), turnStart);
}

// Each option chosen in the menu's panel is stored, applied at once, and
// applied again when the game starts anew (the save files read back from
// disk, the texts and the hotkeys loaded again).
TEST_F(OptionScenesTest, EveryOptionIsStoredAndAppliedAtTheNextStart) {
    InstallGameScenes();
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    UIMainPanel* menu = scene().FindObjectOfType<UIMainPanel>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->buttons.empty());
    UIButton* optionsButton = menu->buttons.back().Get();
    ASSERT_EQ(optionsButton->gameObject()->name, "Options");
    EXPECT_EQ(optionsButton->text->text, "Options");
    optionsButton->button->onClick.Invoke();
    UIManager* ui = UIManager::GetInstance();
    UIOption* option = ui->uiOption.Get();
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(option->returnMainButton->activeSelf()) << "no run to leave in the menu";
    EXPECT_EQ(engine::Time::timeScale, 1) << "the menu does not pause";

    option->musicSlider->SetValue(0.2f);
    option->audioSlider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(MusicManager::GetInstance()->GetMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioManager::GetInstance()->GetAudioVolume(), 0.3f);
    option->ChooseFrameRate();
    EXPECT_TRUE(option->frameRateContent->activeSelf());
    option->OnFrameRateChange(2);
    EXPECT_FALSE(option->frameRateContent->activeSelf());
    EXPECT_EQ(engine::Screen::targetFrameRate(), 120);
    engine::Screen::TakeResolutionRequest();
    option->OnScreenChange(3);  // the second window size
    const engine::Screen::ResolutionRequest asked = engine::Screen::TakeResolutionRequest();
    EXPECT_TRUE(asked.pending);
    EXPECT_EQ(asked.width, 1600);
    EXPECT_EQ(asked.height, 900);
    EXPECT_FALSE(asked.fullScreen);
    EXPECT_EQ(option->screenT->text, "1600x900");
    option->SetCardSpeedUp();
    option->SetDetailFollow();
    // The language: the panel's texts and the menu's buttons are redrawn.
    const std::string titleBefore = option->rows.front().label->GetComponent<engine::Text>()->text;
    EXPECT_EQ(titleBefore, "Options");
    option->OnLanguageChange(1);
    EXPECT_EQ(option->rows.front().label->GetComponent<engine::Text>()->text, "设置");
    EXPECT_EQ(menu->startText->text->text, LanguageManager::GetValue("UI147"));
    EXPECT_NE(menu->startText->text->text, "Start");
    EXPECT_EQ(option->languageT->text, "中文");
    option->Return();
    Step(2);

    // A new start: what is on disk, nothing in memory.
    InputManager::ResetInstance();
    LanguageManager::ResetInstance();
    engine::Screen::SetTargetFrameRate(60);
    Restart();
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    EXPECT_FLOAT_EQ(MusicManager::GetInstance()->GetMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioManager::GetInstance()->GetAudioVolume(), 0.3f);
    EXPECT_EQ(engine::Screen::targetFrameRate(), 120);
    const engine::Screen::ResolutionRequest again = engine::Screen::TakeResolutionRequest();
    EXPECT_TRUE(again.pending);
    EXPECT_EQ(again.width, 1600);
    EXPECT_EQ(again.height, 900);
    EXPECT_FALSE(again.fullScreen);
    EXPECT_EQ(LanguageManager::GetInstance()->CurrentLanguage(), "Chinese");
    menu = scene().FindObjectOfType<UIMainPanel>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->buttons.back()->text->text, "设置");
    EXPECT_TRUE(ArchiveManager::GetInstance()->GetCardSpeedUp());
    EXPECT_TRUE(ArchiveManager::GetInstance()->GetDesFollow());
    EXPECT_FALSE(ArchiveManager::GetInstance()->GetHideKeyInfo());
    // The system's language is taken only until the player chose one.
    ::setenv("LANG", "en_US.UTF-8", 1);
    UIManager::GetInstance()->SteamUILanguage(SystemLanguageName());
    EXPECT_EQ(LanguageManager::GetInstance()->CurrentLanguage(), "Chinese");
}

// A first start follows the system's language; power-saving mode halves
// the frame rate and gives the chosen one back when it ends.
TEST_F(OptionScenesTest, AFirstStartTakesTheSystemsLanguageAndPowerSavingHalvesTheRate) {
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    InstallGameScenes();
    ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
    Step(5);
    EXPECT_EQ(LanguageManager::GetInstance()->CurrentLanguage(), "Chinese");
    EXPECT_EQ(SaveManager::Get(SaveKeys::LanguageChanged), 1);
    UIManager::GetInstance()->CreateOptionPanel(true);
    UIOption* option = UIManager::GetInstance()->uiOption.Get();
    ASSERT_NE(option, nullptr);
    option->OnFrameRateChange(3);
    EXPECT_EQ(engine::Screen::targetFrameRate(), 144);
    option->SetSaveModeMark();
    EXPECT_EQ(engine::Screen::targetFrameRate(), 30);
    EXPECT_TRUE(option->saveModeMark->activeSelf());
    option->SetSaveModeMark();
    EXPECT_EQ(engine::Screen::targetFrameRate(), 144);
    EXPECT_FALSE(option->saveModeMark->activeSelf());
}

}  // namespace
}  // namespace tovran::test
