/*
 * Builds and runs the panel on which a character, its difficulty and the start of a run are
 * chosen. Build makes the widgets from a tuning file and binds the clicks, Init fills the roster,
 * and from then on selectIndex decides what is shown. Turning a page goes through ShowSelectInfo,
 * which redraws the character and its difficulty range and, while the leaderboard is open, asks
 * for the player's score again. Leaderboard data comes back later through events: an accepted
 * score answer makes ChangeRanking ask for the rows, and an answer that no longer fits the shown
 * character is dropped. Positions are kept apart from content: SetDeviceOrientationState picks
 * them from places_ by screen shape.
 */
#include "ui/choose/UIGameChoose.h"

#include <algorithm>
#include <functional>

#include "bridge/EventManager.h"
#include "data/DataManager.h"
#include "data/DifficultyDB.h"
#include "data/LanguageManager.h"
#include "data/RandomManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "ui/choose/ChoosePanels.h"
#include "ui/choose/LeaderboardAsks.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

using ChoosePanels::Place;
using engine::Vec2;

// Where the widgets stand in each layout.
struct UIGameChoose::Places {
    // One widget's position in both screen shapes. Both are read once in Build, so a turned screen
    // is laid out again without going back to the file.
    struct Pair {
        Place landscape, portrait;
    };
    Pair start, unlock, back, rank, custom, difficulty, left, right, name, board;
    // The ID of the one unit whose large picture is moved by portraitShift when the screen is
    // portrait; other units, and landscape, use a shift of 0.
    int shiftedCharacter = 111;
    float portraitShift = -300;
};

namespace {

// Default looks, which Read may replace from the tuning file. It lives only as long as Build runs,
// so whatever the panel needs afterwards (sprites, lockedTint, the places) is handed over there.
struct ChooseTuning {
    // With these defaults both names of a roster place are the same picture, so a locked character
    // differs from an unlocked one by lockedTint alone.
    std::vector<std::string> sprites{"hero_65", "hero_65",  "hero_86",
                                     "hero_86", "hero_109", "hero_109"};
    engine::Color backdrop{0.08f, 0.07f, 0.1f, 0.97f};
    engine::Color lockedTint{0.35f, 0.35f, 0.4f, 1};
    Vec2 nameSize{900, 110};
    int nameFontSize = 72;
    engine::Color nameColor{0.96f, 0.92f, 0.84f, 1};
    engine::Color outlineColor{0.17f, 0.13f, 0.2f, 1};
    Vec2 buttonSize{300, 96};
    std::string buttonSprite = "ui_button";
    int buttonFontSize = 38;
    engine::Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};
    Vec2 arrowSize{120, 120};
    std::string leftArrow = "ui_arrow_left";
    std::string rightArrow = "ui_arrow_right";
    Vec2 difficultySize{560, 96};
    std::string difficultySprite = "ui_name_bg";
    Vec2 hardArrowSize{70, 70};
    int hardFontSize = 34;
    engine::Color hardColor{0.96f, 0.92f, 0.84f, 1};
    std::string lockSprite = "ui_lock";
    Vec2 lockSize{56, 56};
    Vec2 unlockSize{560, 110};
    std::string unlockSprite = "ui_panel";
    int unlockFontSize = 28;
    engine::Color unlockColor{0.17f, 0.13f, 0.2f, 1};
    std::string startKey = "UI147";
    std::string customKey = "UIModifiers";
    std::string rankKey = "UIRanking";
    std::string returnKey = "UIButton3";
    std::string hardTitleKey = "UI164";
    LeaderboardLook list;

