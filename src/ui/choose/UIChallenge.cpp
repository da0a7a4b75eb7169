/*
 * Shows the challenge of one day, with its character, difficulty and modifiers, beside that day's
 * leaderboard, and starts a run for today's. Start asks for a seed; OnSeed sets it as the random
 * root, and Init draws the challenge from it. timePage counts days back from serverTime and
 * rank.rankPage counts pages, and both decide which requests go out and which answers are still
 * accepted. Changing the day asks for a new seed and score, and the score's answer then asks for
 * the board. Only an accepted seed for page 0 sets the clock and lets a run start.
 */
#include "ui/choose/UIChallenge.h"

#include <algorithm>
#include <functional>

#include "bridge/EventManager.h"
#include "data/Custom.h"
#include "data/DataManager.h"
#include "data/Difficulty.h"
#include "data/DifficultyDB.h"
#include "data/Enums.h"
#include "data/LanguageManager.h"
#include "data/ListRandomUtility.h"
#include "data/RandomManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/ArchiveManager.h"
#include "run/SocketManager.h"
#include "ui/choose/ChallengeClock.h"
#include "ui/choose/ChoosePanels.h"
#include "ui/choose/LeaderboardAsks.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

using engine::Vec2;

namespace {
// Init runs for each accepted seed, and looks for a running sequence of this name so that only one
// countdown is started.
constexpr const char* kTimer = "UpdateTimer";
}  // namespace

// Read once in Build and then kept by the panel through look_, because the modifiers and the
// layout are made anew long after Build has returned.
struct UIChallenge::Look {
    engine::Color backdrop{0.08f, 0.07f, 0.1f, 0.97f};
    std::string backgroundSprite = "ui_panel";
    engine::Color backgroundColor{0.2f, 0.17f, 0.24f, 0.85f};
    float landscapeMargin = 140;
    float landscapeHeight = 700;
    Vec2 portraitShare{0.9f, 0.85f};
    Vec2 gameInfoSize{700, 630};
    Vec2 gameInfoPos{130, 200};
    Vec2 rankPos{130, 200};
    engine::Color textColor{0.96f, 0.92f, 0.84f, 1};
    engine::Color outlineColor{0.17f, 0.13f, 0.2f, 1};
    std::string titleKey = "UIChallengeTitle";
    int titleFontSize = 56;
    int nameFontSize = 44;
    int textFontSize = 32;
    Vec2 attributeSize{660, 260};
    float attributeGap = 10;
    std::string hintKey = "UIChallengeWaiting";
    Vec2 buttonSize{300, 96};
    std::string buttonSprite = "ui_button";
    int buttonFontSize = 38;
    engine::Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};
    std::string startKey = "UI147";
    std::string returnKey = "UIButton3";
    ChoosePanels::Place returnLandscape{{0, 0}, {20, 40}};
    ChoosePanels::Place returnPortrait{{0, 0}, {20, 40}};
    float dateRowHeight = 70;
    Vec2 dayArrowSize{80, 64};
    std::string leftArrow = "ui_arrow_left";
    std::string rightArrow = "ui_arrow_right";
    std::string positiveColor = "#7FFF00";
    std::string negativeColor = "#E95D5B";
    std::string neutralColor = "#87CEEB";
    int shiftedCharacter = 111;
    float portraitShift = -300;
    LeaderboardLook list;

    void Read(UITuning& t) {
        t.Read("backdrop", backdrop);
        t.Read("backgroundSprite", backgroundSprite);
        t.Read("backgroundColor", backgroundColor);
        t.Read("landscapeMargin", landscapeMargin);
        t.Read("landscapeHeight", landscapeHeight);
        t.Read("portraitShare", portraitShare);
        t.Read("gameInfoSize", gameInfoSize);
        t.Read("gameInfoPos", gameInfoPos);
        t.Read("rankPos", rankPos);
        t.Read("textColor", textColor);
        t.Read("outlineColor", outlineColor);
        t.Read("titleKey", titleKey);
        t.Read("titleFontSize", titleFontSize);
        t.Read("nameFontSize", nameFontSize);
        t.Read("textFontSize", textFontSize);
        t.Read("attributeSize", attributeSize);
        t.Read("attributeGap", attributeGap);
        t.Read("hintKey", hintKey);
        t.Read("buttonSize", buttonSize);
        t.Read("buttonSprite", buttonSprite);
        t.Read("buttonFontSize", buttonFontSize);
        t.Read("buttonTextColor", buttonTextColor);
        t.Read("startKey", startKey);
        t.Read("returnKey", returnKey);
        ChoosePanels::Read(t, "returnLandscape", returnLandscape);
        ChoosePanels::Read(t, "returnPortrait", returnPortrait);
        t.Read("dateRowHeight", dateRowHeight);
        t.Read("dayArrowSize", dayArrowSize);
        t.Read("leftArrow", leftArrow);
        t.Read("rightArrow", rightArrow);
        t.Read("positiveColor", positiveColor);
        t.Read("negativeColor", negativeColor);
        t.Read("neutralColor", neutralColor);
        t.Read("portraitShiftedCharacter", shiftedCharacter);
        t.Read("portraitShift", portraitShift);
        // The leaderboard's keys come from the same file, so they have to be read before Done.
        list.Read(t);
        t.Done();
    }
    // The date row sits on top of the board: with the defaults 710 + 70 gives a height of 780.
    Vec2 RankSize() const {
        const Vec2 board = list.Size();
        return {board.x, board.y + dateRowHeight};
    }
};

