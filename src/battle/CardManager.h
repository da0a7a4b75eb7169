#pragma once
// The player's cards during a battle: the life pile, the hand, the armour
// pile, equipment, the middle-choose pile, the cards lying under the player and
// under each enemy, and the two summon cards standing on the piles; and the
// pools of cards a run can offer. Index 0 of every pile is its top.
//
// Every change of a card's place goes through MoveCard, and every card of the
// battle is in exactly one place: one pile list, standing on a pile as its
// summon card, being played, or gone (destroyed). MoveCard takes a card out
// of a pile it is still in before filing it, so a caller that forgot the
// removal cannot duplicate it.
#include <map>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "bridge/EventManager.h"
#include "data/BattleQuery.h"
#include "data/Enums.h"
#include "data/TriggerTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace tovran {

class InterfaceView;

// The piles (libraryCards, handCards, discardCards, equippedCards,
// middleChooseCards, playerCards, unitCards and the two summon cards) are the
// CardPiles part, which the records read through DataHooks::Battle.
class CardManager : public engine::Singleton<CardManager>, public CardPiles {
public:
    CardManager() { BattleServices::AnswerRecords(); }

    // A clone of every catalogue card, in catalogue order.
    ItemList allCards;
    // The clones that are unlocked and fit the current character.
    ItemList allAvailableCards;
    // Reward pools: card ID -> card, by kind and rarity.
    std::map<int, ItemPtr> allEquipNormalCards, allEquipAdvancedCards, allEquipRarelyCards;
    std::map<int, ItemPtr> allNonEquipNormalCards, allNonEquipAdvancedCards, allNonEquipRarelyCards;

    engine::Ref<InterfaceView> uiManager;

    void Awake() override;

    // ---- Piles and moves -----------------------------------------------------
    // Builds the piles of a new battle from the backpack.
    void BattleStart();
    // Files the cards into the destination, fires the moments of the move,
    // keeps the summon cards and raises the MoveCard event.
    void MoveCard(ItemList cards, UnitType cardFrom, AttributeType destination,
                  CardInsertOption cardInsertOption, bool sendEvent);
    // Inserts into a list: ToTheTop puts each card at index 0 in turn, so the
    // last ends on top; ToTheBottom appends; Random puts each at a random
    // position and leaves summon cards out.
    static void InsertCardInto(ItemList& cards, const ItemList& newCards,
                               CardInsertOption cardInsertOption);
    // Takes the cards out of the named pile. A code that names no pile takes
    // each card out of whichever pile holds it.
    void RemoveCardFrom(UnitType cardFrom, const ItemList& cards);
    // Replaces a card by another at the same index; cardFrom is a UnitType or
    // a TargetPileType number.
    void ChangeCardFrom(const ItemPtr& card, const ItemPtr& newCard, int cardFrom);
    void PutOnEquipment(const ItemPtr& item, bool trigger);
    // Takes a card being played out of the hand or the life pile.
    void PlayCard(const ItemPtr& card);

    // ---- Whole-pile operations -------------------------------------------------
    void TriggerAllCards(const StatusPtr& targetStatus, const TriggerTime& triggerTime);
    // Recomputes the status of every card in play.
    void UpdateAllCardsStatus();
    void RemoveAllCardsBuff();

    // ---- Pools and queries -----------------------------------------------------
    // Builds the pools once per battle scene.
    void InitAllAvailableCards();
    // The cards a skill takes (count 10000000: every match).
    ItemList GetCards(const SkillPtr& fireSkill, const StatusPtr& skillStatus, int count,
                      CardDrawOption cardDrawOption, bool remove) const;
    static ItemList GetCardsFrom(ItemList& cards, const SkillPtr& fireSkill, int count,
                                 CardDrawOption cardDrawOption, bool remove);
    // Every card the skill would target.
    ItemList GetSkillTarget(int skillID, const UnitPtr& attacker) const;
    // The cards of a pile whose GetID equals cardID, in pile order.
    ItemList GetCardsByID(UnitType cardFrom, int cardID) const;
    // The pile holding the card; PlayedCard when none does.
    UnitType GetTargetCardType(const ItemPtr& card) const;
    // Object identifier of the unit the card lies under, or -1.
    int GetEnemyObjectIDByCard(const ItemPtr& card) const;
    // A new list of the cards lying under the unit (the player's own cards for
    // the player).
    ItemList GetUnderEnemyCardsByObjectID(int objectID) const;
    // Restores the piles of a saved battle; a snapshot of no turn leaves every
    // pile empty.
    void SetArchiveCards();
    // A saved card as a catalogue clone with its level, damage and buffs; null
    // when the catalogue has no such card.
    static ItemPtr StructToItem(const BattleServices::SavedCard& itemData);
    // A new list sorted by kind, rarity and identifier, highest first.
    static ItemList SortCardsForUI(const ItemList& cards);
    ItemList GetLibraryCardsForUI() const { return SortCardsForUI(libraryCards); }

private:
    // Insertion that reports the summon cards a Random insertion left out.
    static ItemList Insert(ItemList& cards, const ItemList& newCards, CardInsertOption option);
    // Destroys a pile's summon card: its moment, the Destroy event, and the
    // reset of a mirror card left on the other pile.
    void DestroySummonCard(ItemPtr& summonCard, UnitType pile, ItemPtr& otherSummonCard);
    // Resets a mirror card to its catalogue effects.
    static void ResetMirrorCard(const ItemPtr& card);
    // Copies the other summon card's effects onto a mirror card.
    static void CopyToMirrorCard(const ItemPtr& mirror, const ItemPtr& source);
    void RenumberHand();
    bool PlayerIs(int unitID) const;
    // Takes the card out of every pile list that holds it; the names of those
    // piles.
    std::vector<std::string> TakeOutOfPiles(const ItemPtr& card);
    // Every pile list, the units' piles included, left empty.
    void EmptyAllPiles();
};

}  // namespace tovran
