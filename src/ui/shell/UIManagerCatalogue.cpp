// The interface manager's catalogues and rules help. The menus have no
// battle screen, so each opener first makes sure the templates it shows are
// registered.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "ui/catalogue/CatalogueTemplates.h"
#include "ui/catalogue/UIGameHelp.h"
#include "ui/catalogue/UIUnitPanel.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

// A new panel from the template under the parent, at its origin.
engine::GameObject* MakePanel(const char* templateName, engine::GameObject* parent) {
    CatalogueTemplates::EnsureRegistered();
    if (!parent) {
        engine::Log::Warning(std::string(templateName) + ": no canvas to open it on");
        return nullptr;
    }
    engine::GameObject* g = engine::Instantiate(templateName, parent);
    if (g) g->transform()->SetLocalPosition({0, 0, 0});
    return g;
}

}  // namespace

void UIManager::CreateIllustration(CardAbilityType cardAbilityType) {
    engine::GameObject* g = MakePanel("UIIllustration", PanelParent(popPanelT));
    UIItemPanel* panel = g ? g->GetComponent<UIItemPanel>() : nullptr;
    if (!panel) return;
    OpenPanel(g, false);
    uiItemPanel.Reset(panel);
    panel->Init(cardAbilityType);
}

void UIManager::CreateUnitPanel() {
    engine::GameObject* g = MakePanel("UIUnitPanel", PanelParent({}));
    UIUnitPanel* panel = g ? g->GetComponent<UIUnitPanel>() : nullptr;
    if (!panel) return;
    OpenPanel(g, false);
    unitPanel.Reset(panel);
    panel->Init();
}

void UIManager::CreateHelp(int index) {
    engine::GameObject* parent = defaultCanvas ? defaultCanvas->gameObject() : PanelParent({});
    engine::GameObject* g = MakePanel("UIGameHelp", parent);
    UIGameHelp* help = g ? g->GetComponent<UIGameHelp>() : nullptr;
    if (!help) return;
    OpenPanel(g, false);
    helpPanel.Reset(help);
    help->Init(index);
}

}  // namespace tovran