UIChallenge* UIChallenge::Build(engine::GameObject* parent) {
    auto look = std::make_shared<Look>();
    UITuning file = UITuning::Load("UIChallenge");
    look->Read(file);
    const Look& t = *look;

    engine::GameObject* root = UIParts::Filling("Challenge", parent);
    auto* back = root->AddComponent<engine::Image>();
    back->color = t.backdrop;
    // The backdrop takes pointer hits itself, so a click beside the buttons does not fall through
    // to what lies beneath the panel.
    back->raycastTarget = true;
    auto* panel = root->AddComponent<UIChallenge>();
    panel->look_ = look;

    engine::Image* icon = UIParts::Picture("Icon", root, {0.5f, 0.5f}, {0, 0}, {100, 100}, "");
    icon->gameObject()->SetActive(false);
    panel->bigIconI.Reset(icon);
    // The size is a placeholder; SetDeviceOrientationState at the end of Build gives the plate its
    // real one.
    engine::Image* plate =
        UIParts::Picture("Background", root, {0.5f, 0.5f}, {0, 0}, {100, 100}, t.backgroundSprite);
    plate->color = t.backgroundColor;
    panel->background.Reset(plate);

    // The challenge of the shown day.
    engine::GameObject* info =
        UIParts::Node("Info", root, {0, 1}, {0, 0}, t.gameInfoSize)->gameObject();
    panel->gameInfoT.Reset(info);
    // The block is laid out from its centre, with fixed offsets from the top edge and the button
    // measured from the bottom. With the defaults the edges are 315 and -315, the modifiers span
    // 115 to -145, the countdown -149 to -199 and the button -219 to -315. A larger attributeSize
    // therefore needs a taller gameInfoSize, or the modifiers run into the countdown.
    const float top = t.gameInfoSize.y / 2;
    const float w = t.gameInfoSize.x - 20;
    auto label = [&](const char* name, float y, float h, int size) {
        engine::Text* l = UIParts::Label(name, info, {0, y}, {w, h}, size, t.textColor);
        l->outlineColor = t.outlineColor;
        l->outlineWidth = 2;
        return l;
    };
    label("Title", top - 40, 80, t.titleFontSize)->text = LanguageManager::GetValue(t.titleKey);
    panel->nameT.Reset(label("Name", top - 115, 64, t.nameFontSize));
    panel->difficultyT.Reset(label("Difficulty", top - 170, 50, t.textFontSize));
    panel->attributeRect.Reset(UIParts::Node("Modifiers", info, {0.5f, 0.5f},
                                             {0, top - 200 - t.attributeSize.y / 2},
                                             t.attributeSize)
                                   ->gameObject());
    const float bottom = -top;
    panel->lastTimeT.Reset(label("Countdown", bottom + t.buttonSize.y + 45, 50, t.textFontSize));
    UIButton* start =
        UIParts::MakeButton("Start", info, {0.5f, 0.5f}, {0, bottom + t.buttonSize.y / 2},
                            t.buttonSize, t.buttonSprite, t.buttonFontSize, t.buttonTextColor);
    start->normalKey = t.startKey;
    start->text->text = LanguageManager::GetValue(t.startKey);
    panel->startButton.Reset(start);
    start->gameObject()->SetActive(false);
    // The hint occupies the same place as the hidden start button; OnSeed swaps the two when
    // today's seed arrives.
    engine::Text* hint = label("Hint", bottom + t.buttonSize.y / 2, t.buttonSize.y, t.textFontSize);
    hint->text = LanguageManager::GetValue(t.hintKey);
    panel->hintT.Reset(hint);

    // The day's leaderboard under its date and the day arrows.
    const Vec2 rankSize = t.RankSize();
    engine::GameObject* ranking =
        UIParts::Node("Ranking", root, {1, 1}, {0, 0}, rankSize)->gameObject();
    panel->rankT.Reset(ranking);
    const float rankTop = rankSize.y / 2;
    const float dateY = rankTop - t.dateRowHeight / 2;
    engine::Text* date = UIParts::Label("Date", ranking, {0, dateY},
                                        {rankSize.x - 2 * t.dayArrowSize.x - 40, t.dateRowHeight},
                                        t.textFontSize, t.textColor);
    panel->rankTimeT.Reset(date);
    auto arrow = [&](const char* name, float x, const std::string& sprite) {
        UIButton* b = UIParts::MakeButton(name, ranking, {0.5f, 0.5f}, {x, dateY}, t.dayArrowSize,
                                          sprite, t.buttonFontSize, t.buttonTextColor);
        b->normalKey.clear();
        return engine::Ref<UIButton>(b);
    };
    const float arrowX = rankSize.x / 2 - t.dayArrowSize.x / 2;
    panel->timeL = arrow("TimeLeft", -arrowX, t.leftArrow);
    panel->timeR = arrow("TimeRight", arrowX, t.rightArrow);
    // Moving the board down by half the date row leaves that row free above it: a board 710 high
    // then spans 320 to -390 in a block that spans 390 to -390.
    panel->rank.Build(ranking, "Board", {0.5f, 0.5f}, {0, -t.dateRowHeight / 2}, t.list);

    UIButton* back2 = UIParts::MakeButton("Return", root, {0, 0}, {0, 0}, t.buttonSize,
                                          t.buttonSprite, t.buttonFontSize, t.buttonTextColor);
    back2->normalKey = t.returnKey;
    back2->text->text = LanguageManager::GetValue(t.returnKey);
    panel->returnButton.Reset(back2);

    // The handlers hold a plain pointer to the panel. The buttons lie under the panel's own root,
    // so they are destroyed together with it.
    auto bind = [](const engine::Ref<UIButton>& b, std::function<void()> f) {
        if (b && b->button) b->button->onClick.AddListener(std::move(f));
    };
    bind(panel->startButton, [panel] { panel->StartGame(); });
    bind(panel->returnButton, [panel] { panel->Return(); });
    bind(panel->timeL, [panel] { panel->ChangeTime(-1); });
    bind(panel->timeR, [panel] { panel->ChangeTime(1); });
    bind(panel->rank.rankL, [panel] { panel->ChangeRanking(-1); });
    bind(panel->rank.rankR, [panel] { panel->ChangeRanking(1); });
    // Until a seed arrives there is no day to page through.
    panel->timeL->gameObject()->SetActive(false);
    panel->timeR->gameObject()->SetActive(false);
    panel->SetDeviceOrientationState();
    return panel;
}

