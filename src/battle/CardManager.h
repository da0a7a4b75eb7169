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
#include <cstdint>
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
    ~CardManager() override;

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
    // Moves the cards in four steps: takes them out of where they are,
    // settles where they go, files them there (summon cards, positions,
    // statuses), announces the move to the interface, then fires the moments
    // of their arrival. The list is copied before anything moves, so it may
    // be a pile itself.
    void MoveCard(const ItemList& cards, UnitType cardFrom, AttributeType destination,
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
    // Fires the moment on every card with something to do at it; returns
    // whether there was any.
    bool TriggerAllCards(const StatusPtr& targetStatus, const TriggerTime& triggerTime);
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
    // How many cards that list holds, without making it.
    size_t CountUnderEnemyCardsByObjectID(int objectID) const;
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
    // The last walk of UpdateAllCardsStatus (by its number), and whether it
    // left every card of the piles marked and off screen, at these piles and
    // widgets given. A new battle's manager starts with none.
    struct AllMarked {
        bool held = false;
        uint64_t walk = 0;
        uint64_t piles = 0;
        uint64_t given = 0;
    } allMarked_;
    // Walks are numbered across battles, so that no card is found by a walk
    // of another battle's manager.
    static inline uint64_t lastMarkingWalk = 0;

    // The mirror card, which takes on the other summon card's effects.
    static constexpr int kMirrorCardID = 342;

    // One move as its steps see it. The steps may change the destination (a
    // redirection), the unit, the arrival moment and whether the move is
    // still to be announced.
    struct Move {
        ItemList cards;
        UnitType cardFrom = UnitType::None;
        AttributeType destination = AttributeType::None;
        CardInsertOption insertOption = CardInsertOption::Random;
        bool sendEvent = true;
        // The enemy the cards come from or go under, when there is one.
        UnitPtr unit;
        // The moment the cards fire once they have arrived.
        TriggerTime moment;
    };
    // Takes the cards out of every pile that still holds them and fires the
    // leave-hand moment.
    void TakeOut(const Move& move);
    // The enemy concerned, and the life pile in place of an enemy that is
    // gone or of a row with no other living unit.
    void ChooseDestination(Move& move);
    // Cards taken from under an enemy to go under an enemy go under another
    // living one of its row, chosen at random; to the life pile when there is
    // none.
    void PassToAnotherUnit(Move& move);
    // Files the cards into the destination, refreshes the auras of the enemy
    // concerned and settles each card in turn.
    void InsertCards(Move& move);
    void FileIntoDestination(Move& move);
    // Inserts into one pile; summon cards that a random insertion left out go
    // in at random, except on the life and armour piles where they stand
    // beside the list.
    void FileInto(ItemList& pile, const Move& move);
    void RefreshUnitAuras(const Move& move);
    // The card's position and status, and what a summon card does on arrival.
    void SettleCard(Move& move, ItemPtr card);
    // What a summon card does on arrival: it stands on its pile or goes, the
    // mirror card follows the other one, and the command skills run.
    void SettleSummonCard(Move& move, const ItemPtr& card);
    // An attack card that counts as used once it reaches the armour pile.
    void AttackCardDiscarded();
    // A summon card stands on its pile (sending away the one there), or the
    // standing one is destroyed.
    void PlaceSummonCard(Move& move, const ItemPtr& card);
    // With SummonAndCommand, the last played card's command skills run on the
    // summon cards the move concerns.
    void CommandNewSummonCard(AttributeType destination);
    // Raises the move for the interface unless a step has already shown it
    // another way.
    void Announce(Move& move);
    // The one place a card move reaches the interface; card flights hang on it.
    void Announce(const ItemList& cards, UnitType cardFrom, AttributeType destination,
                  const UnitPtr& unit);
    // The arrival moments, the summon cards of piles left empty, and the
    // destruction of vanishing cards sent to the life pile.
    void FireArrivalMoments(const Move& move);
    // Insertion that reports the summon cards a Random insertion left out.
    static ItemList Insert(ItemList& cards, const ItemList& newCards, CardInsertOption option);
    // Destroys a pile's summon card: its moment, the Destroy event, and the
    // reset of a mirror card left on the other pile.
    void DestroySummonCard(ItemPtr& summonCard, UnitType pile, ItemPtr& otherSummonCard);
    // Resets a mirror card to its catalogue effects.
    static void ResetMirrorCard(const ItemPtr& card);
    // Copies the other summon card's effects onto a mirror card.
    static void CopyToMirrorCard(const ItemPtr& mirror, const ItemPtr& source);
    // Numbers the hand's cards from the left. `leaving`, when given, is a
    // card of the hand placed elsewhere next, which marks its status stale
    // before anything reads it.
    void RenumberHand(const Item* leaving = nullptr);
    bool PlayerIs(int unitID) const;
    // Takes the card out of every pile list that holds it; the names of those
    // piles.
    std::vector<std::string> TakeOutOfPiles(const ItemPtr& card);
    // Takes out of the piles the cards of a move that a caller left there,
    // with a warning for each.
    void TakeOutStrays(const ItemList& cards);
    // Takes the card out of whichever pile holds it, for a removal from a
    // code that names no pile and for a card played from elsewhere.
    void TakeOutAnywhere(const ItemPtr& card, UnitType cardFrom);
    void TakeOutPlayed(const ItemPtr& card);
    // Every pile list, the units' piles included, left empty.
    void EmptyAllPiles();
};

}  // namespace tovran