    // Fills two targets in one pass: the looks that end with Build, and the places, which the
    // panel keeps for later layouts.
    void Read(UITuning& t, UIGameChoose::Places& p) {
        t.Read("sprites", sprites);
        t.Read("backdrop", backdrop);
        t.Read("lockedTint", lockedTint);
        t.Read("nameSize", nameSize);
        t.Read("nameFontSize", nameFontSize);
        t.Read("nameColor", nameColor);
        t.Read("outlineColor", outlineColor);
        t.Read("buttonSize", buttonSize);
        t.Read("buttonSprite", buttonSprite);
        t.Read("buttonFontSize", buttonFontSize);
        t.Read("buttonTextColor", buttonTextColor);
        t.Read("arrowSize", arrowSize);
        t.Read("leftArrow", leftArrow);
        t.Read("rightArrow", rightArrow);
        t.Read("difficultySize", difficultySize);
        t.Read("difficultySprite", difficultySprite);
        t.Read("hardArrowSize", hardArrowSize);
        t.Read("hardFontSize", hardFontSize);
        t.Read("hardColor", hardColor);
        t.Read("lockSprite", lockSprite);
        t.Read("lockSize", lockSize);
        t.Read("unlockSize", unlockSize);
        t.Read("unlockSprite", unlockSprite);
        t.Read("unlockFontSize", unlockFontSize);
        t.Read("unlockColor", unlockColor);
        t.Read("startKey", startKey);
        t.Read("customKey", customKey);
        t.Read("rankKey", rankKey);
        t.Read("returnKey", returnKey);
        t.Read("hardTitleKey", hardTitleKey);
        list.Read(t);
        // Reads both shapes of a widget together, so a new widget needs one line here, one Pair in
        // Places and one place call in SetDeviceOrientationState.
        auto pair = [&](const char* landscape, const char* portrait,
                        UIGameChoose::Places::Pair& x) {
            ChoosePanels::Read(t, landscape, x.landscape);
            ChoosePanels::Read(t, portrait, x.portrait);
        };
        pair("startLandscape", "startPortrait", p.start);
        pair("unlockLandscape", "unlockPortrait", p.unlock);
        pair("returnLandscape", "returnPortrait", p.back);
        pair("rankLandscape", "rankPortrait", p.rank);
        pair("customLandscape", "customPortrait", p.custom);
        pair("difficultyLandscape", "difficultyPortrait", p.difficulty);
        pair("leftLandscape", "leftPortrait", p.left);
        pair("rightLandscape", "rightPortrait", p.right);
        pair("nameLandscape", "namePortrait", p.name);
        pair("boardLandscape", "boardPortrait", p.board);
        t.Read("portraitShiftedCharacter", p.shiftedCharacter);
        t.Read("portraitShift", p.portraitShift);
        // Comes after the last read, including those made by list.Read and the pair calls; a new
        // key has to be read above this line.
        t.Done();
    }
};

// Does nothing for an empty reference, so callers can switch widgets without testing each one.
void Show(const engine::Ref<UIButton>& b, bool shown) {
    if (UIButton* x = b.Get()) x->gameObject()->SetActive(shown);
}

void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (engine::GameObject* x = g.Get()) x->SetActive(shown);
}

void Interactable(const engine::Ref<UIButton>& b, bool on) {
    if (UIButton* x = b.Get()) x->SetInteractable(on);
}

// Used on an arrow that is about to be hidden because its range has ended; see ShowHardLevel and
// ChangeRanking.
void Idle(const engine::Ref<UIButton>& b) {
    if (UIButton* x = b.Get()) x->SetClickOff();
}

// An empty reference gives null, which the layout passes on to ChoosePanels::Apply in place of a
// rectangle.
engine::RectTransform* RectOf(const engine::Ref<UIButton>& b) {
    return b ? engine::RectTransform::Of(b->gameObject()) : nullptr;
}

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& g) {
    return g ? engine::RectTransform::Of(g.Get()) : nullptr;
}

// Counts the difficulty levels in the table and falls back to 1 when the data or the table is
// missing. A table without rows gives 0, which ShowSelectInfo allows for when it clamps.
int DifficultyRows() {
    DataManager* data = DataManager::GetInstance();
    auto table = data && data->HasDB<DifficultyDB>() ? data->GetDB<DifficultyDB>() : nullptr;
    return table ? static_cast<int>(table->difficulties.size()) : 1;
}

}  // namespace

