#include "support/BattleInvariants.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotColumns.h"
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

int Position(const Item& card) {
    return static_cast<int>(card.GetBasicAttribute(AttributeType::CurCardPosition));
}
int Position(const ItemPtr& card) {
    return Position(*card);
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

// Where each card was first found in this check: an open-addressed table
// keyed by the card's address, kept from one check to the next (they run
// after every frame) and told apart from the last check's by its round.
class FirstFound {
public:
    void Start(size_t cards) {
        ++round_;
        size_t want = 64;
        while (want < 2 * cards) want *= 2;
        if (want > slots_.size() || round_ == 0) {
            slots_.assign(want, Slot{});
            round_ = 1;
        }
        mask_ = slots_.size() - 1;
    }
    // The pile the card was first found in, noting this one when it is the
    // first.
    size_t Note(const Item* card, size_t pile) {
        Slot& s = slots_[IndexOf(card)];
        if (s.round == round_) return s.pile;
        s = {card, round_, pile};
        return kNone;
    }
    // The pile the card was first found in, or kNone.
    size_t Of(const Item* card) const {
        const Slot& s = slots_[IndexOf(card)];
        return s.round == round_ ? s.pile : kNone;
    }
    static constexpr size_t kNone = static_cast<size_t>(-1);

private:
    struct Slot {
        const Item* card = nullptr;
        uint32_t round = 0;
        size_t pile = 0;
    };
    // The card's slot, or the free one where it would go.
    size_t IndexOf(const Item* card) const {
        const uint64_t spread =
            (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(card)) >> 4) * 0x9E3779B97F4A7C15ull;
        size_t i = static_cast<size_t>(spread >> 40) & mask_;
        while (slots_[i].round == round_ && slots_[i].card != card) i = (i + 1) & mask_;
        return i;
    }
    std::vector<Slot> slots_;
    uint32_t round_ = 0;
    size_t mask_ = 0;
};

// The cards met in one pass, each marked by a few bits of its address in a
// table kept from one pass to the next and told apart from the last pass's
// marks by its round. Two cards may share a mark: a mark found already set
// only says that the card may have been met before.
class MetCards {
public:
    void Start() {
        if (++round_ != 0) return;
        std::fill(std::begin(marks_), std::end(marks_), uint8_t{0});
        round_ = 1;
    }
    // Marks the card; false when its mark was set already in this pass.
    bool Mark(const Item* card) {
        uint8_t& mark = marks_[IndexOf(card)];
        if (mark == round_) return false;
        mark = round_;
        return true;
    }
    bool Marked(const Item* card) const { return marks_[IndexOf(card)] == round_; }

private:
    static constexpr unsigned kBits = 12;
    static size_t IndexOf(const Item* card) {
        const uint64_t spread =
            (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(card)) >> 4) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(spread >> (64 - kBits));
    }
    uint8_t marks_[size_t{1} << kBits] = {};
    uint8_t round_ = 0;
};

// Whether every card of the pile is there, lies at the pile's place and is
// met for the first time in this pass (each is marked met).
[[gnu::always_inline]] inline bool HoldsItsCards(const ItemList& pile, TargetPileType place,
                                                 MetCards& met) {
    const int want = static_cast<int>(place);
    for (const ItemPtr& held : pile) {
        const Item* card = held.get();
        if (!card || Position(*card) != want || !met.Mark(card)) return false;
    }
    return true;
}

