#include "support/BattleInvariants.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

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
    std::vector<Pile> piles;
    piles.reserve(6 + cm.unitCards.size());
    piles = {
        {"life pile", &cm.libraryCards, TargetPileType::Library},
        {"hand", &cm.handCards, TargetPileType::Hand},
        {"armour pile", &cm.discardCards, TargetPileType::Discard},
        {"equipment", &cm.equippedCards, TargetPileType::Equip},
        {"middle-choose pile", &cm.middleChooseCards, TargetPileType::MiddleChoose},
        {"player cards", &cm.playerCards, TargetPileType::Player},
    };
    for (const auto& [id, list] : cm.unitCards)
        piles.push_back({"cards under unit", &list, TargetPileType::Unit, id});

    // Each card found, with its pile and the order it was found in, sorted by
    // card and then by that order: a card's first entry is where it was first
    // found. Kept from one check to the next (they run after every frame).
    struct Found {
        const Item* card;
        size_t pile;
        size_t order;
    };
    thread_local std::vector<Found> found;
    found.clear();
    for (size_t p = 0; p < piles.size(); ++p)
        for (const ItemPtr& card : *piles[p].cards)
            if (card) found.push_back({card.get(), p, found.size()});
    const auto byCard = [](const Found& a, const Found& b) {
        if (a.card != b.card) return std::less<const Item*>{}(a.card, b.card);
        return a.order < b.order;
    };
    std::sort(found.begin(), found.end(), byCard);
    // For each card found again, by its order: the pile it was first found in.
    constexpr size_t kFirst = static_cast<size_t>(-1);
    thread_local std::vector<size_t> foundBefore;
    foundBefore.assign(found.size(), kFirst);
    for (size_t k = 1, group = 0; k < found.size(); ++k) {
        if (found[k].card != found[group].card)
            group = k;
        else
            foundBefore[found[k].order] = found[group].pile;
    }
    // The pile a card was first found in, if it was.
    auto firstPile = [&](const Item* card) -> const Pile* {
        auto it = std::lower_bound(found.begin(), found.end(), Found{card, 0, 0}, byCard);
        return it != found.end() && it->card == card ? &piles[it->pile] : nullptr;
    };

    for (size_t p = 0, order = 0; p < piles.size(); ++p) {
        const Pile& pile = piles[p];
        for (size_t i = 0; i < pile.cards->size(); ++i) {
            const ItemPtr& card = (*pile.cards)[i];
            if (!card) {
                out.push_back("empty entry at index " + std::to_string(i) + " of the " +
                              pile.Name());
                continue;
            }
            if (const size_t before = foundBefore[order++]; before != kFirst)
                out.push_back(CardName(card) + " is in the " + piles[before].Name() +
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
        const Pile* first = firstPile(summon.get());
        if (first && first->Name() != ownPile)
            out.push_back("the " + name + " " + CardName(summon) + " also lies in the " +
                          first->Name());
    };
    checkSummon(cm.librarySummonCard, "life pile's summon card", TargetPileType::Library,
                "life pile");
    checkSummon(cm.discardSummonCard, "armour pile's summon card", TargetPileType::Discard,
                "armour pile");
    if (cm.librarySummonCard && cm.librarySummonCard == cm.discardSummonCard)
        out.push_back(CardName(cm.librarySummonCard) + " stands on both piles");

    for (const ItemPtr& card : knownCards) {
        if (!card || firstPile(card.get())) continue;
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
    // (A board holds a few units: a list searched through is the quickest.)
    std::vector<std::pair<const Unit*, std::pair<int, int>>> standing;
    auto standingOf = [&](const Unit* unit) {
        return std::find_if(standing.begin(), standing.end(),
                            [unit](const auto& entry) { return entry.first == unit; });
    };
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
                auto it = standingOf(u.get());
                const bool fresh = it == standing.end();
                if (fresh) standing.push_back({u.get(), std::pair{col, row}});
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
    std::vector<int> ids;
    for (const UnitPtr& u : camp->allUnits) {
        if (!u) {
            out.push_back("empty entry in the camp's units");
            continue;
        }
        const bool idFresh = std::find(ids.begin(), ids.end(), u->objectID) == ids.end();
        if (idFresh) ids.push_back(u->objectID);
        if (!idFresh)
            out.push_back("object identifier " + std::to_string(u->objectID) + " is used twice");
        if (u->objectID <= 0 || u->objectID > camp->objectID)
            out.push_back(UnitName(u) + " has an identifier the camp never gave out");
        if (const Slot* s = u->slot.Get(); s && s->unit != u)
            out.push_back(UnitName(u) + " points at a slot that holds another unit");
        if (!sm || u == player || u == camp->player) continue;
        const bool alive = u->GetUnitState() != UnitState::Dead &&
                           u->GetBasicAttribute(AttributeType::HealthPoint) > 0;
        if (alive && standingOf(u.get()) == standing.end())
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
