/*
 * Runs a leaderboard browser with a column of character buttons, pages of ranked rows, the
 * player's own score and a difficulty selector. Build makes and lays out the fixed widgets; Init,
 * called from Start, adds the character buttons, chooses the first and sends the first requests.
 * selectIndex leads through RoleName to the name that requests are made with and answers are
 * checked against. Choosing a character asks for the score, and its answer makes ChangeRanking ask
 * for the rows. Requests carry the character and page, while the difficulty level affects only its
 * own label and arrows.
 */
#include "ui/choose/UIRankPanel.h"

#include <algorithm>
#include <functional>

#include "bridge/EventManager.h"
#include "data/DataManager.h"
#include "data/DifficultyDB.h"
#include "data/LanguageManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/choose/ChoosePanels.h"
#include "ui/choose/LeaderboardAsks.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIToggle.h"
#include "ui/shell/UITuning.h"

namespace tovran {

using ChoosePanels::Place;
using engine::Vec2;

// Holds the defaults and whatever the tuning file replaces. The panel keeps it for its whole life,
// because Init needs the role button looks and each layout needs the places.
struct UIRankPanel::Look {
    engine::Color backdrop{0.08f, 0.07f, 0.1f, 0.97f};
    Vec2 roleSize{320, 90};
    // The space between the top of the role column and its first button; Init adds it to the
    // position of each button.
    float roleTop = 41;
    std::string roleSprite = "ui_button";
    std::string roleSelectedSprite = "ui_name_bg";
    int roleFontSize = 34;
    engine::Color roleTextColor{0.17f, 0.13f, 0.2f, 1};
    Vec2 hardSize{420, 80};
    Vec2 hardArrowSize{70, 64};
    int hardFontSize = 34;
    engine::Color textColor{0.96f, 0.92f, 0.84f, 1};
    std::string leftArrow = "ui_arrow_left";
    std::string rightArrow = "ui_arrow_right";
    Vec2 buttonSize{300, 96};
    std::string buttonSprite = "ui_button";
    int buttonFontSize = 38;
    std::string returnKey = "UIButton3";
    // From here on the places come in twos, landscape and portrait, for the same widget;
    // SetDeviceOrientationState chooses between them.
    Place rolesLandscape{{0, 1}, {60, 120}};
    Place rolesPortrait{{0, 1}, {20, 80}};
    Place boardLandscape{{1, 0.5f}, {80, 0}};
    Place boardPortrait{{0.5f, 0}, {0, 160}};
    Place hardLandscape{{0.5f, 0}, {0, 40}};
    Place hardPortrait{{1, 1}, {20, 80}};
    Place returnLandscape{{0, 0}, {20, 40}};
    Place returnPortrait{{0, 0}, {20, 40}};
    LeaderboardLook list;