// Creates the widgets at provisional positions, mostly {0, 0}, and without a character. Init must
// follow: it supplies the roster, fills in the content and does the first layout.
UIGameChoose* UIGameChoose::Build(engine::GameObject* parent) {
    ChooseTuning t;
    // Shared because the panel goes on using the places after Build has returned, while the rest
    // of the tuning is dropped.
    auto places = std::make_shared<Places>();
    UITuning file = UITuning::Load("UIGameChoose");
    t.Read(file, *places);

    engine::GameObject* root = UIParts::Filling("GameChoose", parent);
    auto* back = root->AddComponent<engine::Image>();
    back->color = t.backdrop;
    back->raycastTarget = true;  // the menu under the panel takes no clicks
    auto* panel = root->AddComponent<UIGameChoose>();
    panel->places_ = places;
    panel->sprites = t.sprites;
    panel->lockedTint_ = t.lockedTint;

    // Has no sprite yet, and its size is provisional; ShowSelectInfo sets the picture through
    // ShowBigPicture.
    panel->iconI.Reset(UIParts::Picture("Icon", root, {0.5f, 0.5f}, {0, 0}, {100, 100}, ""));
    engine::Text* name =
        UIParts::Label("Name", root, {0, 0}, t.nameSize, t.nameFontSize, t.nameColor);
    name->outlineColor = t.outlineColor;
    name->outlineWidth = 4;
    panel->nameT.Reset(name);

    // Stores the language key on the button as well as the text looked up from it, so the button
    // itself knows which key its label came from.
    auto button = [&](const char* objectName, const std::string& key) {
        UIButton* b = UIParts::MakeButton(objectName, root, {0.5f, 0}, {0, 0}, t.buttonSize,
                                          t.buttonSprite, t.buttonFontSize, t.buttonTextColor);
        b->normalKey = key;
        b->text->text = LanguageManager::GetValue(key);
        return engine::Ref<UIButton>(b);
    };
    panel->startButton = button("Start", t.startKey);
    panel->customButton = button("Custom", t.customKey);
    panel->rankButton = button("Rank", t.rankKey);
    panel->returnButton = button("Return", t.returnKey);
    // Arrows are pictures without a label, hence the cleared language key.
    auto arrow = [&](const char* objectName, engine::GameObject* under, Vec2 pos, Vec2 size,
                     const std::string& sprite) {
        UIButton* b = UIParts::MakeButton(objectName, under, {0.5f, 0.5f}, pos, size, sprite,
                                          t.buttonFontSize, t.buttonTextColor);
        b->normalKey.clear();
        return engine::Ref<UIButton>(b);
    };
    panel->playerLeft = arrow("Left", root, {0, 0}, t.arrowSize, t.leftArrow);
    panel->playerRight = arrow("Right", root, {0, 0}, t.arrowSize, t.rightArrow);

    // The difficulty: title, arrows around the level, the lock beside them.
    engine::Image* group = UIParts::Picture("Difficulty", root, {0.5f, 0}, {0, 0}, t.difficultySize,
                                            t.difficultySprite);
    engine::GameObject* g = group->gameObject();
    panel->difficultyT.Reset(g);
    // The row is laid out from its centre. With the default width of 560 the title is 201.6 wide
    // and the level 156.8; the title's centre is at -280 + 100.8 + 10 = -169.2, so it ends at
    // -68.4.
    const float w = t.difficultySize.x;
    const float titleWidth = w * 0.36f;
    const float levelWidth = w * 0.28f;
    engine::Text* title =
        UIParts::Label("HardTitle", g, {-w / 2 + titleWidth / 2 + 10, 0},
                       {titleWidth, t.difficultySize.y}, t.hardFontSize, t.hardColor);
    title->text = LanguageManager::GetValue(t.hardTitleKey);
    panel->hardTitle.Reset(title);
    // Leaves room for the title, 20 units of spacing and the left arrow: -280 + 201.6 + 20 + 70 +
    // 78.4 = 90 with the defaults.
    const float levelX = -w / 2 + titleWidth + 20 + t.hardArrowSize.x + levelWidth / 2;
    panel->hardLevelT.Reset(UIParts::Label("HardLevel", g, {levelX, 0},
                                           {levelWidth, t.difficultySize.y}, t.hardFontSize,
                                           t.hardColor));
    // Half the level plus half an arrow makes the arrows touch the level's edges: 78.4 + 35 =
    // 113.4, so their centres are at -23.4 and 203.4 with the defaults.
    const float arrowGap = levelWidth / 2 + t.hardArrowSize.x / 2;
    panel->hardLeft = arrow("HardLeft", g, {levelX - arrowGap, 0}, t.hardArrowSize, t.leftArrow);
    panel->hardRight = arrow("HardRight", g, {levelX + arrowGap, 0}, t.hardArrowSize, t.rightArrow);
    // Takes the same spot as the right arrow. ShowHardLevel shows the arrow below maxHardLevel and
    // the lock only at it, so the two are not seen together.
    panel->hardLock.Reset(UIParts::Picture("HardLock", g, {0.5f, 0.5f}, {levelX + arrowGap, 0},
                                           t.lockSize, t.lockSprite)
                              ->gameObject());

    engine::Image* box =
        UIParts::Picture("Unlock", root, {0.5f, 0}, {0, 0}, t.unlockSize, t.unlockSprite);
    panel->unlock.Reset(box->gameObject());
    // The text is smaller than its box by 30 by 16, which leaves 15 units free at each side and 8
    // above and below.
    panel->unlockT.Reset(UIParts::Label("UnlockText", box->gameObject(), {0, 0},
                                        t.unlockSize - Vec2{30, 16}, t.unlockFontSize,
                                        t.unlockColor));

    panel->rank.Build(root, "Board", {0.5f, 0.5f}, {0, 0}, t.list);

    // The handlers hold a bare pointer to the panel. This relies on the buttons being created
    // under the panel's own root, so that they go when it goes.
    auto bind = [panel](const engine::Ref<UIButton>& b, std::function<void()> f) {
        if (b && b->button) b->button->onClick.AddListener(std::move(f));
    };
    bind(panel->playerLeft, [panel] { panel->TurnPage(-1); });
    bind(panel->playerRight, [panel] { panel->TurnPage(1); });
    bind(panel->hardLeft, [panel] { panel->ChangeHardLevel(-1); });
    bind(panel->hardRight, [panel] { panel->ChangeHardLevel(1); });
    bind(panel->customButton, [panel] { panel->ChooseAttribute(); });
    bind(panel->startButton, [panel] { panel->StartGame(); });
    bind(panel->returnButton, [panel] { panel->Return(); });
    bind(panel->rankButton, [panel] { panel->ShowRank(); });
    bind(panel->rank.rankL, [panel] { panel->ChangeRanking(-1); });
    bind(panel->rank.rankR, [panel] { panel->ChangeRanking(1); });
    return panel;
}

