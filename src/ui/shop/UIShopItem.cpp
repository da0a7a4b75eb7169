/*
 * Draws one shop slot and turns pointer events into growth, a pop-up and a request to buy.
 * Entering starts the growing sequence, which opens the pop-up at full size; leaving starts the
 * shrinking one and closes the pop-up. A click only asks UIManager for the confirm panel, and no
 * coins change here. Init can run again to restock the slot.
 */
#include "ui/shop/UIShopItem.h"

#include <string>

#include "data/AttributeType.h"
#include "data/Status.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "run/BackPackManager.h"
#include "ui/panels/UIItem.h"
#include "ui/shell/UIManager.h"
#include "ui/shop/UIShopPanel.h"

namespace tovran {

void UIShopItem::OnDestroy() {
    CloseInfo();
}

void UIShopItem::Init(const ItemPtr& card, int slot) {
    item = card;
    index = slot;
    if (UIItem* face = view.Get()) face->Init(card, 0, false, false);
    if (engine::Text* price = coinT.Get()) price->text = std::to_string(Price());
    // An open pop-up now describes the new stock.
    if (info) {
        CloseInfo();
        OpenInfo(true);
    }
}

int UIShopItem::Price() const {
    // The cast drops a fraction, so 49.9 becomes 49; an empty slot costs 0.
    return item ? static_cast<int>(item->GetStatus()->GetAttribute(AttributeType::Coin)) : 0;
}

void UIShopItem::UpdateCostColor(int allCount) {
    engine::Text* price = coinT.Get();
    if (price) price->text = std::to_string(Price());
    // Coins equal to the price are enough, and OnClick draws the same line.
    expensive = Price() > allCount;
    if (price) price->color = expensive ? expensiveColor : defaultColor;
}

void UIShopItem::OnClick() {
    BackPackManager* backpack = BackPackManager::GetInstance();
    UIManager* ui = UIManager::GetInstance();
    if (!item || !ui || !backpack) return;
    if (backpack->GetCoin() < static_cast<float>(Price())) return;
    ui->CreateItemInfoPanel(item, CardOption::Shop, index, Price(), nullptr);
}

void UIShopItem::SetScaleLarge() {
    // The opposite sequence is stopped first, or both would pull at the scale in each frame.
    StopSequence("ShowNormalScale");
    StartSequence("ShowLargeScale", ShowLargeScale());
}

void UIShopItem::SetScaleNormal() {
    StopSequence("ShowLargeScale");
    StartSequence("ShowNormalScale", ShowNormalScale());
}

void UIShopItem::OnPointerEnter(const engine::PointerEvent&) {
    SetScaleLarge();
    gameObject()->SetAsLastSibling();
}

void UIShopItem::OnPointerExit(const engine::PointerEvent&) {
    SetScaleNormal();
    // With two children before the articles, slot 3 returns to sibling 5.
    gameObject()->SetSiblingIndex(siblingBase + index);
    CloseInfo();
}

void UIShopItem::OnPointerClick(const engine::PointerEvent&) {
    OnClick();
}

engine::Sequence UIShopItem::ShowLargeScale() {
    while (transform()->localScale().x < largeScale.x) {
        transform()->SetLocalScale(transform()->localScale() + sizeSpeed * engine::Time::deltaTime);
        co_await engine::NextFrame{};
    }
    // Growing from 0.8 to 0.9 at 1.5 per second takes about 0.07 seconds; the last step may
    // overshoot, so the exact scale is set.
    transform()->SetLocalScale(largeScale);
    if (!info) OpenInfo(false);
}

engine::Sequence UIShopItem::ShowNormalScale() {
    while (transform()->localScale().x > normalScale.x) {
        transform()->SetLocalScale(transform()->localScale() - sizeSpeed * engine::Time::deltaTime);
        co_await engine::NextFrame{};
    }
    transform()->SetLocalScale(normalScale);
}

void UIShopItem::OpenInfo(bool showBasic) {
    UIManager* ui = UIManager::GetInstance();
    if (!ui || !item) return;
    info.Reset(ui->PopItemInfo(item, leftInfoT.Get(), rightInfoT.Get(), showBasic, false, 0));
}

void UIShopItem::CloseInfo() {
    if (!info) return;
    // The manager's reference is cleared only if it still points at this pop-up, since another may
    // have replaced it.
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->popInfoPanel == info)
        ui->popInfoPanel.Reset();
    engine::Destroy(info);
    info.Reset();
}

}  // namespace tovran
