// The character choice, the daily challenge, the name window and the ranking
// in the main menu of the game's own scenes, with the real content and the
// leaderboard client talking to the loopback test server: what each start
// makes of the run, which difficulties can be chosen, what the server's
// answers fill in, and which late answers are dropped. With TOVRAN_SHOTS_DIR
// set (and TOVRAN_SHOTS_SIZE=WxH) the tests keep pictures of the panels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LeaderboardTestServer.h"
#include "bridge/EventManager.h"
#include "data/Custom.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "presentation/GameScenes.h"
#include "run/ArchiveManager.h"
#include "run/SaveTestFixture.h"
#include "run/SocketManager.h"
#include "support/NetworkPump.h"
#include "support/screen/ScreenHarness.h"
#include "ui/choose/ChallengeClock.h"
#include "ui/choose/ChoosePanels.h"
#include "ui/choose/LeaderboardAsks.h"
#include "ui/choose/LeaderboardList.h"
#include "ui/choose/UIChallenge.h"
#include "ui/choose/UIGameChoose.h"
#include "ui/choose/UIRankPanel.h"
#include "ui/choose/UISeed.h"
#include "ui/choose/UISubRank.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/menu/UISelect.h"
#include "ui/menu/UISelectionPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {
namespace {

bool Shown(const engine::Ref<UIButton>& b) {
    return b && b->gameObject()->activeInHierarchy();
}

bool Shown(const engine::Ref<engine::GameObject>& g) {
    return g && g->activeInHierarchy();
}

std::string T(const char* key) {
    return LanguageManager::GetValue(key);
}

std::vector<int> IDs(const std::vector<CustomPtr>& customs) {
    std::vector<int> out;
    for (const CustomPtr& c : customs) out.push_back(c ? c->ID : -1);
    return out;
}

std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->text : std::string("(none)");
}

class ChoosePanelsTest : public SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        ResetRunSeams();
        ASSERT_TRUE(server.Start(0));
        SocketManager::SetServerUrl(server.url());
        DataManager::SetContentDir(TOVRAN_CONTENT_DIR);
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        if (const char* size = std::getenv("TOVRAN_SHOTS_SIZE"))
            std::sscanf(size, "%dx%d", &width_, &height_);
        engine::Screen::SetSize(width_, height_);
        if (const char* dir = std::getenv("TOVRAN_SHOTS_DIR")) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            shotsDir_ = dir;
            target_ = engine::OffscreenTarget::Create(width_, height_, TOVRAN_CONTENT_DIR);
            if (target_) target_->Attach(engine());
        }
        InstallGameScenes();
        LoadMenu();
    }
    void TearDown() override {
        if (target_) target_->Detach();
        target_.reset();
        ClearRunSeams();
        SocketManager::SetServerUrl("");
        SaveTestFixture::TearDown();
        engine::Screen::Reset();
        server.Stop();
    }

    void LoadMenu() {
        ASSERT_TRUE(engine::Scenes::LoadNow(kMainSceneName));
        Step(5);
    }
    UIManager& ui() { return *UIManager::GetInstance(); }
    ArchiveManager& archive() { return *ArchiveManager::GetInstance(); }

    // Frames without engine time until the condition holds.
    bool Pump(const std::function<bool()>& done, int maxFrames = 1500) {
        return PumpUntil(engine(), done, maxFrames);
    }
    void Settle(int frames = 40) {
        Pump([] { return false; }, frames);
    }
    void Click(const engine::Ref<UIButton>& b) {
        Press(b);
        Step();
    }
    // A press with no frame after it: a start that loads the game scene is
    // looked at before the switch.
    void Press(const engine::Ref<UIButton>& b) {
        ASSERT_TRUE(b && b->button);
        b->button->onClick.Invoke();
    }
    // The character choice as the menu opens it: its start, then the
    // normal journey of the mode selection.
    UIGameChoose* OpenChoice() {
        UIMainPanel* menu = scene().FindObjectOfType<UIMainPanel>();
        if (!menu || !menu->startText) return nullptr;
        menu->startText->button->onClick.Invoke();
        Step(2);
        UISelectionPanel* modes = ui().selectionPanel.Get();
        if (!modes || !modes->playerButton) return nullptr;
        modes->playerButton->button->onClick.Invoke();
        Step(2);
        // Over an unfinished run the question comes first: it is given up.
        if (UISelect* giveUp = ui().giveupPanel.Get()) {
            giveUp->StartNewGame();
            Step(2);
        }
        return ui().uiGameChoose.Get();
    }
    // The character choice as the run opens it, keeping any current run.
    UIGameChoose* OpenChoiceFromTheRun() {
        archive().CreateChoosePlayer();
        Step(2);
        return ui().uiGameChoose.Get();
    }
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (auto& r : server.Received())
            if (r.find("\"pong\"") == std::string::npos) out.push_back(r);
        return out;
    }
    bool Asked(const std::string& part) const {
        for (const auto& r : Requests())
            if (r.find(part) != std::string::npos) return true;
        return false;
    }
    void Picture(const std::string& name) {
        if (!target_ || shotsDir_.empty()) return;
        Step(2);
        target_->SaveScreenshot(shotsDir_ + "/" + name + "_" + std::to_string(width_) + "x" +
                                std::to_string(height_) + ".png");
    }

    LeaderboardTestServer server;
    std::unique_ptr<engine::OffscreenTarget> target_;
    std::string shotsDir_;
    int width_ = 1280, height_ = 720;
};