void UIGameChoose::OnEnable() {
    // The book of requests joins the answers first, so it has matched an
    // answer to its request before this panel hears it.
    LeaderboardAsks::Get();
    EventManager::OnSocketMessageStdLeaderboardReceived.Join(this, &UIGameChoose::OnStdLeaderboard);
    EventManager::OnSocketMessageMyStdScoreReceived.Join(this, &UIGameChoose::OnMyStdScore);
    EventManager::OnSocketMessageNameReceived.Join(this, &UIGameChoose::OnNameReceived);
}

// Mirrors OnEnable. A handler joined there needs its Leave here, or a disabled panel would still
// be called with answers.
void UIGameChoose::OnDisable() {
    EventManager::OnSocketMessageStdLeaderboardReceived.Leave(this,
                                                              &UIGameChoose::OnStdLeaderboard);
    EventManager::OnSocketMessageMyStdScoreReceived.Leave(this, &UIGameChoose::OnMyStdScore);
    EventManager::OnSocketMessageNameReceived.Leave(this, &UIGameChoose::OnNameReceived);
}

// Rebuilds the roster and starts at the character played last, or at the first one if that
// character is not in the list. A unit counts as unlocked if either the archive or the unit itself
// says so.
void UIGameChoose::Init(const std::vector<UnitPtr>& units) {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    const int lastPlayer = archive ? archive->GetLastPlayerID() : -1;
    gameDatas.clear();
    selectIndex = 0;
    for (const UnitPtr& unit : units) {
        if (!unit) continue;
        GameData entry;
        entry.unit = unit;
        entry.isUnlock = (archive && archive->HaveUnlockUnitID(unit->ID)) || unit->isUnlock;
        // Uses the size before the push, which is the index this entry is about to get. Null units
        // are skipped, so for A, null, B with B played last the result is 1, not 2.
        if (unit->ID == lastPlayer) selectIndex = static_cast<int>(gameDatas.size());
        gameDatas.push_back(std::move(entry));
    }
    pageCount = static_cast<int>(gameDatas.size());
    // ShowSelectInfo has to come before the layout, which reads the icon's sprite and whether the
    // unlock box is showing.
    SetRoster();
    ShowSelectInfo();
    SetDeviceOrientationState();
    if (RandomManager* random = RandomManager::GetInstance()) random->CreateRandomSeed();
    rank.rankPage = 0;
    Show(rank.group, false);
}

