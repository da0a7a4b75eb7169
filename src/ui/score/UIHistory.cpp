/*
 * Shows one stored run at a time and steps through the list taken at Init. ShowHistory is the
 * centre: it clamps the index, fills the result, modifier counts and card lists, then starts a
 * sequence that sizes the picture once the frame has ended. Landscape fills its three areas
 * straight away, while portrait leaves that to the end of the sequence, which opens the selected
 * tab. Update watches the layout and asks the UI manager for a new history when it changes.
 */
#include "ui/score/UIHistory.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteSizes.h"
#include "run/Archive.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/score/UIScorePanel.h"
#include "ui/shell/CanvasAutoMatch.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

// Gives null when the data manager, the unit table or the unit itself is missing, and ShowHistory
// then hides the picture.
UnitPtr FindUnit(int ID) {
    DataManager* data = DataManager::GetInstance();
    auto units = data && data->HasDB<UnitDB>() ? data->GetDB<UnitDB>() : nullptr;
    return units ? units->GetUnitByID(ID) : nullptr;
}

void SetButton(const engine::Ref<UIButton>& button, bool interactable) {
    if (UIButton* b = button.Get()) b->SetInteractable(interactable);
}

}  // namespace

// The two orientation values checked here decide first; the screen's own shape counts only on the
// main menu. Without a UI manager the answer is landscape.
bool UIHistory::PortraitLayout() {
    UIManager* ui = UIManager::GetInstance();
    if (!ui) return false;
    if (ui->deviceOrientation == 5 || ui->deviceOrientation == 6) return true;
    // The main menu's layout does not follow the screen's turns: ask the screen.
    return ui->isMain && !engine::Screen::IsLandscape();
}

std::vector<ArchivePtr> UIHistory::StoredRuns() {
    // The order is the archive's own, with no sorting here, so index 0 is the newest run only as
    // long as the archive stores them that way. The limit counts the runs kept, not the slots
    // skipped.
    std::vector<ArchivePtr> runs;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (!archive) return runs;
    // Newest first; an empty slot or a run still under way is no past run.
    for (const ArchivePtr& a : archive->archiveDB.archives) {
        if (!a || a->gameOverState == GameOverState::None) continue;
        runs.push_back(a);
        if (runs.size() == ArchiveManager::kMaxHistory) break;
    }
    return runs;
}

// The bounds check also covers the empty history, where the index is 0 and the list has no entry
// 0.
ArchivePtr UIHistory::Shown() const {
    if (archiveIndex < 0 || archiveIndex >= static_cast<int>(showArchives.size())) return nullptr;
    return showArchives[static_cast<size_t>(archiveIndex)];
}

// The list is a snapshot: runs stored later do not appear until Init is called again. The index
// may be out of range, since ShowHistory clamps it.
void UIHistory::Init(int index) {
    showArchives = StoredRuns();
    archiveIndex = index;
    selected = Tab::Score;
    ShowHistory(index);
}