// ---- the character choice ------------------------------------------------------------

// Every character at each level it has unlocked: the start makes the run of
// that character and level, and remembers both for the next choice.
TEST_F(ChoosePanelsTest, EachCharacterAndDifficultyStartsTheRunTheArchiveRecords) {
    struct Case {
        int character;
        int turns;  // presses of the right arrow from the first character
        int level;
    };
    const std::vector<Case> cases = {{65, 0, 1}, {86, 1, 2}, {109, 2, 3}, {65, 0, 3}};
    for (const char* name : {"UnitName65", "UnitName86", "UnitName109"})
        ArchiveManager::SetUnlockHardLevel(3, name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        LoadMenu();
        archive().SetLastPlayerID(-1);
        ArchiveManager::SetSelectedHardLevel(1, "UnitName" + std::to_string(c.character));
        UIGameChoose* panel = OpenChoice();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->pageCount, 3);
        for (int i = 0; i < c.turns; ++i) Click(panel->playerRight);
        ASSERT_NE(panel->Selected(), nullptr);
        EXPECT_EQ(panel->Selected()->unit->ID, c.character);
        EXPECT_EQ(panel->playerLeft->interactable, c.turns > 0);
        EXPECT_EQ(panel->playerRight->interactable, c.turns < 2);
        for (int i = 1; i < c.level; ++i) Click(panel->hardRight);
        EXPECT_EQ(TextOf(panel->hardLevelT), ChoosePanels::NumberText("UI318", c.level));
        EXPECT_EQ(panel->hardLevel, c.level);
        Press(panel->startButton);
        ArchivePtr run = archive().GetCurrentArchive();
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->unitID, c.character);
        EXPECT_EQ(run->hardLevel, c.level);
        EXPECT_EQ(run->archiveType, ArchiveType::Player);
        EXPECT_EQ(archive().GetLastPlayerID(), c.character);
        EXPECT_EQ(ArchiveManager::GetSelectedHardLevel(run->unitID == 65   ? "UnitName65"
                                                       : run->unitID == 86 ? "UnitName86"
                                                                           : "UnitName109"),
                  c.level);
        EXPECT_TRUE(panel->gameObject()->IsMarkedForDestroy()) << "the start closes the panel";
    }
    // The next choice opens at the last character played.
    LoadMenu();
    UIGameChoose* panel = OpenChoice();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Selected()->unit->ID, 65);
    EXPECT_EQ(panel->hardLevel, 3);
}

// The current run stays until the new one starts: backing out of the choice
// keeps it to continue, and a start puts it in the history first.
TEST_F(ChoosePanelsTest, TheCurrentRunIsKeptUntilTheNewRunStarts) {
    ASSERT_TRUE(archive().CreateNewArchive(ArchiveType::Player, 86, 1, ""));
    const int oldID = archive().GetCurrentArchive()->ID;
    LoadMenu();
    UIGameChoose* panel = OpenChoiceFromTheRun();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(archive().GetCurrentArchive(), nullptr);
    EXPECT_EQ(archive().GetCurrentArchive()->ID, oldID);
    EventManager::KeyDown(27);  // Escape backs out as the return button does
    Step(2);
    EXPECT_FALSE(ui().uiGameChoose);
    ASSERT_NE(archive().GetCurrentArchive(), nullptr);
    EXPECT_EQ(archive().GetCurrentArchive()->ID, oldID) << "backing out lost the run";
    EXPECT_TRUE(archive().archiveDB.archives.empty());

    panel = OpenChoiceFromTheRun();
    ASSERT_NE(panel, nullptr);
    Press(panel->startButton);
    ASSERT_NE(archive().GetCurrentArchive(), nullptr);
    EXPECT_NE(archive().GetCurrentArchive()->ID, oldID);
    ASSERT_EQ(archive().archiveDB.archives.size(), 1u);
    EXPECT_EQ(archive().archiveDB.archives.front()->ID, oldID);
}