// The roster does not wrap around: an arrow at either end stays visible but cannot be pressed.
// With no characters or just one, both are off.
void UIGameChoose::SetRoster() {
    Interactable(playerLeft, selectIndex != 0);
    Interactable(playerRight, selectIndex + 1 < pageCount);
}

// The pointer leads into gameDatas and is good only until Init rebuilds the list, so use it at
// once and do not store it.
const GameData* UIGameChoose::Selected() const {
    if (selectIndex < 0 || selectIndex >= static_cast<int>(gameDatas.size())) return nullptr;
    return &gameDatas[static_cast<size_t>(selectIndex)];
}

// Gives the untranslated unit name. Leaderboard requests are made with it and answers are compared
// with it, so a translated name must not be used here.
std::string UIGameChoose::RoleName() const {
    const GameData* e = Selected();
    return e && e->unit ? e->unit->unitName : std::string();
}

bool UIGameChoose::RankShown() const {
    return rank.group && rank.group->activeSelf();
}

// Place 1 uses entry 2 when unlocked and entry 3 when locked. Six names cover places 0 to 2; place
// 3 would need entry 6, so it logs a warning and falls back.
std::string UIGameChoose::PictureOf(size_t index, bool unlocked) const {
    const size_t at = 2 * index + (unlocked ? 0 : 1);
    if (at < sprites.size()) return sprites[at];
    const GameData* e = index < gameDatas.size() ? &gameDatas[index] : nullptr;
    engine::Log::Warning("character choice: no picture listed for roster place " +
                         std::to_string(index) + "; its large picture is shown");
    return e && e->unit ? e->unit->bigIconName : std::string();
}

// Redraws everything that depends on the selected character. It leaves the roster arrows and the
// layout alone, which is why Init and TurnPage also call SetRoster and SetDeviceOrientationState.
void UIGameChoose::ShowSelectInfo() {
    const GameData* e = Selected();
    if (!e || !e->unit) return;
    const UnitPtr& unit = e->unit;
    if (nameT) nameT->text = LanguageManager::GetValue(unit->unitName);
    Show(rankButton, e->isUnlock);
    Show(startButton, e->isUnlock);
    // For a locked character this button stays in portrait only; in landscape it is hidden, a rule
    // the layout applies again after a turn.
    Show(customButton, e->isUnlock || ChoosePanels::Portrait());
    Show(unlock, !e->isUnlock);
    if (!e->isUnlock && unlockT) {
        AchieveManager* achieve = AchieveManager::GetInstance();
        unlockT->text = LanguageManager::GetValue("UI55") +
                        (achieve ? achieve->GetUnlockCondition(unit->ID) : std::string());
    }
    // The shift needs all three: portrait, loaded places and the one unit named in them.
    const bool shifted =
        ChoosePanels::Portrait() && places_ && unit->ID == places_->shiftedCharacter;
    ChoosePanels::ShowBigPicture(iconI.Get(),
                                 PictureOf(static_cast<size_t>(selectIndex), e->isUnlock),
                                 shifted ? places_->portraitShift : 0);
    if (iconI) iconI->color = e->isUnlock ? engine::Color::White() : lockedTint_;

    // Levels are stored per unit name, while the unlock check and the last player go by unit ID.
    maxHardLevel = ArchiveManager::GetUnlockHardLevel(unit->unitName);
    hardLevel = ArchiveManager::GetSelectedHardLevel(unit->unitName);
    realMaxHardLevel = DifficultyRows();
    // std::clamp requires an upper bound no lower than the lower one, so an empty table's 0 is
    // raised to 1. With 10 rows, a stored 14 becomes 10 and a stored 0 becomes 1.
    maxHardLevel = std::clamp(maxHardLevel, 1, std::max(1, realMaxHardLevel));
    // Has to follow the line above, since the limit it uses is only valid once clamped. A stored
    // choice of 12 with a limit of 10 becomes 10.
    hardLevel = std::clamp(hardLevel, 1, maxHardLevel);
    ShowHardLevel();

    // An open leaderboard follows the new character from its first page. Only the score is asked
    // for here; the rows are requested when that answer reaches OnMyStdScore.
    if (RankShown()) {
        rank.rankPage = 0;
        if (LeaderboardAsks* asks = LeaderboardAsks::Get()) asks->GetMyStdScore(unit->unitName);
    }
}

