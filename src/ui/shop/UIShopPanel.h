#pragma once
// The shop between battles: a grid of articles (cards and equipment for
// sale, each with its price), then the two services (upgrade a card, remove
// a card) with their costs, and the leave control. The stock, the prices and
// every purchase belong to the shop manager; the panel shows them, asks the
// card information panel to confirm a purchase, recolours the prices by the
// coins owned, and ends the shop once nothing is pending when the player
// leaves. It is laid out one frame after it opens and after every turn of
// the screen.
#include <memory>
#include <vector>

#include "data/AttributeType.h"
#include "data/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/shop/ShopTunings.h"

namespace tovran {

class UIButton;
class UIShopItem;

class UIShopPanel : public engine::Component {
public:
    std::shared_ptr<const UIShopPanelTuning> tuning;
    // Parts made by the template.
    engine::Ref<engine::Image> background;
    std::vector<engine::Ref<engine::Image>> underCards;
    engine::Ref<engine::Image> human;
    engine::Ref<engine::GameObject> cardT;  // holds the articles
    engine::Ref<engine::Text> title;
    engine::Ref<UIButton> uiAscButton;  // upgrade a card
    engine::Ref<UIButton> uiDelButton;  // remove a card
    engine::Ref<engine::Text> aspCostT;
    engine::Ref<engine::Text> removeCostT;
    engine::Ref<UIButton> leaveButton;

    std::vector<engine::Ref<UIShopItem>> uiItems;
    int maxCol = 5;
    float startY = 210;
    int chooseIndex = 0;
    bool closing = false;  // leaving was asked for and waits for the queue

    // Builds the articles and lays them out once the frame is drawn.
    void Init(const ItemList& items);
    void SetDeviceOrientationState();
    void SetPosition();
    void Buy(int index);
    // The bought slot's new stock; none closes the slot.
    void BuyEnd(const ItemPtr& item);
    void UpdateCostColor();
    void UpgradeCard();
    void LevelUpCard();
    void RemoveCard();
    void Close();

private:
    engine::Sequence SetPositionDelay();
    engine::Sequence WaitShoppingEnd();
    bool Portrait() const;
    static bool PlayerHas(AttributeType attribute);
};

}  // namespace tovran