// Levels above the unlocked one cannot be chosen: the arrow goes, the lock
// shows while a higher level exists, and nothing that asks gets past it;
// stored levels past the table are held to it.
TEST_F(ChoosePanelsTest, LockedDifficultiesCannotBeChosen) {
    ArchiveManager::SetUnlockHardLevel(2, "UnitName65");
    ArchiveManager::SetSelectedHardLevel(1, "UnitName65");
    UIGameChoose* panel = OpenChoice();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->maxHardLevel, 2);
    EXPECT_EQ(panel->realMaxHardLevel, 3);
    EXPECT_FALSE(Shown(panel->hardLeft));
    EXPECT_TRUE(Shown(panel->hardRight));
    EXPECT_FALSE(Shown(panel->hardLock));
    Click(panel->hardRight);
    EXPECT_EQ(panel->hardLevel, 2);
    EXPECT_FALSE(Shown(panel->hardRight));
    EXPECT_TRUE(Shown(panel->hardLock)) << "level 3 exists and is locked";
    panel->ChangeHardLevel(1);
    EXPECT_EQ(panel->hardLevel, 2);
    panel->hardLevel = 3;  // as a stale caller might leave it
    Press(panel->startButton);
    ASSERT_NE(archive().GetCurrentArchive(), nullptr);
    EXPECT_EQ(archive().GetCurrentArchive()->hardLevel, 2);

    // All levels unlocked: no lock at the top. Stored values past the table clamp.
    LoadMenu();
    ArchiveManager::SetUnlockHardLevel(9, "UnitName86");
    ArchiveManager::SetSelectedHardLevel(7, "UnitName86");
    archive().SetLastPlayerID(86);
    panel = OpenChoice();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->maxHardLevel, 3);
    EXPECT_EQ(panel->hardLevel, 3);
    EXPECT_FALSE(Shown(panel->hardLock));
    EXPECT_FALSE(Shown(panel->hardRight));
}

// A locked character shows its unlock box and the locked look, offers no
// start, ranking or (in landscape) modifiers, and a start asked anyway makes
// no run. A roster longer than the picture list shows the character's own
// large picture instead of reading past the list.
TEST_F(ChoosePanelsTest, ALockedCharacterCannotBeStartedAndMissingPicturesFallBack) {
    UIGameChoose* panel = OpenChoice();
    ASSERT_NE(panel, nullptr);
    std::vector<UnitPtr> units = ChoosePanels::Players();
    ASSERT_EQ(units.size(), 3u);
    units[1] = units[1]->Clone();
    units[1]->isUnlock = false;
    panel->sprites.resize(2);  // pictures for the first place only
    panel->Init(units);
    Click(panel->playerRight);
    EXPECT_FALSE(panel->Selected()->isUnlock);
    EXPECT_TRUE(Shown(panel->unlock));
    EXPECT_EQ(TextOf(panel->unlockT).rfind(T("UI55"), 0), 0u);
    EXPECT_FALSE(Shown(panel->startButton));
    EXPECT_FALSE(Shown(panel->rankButton));
    EXPECT_FALSE(Shown(panel->customButton));
    EXPECT_EQ(panel->iconI->sprite, units[1]->bigIconName);
    EXPECT_NE(panel->iconI->color, engine::Color::White()) << "the locked look";
    panel->StartGame();
    EXPECT_EQ(archive().GetCurrentArchive(), nullptr);
    Click(panel->playerRight);
    EXPECT_TRUE(Shown(panel->startButton));
    EXPECT_EQ(panel->iconI->sprite, units[2]->bigIconName);
}

// ---- the leaderboard list -------------------------------------------------------------

TEST(LeaderboardListTest, PagesFollowTheCountOfEntries) {
    const std::vector<std::pair<int, int>> cases = {{25, 2}, {20, 1}, {10, 0}, {1, 0}, {0, -1}};
    for (auto [count, last] : cases) EXPECT_EQ(LeaderboardList::LastPage(count), last) << count;
}