void UIHistory::ShowHistory(int index) {
    const int n = static_cast<int>(showArchives.size());
    if (n == 0) {
        engine::Log::Warning("history: no past runs to show");
        archiveIndex = 0;
        // With no run to read, each part is cleared or hidden by hand so nothing from an earlier
        // showing stays. FillScore gets no run from Shown and shows an empty list with a total of
        // 0. Card panels not made yet are left unmade.
        cards.clear();
        equips.clear();
        if (engine::Text* t = gameStateT.Get()) t->text.clear();
        if (engine::GameObject* g = showAttribute.Get()) g->SetActive(false);
        if (engine::Image* i = iconI.Get()) i->SetEnabled(false);
        SetButton(leftButton, false);
        SetButton(rightButton, false);
        FillScore();
        if (UIItemPanel* p = cardPanel.Get()) p->Init(&cards, CardOption::None, 0, MergeType::All);
        if (UIItemPanel* p = equipPanel.Get())
            p->Init(&equips, CardOption::None, 0, MergeType::None);
        return;
    }
    // With 3 runs, an index of 7 shows run 2 and -1 shows run 0.
    archiveIndex = std::clamp(index, 0, n - 1);
    const Archive& run = *showArchives[static_cast<size_t>(archiveIndex)];
    const bool won = run.gameOverState == GameOverState::Win;
    if (engine::Text* t = gameStateT.Get()) {
        t->text = LanguageManager::GetValue(won ? "UI174" : "UI175");
        if (tuning) t->color = won ? tuning->winColor : tuning->loseColor;
    }
    if (engine::GameObject* g = showAttribute.Get()) {
        // A run without modifiers hides the whole group, whatever its three counts say.
        g->SetActive(!run.customs.empty());
        if (engine::Text* t = positiveT.Get())
            t->text = std::to_string(run.GetCustomCount(CustomType::Positive));
        if (engine::Text* t = negativeT.Get())
            t->text = std::to_string(run.GetCustomCount(CustomType::Negative));
        if (engine::Text* t = neutralT.Get())
            t->text = std::to_string(run.GetCustomCount(CustomType::Neutral));
    }
    // The run's cards as they ended it; entries that name no known card are
    // left out (a line in the log), never copied.
    cards.clear();
    // The panels are given the addresses of these two members, so the lists are refilled in place
    // rather than replaced.
    equips.clear();
    for (const ItemPtr& card : BackPackManager::GetEffectCards(run.itemEffects, false)) {
        // The state is set on every card before it is sorted, so equipment and other cards alike
        // reach their panels as unlocked.
        card->itemState = ItemState::Unlock;
        (card->cardAbilityType == CardAbilityType::Equip ? equips : cards).push_back(card);
    }
    // Index 0 has no newer run and the last index no older one; a history of one run switches both
    // arrows off.
    SetButton(leftButton, archiveIndex != 0);
    SetButton(rightButton, archiveIndex + 1 != n);
    if (engine::Image* i = iconI.Get()) {
        UnitPtr unit = FindUnit(run.unitID);
        i->sprite = unit ? unit->bigIconName : std::string();
        i->SetEnabled(unit && !unit->bigIconName.empty());
    }
    // In portrait this sequence also fills the visible tab, which is why the block below serves
    // landscape only.
    StartSequence("SetPositionDelay", SetPositionDelay());
    if (!portrait) {
        FillList(cardPanel, cardArea.Get(), cards, MergeType::All, "UI58");
        FillList(equipPanel, equipArea.Get(), equips, MergeType::None, "UIHistoryEquip");
        FillScore();
    }
}

// Waits for the end of the frame because the picture is scaled to the panel's height, which is
// read from its rectangle.
engine::Sequence UIHistory::SetPositionDelay() {
    co_await engine::WaitEndOfFrame{};
    if (engine::Image* i = iconI.Get()) {
        const engine::Vec2 native = engine::SpriteSizes::Get(i->sprite);
        const float height = engine::RectTransform::Of(gameObject())->rect().height;
        // Keeps the picture's proportions: a 600 by 800 sprite on a panel 1000 high becomes 750
        // wide. A sprite of unknown size, with height 0, is made square instead of dividing by
        // zero.
        const float width = native.y > 0 ? native.x * height / native.y : height;
        auto* rt = engine::RectTransform::Of(i->gameObject());
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({width, height});
        float x = 0;
        const ArchivePtr run = Shown();
        // The sideways shift belongs to one character and to portrait alone; all other cases stay
        // centred.
        if (portrait && tuning && run && run->unitID == tuning->shiftedCharacter)
            x = tuning->shiftedCharacterX;
        rt->SetAnchoredPosition({x, 0});
    }
    if (!portrait) co_return;
    // The tab chosen earlier survives a step to another run, because ShowHistory leaves it as it
    // is and only Init sets it back to the score.
    switch (selected) {
        case Tab::Score:
            ShowScore();
            break;
        case Tab::Card:
            ShowCard();
            break;
        case Tab::Equip:
            ShowEquip();
            break;
    }
}

// Makes the list panel on first use and reuses it afterwards. Tuning, backdrop colour and title
// are set only at creation, so a later call with another title key has no effect; the items and
// merge type are passed on every call. Returns null if the area is missing or the template gives
// no panel.
UIItemPanel* UIHistory::FillList(engine::Ref<UIItemPanel>& panel, engine::GameObject* area,
                                 const ItemList& items, MergeType mergeType, const char* titleKey) {
    if (!area) return nullptr;
    UIItemPanel* list = panel.Get();
    if (!list) {
        engine::GameObject* g = engine::Instantiate("UIItemPanel", area);
        list = g ? g->GetComponent<UIItemPanel>() : nullptr;
        if (!list) return nullptr;
        if (listTuning) {
            list->tuning = listTuning;
            if (auto* backdrop = g->GetComponent<engine::Image>())
                backdrop->color = listTuning->backgroundColor;
        }
        list->titleKey = titleKey;
        panel.Reset(list);
    }
    list->Init(&items, CardOption::None, 0, mergeType);
    list->SetReturnButton(false);
    return list;
}

