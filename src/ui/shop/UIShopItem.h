#pragma once
// One article of the shop: a card or a piece of equipment drawn as a card
// view, with its coin price under it. The price is red when the coins do
// not reach it, and a click on such an article does nothing; otherwise the
// click opens the card information panel, whose confirm buys the article.
// Under the pointer the article grows (in game time) and opens the card's
// information pop-up, which goes with the pointer and with the article.
#include <memory>

#include "data/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "ui/shop/ShopTunings.h"

namespace tovran {

class UIItem;
class UIShopPanel;

class UIShopItem : public engine::Component,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler,
                   public engine::PointerClickHandler {
public:
    ItemPtr item;
    int index = 0;  // its slot in the shop and its place in the panel's list
    // Its parent's children before the first article: an article goes back
    // to siblingBase + index in the drawing order when the pointer leaves.
    int siblingBase = 0;
    // Parts made by the template: the card's face, the price and its coin.
    engine::Ref<UIItem> view;
    engine::Ref<engine::Text> coinT;
    engine::Ref<engine::Image> coinI;
    engine::Ref<engine::GameObject> leftInfoT;
    engine::Ref<engine::GameObject> rightInfoT;
    engine::Vec3 normalScale{0.8f, 0.8f, 1};
    engine::Vec3 largeScale{0.9f, 0.9f, 1};
    engine::Vec3 sizeSpeed{1.5f, 1.5f, 0};
    engine::Color defaultColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    engine::Color expensiveColor{1, 0.25f, 0.2f, 1};
    engine::Ref<UIShopPanel> uiShopPanel;
    engine::Ref<engine::GameObject> info;  // the open information pop-up
    bool expensive = false;                // the price shown red

    void OnDestroy() override;

    void Init(const ItemPtr& card, int slot);
    // The price as a whole number of coins.
    int Price() const;
    void UpdateCostColor(int allCount);
    void OnClick();
    void SetScaleLarge();
    void SetScaleNormal();

    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;

private:
    engine::Sequence ShowLargeScale();
    engine::Sequence ShowNormalScale();
    void OpenInfo(bool showBasic);
    void CloseInfo();
};

}  // namespace tovran