// Names are cut at whole characters, with a few measures for however long a
// name is, and never past the label.
TEST(LeaderboardListTest, LongNamesAreCutAtCharactersWithAFewMeasures) {
    int measures = 0;
    auto width = [&](const std::string& s) {
        ++measures;
        return 10.0f * static_cast<float>(engine::utf8::Length(s));
    };
    struct Case {
        std::string name;
        float maxWidth;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Ana", 100, "Ana"},
        {"Abcdefghijkl", 100, "Abcdefg..."},
        {"\xE5\x90\x8D\xE5\xAD\x97\xE5\xBE\x88\xE9\x95\xBF\xE7\x9A\x84\xE4\xBA\xBA", 50,
         "\xE5\x90\x8D\xE5\xAD\x97..."},
        {"Abcdef", 20, "..."},
    };
    for (const Case& c : cases) {
        measures = 0;
        EXPECT_EQ(UISubRank::FitName(c.name, width, c.maxWidth), c.shown) << c.name;
        EXPECT_LE(measures, 6) << c.name;
    }
    measures = 0;
    const std::string longName(4000, 'x');
    EXPECT_EQ(UISubRank::FitName(longName, width, 100), "xxxxxxx...");
    EXPECT_LE(measures, 14) << "one measure per halving";
}

// ---- the leaderboard through the loopback server ----------------------------------------

// The ranking view of the character choice needs a name; with one it shows
// the character's own score and first page, and a turn to another character
// restarts it at that character's first page.
TEST_F(ChoosePanelsTest, TheChoiceShowsTheStandardLeaderboardOfTheShownCharacter) {
    UIGameChoose* panel = OpenChoice();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->RankShown());
    Click(panel->rankButton);
    Step(2);
    UISeed* window = scene().FindObjectOfType<UISeed>();
    ASSERT_NE(window, nullptr) << "no name: the name window opens";
    EXPECT_FALSE(panel->RankShown());
    Click(window->returnButton);

    ArchiveManager::SetGameName("Mika");
    Click(panel->rankButton);
    ASSERT_TRUE(panel->RankShown());
    ASSERT_TRUE(Pump([&] { return TextOf(panel->rank.subRanks[1]->nameT) == "Bo"; }));
    EXPECT_EQ(TextOf(panel->rank.myScoreT), T("UI296") + "700");
    EXPECT_EQ(TextOf(panel->rank.myRankT), T("UI315") + "3");
    EXPECT_EQ(TextOf(panel->rank.subRanks[0]->rankT), "1");
    EXPECT_EQ(TextOf(panel->rank.subRanks[0]->scoreT), "900");
    EXPECT_EQ(TextOf(panel->rank.subRanks[2]->nameT), "");
    EXPECT_EQ(panel->rank.maxRankPage, 1);
    EXPECT_TRUE(Asked(R"("type":"get_my_std_score","role":"UnitName65")"));
    EXPECT_TRUE(Asked(R"({"type":"get_std_ld","role":"UnitName65","page":"0"})"));
    Picture("character_choice_ranking");
    Click(panel->rank.rankR);
    EXPECT_EQ(panel->rank.rankPage, 1);
    ASSERT_TRUE(Pump([&] { return Asked(R"("role":"UnitName65","page":"1")"); }));
    ASSERT_TRUE(Pump([&] { return TextOf(panel->rank.subRanks[0]->rankT) == "11"; }));
    Click(panel->playerRight);
    EXPECT_EQ(panel->rank.rankPage, 0);
    ASSERT_TRUE(
        Pump([&] { return Asked(R"({"type":"get_std_ld","role":"UnitName86","page":"0"})"); }));
    ASSERT_TRUE(Pump([&] { return TextOf(panel->rank.subRanks[0]->rankT) == "1"; }));
    // Accepting a name sends no scores: a run sends its own when it ends.
    server.ClearReceived();
    panel->ChooseEnd();
    Settle();
    EXPECT_FALSE(Asked("send_std_score"));
}