// False only when the piles and the summon cards keep every place rule that
// CheckCards tests without known cards. The checks run after every frame of a
// simulated run and almost always find nothing: this pass reads each card
// once and names nothing, and whatever it cannot rule out (a card that may
// be met twice, a summon card that may lie in a pile) is left to the full
// check, which finds and names it or finds nothing.
bool MayBreakPlaceRules(const CardManager& cm) {
    thread_local MetCards met;
    met.Start();
    // The card manager's own piles are walked in one loop, and the piles
    // under units in another: the walk of a pile is written out twice, not
    // called for each pile.
    const std::pair<const ItemList*, TargetPileType> own[] = {
        {&cm.libraryCards, TargetPileType::Library},
        {&cm.handCards, TargetPileType::Hand},
        {&cm.discardCards, TargetPileType::Discard},
        {&cm.equippedCards, TargetPileType::Equip},
        {&cm.middleChooseCards, TargetPileType::MiddleChoose},
        {&cm.playerCards, TargetPileType::Player}};
    for (const auto& [pile, place] : own)
        if (!HoldsItsCards(*pile, place, met)) return true;
    for (const auto& [id, list] : cm.unitCards)
        if (!HoldsItsCards(list, TargetPileType::Unit, met)) return true;
    auto standsApart = [](const ItemPtr& summon, TargetPileType place) {
        return !summon ||
               (Position(summon) == static_cast<int>(place) && !met.Marked(summon.get()));
    };
    if (!standsApart(cm.librarySummonCard, TargetPileType::Library) ||
        !standsApart(cm.discardSummonCard, TargetPileType::Discard))
        return true;
    return cm.librarySummonCard && cm.librarySummonCard == cm.discardSummonCard;
}