// The seed's answer sets off everything else on the panel. A stored player name is checked with
// the server at the same time, and OnNameReceived handles the result.
void UIChallenge::Start() {
    AskSeed("");
    if (!ArchiveManager::GetGameName().empty())
        if (SocketManager* client = LeaderboardAsks::Client()) client->ServerCheckName();
}

void UIChallenge::OnEnable() {
    // The book of requests joins first (see LeaderboardAsks).
    LeaderboardAsks::Get();
    EventManager::OnSocketMessageSeedReceived.Join(this, &UIChallenge::OnSeed);
    EventManager::OnSocketMessageLeaderboardReceived.Join(this, &UIChallenge::OnLeaderboard);
    EventManager::OnSocketMessageMyScoreReceived.Join(this, &UIChallenge::OnMyScore);
    EventManager::OnSocketMessageNameReceived.Join(this, &UIChallenge::OnNameReceived);
}

// Must mirror OnEnable: an event joined there but not left here could still call a panel that has
// been closed.
void UIChallenge::OnDisable() {
    EventManager::OnSocketMessageSeedReceived.Leave(this, &UIChallenge::OnSeed);
    EventManager::OnSocketMessageLeaderboardReceived.Leave(this, &UIChallenge::OnLeaderboard);
    EventManager::OnSocketMessageMyScoreReceived.Leave(this, &UIChallenge::OnMyScore);
    EventManager::OnSocketMessageNameReceived.Leave(this, &UIChallenge::OnNameReceived);
}

