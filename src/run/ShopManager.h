#pragma once
// The shop after each cleared stage: it fills the stock of cards and
// equipment by rarity, prices it, sells items and refills the sold slot, and
// charges for removing and levelling cards. The state is None until the run
// flow's Shop result opens it, and stays Normal until the scene is replaced.
//
// The stock never holds an absent card: a slot for which no card can be found
// is left out (and the card-slot count follows), and pools too small for the
// ownerless-card rule stop with what they have.
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/TableEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

namespace tovran {

class ShopManager : public engine::Singleton<ShopManager> {
public:
    // Redraws of a card slot that breaks the ownerless-card rule before the
    // slot is left out.
    static constexpr int kMaxOwnerlessRedraws = 100;

    ShopState shopState = ShopState::None;
    ItemPtr chooseItem;
    // The stock: the first generalCount entries are card slots, the rest equipment.
    ItemList cardsForSale;
    int generalCount = 6;
    int equipCount = 4;
    bool cannotShopCard = false;
    int removeCardCount = 0;
    int levelUpCardCount = 0;
    // The last offer made after a legendary purchase (not part of the stock).
    ItemPtr legendaryOffer;

    void OnEnable() override;
    void OnDisable() override;

    void OnResultEvent(ResultEventType resultEvent, int value);
    void OnCardSelectedOptionEvent(ItemUIInfoList itemUIInfos, CardOption cardOption);
    void ShopStart(ShopState state);
    ItemPtr GetCard();
    ItemPtr GetEquipCard();
    void SetCost(const ItemPtr& card);
    // False when the coins do not reach the price.
    bool Buy(const ItemPtr& item, const engine::Vec3& pos);
    void LegendaryBuyEnd();
    int GetRemoveCardCost() const;
    int GetLevelUpCardCost() const;
    ShopState GetShopState() const { return shopState; }
    ItemList GetFilterCards() const;
    ItemPtr RandomOnlyShopCard() const;

private:
    // A stock entry priced from its base with the current discount and surcharge.
    void Reprice(const ItemPtr& card) const;
    bool InStock(int itemID) const;
    ItemPtr Priced(const ItemPtr& card);
    ItemPtr ReplaceEquipCard() const;
    int ServiceCost(AttributeType fixed, int scale, int count) const;
};

}  // namespace tovran