// Shows what can still be reached. With 4 levels unlocked out of 10, level 4 hides the right arrow
// and shows the lock; with all 10 unlocked, level 10 shows neither.
void UIGameChoose::ShowHardLevel() {
    if (hardLevel == 1) Idle(hardLeft);
    if (hardLevel == maxHardLevel) Idle(hardRight);
    Show(hardLeft, hardLevel > 1);
    Show(hardRight, hardLevel < maxHardLevel);
    Show(hardLock, hardLevel == maxHardLevel && hardLevel < realMaxHardLevel);
    if (hardLevelT) hardLevelT->text = ChoosePanels::NumberText("UI318", hardLevel);
}

// A step past either end is ignored, so nothing is redrawn or asked for. The content is refreshed
// before the layout for the same reason as in Init.
void UIGameChoose::TurnPage(int step) {
    const int next = selectIndex + step;
    if (next < 0 || next >= pageCount) return;
    selectIndex = next;
    ShowSelectInfo();
    SetRoster();
    SetDeviceOrientationState();
}

// The new level is held in the panel only. It is saved by StartGame; turning to another character
// and back reads the stored level again and forgets the change.
void UIGameChoose::ChangeHardLevel(int step) {
    // A level above the unlocked one cannot be chosen, whatever asks.
    hardLevel = std::clamp(hardLevel + step, 1, maxHardLevel);
    ShowHardLevel();
}

// Checks the lock itself instead of relying on the hidden start button, so a call from elsewhere
// cannot start a locked character.
void UIGameChoose::StartGame() {
    const GameData* e = Selected();
    if (!e || !e->unit || !e->isUnlock) {
        engine::Log::Warning("character choice: the shown character is locked; no run started");
        return;
    }
    // The unit and the level are copied before the panel is destroyed, so the lines after Destroy
    // use nothing that belongs to it.
    const UnitPtr unit = e->unit;
    const int level = std::clamp(hardLevel, 1, maxHardLevel);
    engine::Destroy(gameObject());
    ArchiveManager::SetSelectedHardLevel(level, unit->unitName);
    // The chosen level is already saved at this point, whether or not the run starts. The last
    // player is recorded only when StartRun reports success.
    if (!ChoosePanels::StartRun(ArchiveType::Player, unit->ID, level, "")) return;
    if (ArchiveManager* archive = ArchiveManager::GetInstance()) archive->SetLastPlayerID(unit->ID);
}

void UIGameChoose::ChooseAttribute() {
    if (UIManager* ui = UIManager::GetInstance()) ui->CreateAttributeChoose();
}

void UIGameChoose::Return() {
    engine::Destroy(gameObject());
}

// Opens or closes the leaderboard. Without a player name it opens the name window instead and
// leaves the board as it was. Each opening starts at page 0 with a new score request; closing
// sends nothing.
void UIGameChoose::ShowRank() {
    if (ArchiveManager::GetGameName().empty()) {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateNameWindow();
        return;
    }
    if (!RankShown()) {
        rank.rankPage = 0;
        if (LeaderboardAsks* asks = LeaderboardAsks::Get()) asks->GetMyStdScore(RoleName());
        Show(rank.group, true);
    } else {
        Show(rank.group, false);
    }
}

// ShowRank switches the board over, so this opens it only if it is closed at the time of the call.
void UIGameChoose::ChooseEnd() {
    // Scores reach the server when a run ends (its own new score); accepting
    // a name sends nothing more.
    ShowRank();
}