void UIHistory::FillScore() {
    UIScorePanel* score = scorePanel.Get();
    if (!score) return;
    const ArchivePtr run = Shown();
    if (run)
        score->Init(run->scores, run->scorePoint);
    else
        score->Init({}, 0);
}

// Remembers the tab as well as colouring the buttons, so the portrait sequence knows which one to
// open again. Default colours stand in when no tuning is set.
void UIHistory::MarkTab(Tab tab) {
    selected = tab;
    const UIHistoryTuning fallback;
    const UIHistoryTuning& t = tuning ? *tuning : fallback;
    auto mark = [&](const engine::Ref<UIButton>& b, Tab which) {
        if (UIButton* button = b.Get(); button && button->background)
            button->background->color = which == tab ? t.tabOnColor : t.tabOffColor;
    };
    mark(scoreButton, Tab::Score);
    mark(cardButton, Tab::Card);
    mark(equipButton, Tab::Equip);
}

// The three tab methods follow one pattern: mark the tab, switch on its area and the other two
// off, then fill it from the run shown. Only the visible tab is filled, so each switch fills its
// list again.
void UIHistory::ShowCard() {
    MarkTab(Tab::Card);
    if (engine::GameObject* a = cardArea.Get()) a->SetActive(true);
    if (engine::GameObject* a = equipArea.Get()) a->SetActive(false);
    if (UIScorePanel* s = scorePanel.Get()) s->gameObject()->SetActive(false);
    FillList(cardPanel, cardArea.Get(), cards, MergeType::All, "UI58");
}

void UIHistory::ShowEquip() {
    MarkTab(Tab::Equip);
    if (engine::GameObject* a = cardArea.Get()) a->SetActive(false);
    if (engine::GameObject* a = equipArea.Get()) a->SetActive(true);
    if (UIScorePanel* s = scorePanel.Get()) s->gameObject()->SetActive(false);
    FillList(equipPanel, equipArea.Get(), equips, MergeType::None, "UIHistoryEquip");
}

void UIHistory::ShowScore() {
    MarkTab(Tab::Score);
    if (engine::GameObject* a = cardArea.Get()) a->SetActive(false);
    if (engine::GameObject* a = equipArea.Get()) a->SetActive(false);
    if (UIScorePanel* s = scorePanel.Get()) s->gameObject()->SetActive(true);
    FillScore();
}

// Left moves towards index 0. The check here holds even if the call does not come from the arrow
// button, whose state is set separately.
void UIHistory::TurnLeft() {
    if (archiveIndex > 0) ShowHistory(archiveIndex - 1);
}

void UIHistory::TurnRight() {
    if (archiveIndex < static_cast<int>(showArchives.size()) - 1) ShowHistory(archiveIndex + 1);
}

void UIHistory::Close() {
    UIManager* ui = UIManager::GetInstance();
    if (ui) {
        ui->ClosePanel(gameObject());
        // Gives the canvas back the match factor kept by the UI manager, since the history can run
        // with one of its own.
        CanvasAutoMatch::SetMatch(ui->canvas.Get(), ui->matchWidthOrHeight);
    }
    // Switched off first, so the panel is gone from view without depending on when Destroy takes
    // effect.
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

void UIHistory::Update() {
    // A turned screen makes the panel again, at the same run, from the
    // template of the new orientation.
    if (rebuilding_ || PortraitLayout() == portrait) return;
    // The layout still differs from this panel's in the frames that follow, so without the flag
    // each Update would start another rebuild.
    rebuilding_ = true;
    StartSequence("RebuildDelay", RebuildDelay());
}

engine::Sequence UIHistory::RebuildDelay() {
    co_await engine::WaitEndOfFrame{};
    UIManager* ui = UIManager::GetInstance();
    if (!ui) co_return;
    // Passing the current index is what lets the new panel open at the same run.
    ui->CreateHistroy(archiveIndex);
}

}  // namespace tovran
