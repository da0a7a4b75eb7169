/*
 * Runs the shop from opening to sale. ShopStart settles how many card and equipment slots there
 * are, fills them through GetCard and GetEquipCard, and passes priced clones to RunServices; Buy
 * charges the backpack, delivers the item and refills the sold position. Both work on
 * cardsForSale, where generalCount marks the end of the card part, so adding or removing a card
 * entry must move that count too. Item draws and price rolls share SeedKey::Shop, so adding,
 * dropping or reordering one shifts the later results.
 */
#include "run/ShopManager.h"

#include <algorithm>
#include <cmath>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/BackPackDB.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/ListRandomUtility.h"
#include "data/RecordServices.h"
#include "data/Shop.h"
#include "data/ShopDB.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "run/BackPackManager.h"
#include "run/RunHelpers.h"
#include "run/RunServices.h"

namespace tovran {

namespace {
using run::Table;
using run::Truncated;
using AT = AttributeType;
// OnEnable joins its lambda under this tag, and OnDisable must pass the same one to take it off
// again.
constexpr int kTag = 0x5348;

// Falls back to the camp's player when there is no game manager or it holds no player; the result
// can still be null.
UnitPtr Player() {
    GameManager* game = GameManager::GetInstance();
    if (game && game->player) return game->player;
    CampManager* camp = CampManager::GetInstance();
    return camp ? camp->player : nullptr;
}

// Without a player an attribute reads 0, so the C_Cannot flags count as unset.
float PlayerAttribute(AT a) {
    UnitPtr p = Player();
    return p ? p->GetAttribute(a) : 0.0f;
}

float PlayerLevel() {
    GameManager* game = GameManager::GetInstance();
    return static_cast<float>(game ? game->GetPlayerLevel() : 1);
}

bool Ownerless(const ItemPtr& c) {
    return c && c->owner == CharacterClassType::General;
}

// A positive basic attribute overrides the card's own ability type; zero or less means it is not
// set.
bool IsEquip(const Item& c) {
    const int basic = Truncated(c.GetBasicAttribute(AT::CardAbilityType));
    const int type = basic > 0 ? basic : static_cast<int>(c.GetCardAbilityType());
    return type == static_cast<int>(CardAbilityType::Equip);
}
}  // namespace

void ShopManager::OnEnable() {
    EventManager::OnResultEvent.Join(this, &ShopManager::OnResultEvent);
    EventManager::OnCardSelectedOptionEvent.Join(this, kTag,
                                                 [this](ItemUIInfoList infos, CardOption o) {
                                                     OnCardSelectedOptionEvent(std::move(infos), o);
                                                 });
}

void ShopManager::OnDisable() {
    EventManager::OnResultEvent.Leave(this, &ShopManager::OnResultEvent);
    EventManager::OnCardSelectedOptionEvent.Leave(this, kTag);
}

// A further Shop result while the shop is Normal is ignored, since ShopStart would throw away the
// stock and draw a new one.
void ShopManager::OnResultEvent(ResultEventType resultEvent, int) {
    if (resultEvent == ResultEventType::Shop && shopState != ShopState::Normal)
        ShopStart(ShopState::Normal);
}

void ShopManager::OnCardSelectedOptionEvent(ItemUIInfoList infos, CardOption option) {
    if (shopState != ShopState::Normal) return;
    // A choice that names no card changes no card, so it costs nothing.
    const bool chosen = std::any_of(infos.begin(), infos.end(),
                                    [](const ItemUIInfoPtr& info) { return info && info->item; });
    BackPackManager* backpack = BackPackManager::GetInstance();
    if (chosen && option == CardOption::CardLevelUp) {
        // The cost is read before the counter goes up: the first levelling is charged for count 0,
        // the next for count 1. Removal below keeps the same order.
        if (backpack) backpack->SetCoin(-GetLevelUpCardCost());
        ++levelUpCardCount;
    } else if (chosen && option == CardOption::Remove) {
        if (backpack) backpack->SetCoin(-GetRemoveCardCost());
        ++removeCardCount;
    }
    RunServices::UpdateShopCardsCostColor();
}

// Compares IDs, not pointers, because the stock holds clones of the cards that the draws return.
bool ShopManager::InStock(int itemID) const {
    return std::any_of(cardsForSale.begin(), cardsForSale.end(),
                       [itemID](const ItemPtr& c) { return c && c->ID == itemID; });
}

ItemPtr ShopManager::ReplaceEquipCard() const {
    auto backpack = Table<BackPackDB>();
    auto cards = Table<ItemDB>();
    ItemPtr card = backpack && cards ? cards->GetItemByID(backpack->replaceEquipID) : nullptr;
    if (!card) engine::Log::Warning("shop: the stand-in equipment card is not in the card table");
    return card;
}

// Prices are written to a clone so that the drawn card keeps its own status. SetCost comes last
// because it writes into the status that UpdateStatus has just worked on.
ItemPtr ShopManager::Priced(const ItemPtr& card) {
    if (!card) return nullptr;
    ItemPtr clone = card->Clone();
    clone->UpdateStatus();
    SetCost(clone);
    return clone;
}

// Slots are settled first, then equipment is drawn, then cards, then prices, then free items.
// Equipment goes first because a slot it cannot fill may become a card slot, which the card loop
// must still see.
void ShopManager::ShopStart(ShopState state) {
    auto db = Table<ShopDB>();
    shopState = state;
    generalCount = db ? db->cardCount : 0;
    equipCount = db ? db->equipCount : 0;

    // Each barred service is made up for by one more equipment slot: 6 cards and 4 equipment
    // become 6 and 5, or 6 and 6 with both barred.
    if (PlayerAttribute(AT::C_CannotRemoveInShop) > 0) ++equipCount;
    if (PlayerAttribute(AT::C_CannotLevelUpInShop) > 0) ++equipCount;
    if (PlayerAttribute(AT::C_CannotShopCard) > 0) {
        equipCount += generalCount;
        generalCount = 0;
        cannotShopCard = true;
    } else {
        cannotShopCard = false;
    }
    // Runs after the card ban, so with both set 6 and 4 become 0 and 10, then 10 and 0: the slots
    // end up as card slots.
    if (PlayerAttribute(AT::C_CannotShopEquip) > 0) {
        generalCount += equipCount;
        equipCount = 0;
    }

    // Must precede the draws: InStock searches this list, and old stock would keep its cards out
    // of the new one.
    cardsForSale.clear();
    // The loop bound is a copy because the body changes equipCount.
    const int equipSlots = equipCount;
    for (int i = 0; i < equipSlots; ++i) {
        if (ItemPtr equip = GetEquipCard()) {
            cardsForSale.push_back(equip);
        } else if (cannotShopCard) {
            if (ItemPtr standIn = ReplaceEquipCard()) {
                cardsForSale.push_back(standIn);
            } else {
                --equipCount;
            }
        } else {
            --equipCount;
            ++generalCount;
        }
    }
    int cardsStocked = 0;
    for (int i = 0; i < generalCount; ++i) {
        ItemPtr card = GetCard();
        // Counts equipment as well as cards. The stock does not change during the redraws, so one
        // count per slot is enough: with two ownerless entries present, a third is redrawn.
        const auto ownerlessCount =
            std::count_if(cardsForSale.begin(), cardsForSale.end(), Ownerless);
        for (int redraw = 0;
             card && ownerlessCount >= 2 && Ownerless(card) && redraw < kMaxOwnerlessRedraws;
             ++redraw)
            card = GetCard();
        if (!card || (ownerlessCount >= 2 && Ownerless(card))) {
            engine::Log::Info("shop: no further card for a card slot; slot left out");
            continue;
        }
        // Inserting at the front keeps cards ahead of the equipment already stocked, which Buy
        // relies on when it compares an index with generalCount.
        cardsForSale.insert(cardsForSale.begin(), card);
        ++cardsStocked;
    }
    // Counts what was really stocked: of 6 card and 4 equipment slots with one card slot left out,
    // 9 entries remain, giving 5 and 4.
    generalCount = cardsStocked;
    equipCount = static_cast<int>(cardsForSale.size()) - generalCount;
    // Pricing waits until the stock is complete, so the price rolls follow all the item draws in
    // the seeded stream.
    for (ItemPtr& entry : cardsForSale) entry = Priced(entry);

    engine::Log::InfoOf([&] { return "generalCount " + std::to_string(generalCount); });
    engine::Log::InfoOf([&] { return "equipCount " + std::to_string(equipCount); });

    const int free = Truncated(PlayerAttribute(AT::ShopRandomFree));
    if (free >= 1)
        for (const ItemPtr& c :
             ListRandomUtility::GetRandom(cardsForSale, free, SeedKey::Shop, false)) {
            c->GetStatus()->SetAttribute(AT::Coin, 0);
            // The base must go to zero too: Buy reprices the whole stock after a sale, and Reprice
            // would otherwise restore the price from ItemCost.
            c->GetStatus()->SetAttribute(AT::ItemCost, 0);
        }
    RunServices::ShopStart(cardsForSale);
}

// Draws a card whose ID is not in stock, with rarity values that grow with the player's level.
// Callers must expect null.
ItemPtr ShopManager::GetCard() {
    auto backpack = Table<BackPackDB>();
    BackPackManager* bag = BackPackManager::GetInstance();
    if (!bag) return nullptr;
    const float level = PlayerLevel();
    const float rare = backpack ? backpack->epicCardScale * level : 0;
    const float advanced = backpack ? backpack->premiumCardScale * level : 0;
    // The list is taken by value, so erasing entries leaves the caller's list as it was.
    auto filtered = [this](ItemList list) {
        std::erase_if(list, [this](const ItemPtr& c) { return !c || InStock(c->ID); });
        return list;
    };
    ItemList list = filtered(bag->GetRandomCardRareList(rare, advanced));
    // When everything in the first list is null or already stocked, a second list is asked for
    // with the rare value at 0.
    if (list.empty()) list = filtered(bag->GetRandomCardRareList(0, advanced));
    return ListRandomUtility::GetRandom(list, SeedKey::Shop);
}

// Uses the elite scales and has no second attempt; on null, ShopStart and Buy choose the
// substitute.
ItemPtr ShopManager::GetEquipCard() {
    auto backpack = Table<BackPackDB>();
    BackPackManager* bag = BackPackManager::GetInstance();
    if (!bag) return nullptr;
    const float level = PlayerLevel();
    ItemList list =
        bag->GetRandomEquipRareList(backpack ? backpack->eliteEpicEquipScale * level : 0,
                                    backpack ? backpack->elitePremiumEquipScale * level : 0);
    std::erase_if(list, [this](const ItemPtr& c) { return !c || InStock(c->ID); });
    return ListRandomUtility::GetRandom(list, SeedKey::Shop);
}

// ItemCost holds the base and Coin the price to pay. Only Coin is written, so repeated calls do
// not compound. In the Normal state a base of 50 with discount 80 and surcharge 10 gives 40, then
// 44; in other states the base is the price.
void ShopManager::Reprice(const ItemPtr& card) const {
    const int base = Truncated(card->GetStatus()->GetAttribute(AT::ItemCost));
    int price = base;
    if (shopState == ShopState::Normal) {
        // ShopDiscount is the percentage that remains to be paid, so 100 means full price.
        const int p =
            Truncated(PlayerAttribute(AT::ShopDiscount) * static_cast<float>(base) / 100.0f);
        price = p + Truncated(PlayerAttribute(AT::D_ShopCardCostAddPrecent) *
                              static_cast<float>(p) / 100.0f);
    }
    card->GetStatus()->SetAttribute(AT::Coin, static_cast<float>(price));
}

// Rolls a base from the range for the card's rarity and kind, then lets Reprice derive the price.
// Without a table, or with another rarity, the base is 0 and no roll is made.
void ShopManager::SetCost(const ItemPtr& card) {
    if (!card) return;
    auto db = Table<ShopDB>();
    int min = 0, max = 0;
    bool priced = db != nullptr;
    const bool equip = IsEquip(*card);
    if (db) {
        switch (card->GetCardRareType()) {
            case CardRareType::Normal:
                min = equip ? db->normalEquipCostMin : db->normalCardCostMin;
                max = equip ? db->normalEquipCostMax : db->normalCardCostMax;
                break;
            case CardRareType::Advanced:
                min = equip ? db->advancedEquipCostMin : db->advancedCardCostMin;
                max = equip ? db->advancedEquipCostMax : db->advancedCardCostMax;
                break;
            case CardRareType::Rarely:
                min = equip ? db->rarelyEquipCostMin : db->rarelyCardCostMin;
                max = equip ? db->rarelyEquipCostMax : db->rarelyCardCostMax;
                break;
            default:
                priced = false;
                break;
        }
    }
    int base = 0;
    if (priced) {
        // A range of no width (or a reversed one) has one price, but its draw is
        // still made so that the shop's seeded stream keeps its order of draws.
        const int drawn = RecordServices::RandomRange0(max - min, SeedKey::Shop);
        // For 40 to 60 a draw of 7 gives 47; for 60 to 40 the draw is discarded and the base is
        // 60.
        base = max > min ? min + drawn : min;
    }
    card->GetStatus()->SetAttribute(AT::ItemCost, static_cast<float>(base));
    Reprice(card);
}

// Returns false before anything has changed; once the coins are taken, the sale runs through to
// true. The item must be the stock's own pointer for its slot to be found and refilled.
bool ShopManager::Buy(const ItemPtr& item, const engine::Vec3& pos) {
    if (!item) return false;
    BackPackManager* bag = BackPackManager::GetInstance();
    const int price = Truncated(item->GetStatus()->GetAttribute(AT::Coin));
    if (!bag || bag->GetCoin() < static_cast<float>(price)) return false;
    bag->SetCoin(-price);
    if (shopState == ShopState::Normal) {
        bag->GainInShop(item, true);
    } else if (CardManager* cards = CardManager::GetInstance()) {
        // Outside the open shop the piles are rebuilt into the backpack later.
        if (IsEquip(*item)) {
            item->SetBasicAttribute(AT::CurCardPosition, static_cast<float>(TargetPileType::Equip));
            cards->PutOnEquipment(item, true);
        } else {
            item->SetBasicAttribute(AT::CurCardPosition,
                                    static_cast<float>(TargetPileType::Library));
            // The library list is appended to directly, so the pile change has to be reported
            // separately.
            cards->libraryCards.push_back(item);
            cards->NotePileChange();
        }
    }
    if (IsEquip(*item)) {
        auto info = std::make_shared<ItemUIInfo>();
        info->item = item;
        info->cardFrom = UnitType::Equip;
        EventManager::ShowCard({info}, CardOption::Reward);
    } else {
        RunServices::ShowRewardUIItem(item, pos);
    }
    if (GameManager* game = GameManager::GetInstance()) {
        // Set before the trigger so that effects run by it can find the bought item here.
        game->lastTargetCards = {item};
        if (UnitPtr player = Player()) {
            game->TriggerUnit(player, TriggerTime(UnitType::Self, TriggerState::RewardCard),
                              item->GetStatus());
            game->CheckSkillPool();
        }
    }
    // Returns before the stock is searched, because LegendaryBuyEnd makes the next offer and calls
    // BuyEnd itself.
    if (shopState == ShopState::Normal && item->onlyShop) {
        LegendaryBuyEnd();
        RunServices::UpdateShopCardsCostColor();
        return true;
    }
    auto it = std::find(cardsForSale.begin(), cardsForSale.end(), item);
    if (it == cardsForSale.end()) {
        // A card sold outside the stock (a legendary purchase's offer) has no
        // slot to refill: its place closes, so the same card is not sold twice.
        RunServices::BuyEnd(nullptr);
    } else {
        // The sold item stays in the list while its replacement is drawn, so InStock keeps GetCard
        // and GetEquipCard from returning the same ID.
        const int index = static_cast<int>(it - cardsForSale.begin());
        ItemPtr fresh;
        if (index < generalCount) {
            fresh = GetCard();
        } else {
            fresh = GetEquipCard();
            // A card put here stays in the equipment part: generalCount is unchanged, and the next
            // sale from this slot tries equipment first again.
            if (!fresh) fresh = cannotShopCard ? ReplaceEquipCard() : GetCard();
        }
        if (fresh) {
            cardsForSale[static_cast<size_t>(index)] = Priced(fresh);
        } else {
            // Nothing left to offer: the slot closes rather than show an absent card.
            cardsForSale.erase(cardsForSale.begin() + index);
            // With 6 card entries, closing index 2 leaves 5, while closing index 7 leaves the
            // boundary at 6.
            if (index < generalCount) --generalCount;
        }
        // The purchase may have changed the player's discount or surcharge, so the remaining stock
        // is priced again from its bases.
        for (const ItemPtr& c : cardsForSale) Reprice(c);
        RunServices::BuyEnd(fresh ? cardsForSale[static_cast<size_t>(index)] : nullptr);
    }
    if (shopState == ShopState::Normal) RunServices::UpdateShopCardsCostColor();
    return true;
}

// Raises equipCount and uses it as a one-based position in the first shop's equipEffects: going
// from 4 to 5 offers the entry at index 4. Once the list is too short, a random onlyShop card is
// offered.
void ShopManager::LegendaryBuyEnd() {
    ++equipCount;
    auto db = Table<ShopDB>();
    // A named local, so that the reference below has a list to bind to for the whole method.
    const EffectList empty;
    const EffectList& equipEffects =
        db && !db->shops.empty() && db->shops[0] ? db->shops[0]->equipEffects : empty;
    if (static_cast<int>(equipEffects.size()) < equipCount) {
        legendaryOffer = Priced(RandomOnlyShopCard());
    } else {
        const EffectPtr& entry = equipEffects[static_cast<size_t>(equipCount - 1)];
        auto cards = Table<ItemDB>();
        ItemPtr card = entry && cards ? cards->GetItemByID(entry->status->GetItemID()) : nullptr;
        // Cloned without SetCost, so this offer makes no price roll and keeps the price its status
        // carries.
        legendaryOffer = card ? card->Clone() : nullptr;
        if (legendaryOffer) legendaryOffer->UpdateStatus();
    }
    if (!legendaryOffer) engine::Log::Info("LegendaryBuyEnd: nothing further to offer");
    RunServices::BuyEnd(legendaryOffer);
}

// A positive fixed attribute replaces the whole calculation, discount and surcharge included.
// Otherwise the cost rises with use: scale 25 at count 2 is 75, which discount 80 turns into 60
// and surcharge 10 into 66.
int ShopManager::ServiceCost(AT fixed, int scale, int count) const {
    const int fixedCost = Truncated(PlayerAttribute(fixed));
    if (fixedCost > 0) return fixedCost;
    const int c = Truncated(PlayerAttribute(AT::ShopDiscount) *
                            static_cast<float>(scale * (count + 1)) / 100.0f);
    return c + Truncated(PlayerAttribute(AT::D_ShopCardCostAddPrecent) * static_cast<float>(c) /
                         100.0f);
}

// Removal and levelling have separate counters, so using one does not make the other dearer.
// Without the table the scale is 0, and only a fixed cost can be charged.
int ShopManager::GetRemoveCardCost() const {
    auto db = Table<ShopDB>();
    return ServiceCost(AT::ShopDeleteCardCost, db ? db->removeCardScale : 0, removeCardCount);
}

int ShopManager::GetLevelUpCardCost() const {
    auto db = Table<ShopDB>();
    return ServiceCost(AT::ShopUpdateCardCost, db ? db->cardLevelUpScale : 0, levelUpCardCount);
}

// Leaves out curses and cards marked cannotRandom. The entries are shared with CardManager, not
// clones.
ItemList ShopManager::GetFilterCards() const {
    ItemList out;
    if (CardManager* cards = CardManager::GetInstance())
        for (const ItemPtr& c : cards->allAvailableCards)
            if (c && c->cardAbilityType != CardAbilityType::Curse && !c->cannotRandom)
                out.push_back(c);
    return out;
}

// Earlier offers are not excluded, so the same card can come up again.
ItemPtr ShopManager::RandomOnlyShopCard() const {
    ItemList only;
    if (CardManager* cards = CardManager::GetInstance())
        for (const ItemPtr& c : cards->allAvailableCards)
            if (c && c->onlyShop) only.push_back(c);
    return ListRandomUtility::GetRandom(only, SeedKey::Shop);
}

}  // namespace tovran