void UIChallenge::AskSeed(const std::string& date) {
    // Noted before the request goes out, so that OnSeed compares with the day wanted last. The
    // match is by date, so after leaving a day and coming back, an answer to the earlier request
    // for it is accepted too.
    wantedSeed_ = date;
    if (LeaderboardAsks* asks = LeaderboardAsks::Get()) asks->GetSeed(date);
}

// The one form of the date used both to ask for scores and boards and to match their answers. The
// match compares text, so both sides have to go through here. timePage is zero or negative, so -2
// gives the day two days before serverTime.
std::string UIChallenge::ShownDate() const {
    return ChallengeClock::FormatDate(serverTime + timePage * ChallengeClock::kDay, "");
}

void UIChallenge::OnSeed(int seed, std::string time, std::string start) {
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    // A late answer for a day the player has left is not this day's seed.
    if (!asks || asks->Answered(LeaderboardAsks::Seed) != wantedSeed_) return;
    // Has to come before Init, which draws the character and the difficulty with the challenge's
    // seed key.
    if (RandomManager* random = RandomManager::GetInstance()) random->SetChallengeRootSeed(seed);
    // For an earlier day only the challenge is drawn again. The clock fields stay as they are,
    // because timePage counts back from the serverTime of today's answer.
    if (timePage != 0) {
        todayReady_ = false;
        if (UIButton* b = startButton.Get()) b->gameObject()->SetActive(false);
        Init();
        return;
    }
    receivedTime = ChallengeClock::LocalNow();
    const std::optional<std::int64_t> server = ChallengeClock::Parse(time);
    if (!server) {
        engine::Log::Warning("challenge: the server's time '" + time +
                             "' is not a date and time; the device's clock counts down");
    }
    haveServerTime_ = server.has_value();
    // If the time cannot be parsed, the device's clock stands in for it, and offsetTime below
    // comes out as 0.
    serverTime = server.value_or(receivedTime);
    const std::optional<std::int64_t> first = ChallengeClock::Parse(start);
    // The first challenge day limits how far back the player can page: a start three days before
    // serverTime gives -3. A start in the future is held at 0, since a positive minimum would
    // exceed the upper bound of the clamp in ChangeTime, which std::clamp does not allow.
    minTimePage = first ? -static_cast<int>(std::max<std::int64_t>(
                              0, ChallengeClock::DaysBetween(*first, serverTime)))
                        : 0;
    // How far the server is ahead of the device, in the clock's own units: server 1000 and device
    // 940 give 60, which CountdownText adds to each later device time.
    offsetTime = serverTime - receivedTime;
    todayReady_ = true;
    if (UIButton* b = startButton.Get()) b->gameObject()->SetActive(true);
    if (engine::Text* h = hintT.Get()) h->gameObject()->SetActive(false);
    Init();
    // Step 0 sends no new seed request, so this does not loop back here. It refreshes the arrows,
    // date, score and board, and needs serverTime and minTimePage to be set already.
    ChangeTime(0);
}