// Answers that come for a character or page the panel has left are dropped;
// the one for what it shows is taken.
TEST_F(ChoosePanelsTest, LateAnswersForAnotherCharacterOrPageAreDropped) {
    server.SetScript({.silent = true});
    ArchiveManager::SetGameName("Mika");
    ui().CreateRankPanel();
    Step(3);
    UIRankPanel* panel = ui().rankPanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->roleButtons.size(), 3u);
    // Asked so far: own score of 65, page 0 of 65. Then the player picks 86.
    panel->ChooseAbilityType(1);
    EventManager::SocketMessageMyStdScore(111, 1, 25);  // answers the ask for 65
    EXPECT_EQ(TextOf(panel->rank.myScoreT), "") << "65's score shown for 86";
    EventManager::SocketMessageStdLeaderboard({"Old"}, {1});  // page 0 of 65
    EXPECT_EQ(TextOf(panel->rank.subRanks[0]->nameT), "");
    EventManager::SocketMessageMyStdScore(222, 2, 25);  // answers the ask for 86
    EXPECT_EQ(TextOf(panel->rank.myScoreT), T("UI296") + "222");
    EventManager::SocketMessageStdLeaderboard({"New"}, {2});  // page 0 of 86
    EXPECT_EQ(TextOf(panel->rank.subRanks[0]->nameT), "New");
    // Names show as typed: markup stays text.
    panel->ChangeRanking(0);
    EventManager::SocketMessageStdLeaderboard({"<color=#FF0000>x"}, {3});
    EXPECT_EQ(TextOf(panel->rank.subRanks[0]->nameT), "<color=#FF0000>x");
    EXPECT_FALSE(panel->rank.subRanks[0]->nameT->richText);
}

// A seed request that failed has no answer: a later answer is matched to the
// request still waiting for it, not to the one given up long ago.
TEST_F(ChoosePanelsTest, AnAnswerIsNotMatchedToARequestThatCanNoLongerBeAnswered) {
    server.SetScript({.silent = true});
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    ASSERT_NE(asks, nullptr);
    asks->GetSeed("2026-12-30");
    ASSERT_TRUE(Pump([&] { return Asked("2026-12-30"); }));
    for (int i = 0; i < 25; ++i) Step(1, 1.0f);  // the client gives up, silently for a seed
    asks->GetSeed("");
    EventManager::SocketMessageSeed(7, "2026-12-31 08:00:00", "2026-01-01");
    EXPECT_EQ(asks->Answered(LeaderboardAsks::Seed), std::optional<std::string>(""));
    EXPECT_EQ(asks->Waiting(LeaderboardAsks::Seed), 0u);
}

// The ranking pages through each character's leaderboard: the first
// character at page 0 on opening, the page kept when another is chosen.
TEST_F(ChoosePanelsTest, TheRankingPagesThroughEachCharacter) {
    server.SetScript(
        {.replies = {
             {"get_my_std_score",
              std::vector<std::string>(
                  8, R"({"type":"get_my_std_score","score":"50","rank":"7","count":"25"})")}}});
    ui().CreateRankPanel();
    UIRankPanel* panel = ui().rankPanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pump([&] { return TextOf(panel->rank.subRanks[0]->nameT) == "Ana"; }));
    EXPECT_EQ(panel->rank.maxRankPage, 2);
    EXPECT_EQ(TextOf(panel->rank.myRankT), T("UI315") + "7");
    EXPECT_FALSE(panel->rank.rankL->interactable);
    EXPECT_TRUE(panel->rank.rankR->interactable);
    Picture("ranking");
    Click(panel->rank.rankR);
    Click(panel->rank.rankR);
    EXPECT_EQ(panel->rank.rankPage, 2);
    EXPECT_FALSE(panel->rank.rankR->interactable);
    const char* roles[] = {"UnitName65", "UnitName86", "UnitName109"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(roles[i]);
        Click(panel->roleButtons[static_cast<size_t>(i)].uIButton);
        EXPECT_EQ(panel->RoleName(), roles[i]);
        const std::string role = std::string("\"role\":\"") + roles[i] + "\"";
        ASSERT_TRUE(
            Pump([&] { return Asked(R"({"type":"get_std_ld",)" + role + R"(,"page":"2"})"); }));
        ASSERT_TRUE(Pump([&] { return TextOf(panel->rank.subRanks[0]->rankT) == "21"; }));
        EXPECT_TRUE(panel->bigIconI && panel->bigIconI->gameObject()->activeSelf());
    }
    Click(panel->hardRight);
    Click(panel->hardRight);
    EXPECT_EQ(panel->hardLevel, 3);
    EXPECT_FALSE(Shown(panel->hardRight));
    Click(panel->returnButton);
    Step(2);
    EXPECT_FALSE(ui().rankPanel);
}

// ---- the challenge ----------------------------------------------------------------------

