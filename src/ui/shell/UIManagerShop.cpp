// The interface manager's shop panel, and the flights and showings of what
// the shop sells and changes.
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "run/RunServices.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/UIManager.h"
#include "ui/shop/ShopTemplates.h"
#include "ui/shop/UIShopPanel.h"

namespace tovran {

namespace {

// Holds one flight in the reward and coin count until its card view is gone.
engine::Sequence WaitFlightEnd(engine::Ref<engine::GameObject> view, engine::Ref<UIManager> ui) {
    while (view) co_await engine::WaitFixedStep{};
    // Balances the +1 of ShowRewardUIItem. The manager is held by reference because it may be
    // destroyed before the card view is.
    if (UIManager* owner = ui.Get()) owner->ChangeMoveCount(-1);
}

}  // namespace

// No hook captures this manager. Each looks up the current instance when it is called, so the
// hooks stay usable after a manager is replaced and do nothing while there is none.
void UIManager::InstallShopHooks() {
    RunServices::Hooks& hooks = RunServices::Get();
    hooks.shopStart = [](const ItemList& items) {
        if (UIManager* ui = GetInstance()) ui->CreateShopPanel(items);
    };
    hooks.buyEnd = [](const ItemPtr& item) {
        if (UIManager* ui = GetInstance()) ui->BuyEnd(item);
    };
    hooks.updateShopCardsCostColor = [] {
        if (UIManager* ui = GetInstance()) ui->UpdateShopCardsCostColor();
    };
    hooks.showRewardUIItem = [](const ItemPtr& card, const engine::Vec3& pos) {
        if (UIManager* ui = GetInstance()) ui->ShowRewardUIItem(card, pos);
    };
    hooks.showShopOptionCard = [](const ItemPtr& card, CardOption option) {
        if (UIManager* ui = GetInstance()) ui->ShowShopOptionCard(card, option);
    };
}

// Replaces any shop panel already shown. The old one is destroyed before the new one is made, so a
// failure further down leaves no shop on screen.
void UIManager::CreateShopPanel(const ItemList& items) {
    ShopTemplates::EnsureRegistered();
    if (UIShopPanel* old = uiShopPanel.Get()) engine::Destroy(old->gameObject());
    engine::GameObject* parent = PanelParent(popPanelT);
    engine::GameObject* g = parent ? engine::Instantiate("UIShopPanel", parent) : nullptr;
    UIShopPanel* panel = g ? g->GetComponent<UIShopPanel>() : nullptr;
    if (!panel) {
        engine::Log::Warning("shop: the shop panel could not be made; the shop is not shown");
        return;
    }
    g->transform()->SetLocalPosition({0, 0, 0});
    // Must be set before UpdateShopCardsCostColor below, which reaches the panel through this
    // reference.
    uiShopPanel.Reset(panel);
    OpenPanel(g, false);
    panel->Init(items);
    UpdateShopCardsCostColor();
    // The run header stays in sight over the shop: the player buys with the
    // coins it shows.
    if (engine::GameObject* header = publicInfoT.Get(); header && header->parent() == parent)
        header->SetAsLastSibling();
    // The hand's widgets are switched off, not destroyed, so the battle panel's list stays whole.
    if (UIFightPanel* fight = uiFightPanel.Get())
        for (const auto& card : fight->handUIItems)
            if (UIFightItem* widget = card.Get()) widget->gameObject()->SetActive(false);
}

void UIManager::UpdateShopCardsCostColor() {
    if (UIShopPanel* panel = uiShopPanel.Get()) panel->UpdateCostColor();
}

// Passes the bought card on to the open shop panel; without one the call has no effect.
void UIManager::BuyEnd(const ItemPtr& card) {
    if (UIShopPanel* panel = uiShopPanel.Get()) panel->BuyEnd(card);
}

// Shows a gained card at pos and lets it fly to the life pile. Each early return comes before the
// move count is raised, so a card that cannot be shown leaves no flight counted.
void UIManager::ShowRewardUIItem(const ItemPtr& card, engine::Vec3 pos) {
    if (!card || !engine::Templates::Has("UIItem")) return;
    engine::GameObject* parent = PanelParent({});
    engine::GameObject* g = parent ? engine::Instantiate("UIItem", parent) : nullptr;
    UIItem* view = g ? g->GetComponent<UIItem>() : nullptr;
    if (!view) return;
    // From here on there is no return before WaitFlightEnd is started, which takes this 1 off
    // again once the view is gone.
    ChangeMoveCount(1);
    card->UpdateStatus();
    g->name = "BoughtCard";
    g->transform()->SetPosition(pos);
    view->Init(card, 0, true, false);
    // Into the life pile's button, or the canvas's lower left corner without one.
    engine::Vec3 target = pos;
    if (UILibraryButton* pile = libraryButton.Get()) {
        target = pile->transform()->position();
    } else {
        // The parent cannot be null here: without it there would be no view, and the method would
        // have returned above.
        engine::Vec3 corners[4];
        engine::RectTransform::Of(parent)->GetWorldCorners(corners);
        target = corners[0];
    }
    view->MoveToDestory(target, 0, true);
    // Both objects go in as references, not raw pointers, because the sequence runs on over later
    // frames in which either may be destroyed.
    StartSequence(WaitFlightEnd(engine::Ref<engine::GameObject>(g), engine::Ref<UIManager>(this)));
}

// Needs an open item list; without one the request is dropped.
void UIManager::ShowShopOptionCard(const ItemPtr& item, CardOption cardUIOption) {
    if (UIItemPanel* list = uiItemPanel.Get()) list->ShowShopOptionCard(item, cardUIOption);
}

}  // namespace tovran
