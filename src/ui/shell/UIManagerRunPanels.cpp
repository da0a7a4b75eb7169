// The interface manager's mode and look-over menus, give-up question, run modifiers, achievements
// and unlocks.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "run/Achieve.h"
#include "run/ArchiveManager.h"
#include "ui/menu/MenuTemplates.h"
#include "ui/menu/UIAchievePanel.h"
#include "ui/menu/UIAttributeChoose.h"
#include "ui/menu/UISelect.h"
#include "ui/menu/UISelectionPanel.h"
#include "ui/menu/UIUnlock.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

// A panel of the template under the parent, or a log line and none.
template <class Panel>
Panel* MakePanel(const char* templateName, engine::GameObject* parent) {
    // Templates are found by name, so they have to be registered before Instantiate below.
    MenuTemplates::EnsureRegistered();
    if (!parent) {
        engine::Log::Warning(std::string(templateName) + ": no canvas to open it on");
        return nullptr;
    }
    engine::GameObject* g = engine::Instantiate(templateName, parent);
    Panel* panel = g ? g->GetComponent<Panel>() : nullptr;
    // Covers both a failed Instantiate and an object that lacks the wanted component; callers only
    // need to test for null.
    if (!panel) engine::Log::Error(std::string(templateName) + ": the template made no panel");
    return panel;
}

// Moves the panel 4000 units right of its anchor, before Init in both callers. The panel must sit
// on an object with a RectTransform, as the result is not tested.
void OffScreen(engine::Component* panel) {
    engine::RectTransform::Of(panel->gameObject())->SetAnchoredPosition({4000, 0});
}

}  // namespace

void UIManager::CreateNewGameOption(ArchiveType archiveType) {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    ArchivePtr current = archive ? archive->GetCurrentArchive() : nullptr;
    // A current run that has not ended leads to the give-up question first. Otherwise a challenge
    // opens its panel directly, and for other archive types nothing is opened here.
    if (current && current->gameOverState == GameOverState::None) {
        CreateSelectPanel(archiveType);
    } else if (archiveType == ArchiveType::Challenge) {
        CreateUIChallenge();
    }
}

void UIManager::CreateNewChallengeOption() {
    CreateNewGameOption(ArchiveType::Challenge);
}

void UIManager::CreateSelectPanel(ArchiveType archiveType) {
    // A panel marked for destruction may still be reachable through the reference. It does not
    // count as open, so the question can be closed and asked again without waiting for the old
    // object to go.
    if (UISelect* open = giveupPanel.Get(); open && !open->gameObject()->IsMarkedForDestroy())
        return;
    UISelect* panel = MakePanel<UISelect>("UISelect", PanelParent({}));
    if (!panel) return;
    giveupPanel.Reset(panel);
    // Records which kind of run was asked for, so the panel still has it when the player answers.
    panel->archiveType = archiveType;
}

void UIManager::CreatSelectionPanel(int index) {
    if (UISelectionPanel* open = selectionPanel.Get();
        open && !open->gameObject()->IsMarkedForDestroy())
        return;
    UISelectionPanel* panel =
        MakePanel<UISelectionPanel>("UISelectionPanel", PanelParent(popPanelT));
    if (!panel) return;
    OffScreen(panel);
    selectionPanel.Reset(panel);
    // Index 0 gives the mode selection and any other value the look-over menu. The index has no
    // effect when a menu is already open, since the method has returned by then.
    panel->Init(index == 0 ? SelectionPanelType::ModeSelection : SelectionPanelType::LookOver);
}

void UIManager::CreateAttributeChoose() {
    UIAttributeChoose* panel = MakePanel<UIAttributeChoose>("UIAttributeChoose", PanelParent({}));
    if (!panel) return;
    OffScreen(panel);
    attributeChoosePanel.Reset(panel);
    panel->Init();
}

void UIManager::CreateAchievePanel(const std::vector<std::shared_ptr<Achieve>>& achieves) {
    // An entry held down shows its description in the information pop-up.
    if (!engine::Templates::Has("UIInfoPanel")) PanelTemplates::Register();
    // MakePanel registers only the menu templates. The information pop-up belongs to the panel
    // templates, which is why they are checked separately beforehand.
    UIAchievePanel* panel = MakePanel<UIAchievePanel>("UIAchievePanel", PanelParent({}));
    if (!panel) return;
    achievePanel.Reset(panel);
    panel->Init(achieves);
}

void UIManager::CreateUnlockPanel(const ItemList& cards) {
    // The cards are shown with the static card view.
    if (UIUnlock* open = unlockPanel.Get(); open && !open->gameObject()->IsMarkedForDestroy())
        return;
    // The card view also comes from the panel templates, and the test avoids registering them
    // again when they are already there.
    if (!engine::Templates::Has("UIItem")) PanelTemplates::Register();
    UIUnlock* panel = MakePanel<UIUnlock>("UIUnlock", PanelParent({}));
    if (!panel) return;
    unlockPanel.Reset(panel);
    panel->Init(cards);
}

}  // namespace tovran