TEST(ChallengeClockTest, DatesCountdownsAndTheServersDay) {
    using namespace ChallengeClock;
    const auto t = Parse("2026-12-31 08:00:00");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(FormatDate(*t, ""), "20261231");
    EXPECT_EQ(FormatDate(*t + kDay, "-"), "2027-01-01");
    EXPECT_EQ(FormatDate(*t - 365 * kDay, "."), "2025.12.31");
    EXPECT_EQ(DaysBetween(*Parse("2026-01-01"), *t), 364);
    EXPECT_FALSE(Parse("31/12/2026").has_value());
    EXPECT_FALSE(Parse("2026-12-31 8").has_value());
    EXPECT_EQ(ToNextDay(*Parse("2026-12-31 23:59:59")), 1);
    EXPECT_EQ(ToNextDay(*Parse("2026-12-31 00:00:00")), kDay);
    EXPECT_EQ(FormatSpan(ToNextDay(*t)), "16:00:00");
    EXPECT_EQ(FormatSpan(-5), "00:00:00");
}

// The countdown runs to the server's next midnight: a device five minutes
// fast shows five minutes more than its own clock says, and a device still on
// the day before the server's never counts below zero.
TEST_F(ChoosePanelsTest, TheCountdownRunsToTheServersNextDay) {
    struct Case {
        const char* device;
        const char* server;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"2026-12-31 20:05:00", "2026-12-31 20:00:00", "04:00:00"},
        {"2026-12-31 23:30:00", "2027-01-01 00:10:00", "23:50:00"},
        {"2027-01-01 00:10:00", "2026-12-31 23:30:00", "00:30:00"},
    };
    ui().CreateUIChallenge();
    UIChallenge* panel = ui().challengePanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pump([&] { return panel->TodayReady(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const std::int64_t device = *ChallengeClock::Parse(c.device);
        panel->serverTime = *ChallengeClock::Parse(c.server);
        panel->offsetTime = panel->serverTime - device;
        EXPECT_EQ(panel->CountdownText(device), T("UI317") + c.shown);
    }
}

// Today's challenge from the server's seed: the character, difficulty and
// modifiers it yields, the countdown, the day's leaderboard, and the start of
// the seeded run under the day's date. Without a name the start asks for one.
TEST_F(ChoosePanelsTest, TheChallengeShowsTheSeedsRunAndItsLeaderboardAndStartsIt) {
    ui().CreateUIChallenge();
    UIChallenge* panel = ui().challengePanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(panel->startButton));
    ASSERT_TRUE(Pump([&] { return panel->TodayReady(); }));
    ASSERT_TRUE(Pump([&] { return TextOf(panel->rank.subRanks[1]->nameT) == "Bo"; }));
    EXPECT_TRUE(Shown(panel->startButton));
    EXPECT_EQ(TextOf(panel->rankTimeT), "2026.12.31");
    EXPECT_EQ(TextOf(panel->lastTimeT).rfind(T("UI317"), 0), 0u);
    EXPECT_FALSE(TextOf(panel->nameT).empty());
    EXPECT_EQ(TextOf(panel->difficultyT),
              T("UI164") + ChoosePanels::NumberText("UI318", panel->difficultyLevel));
    EXPECT_EQ(panel->customs.size(), panel->infos.size());
    EXPECT_FALSE(panel->customs.empty());
    EXPECT_EQ(TextOf(panel->rank.myScoreT), T("UI296") + "700");
    EXPECT_EQ(panel->minTimePage, -364);
    EXPECT_TRUE(Shown(panel->timeL));
    EXPECT_FALSE(Shown(panel->timeR));
    EXPECT_TRUE(Asked(R"({"type":"get_seed"})"));
    EXPECT_TRUE(Asked(R"("type":"get_my_score","date":"20261231")"));
    EXPECT_TRUE(Asked(R"({"type":"get_ld","date":"20261231","page":"0"})"));
    Picture("challenge");
    const int unitID = panel->unitID;
    const int level = panel->difficultyLevel;
    const std::vector<int> customs = IDs(panel->customs);

    // Yesterday: its own seed; no countdown, no start.
    Click(panel->timeL);
    EXPECT_EQ(panel->timePage, -1);
    EXPECT_FALSE(Shown(panel->startButton));
    EXPECT_TRUE(Shown(panel->timeR));
    EXPECT_EQ(panel->lastTimeT->color.a, 0.f);
    EXPECT_EQ(TextOf(panel->rankTimeT), "2026.12.30");
    ASSERT_TRUE(Pump([&] { return Asked(R"({"type":"get_seed","date":"2026-12-30"})"); }));
    ASSERT_TRUE(Pump([&] { return Asked(R"("date":"20261230")"); }));
    Settle();
    ArchiveManager::SetGameName("Mika");
    panel->StartGame();
    EXPECT_EQ(archive().GetCurrentArchive(), nullptr) << "only today's challenge starts";
    ArchiveManager::SetGameName("");
    // Back to today: the same seed gives the same challenge.
    Click(panel->timeR);
    ASSERT_TRUE(Pump([&] { return panel->TodayReady(); }));
    EXPECT_EQ(panel->unitID, unitID);
    EXPECT_EQ(panel->difficultyLevel, level);
    EXPECT_EQ(IDs(panel->customs), customs);

    Press(panel->startButton);
    Step(2);
    EXPECT_NE(scene().FindObjectOfType<UISeed>(), nullptr) << "no name: the name window opens";
    EXPECT_EQ(archive().GetCurrentArchive(), nullptr);

    ArchiveManager::SetGameName("Mika");
    Press(panel->startButton);
    ArchivePtr run = archive().GetCurrentArchive();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->archiveType, ArchiveType::Challenge);
    EXPECT_EQ(run->unitID, unitID);
    EXPECT_EQ(run->hardLevel, level);
    EXPECT_EQ(run->seed, 20261231);
    EXPECT_EQ(run->time, "20261231");
    EXPECT_EQ(run->customs.size(), customs.size());
}