void CheckCards(const CardManager& cm, const ItemList& knownCards, std::vector<std::string>& out) {
    if (knownCards.empty() && !MayBreakPlaceRules(cm)) return;
    // The piles of the card manager itself are members of it: they are
    // listed again only for another manager. The piles under units follow.
    thread_local std::vector<Pile> piles;
    thread_local const CardManager* pilesOf = nullptr;
    constexpr size_t kLifePile = 0, kArmourPile = 2, kOwnPiles = 6;
    if (pilesOf != &cm || piles.size() < kOwnPiles) {
        piles.clear();
        piles.push_back({"life pile", &cm.libraryCards, TargetPileType::Library});
        piles.push_back({"hand", &cm.handCards, TargetPileType::Hand});
        piles.push_back({"armour pile", &cm.discardCards, TargetPileType::Discard});
        piles.push_back({"equipment", &cm.equippedCards, TargetPileType::Equip});
        piles.push_back(
            {"middle-choose pile", &cm.middleChooseCards, TargetPileType::MiddleChoose});
        piles.push_back({"player cards", &cm.playerCards, TargetPileType::Player});
        pilesOf = &cm;
    }
    piles.resize(kOwnPiles, piles.front());
    for (const auto& [id, list] : cm.unitCards)
        piles.push_back({"cards under unit", &list, TargetPileType::Unit, id});

    size_t total = 0;
    for (const Pile& pile : piles) total += pile.cards->size();
    thread_local FirstFound found;
    found.Start(total);

    for (size_t p = 0; p < piles.size(); ++p) {
        const Pile& pile = piles[p];
        // The check changes no pile: its bounds are read once.
        const ItemPtr* const first = pile.cards->data();
        const size_t count = pile.cards->size();
        for (size_t i = 0; i < count; ++i) {
            const ItemPtr& card = first[i];
            if (!card) {
                out.push_back("empty entry at index " + std::to_string(i) + " of the " +
                              pile.Name());
                continue;
            }
            if (const size_t before = found.Note(card.get(), p); before != FirstFound::kNone)
                out.push_back(CardName(card) + " is in the " + piles[before].Name() +
                              " and in the " + pile.Name());
            if (Position(card) != static_cast<int>(pile.place))
                out.push_back(CardName(card) + " lies in the " + pile.Name() +
                              " but its CurCardPosition is " + std::to_string(Position(card)));
        }
    }

    auto checkSummon = [&](const ItemPtr& summon, std::string_view name, TargetPileType place,
                           size_t ownPile) {
        if (!summon) return;
        if (Position(summon) != static_cast<int>(place))
            out.push_back("the " + std::string(name) + " " + CardName(summon) +
                          " has CurCardPosition " + std::to_string(Position(summon)));
        const size_t first = found.Of(summon.get());
        if (first != FirstFound::kNone && first != ownPile)
            out.push_back("the " + std::string(name) + " " + CardName(summon) +
                          " also lies in the " + piles[first].Name());
    };
    checkSummon(cm.librarySummonCard, "life pile's summon card", TargetPileType::Library,
                kLifePile);
    checkSummon(cm.discardSummonCard, "armour pile's summon card", TargetPileType::Discard,
                kArmourPile);
    if (cm.librarySummonCard && cm.librarySummonCard == cm.discardSummonCard)
        out.push_back(CardName(cm.librarySummonCard) + " stands on both piles");

    for (const ItemPtr& card : knownCards) {
        if (!card || found.Of(card.get()) != FirstFound::kNone) continue;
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

// False only when the board and the camp keep every rule CheckBoard tests;
// as MayBreakPlaceRules, it reads what the check reads once, names nothing
// and leaves to the full check whatever it cannot rule out.
bool MayBreakBoardRules(const SlotManager* sm, const CampManager* camp, const UnitPtr& player) {
    // The units standing on the board. A unit whose slot points at each slot
    // it stands in stands in one slot only.
    thread_local std::vector<const Unit*> standing;
    standing.clear();
    if (sm) {
        // The board's cells listed side by side, in the order of its map:
        // the map's trees are not walked.
        for (const SlotColumns::Placed& placed : sm->colSlots.Cells()) {
            const Slot* slot = placed.cell.Get();
            const int col = placed.col, row = placed.row;
            if (!slot || slot->coord.x != col || slot->coord.y != row) return true;
            const UnitPtr& u = slot->unit;
            if (!u) continue;
            if (u->slot.Get() != slot ||
                static_cast<int>(u->GetBasicAttribute(AttributeType::PosRow)) != row ||
                static_cast<int>(u->GetBasicAttribute(AttributeType::PosCol)) != col)
                return true;
            standing.push_back(u.get());
        }
    }
    if (!camp) return false;
    // The identifiers met, marked by their low bits: a mark met again only
    // says that the identifier may be used twice.
    thread_local uint8_t marks[256] = {};
    thread_local uint8_t round = 0;
    if (++round == 0) {
        std::fill(std::begin(marks), std::end(marks), uint8_t{0});
        round = 1;
    }
    for (const UnitPtr& u : camp->allUnits) {
        if (!u || u->objectID <= 0 || u->objectID > camp->objectID) return true;
        uint8_t& mark = marks[static_cast<uint32_t>(u->objectID) & 255u];
        if (mark == round) return true;
        mark = round;
        // A unit found on the board above has a slot that holds it, and
        // breaks no rule here whether it is alive or not: only the others
        // have their slot, state and health read.
        if (std::find(standing.begin(), standing.end(), u.get()) != standing.end()) continue;
        if (const Slot* s = u->slot.Get(); s && s->unit != u) return true;
        if (!sm || u == player || u == camp->player) continue;
        if (u->GetUnitState() != UnitState::Dead &&
            u->GetBasicAttribute(AttributeType::HealthPoint) > 0)
            return true;
    }
    return false;
}

void CheckBoard(const SlotManager* sm, const CampManager* camp, const UnitPtr& player,
                std::vector<std::string>& out) {
    if (!MayBreakBoardRules(sm, camp, player)) return;
    auto where = [](int col, int row) {
        return "slot (" + std::to_string(col) + ", " + std::to_string(row) + ")";
    };
    // Each unit on the board and the slot (column, row) it was first found in.
    // (A board holds a few units: a list searched through is the quickest.)
    // Kept from one check to the next, as they run after every frame.
    thread_local std::vector<std::pair<const Unit*, std::pair<int, int>>> standing;
    standing.clear();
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
    thread_local std::vector<int> ids;
    ids.clear();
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