// Turns the current seed into the shown challenge. What it draws stays in unitID, difficultyLevel
// and customs, and StartGame passes on exactly these values, so the run matches what the player
// saw.
void UIChallenge::Init() {
    units = ChoosePanels::Players();
    UnitPtr unit = ListRandomUtility::GetRandom(units, SeedKey::ChallengeMode);
    if (!unit) {
        engine::Log::Warning("challenge: no playable character in the unit table");
        return;
    }
    unitID = unit->ID;
    // One configured character is shifted in portrait. SetDeviceOrientationState repeats this rule
    // when the device is turned, so a change to it belongs in both places.
    const bool shifted = ChoosePanels::Portrait() && look_ && unitID == look_->shiftedCharacter;
    ChoosePanels::ShowBigPicture(bigIconI.Get(), unit->bigIconName,
                                 shifted ? look_->portraitShift : 0);
    if (nameT) nameT->text = LanguageManager::GetValue(unit->unitName);
    DataManager* data = DataManager::GetInstance();
    auto table = data && data->HasDB<DifficultyDB>() ? data->GetDB<DifficultyDB>() : nullptr;
    DifficultyPtr row =
        table ? ListRandomUtility::GetRandom(table->difficulties, SeedKey::ChallengeMode) : nullptr;
    // Without the table or a drawn row the challenge falls back to level 1.
    difficultyLevel = row ? row->level : 1;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    // The flag is true from level 5 upwards and false up to level 4.
    customs = archive ? archive->GetChallengeCustoms(unitID, difficultyLevel > 4)
                      : std::vector<CustomPtr>{};
    ShowCustoms();
    if (difficultyT)
        difficultyT->text =
            LanguageManager::GetValue("UI164") + ChoosePanels::NumberText("UI318", difficultyLevel);
    if (!IsSequenceRunning(kTimer)) StartSequence(kTimer, UpdateTimer());
    SetDeviceOrientationState();
}

// Replaces the rows of the previous day. They are stacked from the area's upper edge by measured
// height: in an area 260 high the first row starts at 130, and if it is 40 high with a gap of 10,
// its centre is at 110 and the next row starts at 80.
void UIChallenge::ShowCustoms() {
    for (const engine::Ref<engine::Text>& row : infos)
        if (row) engine::Destroy(row->gameObject());
    infos.clear();
    engine::GameObject* area = attributeRect.Get();
    if (!area || !look_) return;
    const Vec2 size = engine::RectTransform::Of(area)->sizeDelta();
    float y = size.y / 2;
    int i = 0;
    for (const CustomPtr& custom : customs) {
        if (!custom) continue;
        const std::string& colour =
            custom->customType == CustomType::Positive   ? look_->positiveColor
            : custom->customType == CustomType::Negative ? look_->negativeColor
                                                         : look_->neutralColor;
        const std::string rowName = "Modifier" + std::to_string(i);
        // The height of 10 is provisional. The real one depends on the text and on how it wraps at
        // this width, so it is measured only after the text is set.
        engine::Text* row =
            UIParts::Label(rowName.c_str(), area, {0, 0}, {size.x, 10}, look_->textFontSize,
                           look_->textColor, engine::TextAnchor::UpperLeft);
        // Keeps the font at its set size, so the row grows with the text instead of the text
        // shrinking into the row.
        row->bestFit = false;
        // Only the name is coloured. The tuning file's colours go into the tag unchanged, so they
        // must be written in a form that rich text understands.
        row->text = "<color=" + colour + ">" + LanguageManager::GetValue(custom->name) +
                    "</color> " + LanguageManager::GetValue(custom->desc);
        const float h = row->preferredHeight();
        row->rectTransform()->SetSizeDelta({size.x, h});
        row->rectTransform()->SetAnchoredPosition({0, y - h / 2});
        y -= h + look_->attributeGap;
        infos.emplace_back(row);
        ++i;
    }
}