// A stored name is re-checked when the challenge opens: a refusal drops it,
// an answer without a status keeps it.
TEST_F(ChoosePanelsTest, TheNameRecheckDropsARefusedNameAndKeepsAnUnansweredOne) {
    struct Case {
        const char* reply;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {R"({"type":"servercheck_name","status":"-1"})", ""},
        {R"({"type":"servercheck_name"})", "Mika"},
        {R"({"type":"servercheck_name","status":"1"})", "Mika"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        LoadMenu();
        server.ClearReceived();
        server.SetScript({.replies = {{"servercheck_name", {c.reply}}}});
        ArchiveManager::SetGameName("Mika");
        ui().CreateUIChallenge();
        ASSERT_TRUE(Pump([&] { return Asked("servercheck_name"); }));
        Settle(80);
        EXPECT_EQ(ArchiveManager::GetGameName(), c.kept);
    }
}

// ---- the name window --------------------------------------------------------------------

// The window takes only a name the client would send, waits with its controls
// off, and on acceptance keeps the name and opens the ranking the player
// asked for; a refusal, the client's failure and no answer at all each give
// the controls back.
TEST_F(ChoosePanelsTest, TheNameWindowAcceptsRefusesAndRecoversFromNoAnswer) {
    UIGameChoose* choice = OpenChoice();
    ASSERT_NE(choice, nullptr);
    auto open = [&]() -> UISeed* {
        ui().CreateNameWindow();
        Step(2);
        UISeed* w = scene().FindObjectOfType<UISeed>();
        return w;
    };
    UISeed* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->sureButton->interactable);
    EXPECT_FALSE(window->warningT->gameObject()->activeSelf());
    const std::vector<std::pair<std::string, bool>> typed = {{"   ", false},
                                                             {"Ann", true},
                                                             {"", false},
                                                             {"  Ann  ", true},
                                                             {"a\tb", false},
                                                             {std::string(17, 'n'), false},
                                                             {std::string(16, 'n'), true}};
    for (const auto& [text, ok] : typed) {
        window->OnValueChanged(text);
        EXPECT_EQ(window->sureButton->interactable, ok) << "'" << text << "'";
    }

    // Refused.
    server.SetScript({.replies = {{"send_name", {R"({"type":"send_name","status":"-1"})"}}}});
    window->inputField->SetText("Bad");
    Press(window->sureButton);
    EXPECT_TRUE(window->Waiting());
    EXPECT_FALSE(window->returnButton->interactable);
    EXPECT_FALSE(window->inputField->interactable);
    ASSERT_TRUE(Pump([&] { return !window->Waiting(); }));
    EXPECT_TRUE(window->warningT->gameObject()->activeSelf());
    EXPECT_EQ(window->inputField->text(), "");
    EXPECT_TRUE(window->returnButton->interactable);
    EXPECT_TRUE(window->inputField->interactable);
    EXPECT_EQ(ArchiveManager::GetGameName(), "");

    // No answer from the server: the client gives up after its wait.
    server.SetScript({.silent = true});
    window->inputField->SetText("Quiet");
    Click(window->sureButton);
    ASSERT_TRUE(Pump([&] { return Asked(R"({"type":"send_name","name":"Quiet"})"); }));
    for (int i = 0; i < 12 && window->Waiting(); ++i) Step(1, 1.0f);
    EXPECT_FALSE(window->Waiting());
    EXPECT_TRUE(window->returnButton->interactable);

    // No answer at all (the client went away): the window's own wait ends.
    window->inputField->SetText("Lost");
    Click(window->sureButton);
    ASSERT_TRUE(Pump([&] { return Asked(R"("name":"Lost")"); }));
    engine::Destroy(LeaderboardAsks::Client()->gameObject());
    Step(2);
    for (int i = 0; i < 30 && window->Waiting(); ++i) Step(1, 1.0f);
    EXPECT_FALSE(window->Waiting());
    EXPECT_TRUE(window->returnButton->interactable);

    // Accepted: the name is kept and the ranking the player asked for opens.
    server.SetScript({});
    window->inputField->SetText("  Mika ");
    Click(window->sureButton);
    ASSERT_TRUE(Pump([&] { return ArchiveManager::GetGameName() == "Mika"; }, 3000));
    Step(2);
    EXPECT_EQ(ArchiveManager::GetGameName(), "Mika");
    EXPECT_EQ(scene().FindObjectOfType<UISeed>(), nullptr);
    EXPECT_TRUE(choice->RankShown());
}

