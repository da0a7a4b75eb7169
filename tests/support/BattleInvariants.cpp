#include "support/BattleInvariants.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Item.h"
#include "data/Unit.h"

namespace tovran::test {

namespace {

std::string CardName(const ItemPtr& card) {
    return "card " + std::to_string(card->ID) + " (" + card->name + ")";
}

std::string UnitName(const UnitPtr& unit) {
    return "unit " + std::to_string(unit->objectID) + " (ID " + std::to_string(unit->ID) + ")";
}

int Position(const ItemPtr& card) {
    return static_cast<int>(card->GetBasicAttribute(AttributeType::CurCardPosition));
}

// The checks run after every frame of a simulated run: the names that go into
// a problem's text are made only when there is one.
struct Pile {
    std::string_view name;
    const ItemList* cards;
    TargetPileType place;
    int unit = -1;  // the unit the cards lie under, for those piles

    std::string Name() const {
        return unit < 0 ? std::string(name) : std::string(name) + " " + std::to_string(unit);
    }
};

void CheckCards(const CardManager& cm, const ItemList& knownCards, std::vector<std::string>& out) {
    std::vector<Pile> piles = {
        {"life pile", &cm.libraryCards, TargetPileType::Library},
        {"hand", &cm.handCards, TargetPileType::Hand},
        {"armour pile", &cm.discardCards, TargetPileType::Discard},
        {"equipment", &cm.equippedCards, TargetPileType::Equip},
        {"middle-choose pile", &cm.middleChooseCards, TargetPileType::MiddleChoose},
        {"player cards", &cm.playerCards, TargetPileType::Player},
    };
    for (const auto& [id, list] : cm.unitCards)
        piles.push_back({"cards under unit", &list, TargetPileType::Unit, id});

    // Each card and the pile it was first found in.
    std::unordered_map<const Item*, size_t> seen;
    seen.reserve(128);
    for (size_t p = 0; p < piles.size(); ++p) {
        const Pile& pile = piles[p];
        for (size_t i = 0; i < pile.cards->size(); ++i) {
            const ItemPtr& card = (*pile.cards)[i];
            if (!card) {
                out.push_back("empty entry at index " + std::to_string(i) + " of the " +
                              pile.Name());
                continue;
            }
            auto [it, fresh] = seen.emplace(card.get(), p);
            if (!fresh)
                out.push_back(CardName(card) + " is in the " + piles[it->second].Name() +
                              " and in the " + pile.Name());
            if (Position(card) != static_cast<int>(pile.place))
                out.push_back(CardName(card) + " lies in the " + pile.Name() +
                              " but its CurCardPosition is " + std::to_string(Position(card)));
        }
    }

    auto checkSummon = [&](const ItemPtr& summon, const std::string& name, TargetPileType place,
                           const std::string& ownPile) {
        if (!summon) return;
        if (Position(summon) != static_cast<int>(place))
            out.push_back("the " + name + " " + CardName(summon) + " has CurCardPosition " +
                          std::to_string(Position(summon)));
        auto it = seen.find(summon.get());
        if (it != seen.end() && piles[it->second].Name() != ownPile)
            out.push_back("the " + name + " " + CardName(summon) + " also lies in the " +
                          piles[it->second].Name());
    };
    checkSummon(cm.librarySummonCard, "life pile's summon card", TargetPileType::Library,
                "life pile");
    checkSummon(cm.discardSummonCard, "armour pile's summon card", TargetPileType::Discard,
                "armour pile");
    if (cm.librarySummonCard && cm.librarySummonCard == cm.discardSummonCard)
        out.push_back(CardName(cm.librarySummonCard) + " stands on both piles");

    for (const ItemPtr& card : knownCards) {
        if (!card || seen.count(card.get())) continue;
        if (card == cm.librarySummonCard || card == cm.discardSummonCard) continue;
        const int p = Position(card);
        const bool leftOnPurpose = p == static_cast<int>(TargetPileType::Destroy) ||
                                   p == static_cast<int>(TargetPileType::Play) ||
                                   p == static_cast<int>(TargetPileType::Sacrifice) ||
                                   p == static_cast<int>(TargetPileType::Disapper);
        if (!leftOnPurpose)
            out.push_back(CardName(card) + " is in no place (CurCardPosition " + std::to_string(p) +
                          ")");
    }
}

void CheckBoard(const SlotManager* sm, const CampManager* camp, const UnitPtr& player,
                std::vector<std::string>& out) {
    auto where = [](int col, int row) {
        return "slot (" + std::to_string(col) + ", " + std::to_string(row) + ")";
    };
    // Each unit on the board and the slot (column, row) it was first found in.
    std::unordered_map<const Unit*, std::pair<int, int>> standing;
    if (sm) {
        for (const auto& [col, rows] : sm->colSlots) {
            for (const auto& [row, ref] : rows) {
                const Slot* slot = ref.Get();
                if (!slot) {
                    out.push_back(where(col, row) + " is gone");
                    continue;
                }
                if (slot->coord.x != col || slot->coord.y != row)
                    out.push_back(where(col, row) + " has coord (" + std::to_string(slot->coord.x) +
                                  ", " + std::to_string(slot->coord.y) + ")");
                const UnitPtr& u = slot->unit;
                if (!u) continue;
                auto [it, fresh] = standing.emplace(u.get(), std::pair{col, row});
                if (!fresh)
                    out.push_back(UnitName(u) + " stands in " +
                                  where(it->second.first, it->second.second) + " and " +
                                  where(col, row));
                if (u->slot.Get() != slot)
                    out.push_back(UnitName(u) + " stands in " + where(col, row) +
                                  " but its slot points elsewhere");
                const int r = static_cast<int>(u->GetBasicAttribute(AttributeType::PosRow));
                const int c = static_cast<int>(u->GetBasicAttribute(AttributeType::PosCol));
                if (r != row || c != col)
                    out.push_back(UnitName(u) + " stands in " + where(col, row) +
                                  " but has PosRow " + std::to_string(r) + " PosCol " +
                                  std::to_string(c));
            }
        }
    }
    if (!camp) return;
    std::unordered_set<int> ids;
    for (const UnitPtr& u : camp->allUnits) {
        if (!u) {
            out.push_back("empty entry in the camp's units");
            continue;
        }
        if (!ids.insert(u->objectID).second)
            out.push_back("object identifier " + std::to_string(u->objectID) + " is used twice");
        if (u->objectID <= 0 || u->objectID > camp->objectID)
            out.push_back(UnitName(u) + " has an identifier the camp never gave out");
        if (const Slot* s = u->slot.Get(); s && s->unit != u)
            out.push_back(UnitName(u) + " points at a slot that holds another unit");
        if (!sm || u == player || u == camp->player) continue;
        const bool alive = u->GetUnitState() != UnitState::Dead &&
                           u->GetBasicAttribute(AttributeType::HealthPoint) > 0;
        if (alive && !standing.count(u.get()))
            out.push_back("alive " + UnitName(u) + " stands on no slot");
    }
}

}  // namespace

std::vector<std::string> CheckBattleInvariants(const CardManager* cards, const SlotManager* slots,
                                               const CampManager* camp,
                                               const ItemList& knownCards) {
    std::vector<std::string> out;
    if (cards) CheckCards(*cards, knownCards, out);
    GameManager* game = GameManager::GetInstance();
    CheckBoard(slots, camp, game ? game->player : nullptr, out);
    return out;
}

std::vector<std::string> CheckBattleInvariants(const ItemList& knownCards) {
    return CheckBattleInvariants(CardManager::GetInstance(), SlotManager::GetInstance(),
                                 CampManager::GetInstance(), knownCards);
}

}  // namespace tovran::test
