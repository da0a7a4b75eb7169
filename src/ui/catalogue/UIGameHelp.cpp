/*
 * Keeps one help page visible and the tab buttons, step controls and selectIndex in line with it.
 * Init and both step methods end in OnClick, which does the switching and ignores an index outside
 * showHelps. The back key leads to Return, and LateUpdate replaces the whole panel when its shape
 * turns.
 */
#include "ui/catalogue/UIGameHelp.h"

#include "bridge/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/catalogue/UIHelp.h"
#include "ui/shell/HotkeyDefaults.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIToggle.h"

namespace tovran {

namespace {
constexpr int kKeyTag = 1;
}

void UIGameHelp::OnEnable() {
    EventManager::OnKeyDownEvent.Join(this, kKeyTag, [this](int key) { OnKeyDown(key); });
}

void UIGameHelp::OnDisable() {
    EventManager::OnKeyDownEvent.Leave(this, kKeyTag);
}

void UIGameHelp::OnKeyDown(int key) {
    constexpr int kBackHotkey = 8;
    if (key == HotkeyDefaults::KeyOf(kBackHotkey, 27)) Return();
}

void UIGameHelp::LateUpdate() {
    const engine::Vec2 shape = engine::RectTransform::Of(gameObject())->size();
    // Equal sides count as landscape, since the test is strictly taller than wide. An object
    // already marked for destruction is skipped, so one turn cannot create a second help.
    if ((shape.y > shape.x) == builtPortrait || gameObject()->IsMarkedForDestroy()) return;
    const int page = selectIndex;
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
    if (UIManager* ui = UIManager::GetInstance()) ui->CreateHelp(page);
}

// The direct OnClick shows the page even when there is no toggle group or no button for it.
void UIGameHelp::Init(int index) {
    if (UIToggle* group = uiToggle.Get();
        group && index >= 0 && static_cast<size_t>(index) < buttons.size())
        group->OnClick(buttons[static_cast<size_t>(index)].Get());
    OnClick(index);
}

void UIGameHelp::OnClick(int index) {
    if (index < 0 || static_cast<size_t>(index) >= showHelps.size()) return;
    // The old page is hidden before the new one is shown, so choosing the current page again
    // leaves it visible.
    if (engine::GameObject* shown = selectHelp.Get()) shown->SetActive(false);
    engine::GameObject* page = showHelps[static_cast<size_t>(index)].Get();
    if (page) {
        page->SetActive(true);
        // Its lines are stacked now that they are shown.
        if (UIHelp* lines = page->GetComponent<UIHelp>()) lines->SetPositionNow();
    }
    selectHelp.Reset(page);
    selectIndex = index;
    // The group is told only when its selected button differs, so a choice that began there is not
    // sent back.
    if (UIToggle* group = uiToggle.Get(); group && static_cast<size_t>(index) < buttons.size())
        if (group->selectButton.Get() != buttons[static_cast<size_t>(index)].Get())
            group->OnClick(buttons[static_cast<size_t>(index)].Get());
    // With three pages, index 0 hides the left control and index 2 hides the right one, because 2
    // + 1 is not below 3.
    if (UIButton* b = leftButton.Get()) b->gameObject()->SetActive(index > 0);
    if (UIButton* b = rightButton.Get())
        b->gameObject()->SetActive(static_cast<size_t>(index) + 1 < showHelps.size());
}

void UIGameHelp::OnLeftClick() {
    OnClick(selectIndex - 1);
}

void UIGameHelp::OnRightClick() {
    OnClick(selectIndex + 1);
}

void UIGameHelp::Return() {
    // The game runs again, unless another panel still holds its pause.
    UIManager* ui = UIManager::GetInstance();
    if (!ui || ui->PauseCount() == 0) engine::Time::timeScale = 1;
    engine::Destroy(gameObject());
}

}  // namespace tovran