// Moves by step within 0 to maxRankPage and asks for that page. A step of 0 keeps the page but
// refreshes the arrows and the rows. With maxRankPage 3, a step forward from page 3 stays there
// and asks for it again.
void UIGameChoose::ChangeRanking(int step) {
    rank.rankPage = std::clamp(rank.rankPage + step, 0, std::max(0, rank.maxRankPage));
    if (rank.rankPage == 0) Idle(rank.rankL);
    // Greater-or-equal also covers a negative maxRankPage, when the clamp above holds the page at
    // 0.
    if (rank.rankPage >= rank.maxRankPage) Idle(rank.rankR);
    Show(rank.rankL, rank.rankPage > 0);
    Show(rank.rankR, rank.rankPage < rank.maxRankPage);
    if (LeaderboardAsks* asks = LeaderboardAsks::Get())
        asks->GetStdLeaderBoard(RoleName(), rank.rankPage);
}

void UIGameChoose::OnMyStdScore(int score, int place, int count) {
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    // Only the answer for the character shown now, while the view is open.
    if (!RankShown() || !asks || asks->Answered(LeaderboardAsks::MyStdScore) != RoleName()) return;
    rank.ShowMyScore(score, place, count);
    // Keeps the page if it is still within range, sets the arrows and sends the request for the
    // rows, the second half of opening the board.
    ChangeRanking(0);
}

// Both character and page must match. If the player moves from page 0 to page 1 before the first
// answer arrives, the rows of page 0 carry the wrong key and are dropped.
void UIGameChoose::OnStdLeaderboard(std::vector<std::string> names, std::vector<int> scores) {
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    if (!asks || asks->Answered(LeaderboardAsks::StdBoard) !=
                     LeaderboardAsks::PageKey(RoleName(), rank.rankPage))
        return;
    rank.ShowRanking(names, scores);
}

// Only the answer "-1" has an effect: it clears the stored name, so the next ShowRank opens the
// name window again.
void UIGameChoose::OnNameReceived(std::string result) {
    if (result == "-1") ArchiveManager::SetGameName("");
}

// Compares the screen's shape with the last layout in each frame and acts only on a change.
// Nothing happens while the value is -1, so the first layout is left to Init.
void UIGameChoose::LateUpdate() {
    if (laidOutPortrait_ >= 0 && laidOutPortrait_ != (ChoosePanels::Portrait() ? 1 : 0))
        SetDeviceOrientationState();
}

void UIGameChoose::SetDeviceOrientationState() {
    if (!places_) return;
    const bool portrait = ChoosePanels::Portrait();
    // Remembers the shape being laid out, so LateUpdate does not repeat the work in the next
    // frame.
    laidOutPortrait_ = portrait ? 1 : 0;
    auto place = [portrait](engine::RectTransform* rt, const Places::Pair& p) {
        ChoosePanels::Apply(rt, portrait ? p.portrait : p.landscape);
    };
    place(RectOf(startButton), places_->start);
    place(RectOf(unlock), places_->unlock);
    place(RectOf(returnButton), places_->back);
    place(RectOf(rankButton), places_->rank);
    place(RectOf(customButton), places_->custom);
    place(RectOf(difficultyT), places_->difficulty);
    place(RectOf(playerLeft), places_->left);
    place(RectOf(playerRight), places_->right);
    place(nameT ? nameT->rectTransform() : nullptr, places_->name);
    place(RectOf(rank.group), places_->board);
    // Besides positions, two things depend on the shape: whether the custom button shows and how
    // far the picture is shifted.
    const GameData* e = Selected();
    if (!portrait && e) Show(customButton, e->isUnlock && !(unlock && unlock->activeSelf()));
    // Passes the icon's present sprite back in, so the locked or unlocked picture is kept and only
    // the shift changes, by default from 0 in landscape to -300 in portrait for the one shifted
    // unit.
    if (e && e->unit && iconI) {
        const bool shifted = portrait && e->unit->ID == places_->shiftedCharacter;
        ChoosePanels::ShowBigPicture(iconI.Get(), iconI->sprite,
                                     shifted ? places_->portraitShift : 0);
    }
}

}  // namespace tovran
