#pragma once
// The battle as the records see it: the card piles, the player and the turn,
// the board's rows and the few battle steps a record starts (a follow-up
// effect, a refresh of every card). The battle registers its answers when
// one of its managers is built (DataHooks::SetBattle); without a battle every
// question gets the neutral answer (no piles, no player, the battle over).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tovran {

class Effect;
class Item;
class Status;
class Unit;
enum class UnitType : int;

// The piles of the battle's cards. Index 0 of every pile is its top.
struct CardPiles {
    std::vector<std::shared_ptr<Item>> libraryCards;
    std::vector<std::shared_ptr<Item>> handCards;
    std::vector<std::shared_ptr<Item>> discardCards;
    std::vector<std::shared_ptr<Item>> equippedCards;
    std::vector<std::shared_ptr<Item>> middleChooseCards;
    std::vector<std::shared_ptr<Item>> playerCards;
    // Cards lying under each enemy, by the enemy's object identifier.
    std::map<int, std::vector<std::shared_ptr<Item>>> unitCards;
    std::shared_ptr<Item> librarySummonCard;
    std::shared_ptr<Item> discardSummonCard;

    // Taken anew after every change of a pile list's cards or of their order,
    // and of a summon card: what is worked out from the piles holds while they
    // bear the stamp it was worked out at. No two changes of any piles share a
    // stamp, so the piles of a new battle never bear an old one. Whatever
    // changes the piles notes it at once, before anything else can read them.
    uint64_t changeStamp = NextChangeStamp();
    void NotePileChange() { changeStamp = NextChangeStamp(); }
    // The battle runs on one thread: the stamps are counted without a lock.
    static uint64_t NextChangeStamp() { return ++lastChangeStamp; }
    static inline uint64_t lastChangeStamp = 0;
};

class BattleQuery {
public:
    using ItemPtr = std::shared_ptr<Item>;
    using ItemList = std::vector<ItemPtr>;
    using UnitPtr = std::shared_ptr<Unit>;
    using StatusPtr = std::shared_ptr<Status>;
    // One of a unit's lists of auras (Unit::behindAuraEffects and the like).
    using AuraList = std::vector<std::shared_ptr<Effect>> Unit::*;

    virtual ~BattleQuery() = default;

    // ---- The game manager: null, false and 0 without one.
    virtual bool HasGame() const = 0;
    virtual UnitPtr Player() const = 0;
    // Whether the unit is the player, without a copy of the player pointer.
    // Every battle answers it (and AskSides below) itself: a body here would
    // be guessed at and tried first wherever they are asked.
    virtual bool IsPlayer(const Unit* unit) const = 0;
    // Whether the player bears the object identifier, without a copy of the
    // player pointer.
    virtual bool IsPlayerObject(int objectID) const;
    // A game manager exists and its battle has not ended.
    virtual bool BattleRunning() const = 0;
    virtual int CurTurn() const = 0;
    // What the battle-wide measure reads of the battle, answered at once: the
    // piles while the battle runs (null when it does not, or without a card
    // manager), the turn and the game's own handle on the player (null
    // without a player).
    struct Now {
        const CardPiles* cards = nullptr;
        int turn = 0;
        const UnitPtr* player = nullptr;
    };
    virtual Now AskNow() const = 0;
    virtual void FollowUpEffect(const UnitPtr& unit, const StatusPtr& status, const ItemPtr& card,
                                const UnitPtr& target) = 0;

    // ---- The card manager: null and empty without one.
    virtual const CardPiles* Cards() const = 0;
    virtual void UpdateAllCardsStatus() = 0;
    virtual ItemList GetCardsByID(UnitType cardFrom, int cardID) const = 0;
    virtual ItemList GetUnderEnemyCardsByObjectID(int objectID) const = 0;
    // How many cards lie under the unit: the size of the list above, without
    // copying it. Answered by every battle itself, as IsPlayer is.
    virtual size_t CountUnderEnemyCardsByObjectID(int objectID) const = 0;
    virtual ItemList GetSkillTarget(int skillID, const UnitPtr& attacker) const = 0;

    // ---- The board: no board and no units without a slot manager.
    virtual bool HasBoard() const = 0;

    // What a unit gathering its effects asks before anything else, answered
    // at once: whether there is a board, the piles (null without a card
    // manager) and the player (null without one).
    struct Sides {
        bool board = false;
        const CardPiles* cards = nullptr;
        const Unit* player = nullptr;
    };
    virtual Sides AskSides() const = 0;

    virtual std::vector<UnitPtr> GetUnits(int row) const = 0;
    // The units GetUnits lists, in its order, each handed to `visit` without
    // a list being made. Nothing a visit does may change the board.
    template <class F>
    void ForEachUnit(int row, F&& visit) const {
        VisitUnits(
            row,
            [](void* f, const UnitPtr& unit) {
                (*static_cast<std::remove_reference_t<F>*>(f))(unit);
            },
            &visit);
    }

    // The units ForEachUnit visits that pass `keep`, in its order. The test
    // is made before a unit's living is read from its values: it reads the
    // unit's own fields only, and a walk for what a few units carry reads no
    // further into the others.
    template <class F>
    void ForEachUnitWhere(int row, bool (*keep)(const Unit&), F&& visit) const {
        VisitUnitsWhere(
            row, keep,
            [](void* f, const UnitPtr& unit) {
                (*static_cast<std::remove_reference_t<F>*>(f))(unit);
            },
            &visit);
    }

    // The units ForEachUnitWhere visits for a test of whether the unit's
    // list `auras` holds any: the list is looked at where the board is
    // walked, with no call for each unit.
    template <class F>
    void ForEachUnitCarrying(int row, AuraList auras, F&& visit) const {
        VisitUnitsCarrying(
            row, auras,
            [](void* f, const UnitPtr& unit) {
                (*static_cast<std::remove_reference_t<F>*>(f))(unit);
            },
            &visit);
    }

    // What a unit gathering its effects reads of its own row, in one walk:
    // the sum of the current damage of the units ForEachUnit visits, added in
    // its order, and each of them carrying auras for its row mates handed to
    // `carrier` once its damage is added. Most units carry none, and the walk
    // then makes no call for them.
    template <class F>
    float SumRowDamage(int row, F&& carrier) const {
        return RowDamage(
            row,
            [](void* f, const UnitPtr& unit) {
                (*static_cast<std::remove_reference_t<F>*>(f))(unit);
            },
            &carrier);
    }

protected:
    // These two are made where the unit is known (Unit.cpp), from
    // ForEachUnit.
    virtual void VisitUnitsCarrying(int row, AuraList auras, void (*visit)(void*, const UnitPtr&),
                                    void* with) const;
    virtual float RowDamage(int row, void (*carrier)(void*, const UnitPtr&), void* with) const;
    virtual void VisitUnits(int row, void (*visit)(void*, const UnitPtr&), void* with) const {
        for (const UnitPtr& unit : GetUnits(row)) visit(with, unit);
    }
    virtual void VisitUnitsWhere(int row, bool (*keep)(const Unit&),
                                 void (*visit)(void*, const UnitPtr&), void* with) const {
        for (const UnitPtr& unit : GetUnits(row))
            if (unit && keep(*unit)) visit(with, unit);
    }
};

}  // namespace tovran
