// The interface manager's shop panel.
#include "engine/core/Log.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIManager::CreateShopPanel(const ItemList&) {
    engine::Log::Warning("shop: this panel is not built yet");
}

void UIManager::UpdateShopCardsCostColor() {
    engine::Log::Warning("shop prices: this panel is not built yet");
}

void UIManager::BuyEnd(const ItemPtr&) {
    engine::Log::Warning("shop purchase: this panel is not built yet");
}

}  // namespace tovran