    void Read(UITuning& t) {
        t.Read("backdrop", backdrop);
        t.Read("roleSize", roleSize);
        t.Read("roleTop", roleTop);
        t.Read("roleSprite", roleSprite);
        t.Read("roleSelectedSprite", roleSelectedSprite);
        t.Read("roleFontSize", roleFontSize);
        t.Read("roleTextColor", roleTextColor);
        t.Read("hardSize", hardSize);
        t.Read("hardArrowSize", hardArrowSize);
        t.Read("hardFontSize", hardFontSize);
        t.Read("textColor", textColor);
        t.Read("leftArrow", leftArrow);
        t.Read("rightArrow", rightArrow);
        t.Read("buttonSize", buttonSize);
        t.Read("buttonSprite", buttonSprite);
        t.Read("buttonFontSize", buttonFontSize);
        t.Read("returnKey", returnKey);
        ChoosePanels::Read(t, "rolesLandscape", rolesLandscape);
        ChoosePanels::Read(t, "rolesPortrait", rolesPortrait);
        ChoosePanels::Read(t, "boardLandscape", boardLandscape);
        ChoosePanels::Read(t, "boardPortrait", boardPortrait);
        ChoosePanels::Read(t, "hardLandscape", hardLandscape);
        ChoosePanels::Read(t, "hardPortrait", hardPortrait);
        ChoosePanels::Read(t, "returnLandscape", returnLandscape);
        ChoosePanels::Read(t, "returnPortrait", returnPortrait);
        list.Read(t);
        // Has to stay behind the last read, list.Read included.
        t.Done();
    }
};

// Returns a panel that is laid out but has no character buttons and no picture yet; these come
// with Init.
UIRankPanel* UIRankPanel::Build(engine::GameObject* parent) {
    auto look = std::make_shared<Look>();
    UITuning file = UITuning::Load("UIRankPanel");
    look->Read(file);
    const Look& t = *look;

    engine::GameObject* root = UIParts::Filling("Rank", parent);
    auto* back = root->AddComponent<engine::Image>();
    back->color = t.backdrop;
    // The backdrop takes the clicks that miss a widget, so they do not reach what lies under the
    // panel.
    back->raycastTarget = true;
    auto* panel = root->AddComponent<UIRankPanel>();
    panel->look_ = look;
    engine::Image* icon = UIParts::Picture("Icon", root, {0.5f, 0.5f}, {0, 0}, {100, 100}, "");
    // Hidden because it has no sprite yet. The layout at the end of Build skips the picture while
    // it is hidden.
    icon->gameObject()->SetActive(false);
    panel->bigIconI.Reset(icon);
    engine::GameObject* roles =
        UIParts::Node("Roles", root, {0, 1}, {0, 0}, {t.roleSize.x, t.roleSize.y})->gameObject();
    panel->roleParent.Reset(roles);
    // One toggle sits on the column and is given to each role button in Init, which makes the
    // buttons a single group.
    panel->uiToggle.Reset(roles->AddComponent<UIToggle>());

    engine::GameObject* hard =
        UIParts::Node("Difficulty", root, {0.5f, 0}, {0, 0}, t.hardSize)->gameObject();
    // The label gets the width the two arrows leave free: 420 - 2 * 70 = 280 with the defaults.
    panel->hardLevelT.Reset(UIParts::Label("HardLevel", hard, {0, 0},
                                           {t.hardSize.x - 2 * t.hardArrowSize.x, t.hardSize.y},
                                           t.hardFontSize, t.textColor));
    auto arrow = [&](const char* name, float x, const std::string& sprite) {
        UIButton* b = UIParts::MakeButton(name, hard, {0.5f, 0.5f}, {x, 0}, t.hardArrowSize, sprite,
                                          t.buttonFontSize, t.roleTextColor);
        b->normalKey.clear();
        return engine::Ref<UIButton>(b);
    };
    // Sets each arrow flush with an end of the row: 210 - 35 = 175 with the defaults, so the right
    // arrow runs from 140 to 210 and meets the label's edge at 140.
    const float arrowX = t.hardSize.x / 2 - t.hardArrowSize.x / 2;
    panel->hardLeft = arrow("HardLeft", -arrowX, t.leftArrow);
    panel->hardRight = arrow("HardRight", arrowX, t.rightArrow);

    panel->rank.Build(root, "Board", {1, 0.5f}, {0, 0}, t.list);
    UIButton* ret = UIParts::MakeButton("Return", root, {0, 0}, {0, 0}, t.buttonSize,
                                        t.buttonSprite, t.buttonFontSize, t.roleTextColor);
    ret->normalKey = t.returnKey;
    ret->text->text = LanguageManager::GetValue(t.returnKey);
    panel->returnButton.Reset(ret);

    // The handlers keep a bare panel pointer, which relies on the buttons being part of the
    // panel's own object tree.
    auto bind = [](const engine::Ref<UIButton>& b, std::function<void()> f) {
        if (b && b->button) b->button->onClick.AddListener(std::move(f));
    };
    bind(panel->hardLeft, [panel] { panel->ChangeHardLevel(-1); });
    bind(panel->hardRight, [panel] { panel->ChangeHardLevel(1); });
    bind(panel->rank.rankL, [panel] { panel->ChangeRanking(-1); });
    bind(panel->rank.rankR, [panel] { panel->ChangeRanking(1); });
    bind(panel->returnButton, [panel] { panel->Return(); });
    // Comes last because it places the widgets through the references set above. It also records
    // the shape, so LateUpdate watches for turns from here on.
    panel->SetDeviceOrientationState();
    return panel;
}

void UIRankPanel::Start() {
    Init();
}

void UIRankPanel::OnEnable() {
    // The book of requests joins first (see LeaderboardAsks).
    LeaderboardAsks::Get();
    EventManager::OnSocketMessageStdLeaderboardReceived.Join(this, &UIRankPanel::OnStdLeaderboard);
    EventManager::OnSocketMessageMyStdScoreReceived.Join(this, &UIRankPanel::OnMyStdScore);
}

// Has to undo each Join of OnEnable with the same method, or answers would still reach a disabled
// panel.
void UIRankPanel::OnDisable() {
    EventManager::OnSocketMessageStdLeaderboardReceived.Leave(this, &UIRankPanel::OnStdLeaderboard);
    EventManager::OnSocketMessageMyStdScoreReceived.Leave(this, &UIRankPanel::OnMyStdScore);
}

// Creates one button per playable character, then sets the starting state: first character, lowest
// level, current page. It does nothing without the role column or the look.
void UIRankPanel::Init() {
    engine::GameObject* parent = roleParent.Get();
    if (!parent || !look_) return;
    roleButtons.clear();
    const std::vector<UnitPtr> players = ChoosePanels::Players();
    const float h = look_->roleSize.y;
    for (size_t i = 0; i < players.size(); ++i) {
        // The panel keeps its own clone of each unit, and null entries are skipped, so each unit
        // stored in roleButtons is non-null. ChooseAbilityType depends on that.
        const UnitPtr unit = players[i] ? players[i]->Clone() : nullptr;
        if (!unit) continue;
        // Counts the buttons made so far rather than using i, since the click handler uses it to
        // index roleButtons. For A, null, C the button of C gets index 1, not 2.
        const int index = static_cast<int>(roleButtons.size());
        const std::string name = "Role" + std::to_string(index);
        // Buttons hang downwards from the top without gaps. With a height of 90 and roleTop 41 the
        // centres are at -86, -176 and -266.
        UIButton* b = UIParts::MakeButton(
            name.c_str(), parent, {0.5f, 1}, {0, -h / 2 - look_->roleTop - h * index},
            look_->roleSize, look_->roleSprite, look_->roleFontSize, look_->roleTextColor);
        b->normalKey = unit->unitName;
        b->text->text = LanguageManager::GetValue(unit->unitName);
        // The chosen character's button keeps its highlighted picture.
        b->buttonType = ButtonType::Color;
        b->enterColor = look_->textColor;
        b->exitColor = look_->roleTextColor;
        b->normalSprite = look_->roleSprite;
        b->highLightSprite = look_->roleSelectedSprite;
        b->uiToggle = uiToggle;
        b->button->onClick.AddListener([this, index] { ChooseAbilityType(index); });
        roleButtons.push_back({index, unit, engine::Ref<UIButton>(b)});
    }
    if (!roleButtons.empty()) {
        // No click has happened yet, so both effects of one are brought about here: the toggle is
        // told which button is chosen, and the character is selected.
        if (UIToggle* toggle = uiToggle.Get()) toggle->OnClick(roleButtons.front().uIButton.Get());
        ChooseAbilityType(0);
    }
    DataManager* data = DataManager::GetInstance();
    auto table = data && data->HasDB<DifficultyDB>() ? data->GetDB<DifficultyDB>() : nullptr;
    hardLevel = 1;
    // Allows the whole table, not just the levels unlocked for a character. Without a table, or
    // with an empty one, the only level is 1 and ShowHardLevel hides both arrows.
    maxHardLevel = table ? std::max<int>(1, static_cast<int>(table->difficulties.size())) : 1;
    ShowHardLevel();
    // Sets the page arrows and asks for the rows at once, without waiting for the score answer.
    ChangeRanking(0);
}

// An index outside the list, as when there are no buttons, gives an empty name instead of reading
// past the end.
std::string UIRankPanel::RoleName() const {
    if (selectIndex < 0 || selectIndex >= static_cast<int>(roleButtons.size())) return {};
    const UnitPtr& unit = roleButtons[static_cast<size_t>(selectIndex)].unit;
    return unit ? unit->unitName : std::string();
}

// Switches the picture and asks only for the score. The rows of the new character are requested
// when the answer arrives, through OnMyStdScore and ChangeRanking(0).
void UIRankPanel::ChooseAbilityType(int index) {
    if (index < 0 || index >= static_cast<int>(roleButtons.size())) return;
    selectIndex = index;
    const UnitPtr& unit = roleButtons[static_cast<size_t>(index)].unit;
    ChoosePanels::ShowBigPicture(bigIconI.Get(), unit->bigIconName);
    // The page stays: the new character's leaderboard is asked at the same page.
    if (LeaderboardAsks* asks = LeaderboardAsks::Get()) asks->GetMyStdScore(unit->unitName);
}

// Bounded below only. If page 4 is open and the new character has maxRankPage 1, the page stays 4,
// the right arrow is off and the left one leads back through 3 and 2. A step of 0 asks for the
// current page again.
void UIRankPanel::ChangeRanking(int step) {
    // Past the last page the rows are empty; the arrows lead back.
    rank.rankPage = std::max(0, rank.rankPage + step);
    if (UIButton* b = rank.rankL.Get()) b->SetInteractable(rank.rankPage > 0);
    if (UIButton* b = rank.rankR.Get()) b->SetInteractable(rank.rankPage < rank.maxRankPage);
    if (LeaderboardAsks* asks = LeaderboardAsks::Get())
        asks->GetStdLeaderBoard(RoleName(), rank.rankPage);
}

// Stays within 1 to maxHardLevel, and a step beyond either end leaves the level as it is. Nothing
// is saved or requested.
void UIRankPanel::ChangeHardLevel(int step) {
    hardLevel = std::clamp(hardLevel + step, 1, maxHardLevel);
    ShowHardLevel();
}

void UIRankPanel::ShowHardLevel() {
    if (UIButton* b = hardLeft.Get()) b->gameObject()->SetActive(hardLevel > 1);
    if (UIButton* b = hardRight.Get()) b->gameObject()->SetActive(hardLevel < maxHardLevel);
    if (hardLevelT) hardLevelT->text = ChoosePanels::NumberText("UI318", hardLevel);
}

// Drops an answer meant for a character chosen earlier. An accepted one is shown first, then
// ChangeRanking(0) refreshes the arrows and asks for the rows of the same page.
void UIRankPanel::OnMyStdScore(int score, int place, int count) {
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    if (!asks || asks->Answered(LeaderboardAsks::MyStdScore) != RoleName()) return;
    rank.ShowMyScore(score, place, count);
    ChangeRanking(0);
}

// The key joins character and page, so rows are dropped if either has changed since the request,
// for instance when the player pages on quickly.
void UIRankPanel::OnStdLeaderboard(std::vector<std::string> names, std::vector<int> scores) {
    LeaderboardAsks* asks = LeaderboardAsks::Get();
    if (!asks || asks->Answered(LeaderboardAsks::StdBoard) !=
                     LeaderboardAsks::PageKey(RoleName(), rank.rankPage))
        return;
    rank.ShowRanking(names, scores);
}

void UIRankPanel::Return() {
    engine::Destroy(gameObject());
}

// Lays the panel out again only when the shape differs from the last layout; -1 means there has
// been none to compare with.
void UIRankPanel::LateUpdate() {
    if (laidOutPortrait_ >= 0 && laidOutPortrait_ != (ChoosePanels::Portrait() ? 1 : 0))
        SetDeviceOrientationState();
}

// Moves the existing widgets to the places for the present shape. It can be called repeatedly, and
// it leaves the selection, page and level untouched.
void UIRankPanel::SetDeviceOrientationState() {
    if (!look_) return;
    const bool portrait = ChoosePanels::Portrait();
    laidOutPortrait_ = portrait ? 1 : 0;
    auto place = [portrait](engine::RectTransform* rt, const Place& l, const Place& p) {
        ChoosePanels::Apply(rt, portrait ? p : l);
    };
    place(roleParent ? engine::RectTransform::Of(roleParent.Get()) : nullptr, look_->rolesLandscape,
          look_->rolesPortrait);
    place(rank.group ? engine::RectTransform::Of(rank.group.Get()) : nullptr, look_->boardLandscape,
          look_->boardPortrait);
    // The panel keeps no reference to the difficulty row and reaches it as the parent of the level
    // label. Moving that parent takes the arrows along; putting the label under another object
    // would break this.
    place(hardLevelT && hardLevelT->gameObject()->parent()
              ? engine::RectTransform::Of(hardLevelT->gameObject()->parent())
              : nullptr,
          look_->hardLandscape, look_->hardPortrait);
    place(returnButton ? engine::RectTransform::Of(returnButton->gameObject()) : nullptr,
          look_->returnLandscape, look_->returnPortrait);
    // The picture fills the panel's height, which the turn changed.
    if (engine::Image* icon = bigIconI.Get(); icon && icon->gameObject()->activeSelf())
        ChoosePanels::ShowBigPicture(icon, icon->sprite);
}

}  // namespace tovran
