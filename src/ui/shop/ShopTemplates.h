#pragma once
// The object templates of the shop, registered by name: "UIShopPanel" (the
// shop panel), "UIShopItem" (one article) and "UIItemInfo" (the card
// information panel). Each reads its tuning file from content/ui once, when
// registered; the articles and the information panel draw their cards with
// the card view template ("UIItem"), so the panels' templates come first.
namespace engine {
class GameObject;
}

namespace tovran {

class ShopTemplates {
public:
    static void Register();
    static void Unregister();
    // Registers them once, when a panel is first asked for.
    static void EnsureRegistered();

    static engine::GameObject* BuildShopPanel(engine::GameObject* parent);
    static engine::GameObject* BuildShopItem(engine::GameObject* parent);
    static engine::GameObject* BuildItemInfo(engine::GameObject* parent);
};

}  // namespace tovran
