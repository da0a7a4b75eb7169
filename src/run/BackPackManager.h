#pragma once
// What the player owns during a run: the backpack of cards and equipment (one
// Effect per owned card, the run record's own list) and the coins (the
// player's basic Coin). It adds, removes, replaces and levels up owned cards,
// carries out a chosen card option and the item-quantity event, keeps the
// cards unlocked during the run, ends the run when only one entry is left,
// draws reward cards and equipment by rarity and answers the result events
// that content raises.
//
// While the shop is open the backpack is the run's truth (a game reopened in
// the shop rebuilds the piles from it), and leaving the shop rebuilds the
// backpack from the piles. So every card gained or lost in the shop changes
// both: it gets or loses its entry and joins or leaves a pile, and neither
// the reopened shop nor the rebuild loses or doubles a card.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "bridge/EventManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/Effect.h"
#include "data/Enums.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

namespace tovran {

class Data;
class ItemDB;
class InterfaceView;

class BackPackManager : public engine::Singleton<BackPackManager> {
public:
    engine::Ref<InterfaceView> uiManager;
    // Cards unlocked during this run, shown when it ends.
    ItemList unlockCards;
    // Cards gained while the shop is open, waiting to be shown.
    ItemList rewardCards;
    bool startShow = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The scene's set-up adds the battle's question for the starting cards.
    static void AddBattleHooks(BattleServices::Hooks& hooks);

    // ---- Store and queries ------------------------------------------------------
    // The backpack: the current run's list, or the manager's own without a run.
    EffectList& ItemEffects();
    void SetItemEffects(const EffectList& effects);
    static DataPtr GetEffectItemData(const EffectPtr& effect);
    int GetItemCount(int ID);
    ItemList GetBackpackCards(bool showCards);
    // The cards a list of backpack entries names, as GetBackpackCards makes
    // them; entries that name no known card are left out with a log line.
    static ItemList GetEffectCards(const EffectList& entries, bool showCards);
    // The table's cards the backpack's entries name, in order, as
    // GetBackpackCards finds them but without its copies: their identity,
    // kind and rarity are those of the copies, which is all a count of the
    // backpack reads.
    std::vector<std::shared_ptr<const Item>> GetBackpackCatalogueCards();
    ItemList GetBattleBackpackCards() const;
    ItemList GetGroupCardsByType(CardAbilityType cardAbilityType);
    ItemList GetCanRemoveBackpackCards() const;
    ItemList GetCanLevelUpBackpackCards() const;
    ItemUIInfoList GetItemUIInfos(const ItemList& items, CardOption cardOption, UnitType cardFrom,
                                  int unitObjectID) const;
    ItemUIInfoList GetAllItemUIInfo(CardOption cardUIOption, bool haveEquip) const;
    // Display entries with counts: equal cards (identifier, name, text,
    // printed cost and level) share one entry.
    static ItemUIInfoList GetMergeAllItemUIInfos(const ItemList& items);
    ItemUIInfoList GetEventRandomCards(CardOption cardUIOption, int count) const;
    ItemUIInfoList GetEventItemsByID(CardOption cardUIOption, int itemID) const;
    bool IsEquippedCard(const ItemPtr& card) const;
    static ItemList GetCloneCards(const ItemList& cards);
    bool HaveEnoughCoin(int count) const { return GetCoin() >= static_cast<float>(count); }
    static void SelectCardOption(const ItemList& cards, int count, CardOption cardOption) {
        EventManager::SelectCardOption(cards, count, cardOption);
    }

    // ---- Coins -------------------------------------------------------------------
    float GetCoin() const;
    void SetCoin(int change);

    // ---- Card operations ------------------------------------------------------------
    EffectPtr AddItemEffect(const ItemPtr& item);
    void RemoveCards(const ItemUIInfoList& itemUIInfos);
    void RemoveCardsByType(const ItemList& cards, CardAbilityType cardAbilityType);
    void ReplaceCards(const ItemUIInfoList& itemUIInfos, CardOption cardUIOption);
    void LevelUpCard(const ItemUIInfoPtr& itemUIInfo);
    void RewardCard(const ItemPtr& item, const engine::Vec3& pos);
    void RewardCards(const ItemList& items, AttributeType destination);
    void EquipItems();
    bool CheckDeath();
    void ShowUnlockCards();
    // A card bought or gained in the open shop: into its pile (equipment put
    // on, with its pick-up triggers when asked) and the backpack.
    void GainInShop(const ItemPtr& card, bool trigger = false);

    // ---- Rewards ----------------------------------------------------------------------
    ItemList GetRandomCardRareList(float rarelyCardChance, float advancedCardChance);
    ItemList GetRandomEquipRareList(float rarelyEquipChance, float advancedEquipChance);
    // The pool the rarity roll r (1 to 100) picks: Rarely, Advanced or Normal.
    static CardRareType RareBand(int r, float rareChance, float advancedChance);
    ItemList StartRewardCards(int count, float rarelyCardChance, float advancedCardChance,
                              bool levelUp, CardRareType cardRareType);
    ItemList StartRewardEquips(int count, float rarelyEquipChance, float advancedEquipChance);

    // ---- Events -------------------------------------------------------------------------
    void OnResultEvent(ResultEventType resultEvent, int value);
    void OnCardSelectedOptionEvent(ItemUIInfoList itemUIInfos, CardOption cardOption);
    void OnItemQuantityChangeEvent(int itemID, int change);
    void OnMoveCardEvent(const MoveCardEventInfo& move);
    void OnUnlockCardEvent(int itemID);

private:
    engine::Sequence ShowRewardCard();
    engine::Sequence GameOverDelay();
    ItemList RarePool(CardRareType band, bool equipment) const;
    ItemList ReplacementPool(CardOption option, const ItemPtr& old) const;
    // Takes the card's entry out of the backpack (when it is there).
    void DropEntry(const ItemPtr& card);
    void JoinLifePile(const ItemPtr& card);
    void PutOn(const ItemPtr& card, bool trigger);
    static void LevelUp(const ItemPtr& card);
    static bool ShopOpen();
    static UnitPtr Player();
    static ItemPtr FindCard(int itemID);
    // The table's card an entry names; null (a log line when the table has
    // no such card) otherwise.
    static ItemPtr CatalogueCardOf(const ItemDB& table, const EffectPtr& entry);

    EffectList ownEffects_;
};

}  // namespace tovran