// Moves by whole days, or with step 0 refreshes the current one. The result stays between
// minTimePage and 0: at a minimum of -3, page -3 hides the left arrow and page 0 the right one.
// The board returns to its first page, since the old page number belongs to another day's list.
void UIChallenge::ChangeTime(int step) {
    rank.rankPage = 0;
    timePage = std::clamp(timePage + step, minTimePage, 0);
    if (UIButton* b = timeL.Get()) b->gameObject()->SetActive(minTimePage < timePage);
    if (UIButton* b = timeR.Get()) b->gameObject()->SetActive(timePage < 0);
    const std::int64_t day = serverTime + timePage * ChallengeClock::kDay;
    if (rankTimeT) rankTimeT->text = ChallengeClock::FormatDate(day, ".");
    // The countdown is made transparent rather than inactive; UpdateTimer goes on writing it, so
    // it is up to date when the player returns to today.
    if (engine::Text* t = lastTimeT.Get()) t->color.a = timePage < 0 ? 0.f : 1.f;
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    if (step != 0) {
        // Until the other day's seed is shown, nothing may be started.
        todayReady_ = false;
        if (UIButton* b = startButton.Get()) b->gameObject()->SetActive(false);
        AskSeed(ChallengeClock::FormatDate(day, "-"));
        // The board is not asked for here. OnMyScore does that once the day's count has given the
        // last page.
        if (asks) asks->GetMyScore(ShownDate());
    } else {
        if (asks) asks->GetMyScore(ShownDate());
        ChangeRanking(0);
    }
}

// Step 0 keeps the page but clamps it again and asks for it anew, as is needed after a new count.
// With no entries maxRankPage is -1, so the page is held at 0 and both arrows are off; 25 entries
// allow pages 0 to 2.
void UIChallenge::ChangeRanking(int step) {
    rank.rankPage = std::clamp(rank.rankPage + step, 0, std::max(0, rank.maxRankPage));
    if (UIButton* b = rank.rankL.Get()) b->SetInteractable(rank.rankPage > 0);
    if (UIButton* b = rank.rankR.Get()) b->SetInteractable(rank.rankPage < rank.maxRankPage);
    if (LeaderboardAsks* asks = LeaderboardAsks::Get())
        asks->GetLeaderBoard(ShownDate(), rank.rankPage);
}

void UIChallenge::OnMyScore(int score, int place, int count) {
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    if (!asks || asks->Answered(LeaderboardAsks::MyScore) != ShownDate()) return;
    // Sets maxRankPage, so it has to come before ChangeRanking, which clamps the page and switches
    // the arrows by it.
    rank.ShowMyScore(score, place, count);
    ChangeRanking(0);
}

// The key holds the page as well as the day. After quick paging, only an answer for the page now
// selected is shown, which ShowRanking relies on when it numbers the rows.
void UIChallenge::OnLeaderboard(std::vector<std::string> names, std::vector<int> scores) {
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    if (!asks || asks->Answered(LeaderboardAsks::Board) !=
                     LeaderboardAsks::PageKey(ShownDate(), rank.rankPage))
        return;
    rank.ShowRanking(names, scores);
}

void UIChallenge::OnNameReceived(std::string result) {
    // This result clears the stored name, so the next press of start opens the name window instead
    // of a run. Other results change nothing.
    if (result == "-1") ArchiveManager::SetGameName("");
}

std::string UIChallenge::CountdownText(std::int64_t localNow) const {
    // The server's day when it told its time, else the device's own.
    const std::int64_t now = localNow + (haveServerTime_ ? offsetTime : 0);
    return LanguageManager::GetValue("UI317") +
           ChallengeClock::FormatSpan(ChallengeClock::ToNextDay(now));
}

// Has no end of its own. Each pass works the text out from the clock instead of counting a number
// down, so a late pass adds no error, and writing before the wait fills the label at once.
engine::Sequence UIChallenge::UpdateTimer() {
    for (;;) {
        if (engine::Text* t = lastTimeT.Get()) t->text = CountdownText(ChallengeClock::LocalNow());
        co_await engine::WaitSecondsRealtime{1};
    }
}

