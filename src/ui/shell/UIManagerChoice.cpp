// The interface manager's character choice, challenge, name and seed windows and ranking.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "ui/choose/UIChallenge.h"
#include "ui/choose/UIGameChoose.h"
#include "ui/choose/UIRankPanel.h"
#include "ui/choose/UISeed.h"
#include "ui/menu/UIMainPanel.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// Builds the character choice, challenge, name and ranking windows and gives them one shared way
// back. Each opener settles on a parent object first and gives up with a warning if there is none,
// then builds the panel and registers it through OpenPanel. The character choice, challenge and
// ranking panels are also stored in references, which ReturnFromChoicePanel tests later. The name
// window has no such reference, so that method searches the current scene for it.
void UIManager::CreateChoosePlayer(const std::vector<UnitPtr>& units) {
    engine::GameObject* parent = PanelParent({});
    if (!parent) {
        engine::Log::Warning("character choice: no canvas to show it on");
        return;
    }
    UIGameChoose* panel = UIGameChoose::Build(parent);
    uiGameChoose.Reset(panel);
    OpenPanel(panel->gameObject(), false);
    panel->Init(units);
}

void UIManager::CreateUIChallenge() {
    // The challenge canvas is preferred when it is set; otherwise the panel goes where the
    // ordinary panels go.
    engine::GameObject* parent = challengeCanvas ? challengeCanvas->gameObject() : PanelParent({});
    if (!parent) {
        engine::Log::Warning("challenge: no canvas to show it on");
        return;
    }
    UIChallenge* panel = UIChallenge::Build(parent);
    challengePanel.Reset(panel);
    OpenPanel(panel->gameObject(), false);
    engine::Scene* scene = engine::Scenes::Current();
    // The main menu is looked up because it need not be in the current scene. Without a scene or a
    // menu the challenge still opens and there are no buttons to switch off.
    if (UIMainPanel* menu = scene ? scene->FindObjectOfType<UIMainPanel>() : nullptr)
        menu->SetButtonsActive(false);
}

void UIManager::CreateNameWindow() {
    OpenNameWindow(defaultCanvas ? defaultCanvas->gameObject() : PanelParent({}));
}

void UIManager::CreateSeedWindow() {
    // The same window as a pop window on the panels' canvas.
    OpenNameWindow(PanelParent({}));
}

void UIManager::OpenNameWindow(engine::GameObject* parent) {
    if (!parent) {
        engine::Log::Warning("name window: no canvas to show it on");
        return;
    }
    UISeed* window = UISeed::Build(parent);
    // Opened as a pop window, hence true where the other openers here pass false.
    OpenPanel(window->gameObject(), true);
    window->Init();
}

void UIManager::ReturnFromChoicePanel() {
    engine::Scene* scene = engine::Scenes::Current();
    // The order decides which panel goes back when several are open, and one call reaches one
    // panel. With the name window open over the character choice, the first call returns the
    // window and the choice gets its turn on a later call.
    if (UISeed* window = scene ? scene->FindObjectOfType<UISeed>() : nullptr) {
        window->Return();
    } else if (UIChallenge* challenge = challengePanel.Get()) {
        challenge->Return();
    } else if (UIRankPanel* ranking = rankPanel.Get()) {
        ranking->Return();
    } else if (UIGameChoose* choose = uiGameChoose.Get()) {
        choose->Return();
    }
}

void UIManager::CreateRankPanel() {
    engine::GameObject* parent = PanelParent({});
    if (!parent) {
        engine::Log::Warning("ranking: no canvas to show it on");
        return;
    }
    UIRankPanel* panel = UIRankPanel::Build(parent);
    rankPanel.Reset(panel);
    OpenPanel(panel->gameObject(), false);
}

}  // namespace tovran
