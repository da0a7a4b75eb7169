// The interface manager's card information panel: a card offered for a
// decision, or a list of cards to browse. It opens as a pop window on the
// interface canvas.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "ui/shell/UIManager.h"
#include "ui/shop/ShopTemplates.h"
#include "ui/shop/UIItemInfo.h"

namespace tovran {

namespace {

UIItemInfo* MakeItemInfo(engine::GameObject* parent) {
    ShopTemplates::EnsureRegistered();
    engine::GameObject* g = parent ? engine::Instantiate("UIItemInfo", parent) : nullptr;
    UIItemInfo* panel = g ? g->GetComponent<UIItemInfo>() : nullptr;
    if (!panel) {
        engine::Log::Warning("card information: the panel could not be made");
        return nullptr;
    }
    g->transform()->SetLocalPosition({0, 0, 0});
    return panel;
}

}  // namespace

void UIManager::CreateItemInfoPanel(const ItemPtr& item, CardOption cardUIOption, int index,
                                    int count, UIFightItem* selectUIItem) {
    UIItemInfo* panel = MakeItemInfo(PanelParent({}));
    if (!panel) return;
    itemInfoPanel.Reset(panel);
    OpenPanel(panel->gameObject(), true);
    panel->Init(item, cardUIOption, index, count, selectUIItem);
}

void UIManager::CreateItemInfoPanel(const ItemList& items, int index) {
    UIItemInfo* panel = MakeItemInfo(PanelParent({}));
    if (!panel) return;
    itemInfoPanel.Reset(panel);
    OpenPanel(panel->gameObject(), true);
    panel->Init(items, index);
}

}  // namespace tovran