void UIChallenge::StartGame() {
    if (ArchiveManager::GetGameName().empty()) {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateNameWindow();
        return;
    }
    // The drawn values belong to the shown day, while the run is dated by serverTime. This check
    // keeps an earlier day's challenge from being started under today's date, even if the hidden
    // button's handler is called.
    if (!todayReady_ || timePage != 0) {
        engine::Log::Warning("challenge: today's challenge is not known yet; nothing started");
        return;
    }
    ArchiveManager* archive = ArchiveManager::GetInstance();
    // Checked before the panel is destroyed, so without an archive the panel stays open.
    if (!archive) return;
    archive->SetCustoms(customs);
    const std::string date = ChallengeClock::FormatDate(serverTime, "");
    engine::Destroy(gameObject());
    ChoosePanels::StartRun(ArchiveType::Challenge, unitID, difficultyLevel, date);
}

// Outside the main scene the way back is to load it. Inside it, or when there is no archive to
// tell, the menu in the current scene gets its buttons back and is set up again.
void UIChallenge::Return() {
    engine::Destroy(gameObject());
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (archive && !archive->isMainScene) {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateLoadingPanel("Main", 0);
        return;
    }
    engine::Scene* scene = engine::Scenes::Current();
    if (UIMainPanel* menu = scene ? scene->FindObjectOfType<UIMainPanel>() : nullptr) {
        menu->SetButtonsActive(true);
        menu->Init();
    }
}

// Lays the panel out again only when the orientation has flipped since the last layout. A negative
// laidOutPortrait_ means that none has been done yet.
void UIChallenge::LateUpdate() {
    if (laidOutPortrait_ >= 0 && laidOutPortrait_ != (ChoosePanels::Portrait() ? 1 : 0))
        SetDeviceOrientationState();
}

// Sizes the plate and places both blocks for the current orientation. In a portrait panel of 1080
// by 1920 the plate is 972 by 1632, the info block is centred at 816 - 315 = 501, and the ranking
// at 501 - 315 - 390 = -204, directly below it. Landscape instead ties the blocks to the upper
// left and upper right corners.
void UIChallenge::SetDeviceOrientationState() {
    if (!look_) return;
    engine::RectTransform* self = engine::RectTransform::Of(gameObject());
    const Vec2 panelSize = self ? self->size() : Vec2{1920, 1080};
    const bool portrait = ChoosePanels::Portrait();
    laidOutPortrait_ = portrait ? 1 : 0;
    const Vec2 bgSize =
        portrait ? Vec2{panelSize.x * look_->portraitShare.x, panelSize.y * look_->portraitShare.y}
                 : Vec2{panelSize.x - look_->landscapeMargin, look_->landscapeHeight};
    if (engine::Image* bg = background.Get()) bg->rectTransform()->SetSizeDelta(bgSize);
    engine::RectTransform* info = gameInfoT ? engine::RectTransform::Of(gameInfoT.Get()) : nullptr;
    engine::RectTransform* ranking = rankT ? engine::RectTransform::Of(rankT.Get()) : nullptr;
    if (info && ranking) {
        const Vec2 infoSize = info->sizeDelta();
        const Vec2 rankSize = ranking->sizeDelta();
        if (portrait) {
            info->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            const float infoY = bgSize.y / 2 - infoSize.y / 2;
            info->SetAnchoredPosition({0, infoY});
            ranking->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            ranking->SetAnchoredPosition({0, infoY - infoSize.y / 2 - rankSize.y / 2});
        } else {
            ChoosePanels::Apply(info, {{0, 1}, look_->gameInfoPos});
            ChoosePanels::Apply(ranking, {{1, 1}, look_->rankPos});
        }
    }
    if (UIButton* b = returnButton.Get())
        ChoosePanels::Apply(engine::RectTransform::Of(b->gameObject()),
                            portrait ? look_->returnPortrait : look_->returnLandscape);
    // The picture is placed again with its present sprite, because the shift applies in portrait
    // only. An inactive icon is left alone.
    if (engine::Image* icon = bigIconI.Get(); icon && icon->gameObject()->activeSelf()) {
        const bool shifted = portrait && unitID == look_->shiftedCharacter;
        ChoosePanels::ShowBigPicture(icon, icon->sprite, shifted ? look_->portraitShift : 0);
    }
}

}  // namespace tovran