// Accepting a name from the challenge's start starts the challenge run.
TEST_F(ChoosePanelsTest, AcceptingANameFromTheChallengeStartsItsRun) {
    ui().CreateUIChallenge();
    UIChallenge* panel = ui().challengePanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Pump([&] { return panel->TodayReady(); }));
    Press(panel->startButton);
    Step(2);
    UISeed* window = scene().FindObjectOfType<UISeed>();
    ASSERT_NE(window, nullptr);
    window->inputField->SetText("Mika");
    Click(window->sureButton);
    // The run is made and the game scene loads; its archive holds the run.
    auto run = [] {
        ArchiveManager* a = ArchiveManager::GetInstance();
        return a ? a->GetCurrentArchive() : nullptr;
    };
    ASSERT_TRUE(Pump([&] { return run() != nullptr; }, 3000));
    EXPECT_EQ(run()->archiveType, ArchiveType::Challenge);
    EXPECT_EQ(ArchiveManager::GetGameName(), "Mika");
}

// ---- pictures ---------------------------------------------------------------------------

// The character choice as a picture, held against
// tests/fixtures/golden/character_choice.png (see support/screen/ScreenHarness.h).
TEST_F(ChoosePanelsTest, TheCharacterChoiceMatchesTheStoredPicture) {
    // A small picture of its own, whatever size the kept pictures have.
    if (target_) target_->Detach();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    target_ = engine::OffscreenTarget::Create(384, 216, TOVRAN_CONTENT_DIR);
    ASSERT_NE(target_, nullptr);
    target_->Attach(engine());
    shotsDir_.clear();
    LoadMenu();
    ArchiveManager::SetUnlockHardLevel(2, "UnitName65");
    UIGameChoose* panel = OpenChoice();
    ASSERT_NE(panel, nullptr);
    Step(3);
    const GoldenResult stored = CompareWithGolden(target_->surface(), "character_choice");
    ASSERT_TRUE(stored.ok) << stored.message;
    if (stored.updated) GTEST_SKIP() << stored.message;
    // Another character no longer matches.
    Click(panel->playerRight);
    Step(2);
    const GoldenResult other =
        CompareWithGolden(target_->surface(), "character_choice", GoldenTolerance{}, false);
    EXPECT_FALSE(other.ok) << "a change of character went unnoticed";
}

// A phone turned on the character choice: its buttons go to the turned
// screen's places, and turned back they stand where they stood.
TEST_F(ChoosePanelsTest, TurningTheScreenLaysTheCharacterChoiceOutAgain) {
    UIGameChoose* panel = OpenChoice();
    ASSERT_NE(panel, nullptr);
    Step(3);
    auto where = [&] {
        std::vector<engine::Vec3> at;
        for (const engine::Ref<UIButton>& b :
             {panel->startButton, panel->returnButton, panel->rankButton})
            at.push_back(b ? b->transform()->position() : engine::Vec3{});
        return at;
    };
    const std::vector<engine::Vec3> landscape = where();
    engine::Screen::SetSize(height_, width_);
    Step(4);
    const std::vector<engine::Vec3> upright = where();
    EXPECT_NE(upright[0], landscape[0]) << "the start button stayed in its landscape place";
    EXPECT_NE(upright[1], landscape[1]) << "the back button stayed in its landscape place";
    engine::Screen::SetSize(width_, height_);
    Step(4);
    const std::vector<engine::Vec3> back = where();
    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_NEAR(back[i].x, landscape[i].x, 0.5f);
        EXPECT_NEAR(back[i].y, landscape[i].y, 0.5f);
    }
}

}  // namespace
}  // namespace tovran::test
