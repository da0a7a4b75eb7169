#include "battle/CardManager.h"

#include <algorithm>

#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManagerLocal.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "bridge/InterfaceView.h"
#include "bridge/Views.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ListRandomUtility.h"
#include "data/RecordServices.h"
#include "data/Skill.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

using card_manager::Game;
using card_manager::Player;
using card_manager::Self;

constexpr int kEveryMatch = 10000000;

std::string Name(AttributeType value) {
    std::string_view n = EnumName(value);
    return n.empty() ? std::to_string(static_cast<int>(value)) : std::string(n);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

bool IsSummonCard(const ItemPtr& card) {
    return card && card->GetBasicAttribute(AttributeType::Summon) > 0;
}

// Records where the card now lies. A card on screen is rebuilt and shown at
// once; any other card is rebuilt when next read, and not first for the
// position, as the rebuild starts over from its basic values.
void PlaceCard(const ItemPtr& card, float position) {
    if (card->uiFightItem) {
        card->SetBasicAttribute(AttributeType::CurCardPosition, position);
        card->UpdateStatus();
        return;
    }
    card->basicStatus->SetAttribute(AttributeType::CurCardPosition, position);
    card->MarkStatusStale();
}

bool Contains(const ItemList& pile, const ItemPtr& card) {
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

// Removes the first occurrence; true when there was one.
bool RemoveFirst(ItemList& pile, const ItemPtr& card) {
    auto it = std::find(pile.begin(), pile.end(), card);
    if (it == pile.end()) return false;
    pile.erase(it);
    return true;
}

// Whether the pile holds any of the cards.
bool HoldsAny(const ItemList& pile, const ItemList& cards) {
    for (const ItemPtr& entry : pile)
        for (const ItemPtr& card : cards)
            if (entry == card) return true;
    return false;
}

// Whether the pile holds the card.
bool HoldsCard(const ItemList& pile, const Item* card) {
    for (const ItemPtr& entry : pile)
        if (entry.get() == card) return true;
    return false;
}

// Whether any pile list, the units' piles included, holds one of the cards:
// one walk of the piles for all of them.
template <class Holds>
bool AnyPileHolds(const CardPiles& piles, const Holds& holds) {
    if (holds(piles.libraryCards) || holds(piles.handCards) || holds(piles.discardCards) ||
        holds(piles.equippedCards) || holds(piles.middleChooseCards) || holds(piles.playerCards))
        return true;
    for (const auto& [id, list] : piles.unitCards)
        if (holds(list)) return true;
    return false;
}

// Whether any pile holds any of the cards. Most moves carry one card, which
// each pile is searched for alone.
bool AnyInPiles(const CardPiles& piles, const ItemList& cards) {
    if (cards.size() == 1) {
        const Item* card = cards.front().get();
        return AnyPileHolds(piles, [card](const ItemList& pile) { return HoldsCard(pile, card); });
    }
    return AnyPileHolds(piles, [&cards](const ItemList& pile) { return HoldsAny(pile, cards); });
}

// Calls f on each card of the pile by index, reading the length anew at each
// step: what f sets off may add or take cards.
template <class F>
void Walk(const ItemList& pile, F&& f) {
    for (size_t i = 0; i < pile.size(); ++i) {
        ItemPtr card = pile[i];
        if (card) f(card);
    }
}

// Walk for the entries that pick chooses, where most are passed over,
// handing f the pile's own entry instead of a copy (a copy costs two atomic
// counts per card, and a moment walks every card). Only for an f that takes
// its own copy of the card before it changes any pile: a change may move or
// drop the entry handed. Inlined where it is called, so that what pick
// compares every card with stays in registers for the whole pile; the scan
// between two calls of f walks the entries by pointer, and the pile's bounds
// are read again only after a call, which may add or take cards.
template <class Pick, class F>
[[gnu::always_inline]] inline void WalkPickedEntries(const ItemList& pile, Pick&& pick, F&& f) {
    for (size_t i = 0; i < pile.size();) {
        const ItemPtr* const first = pile.data();
        const ItemPtr* const end = first + pile.size();
        const ItemPtr* at = first + i;
        while (at != end && !(*at && pick(**at))) ++at;
        if (at == end) return;
        i = static_cast<size_t>(at - first) + 1;
        f(*at);
    }
}

// Marks every card of a pile stale, noting it as found by the walk. Marking a
// card off screen touches that card alone, so it is not held for it; a card
// on screen is rebuilt and shown at once, and is held. Inlined where it is
// called: a battle marks its piles thousands of times, most of them a few
// cards long.
// `beforeShown` is called before a card on screen is marked: its rebuild and
// its widget may set off more than a change of the card.
// It answers whether every card is left marked and off screen.
template <class BeforeShown>
[[gnu::always_inline]] inline bool MarkPileStale(const ItemList& pile, uint64_t walk,
                                                 const BeforeShown& beforeShown) {
    bool allMarked = true;
    for (size_t i = 0; i < pile.size(); ++i) {
        Item* card = pile[i].get();
        if (!card) continue;
        if (card->uiFightItem) {
            ItemPtr held = pile[i];
            beforeShown();
            held->MarkStatusStaleInWalk(walk);
            allMarked = false;
        } else {
            allMarked &= card->MarkStatusStaleInWalk(walk);
        }
    }
    return allMarked;
}

[[gnu::always_inline]] inline bool MarkPileStale(const ItemList& pile, uint64_t walk) {
    return MarkPileStale(pile, walk, [] {});
}

// Calls walk on every unit list, in key order, for the keys present when
// each list's turn comes. A battle has a few units: their keys are noted
// without reaching for the heap.
template <class F>
void ForEachUnitList(const std::map<int, ItemList>& lists, F&& walk) {
    constexpr size_t kInPlace = 16;
    int local[kInPlace];
    std::vector<int> spill;
    size_t count = 0;
    for (const auto& entry : lists) {
        if (count < kInPlace) {
            local[count] = entry.first;
        } else {
            if (spill.empty()) spill.assign(local, local + count);
            spill.push_back(entry.first);
        }
        ++count;
    }
    const int* keys = spill.empty() ? local : spill.data();
    for (size_t k = 0; k < count; ++k) {
        auto it = lists.find(keys[k]);
        if (it != lists.end()) walk(it->second);
    }
}

// Walk over every unit list, the same way.
template <class F>
void WalkUnitLists(const std::map<int, ItemList>& lists, F&& f) {
    ForEachUnitList(lists, [&f](const ItemList& list) { Walk(list, f); });
}

// A walk over every unit list in key order, for the keys present when it
// began and still present at their turn, as ForEachUnitList walks them, for
// walks whose steps mostly change no list: Next hands the lists where they
// stand in the map. A step that may add or take lists calls BeforeChange
// first, which notes the keys yet to come (those of the start, as nothing
// changed before), and Next goes on by those keys.
class UnitListWalk {
public:
    explicit UnitListWalk(const std::map<int, ItemList>& lists) : lists_(lists) {}

    // The next list to walk, or null when none is left. One call site walks
    // them all, so that the walk is inlined once.
    const ItemList* Next() {
        if (!noted_) {
            at_ = started_ ? std::next(at_) : lists_.begin();
            started_ = true;
            if (at_ != lists_.end()) return &at_->second;
            // Walked to the end: a change from here on leaves no key to come.
            noted_ = true;
            return nullptr;
        }
        while (nextKey_ < keys_.size()) {
            auto it = lists_.find(keys_[nextKey_++]);
            if (it != lists_.end()) return &it->second;
        }
        return nullptr;
    }

    // A change before the walk has started needs no note: it starts from the
    // lists as they stand then, as ForEachUnitList would.
    void BeforeChange() {
        if (started_ && !noted_) NoteKeysToCome();
    }

private:
    // Met only when a step may change the lists: kept out of line, so that
    // the walk's steps keep their inlining.
    [[gnu::cold, gnu::noinline]] void NoteKeysToCome() {
        noted_ = true;
        for (auto it = std::next(at_); it != lists_.end(); ++it) keys_.push_back(it->first);
    }

    const std::map<int, ItemList>& lists_;
    std::map<int, ItemList>::const_iterator at_;
    bool started_ = false;
    bool noted_ = false;
    std::vector<int> keys_;
    size_t nextKey_ = 0;
};

// Orders the cards by their keys (keys[i] is the key of cards[i]), highest
// first, keeping the order of cards with equal keys. Piles hold a few dozen
// cards: they are sorted by insertion, each key made once.
template <class Key>
void SortByKeys(ItemList& cards, std::vector<Key>& keys) {
    for (size_t i = 1; i < cards.size(); ++i) {
        const Key key = keys[i];
        ItemPtr card = std::move(cards[i]);
        size_t at = i;
        for (; at > 0 && keys[at - 1] < key; --at) {
            keys[at] = keys[at - 1];
            cards[at] = std::move(cards[at - 1]);
        }
        keys[at] = key;
        cards[at] = std::move(card);
    }
}

// Orders the cards by a basic value, highest first, keeping the order of
// equals. Only a few characters' skills take cards in an order.
[[gnu::cold, gnu::noinline]] void SortByHighest(ItemList& cards, AttributeType key) {
    if (cards.size() < 2) return;
    std::vector<float> keys;
    keys.reserve(cards.size());
    for (const ItemPtr& card : cards) keys.push_back(card->GetBasicAttribute(key));
    SortByKeys(cards, keys);
}

// Notes the name of a pile a card was found in, with the unit's number for a
// unit's pile.
[[gnu::cold, gnu::noinline]] void NoteFoundIn(std::vector<std::string>& found,
                                              std::string_view name, const int* unit) {
    found.push_back(unit ? std::string(name) + " " + std::to_string(*unit) : std::string(name));
}

}  // namespace

// Made once per scene: its room for inlining is left to the moves.
[[gnu::cold]] CardManager::~CardManager() = default;

[[gnu::cold]] void CardManager::Awake() {
    engine::Singleton<CardManager>::Awake();
    uiManager = InterfaceView::Current();
    librarySummonCard = nullptr;
    discardSummonCard = nullptr;
    NotePileChange();
}

bool CardManager::PlayerIs(int unitID) const {
    // Asked at each renumbering of the hand: the player is looked at, not held.
    const GameManager* game = Game();
    return game && game->player && game->player->ID == unitID;
}

void CardManager::RenumberHand(const Item* leaving) {
    if (!PlayerIs(109)) return;
    for (size_t i = 0; i < handCards.size(); ++i) {
        Item* card = handCards[i].get();
        if (!card) continue;
        const auto position = static_cast<float>(i + 1);
        if (card == leaving)
            card->SetBasicAttributeBeforeMark(AttributeType::CurHandCardPosX, position);
        else
            card->SetBasicAttribute(AttributeType::CurHandCardPosX, position);
    }
}

std::vector<std::string> CardManager::TakeOutOfPiles(const ItemPtr& card) {
    std::vector<std::string> found;
    // The card is seldom anywhere: a pile's name is written only when it was.
    auto takeAll = [&](ItemList& pile, std::string_view name, const int* unit = nullptr) {
        bool any = false;
        while (RemoveFirst(pile, card)) any = true;
        if (!any) return;
        NotePileChange();
        NoteFoundIn(found, name, unit);
    };
    takeAll(libraryCards, "LibraryCard");
    takeAll(handCards, "HandCard");
    takeAll(discardCards, "DiscardCard");
    takeAll(equippedCards, "Equip");
    takeAll(middleChooseCards, "MiddleChooseCard");
    takeAll(playerCards, "PlayerCard");
    for (auto& [id, list] : unitCards) takeAll(list, "EnemyCard", &id);
    return found;
}

[[gnu::cold]] void CardManager::TakeOutStrays(const ItemList& cards) {
    for (const ItemPtr& card : cards) {
        std::vector<std::string> piles = TakeOutOfPiles(card);
        for (const std::string& pile : piles)
            engine::Log::Warning("MoveCard: card " + card->name + " was still in " + pile +
                                 "; taken out before the move");
    }
}

void CardManager::TakeOutAnywhere(const ItemPtr& card, UnitType cardFrom) {
    std::vector<std::string> piles = TakeOutOfPiles(card);
    for (const std::string& pile : piles)
        engine::Log::InfoOf([&] {
            return "RemoveCardFrom " + std::to_string(static_cast<int>(cardFrom)) + ": " +
                   card->name + " taken out of " + pile;
        });
}

[[gnu::cold]] void CardManager::TakeOutPlayed(const ItemPtr& card) {
    std::vector<std::string> piles = TakeOutOfPiles(card);
    for (const std::string& pile : piles)
        if (engine::Log::Wants(engine::LogLevel::Info))
            engine::Log::Info("PlayCard: " + card->name + " taken out of " + pile);
}

// ---- Piles and moves ----------------------------------------------------------

[[gnu::cold]] void CardManager::EmptyAllPiles() {
    libraryCards.clear();
    handCards.clear();
    discardCards.clear();
    equippedCards.clear();
    middleChooseCards.clear();
    playerCards.clear();
    unitCards.clear();
    NotePileChange();
}

[[gnu::cold]] void CardManager::BattleStart() {
    EmptyAllPiles();

    ItemList shuffle;
    ItemList bottom;
    for (const ItemPtr& card : BattleServices::GetBackpackCards()) {
        if (!card) continue;
        if (card->cardAbilityType == CardAbilityType::Equip) {
            // The equipment's place is recorded like every other card's, so
            // that a card's position always names the pile it is in.
            card->SetBasicAttribute(AttributeType::CurCardPosition,
                                    static_cast<float>(TargetPileType::Equip));
            PutOnEquipment(card, false);
        } else if (card->CurrentValue(AttributeType::SinkToTheBottom) > 0) {
            card->SetBasicAttribute(AttributeType::CurCardPosition,
                                    static_cast<float>(TargetPileType::Library));
            bottom.push_back(card);
        } else {
            card->SetBasicAttribute(AttributeType::CurCardPosition,
                                    static_cast<float>(TargetPileType::Library));
            shuffle.push_back(card);
        }
    }
    // A summon card of the backpack does not stand on the pile at the start;
    // it is shuffled in with the others rather than left out of the battle.
    ItemList skipped = Insert(libraryCards, shuffle, CardInsertOption::Random);
    for (const ItemPtr& card : skipped)
        libraryCards.insert(libraryCards.begin() +
                                RecordServices::RandomRange0(
                                    static_cast<int>(libraryCards.size()) + 1, SeedKey::MoveCard),
                            card);
    libraryCards.insert(libraryCards.end(), bottom.begin(), bottom.end());
    NotePileChange();

    if (UnitPtr player = Player()) player->UpdateStatus();
    BattleServices::UpdateEquips();
}

ItemList CardManager::Insert(ItemList& cards, const ItemList& newCards, CardInsertOption option) {
    ItemList skipped;
    switch (option) {
        case CardInsertOption::ToTheBottom:
            cards.insert(cards.end(), newCards.begin(), newCards.end());
            break;
        case CardInsertOption::ToTheTop:
            for (const ItemPtr& card : newCards) cards.insert(cards.begin(), card);
            break;
        case CardInsertOption::Random:
        default:
            for (const ItemPtr& card : newCards) {
                if (IsSummonCard(card)) {
                    skipped.push_back(card);
                    continue;
                }
                if (cards.empty()) {
                    cards.insert(cards.begin(), card);
                    continue;
                }
                const int count = static_cast<int>(cards.size());
                int at = RecordServices::RandomRange0(count + 1, SeedKey::MoveCard);
                at = std::clamp(at, 0, count);
                cards.insert(cards.begin() + at, card);
            }
            break;
    }
    return skipped;
}

void CardManager::InsertCardInto(ItemList& cards, const ItemList& newCards,
                                 CardInsertOption cardInsertOption) {
    Insert(cards, newCards, cardInsertOption);
}

void CardManager::MoveCard(const ItemList& cards, UnitType cardFrom, AttributeType destination,
                           CardInsertOption cardInsertOption, bool sendEvent) {
    engine::Log::InfoOf([&] {
        return "MoveCard " + std::to_string(cards.size()) + " destination = " + Name(destination) +
               " sendEvent " + TrueFalse(sendEvent);
    });
    // A card listed twice would be filed twice.
    Move move{.cardFrom = cardFrom,
              .destination = destination,
              .insertOption = cardInsertOption,
              .sendEvent = sendEvent};
    move.cards.reserve(cards.size());
    for (const ItemPtr& card : cards)
        if (card && !Contains(move.cards, card)) move.cards.push_back(card);
    if (move.cards.empty()) return;

    TakeOut(move);
    ChooseDestination(move);
    InsertCards(move);
    Announce(move);
    FireArrivalMoments(move);
}

void CardManager::TakeOut(const Move& move) {
    // Every card is in one place: a card its caller left in a pile is taken
    // out here instead of ending up in two. Callers have almost always taken
    // the cards out already, which one walk of the piles tells for them all.
    if (AnyInPiles(*this, move.cards)) TakeOutStrays(move.cards);

    GameManager* game = Game();
    const TriggerTime leaveHand = Self(TriggerState::LeaveHand);
    if (move.destination == AttributeType::ToHand) {
        for (const ItemPtr& card : move.cards) card->raycast = true;
        if (move.cardFrom == UnitType::PlayedCard && game)
            game->MoveCardTrigger(move.cards, leaveHand);
    } else {
        for (const ItemPtr& card : move.cards) {
            card->raycast = false;
            if (card->uiFightItem) card->uiFightItem->SetInteractive(false);
        }
        if ((move.cardFrom == UnitType::PlayedCard || move.cardFrom == UnitType::HandCard) && game)
            game->MoveCardTrigger(move.cards, leaveHand);
    }
}

void CardManager::ChooseDestination(Move& move) {
    GameManager* game = Game();
    CampManager* camp = CampManager::GetInstance();
    move.unit = camp && game ? camp->GetUnitByObjectID(game->enemyCardUnitID) : nullptr;

    if (move.cardFrom == UnitType::EnemyCard && move.destination == AttributeType::ToUnit)
        PassToAnotherUnit(move);
    if (move.destination == AttributeType::ToUnit && !move.unit) {
        // Cards filed under a unit that is not in the battle would be lost.
        engine::Log::WarningOf([game] {
            return "MoveCard: no enemy-card unit " +
                   std::to_string(game ? game->enemyCardUnitID : -1) +
                   "; the cards go to the life pile";
        });
        move.destination = AttributeType::ToLibrary;
    }
}

void CardManager::InsertCards(Move& move) {
    FileIntoDestination(move);
    RefreshUnitAuras(move);
    for (size_t i = 0; i < move.cards.size(); ++i) SettleCard(move, move.cards[i]);
}

void CardManager::FileInto(ItemList& pile, const Move& move) {
    ItemList skipped = Insert(pile, move.cards, move.insertOption);
    NotePileChange();
    if (move.destination == AttributeType::ToLibrary ||
        move.destination == AttributeType::ToDiscard)
        return;
    // Only the life and armour piles hold a summon card beside the list;
    // anywhere else it goes in like any card.
    for (const ItemPtr& card : skipped) {
        const int count = static_cast<int>(pile.size());
        const int at =
            std::clamp(RecordServices::RandomRange0(count + 1, SeedKey::MoveCard), 0, count);
        pile.insert(pile.begin() + at, card);
        NotePileChange();
    }
}

void CardManager::FileIntoDestination(Move& move) {
    GameManager* game = Game();
    UnitPtr player = Player();
    const ItemList& cards = move.cards;
    switch (move.destination) {
        case AttributeType::ToDestroy:
            move.moment = Self(TriggerState::ToDestory);
            break;
        case AttributeType::ToHand:
            FileInto(handCards, move);
            move.moment = Self(TriggerState::ToHand);
            RenumberHand();
            if (move.cardFrom == UnitType::LibraryCard) {
                if (game) game->MoveCardTrigger(cards, Self(TriggerState::ToHand));
                move.moment = Self(TriggerState::DrawCard);
                if (game) {
                    game->drawCardCount += static_cast<int>(cards.size());
                    if (player)
                        player->SetBasicAttribute(AttributeType::CurTurnDrawCardCount,
                                                  static_cast<float>(game->drawCardCount));
                }
            }
            break;
        case AttributeType::ToLibrary:
            FileInto(libraryCards, move);
            move.moment = Self(TriggerState::ToLibrary);
            break;
        case AttributeType::ToDiscard:
            FileInto(discardCards, move);
            move.moment = Self(TriggerState::ToDiscard);
            break;
        case AttributeType::ToEquip:
            FileInto(equippedCards, move);
            move.moment = Self(TriggerState::ToEquip);
            for (size_t i = 0; i < cards.size(); ++i) PutOnEquipment(cards[i], true);
            break;
        case AttributeType::ToPlayer:
            FileInto(playerCards, move);
            move.moment = Self(TriggerState::ToPlayer);
            break;
        case AttributeType::ToUnit: {
            const int id = game ? game->enemyCardUnitID : -1;
            FileInto(unitCards[id], move);
            move.moment = Self(TriggerState::ToEnemy);
            if (game && move.cardFrom == UnitType::DiscardCard && discardSummonCard) {
                ItemPtr summon = discardSummonCard;
                game->TriggerItem(summon,
                                  TriggerTime::When(UnitType::DiscardCard, TriggerState::ToEnemy),
                                  nullptr);
                summon->SetBasicAttribute(AttributeType::TriggerUnitObjectID,
                                          static_cast<float>(game->enemyCardUnitID));
            }
            if (game && move.cardFrom == UnitType::LibraryCard && librarySummonCard) {
                ItemPtr summon = librarySummonCard;
                game->TriggerItem(summon,
                                  TriggerTime::When(UnitType::LibraryCard, TriggerState::ToEnemy),
                                  nullptr);
                summon->SetBasicAttribute(AttributeType::TriggerUnitObjectID,
                                          static_cast<float>(game->enemyCardUnitID));
            }
            break;
        }
        case AttributeType::ToMiddleChoose:
            FileInto(middleChooseCards, move);
            move.moment = Self(TriggerState::ToMiddleChoose);
            break;
        default:
            break;
    }
}

void CardManager::RefreshUnitAuras(const Move& move) {
    const UnitPtr& unit = move.unit;
    if (!unit ||
        (move.cardFrom != UnitType::EnemyCard && move.destination != AttributeType::ToUnit))
        return;
    SlotManager* slots = SlotManager::GetInstance();
    unit->UpdateStatus();
    const int row = static_cast<int>(unit->GetBasicAttribute(AttributeType::PosRow));
    const float col = unit->GetBasicAttribute(AttributeType::PosCol);
    if (slots && !unit->behindAuraEffects.empty())
        for (const UnitPtr& behind : slots->GetUnits(row + 1))
            if (behind->GetBasicAttribute(AttributeType::PosCol) == col) behind->UpdateStatus();
    if (slots && !unit->sameRowAuraEffects.empty())
        for (const UnitPtr& same : slots->GetUnits(row))
            if (same != unit) same->UpdateStatus();
}

void CardManager::SettleCard(Move& move, ItemPtr card) {
    const AttributeType destination = move.destination;
    PlaceCard(card, static_cast<float>(destination));

    // A summon card that leaves for another place no longer stands on its
    // pile; keeping the reference would put it in two places.
    if (card == librarySummonCard && destination != AttributeType::ToLibrary &&
        destination != AttributeType::ToDestroy) {
        librarySummonCard = nullptr;
        NotePileChange();
    }
    if (card == discardSummonCard && destination != AttributeType::ToDiscard &&
        destination != AttributeType::ToDestroy) {
        discardSummonCard = nullptr;
        NotePileChange();
    }

    if (IsSummonCard(card)) SettleSummonCard(move, card);

    if (destination == AttributeType::ToDiscard &&
        card->GetCardAbilityType() == CardAbilityType::Attack &&
        card->GetBasicAttribute(AttributeType::TriggerUseAttackAfterMovetoDiscard) > 0)
        AttackCardDiscarded();
}

[[gnu::cold]] void CardManager::AttackCardDiscarded() {
    GameManager* game = Game();
    UnitPtr player = Player();
    if (player && game) game->TriggerUnit(player, Self(TriggerState::UseAttackCard), nullptr);
}

[[gnu::cold]] void CardManager::SettleSummonCard(Move& move, const ItemPtr& card) {
    const AttributeType destination = move.destination;
    engine::Log::InfoOf([destination] {
        return "MoveCard card.GetBasicAttribute(AttributeType.Summon)" + Name(destination);
    });
    PlaceSummonCard(move, card);
    if (discardSummonCard && discardSummonCard->ID == kMirrorCardID)
        ResetMirrorCard(discardSummonCard);
    if (librarySummonCard && librarySummonCard->ID == kMirrorCardID)
        ResetMirrorCard(librarySummonCard);
    if (discardSummonCard && discardSummonCard->ID == kMirrorCardID && librarySummonCard)
        CopyToMirrorCard(discardSummonCard, librarySummonCard);
    if (librarySummonCard && librarySummonCard->ID == kMirrorCardID && discardSummonCard)
        CopyToMirrorCard(librarySummonCard, discardSummonCard);
    if (CampManager* camp = CampManager::GetInstance()) camp->UpdateAllUnitStatus();
    CommandNewSummonCard(destination);
}

[[gnu::cold]] void CardManager::PlaceSummonCard(Move& move, const ItemPtr& card) {
    GameManager* game = Game();
    UnitPtr player = Player();
    auto standOn = [&](ItemPtr& standing, UnitType pileCode, const ItemList& pile) {
        if (standing && standing != card) {
            // A second summon card takes the place of the first; the first
            // goes in the way a summon card goes when its pile runs out,
            // unless it also lies in the pile itself.
            if (Contains(pile, standing)) {
                standing = nullptr;
                NotePileChange();
            } else {
                ItemPtr none;
                DestroySummonCard(standing, pileCode, none);
            }
        }
        standing = card;
        NotePileChange();
        if (card->GetBasicAttribute(AttributeType::GainSummonCardDamage) > 0 && player)
            card->SetBasicAttribute(
                AttributeType::Damage,
                player->GetBasicAttribute(AttributeType::CurSacrificedSummonDamage));
        if (game) game->TriggerItem(card, Self(TriggerState::BeSummoned), nullptr);
        TriggerAllCards(card->GetStatus(),
                        TriggerTime::When(UnitType::Anyone, TriggerState::BeSummoned));
    };
    // The whole move is shown as one flight to destruction, in place of the
    // flight the move would have announced.
    auto destroyStanding = [&](ItemPtr& standing, UnitType pileCode) {
        if (player)
            player->SetBasicAttribute(AttributeType::CurSacrificedSummonDamage,
                                      card->GetStatus()->GetAttribute(AttributeType::Damage));
        Announce(move.cards, pileCode, AttributeType::ToDestroy, move.unit);
        move.sendEvent = false;
        standing = nullptr;
        NotePileChange();
    };
    switch (move.destination) {
        case AttributeType::ToLibrary:
            standOn(librarySummonCard, UnitType::LibraryCard, libraryCards);
            break;
        case AttributeType::ToDiscard:
            standOn(discardSummonCard, UnitType::DiscardCard, discardCards);
            break;
        case AttributeType::ToDestroy:
            if (card == librarySummonCard)
                destroyStanding(librarySummonCard, UnitType::LibraryCard);
            else if (card == discardSummonCard)
                destroyStanding(discardSummonCard, UnitType::DiscardCard);
            break;
        default:
            break;
    }
}

[[gnu::cold]] void CardManager::CommandNewSummonCard(AttributeType destination) {
    GameManager* game = Game();
    UnitPtr player = Player();
    ItemPtr played = game ? game->lastPlayedCard : nullptr;
    if (!(player && game && played && player->GetAttribute(AttributeType::SummonAndCommand) > 0 &&
          played->commandSkills && played->commandSkills->Count() > 0))
        return;
    engine::Log::Info("xx SummonAndCommand ");
    const bool all = played->GetBasicAttribute(AttributeType::TargetSummonAll) > 0;
    ItemList targets;
    if (librarySummonCard && (destination == AttributeType::ToLibrary || all)) {
        engine::Log::Info("xx SummonAndCommand 0");
        targets.push_back(librarySummonCard);
    }
    if (discardSummonCard && (destination == AttributeType::ToDiscard || all)) {
        engine::Log::Info("xx SummonAndCommand 1");
        targets.push_back(discardSummonCard);
    }
    if (!targets.empty()) engine::Log::Info("xx SummonAndCommand 2");
    const bool once = played->GetBasicAttribute(AttributeType::CannotTriggerCommand) > 0;
    // Content gives the extra count; it is bounded so that a wild value cannot
    // stall the battle.
    const float extra = player->GetAttribute(AttributeType::CommandExtTime);
    const int repeats = once ? 1 : static_cast<int>(std::clamp(extra + 1.0f, 0.0f, 1000.0f));
    const std::vector<DataPtr> skills = played->commandSkills->list;
    for (const ItemPtr& target : targets) {
        for (int r = 0; r < repeats; ++r) {
            for (const DataPtr& d : skills) {
                if (!d || d->dataType != DataType::Skill || d->ID == 275 || d->ID == kMirrorCardID)
                    continue;
                game->FireSkill(player, d->Clone(), nullptr,
                                d->affectType == AffectType::Self ? played : target, true);
            }
            if (played->GetBasicAttribute(AttributeType::CannotTriggerCommand) <= 0)
                game->TriggerUnit(
                    player,
                    TriggerTime::When(UnitType::Anyone, TriggerState::KeyWordCommandTriggered),
                    nullptr);
        }
    }
}

void CardManager::Announce(Move& move) {
    if (!move.sendEvent) return;
    // The flight of cards taken from under an enemy is shown in the reverse
    // order; the moments that follow see the same order.
    if (move.cardFrom == UnitType::EnemyCard) std::reverse(move.cards.begin(), move.cards.end());
    Announce(move.cards, move.cardFrom, move.destination, move.unit);
}

void CardManager::Announce(const ItemList& cards, UnitType cardFrom, AttributeType destination,
                           const UnitPtr& unit) {
    EventManager::MoveCard(cards, cardFrom, destination, unit, nullptr);
}

void CardManager::FireArrivalMoments(const Move& move) {
    GameManager* game = Game();
    CampManager* camp = CampManager::GetInstance();
    UnitPtr player = Player();
    const ItemList& cards = move.cards;
    const UnitType cardFrom = move.cardFrom;
    const AttributeType destination = move.destination;

    if (game) game->MoveCardTrigger(cards, move.moment);
    if (game && cardFrom == UnitType::HandCard && destination == AttributeType::ToDiscard &&
        game->isPlayerTurn())
        game->MoveCardTrigger(cards, Self(TriggerState::DiscardCard));
    if (game && player && cardFrom == UnitType::HandCard && handCards.empty() &&
        game->isPlayerTurn())
        game->TriggerUnit(player, Self(TriggerState::NoHandCard), nullptr);

    if ((cardFrom == UnitType::LibraryCard || destination == AttributeType::ToLibrary) &&
        libraryCards.empty() && librarySummonCard) {
        DestroySummonCard(librarySummonCard, UnitType::LibraryCard, discardSummonCard);
        if (camp) camp->UpdateAllUnitStatus();
    }
    if ((cardFrom == UnitType::DiscardCard || destination == AttributeType::ToDiscard) &&
        discardSummonCard && discardCards.empty()) {
        DestroySummonCard(discardSummonCard, UnitType::DiscardCard, librarySummonCard);
        if (camp) camp->UpdateAllUnitStatus();
    }

    if (destination == AttributeType::ToLibrary) {
        ItemList vanish;
        for (const ItemPtr& card : cards)
            if (card->CurrentValue(AttributeType::KeyWordVanish) > 0) vanish.push_back(card);
        if (!vanish.empty()) {
            RemoveCardFrom(UnitType::LibraryCard, vanish);
            MoveCard(vanish, UnitType::LibraryCard, AttributeType::ToDestroy,
                     CardInsertOption::Random, true);
        }
    }
}

[[gnu::cold]] void CardManager::DestroySummonCard(ItemPtr& summonCard, UnitType pile,
                                                  ItemPtr& otherSummonCard) {
    ItemPtr card = summonCard;
    if (!card) return;
    summonCard = nullptr;
    NotePileChange();
    if (GameManager* game = Game()) game->MoveCardTrigger({card}, Self(TriggerState::ToDestory));
    card->SetBasicAttribute(AttributeType::CurCardPosition,
                            static_cast<float>(TargetPileType::Destroy));
    Announce({card}, pile, AttributeType::ToDestroy, nullptr);
    if (otherSummonCard && otherSummonCard->ID == kMirrorCardID) ResetMirrorCard(otherSummonCard);
}

void CardManager::RemoveCardFrom(UnitType cardFrom, const ItemList& cards) {
    const bool hand = cardFrom == UnitType::HandCard;
    if (hand) RenumberHand();
    for (const ItemPtr& card : cards) {
        if (!card) continue;
        switch (cardFrom) {
            case UnitType::HandCard:
                RemoveFirst(handCards, card);
                break;
            case UnitType::LibraryCard:
                RemoveFirst(libraryCards, card);
                break;
            case UnitType::DiscardCard:
                RemoveFirst(discardCards, card);
                break;
            case UnitType::Equip:
                RemoveFirst(equippedCards, card);
                break;
            case UnitType::MiddleChooseCard:
                RemoveFirst(middleChooseCards, card);
                break;
            case UnitType::AvailableCards:
                RemoveFirst(allAvailableCards, card);
                break;
            case UnitType::EnemyCard:
                for (auto& [id, list] : unitCards) RemoveFirst(list, card);
                break;
            case UnitType::PlayerCard:
                RemoveFirst(playerCards, card);
                break;
            default:
                // A code that names no pile (all cards, the played card, ...):
                // the card leaves whichever pile holds it, so that the move that
                // follows cannot leave a second copy behind.
                TakeOutAnywhere(card, cardFrom);
                break;
        }
        NotePileChange();
    }
    if (hand) RenumberHand();
}

[[gnu::cold]] void CardManager::ChangeCardFrom(const ItemPtr& card, const ItemPtr& newCard,
                                               int cardFrom) {
    if (!card || !newCard) return;
    auto replaceIn = [&](ItemList& pile) {
        auto it = std::find(pile.begin(), pile.end(), card);
        if (it == pile.end()) return false;
        *it = newCard;
        NotePileChange();
        return true;
    };
    auto placeNew = [&](TargetPileType where) {
        newCard->SetBasicAttribute(AttributeType::CurCardPosition, static_cast<float>(where));
    };
    // The new card must not stay behind in another pile as well.
    if (newCard != card) {
        std::vector<std::string> piles = TakeOutOfPiles(newCard);
        for (const std::string& pile : piles)
            engine::Log::Warning("ChangeCardFrom: new card " + newCard->name + " was in " + pile +
                                 "; taken out");
    }
    auto is = [&](UnitType a, TargetPileType b) {
        return cardFrom == static_cast<int>(a) || cardFrom == static_cast<int>(b);
    };
    if (is(UnitType::HandCard, TargetPileType::Hand)) {
        if (replaceIn(handCards)) placeNew(TargetPileType::Hand);
    } else if (is(UnitType::LibraryCard, TargetPileType::Library)) {
        if (replaceIn(libraryCards)) placeNew(TargetPileType::Library);
    } else if (is(UnitType::DiscardCard, TargetPileType::Discard)) {
        if (replaceIn(discardCards)) placeNew(TargetPileType::Discard);
    } else if (is(UnitType::PlayerCard, TargetPileType::Player)) {
        if (replaceIn(playerCards)) placeNew(TargetPileType::Player);
    } else if (is(UnitType::EnemyCard, TargetPileType::Unit)) {
        for (auto& [id, list] : unitCards) {
            if (replaceIn(list)) {
                placeNew(TargetPileType::Unit);
                break;
            }
        }
    } else if (is(UnitType::Equip, TargetPileType::Equip)) {
        if (replaceIn(equippedCards)) {
            placeNew(TargetPileType::Equip);
            PutOnEquipment(newCard, true);
        }
    }
}

[[gnu::cold]] void CardManager::PutOnEquipment(const ItemPtr& item, bool trigger) {
    engine::Log::InfoOf([trigger] { return std::string("PutOnEquipment ") + TrueFalse(trigger); });
    if (!item) return;
    for (const EffectPtr& e : item->effects)
        if (e) e->ownerItem = item;
    if (!Contains(equippedCards, item)) {
        equippedCards.push_back(item);
        NotePileChange();
    }
    allEquipRarelyCards.erase(item->ID);
    allEquipAdvancedCards.erase(item->ID);
    allEquipNormalCards.erase(item->ID);
    if (!trigger) return;
    item->UpdateStatus();
    if (GameManager* game = Game()) {
        game->MoveCardTrigger({item}, Self(TriggerState::Pickup));
        game->CheckSkillPool();
    }
    if (UnitPtr player = Player()) player->UpdateStatus();
}

void CardManager::PlayCard(const ItemPtr& card) {
    if (!card) return;
    // The card is placed in play next, which marks its status stale.
    RenumberHand(card.get());
    PlaceCard(card, static_cast<float>(TargetPileType::Play));
    if (RemoveFirst(handCards, card)) {
        NotePileChange();
        RenumberHand();
    } else if (RemoveFirst(libraryCards, card)) {
        NotePileChange();
    } else {
        // A card played from elsewhere is in play now, not in its old pile.
        TakeOutPlayed(card);
    }
}

// ---- Whole-pile operations ------------------------------------------------------

bool CardManager::TriggerAllCards(const StatusPtr& targetStatus, const TriggerTime& triggerTime) {
    GameManager* game = Game();
    if (!game) return false;
    // A moment walks every card, and almost none has anything for it: a card
    // without buffs, without an effect of its own for the moment and not
    // standing on a pile as its summon card is passed over here, as
    // TriggerItem would pass it over, without the call and the question to
    // the battle for each card. Only a card's work can change which cards
    // stand on the piles, so they are read again after each.
    const CardPiles* piles = DataHooks::Battle().Cards();
    const Item* standing[2] = {nullptr, nullptr};
    auto readStanding = [&] {
        standing[0] = piles ? piles->librarySummonCard.get() : nullptr;
        standing[1] = piles ? piles->discardSummonCard.get() : nullptr;
    };
    readStanding();
    // The moment is a value of the caller's own that no card's work changes:
    // each card's effects are compared with a copy held here, which stays in
    // registers where the caller's would be read again for every effect.
    const TriggerTime moment = triggerTime;
    auto mayAct = [&standing, moment](const Item& card) {
        return card.HasOwnWorkAt(moment) || &card == standing[0] || &card == standing[1];
    };
    // TriggerItem copies a card before it works on it (see there), so the
    // piles' own entries are handed.
    bool acted = false;
    // The unit piles are walked where they stand in their map until a card
    // acts, which may add or take piles.
    UnitListWalk units(unitCards);
    auto act = [&](const ItemPtr& card) {
        acted = true;
        units.BeforeChange();
        game->TriggerItem(card, triggerTime, targetStatus);
        readStanding();
    };
    auto fire = [&](const ItemList& pile) { WalkPickedEntries(pile, mayAct, act); };
    fire(libraryCards);
    fire(handCards);
    fire(discardCards);
    fire(playerCards);
    while (const ItemList* pile = units.Next()) fire(*pile);
    if (ItemPtr card = discardSummonCard)
        if (mayAct(*card)) act(card);
    if (ItemPtr card = librarySummonCard)
        if (mayAct(*card)) act(card);
    return acted;
}

void CardManager::UpdateAllCardsStatus() {
    // Most markings come when every card of the piles is still marked, off
    // screen, from the last walk: marking such a card changes nothing. While
    // the piles and the widgets given stay, only the cards whose mark was
    // undone since (mostly a few, each read once) are marked again, in place
    // of the walk.
    Item::UndoneMarks& undone = Item::undoneMarks;
    if (allMarked_.held && allMarked_.piles == changeStamp &&
        allMarked_.given == CardViewRef::given && undone.count <= Item::UndoneMarks::kListed) {
        const size_t listed = undone.count;
        if (listed == 0) return;
        bool all = true;
        for (size_t i = 0; i < listed; ++i) {
            Item* card = undone.cards[i];
            if (card && card->MarkedInWalk(allMarked_.walk)) all &= card->MarkStatusStale();
        }
        allMarked_.held = all && undone.count == listed && allMarked_.piles == changeStamp &&
                          allMarked_.given == CardViewRef::given;
        undone.count = 0;
        return;
    }
    const uint64_t walk = ++lastMarkingWalk;
    const uint64_t piles = changeStamp;
    const uint64_t given = CardViewRef::given;
    undone.count = 0;
    // Cards are rebuilt when next used or shown: the player's values change
    // many times between two uses of a card.
    bool all = MarkPileStale(libraryCards, walk);
    all &= MarkPileStale(handCards, walk);
    all &= MarkPileStale(discardCards, walk);
    all &= MarkPileStale(middleChooseCards, walk);
    all &= MarkPileStale(playerCards, walk);
    // Marking a card off screen changes no list: the unit lists are walked
    // where they stand until a card on screen is rebuilt.
    UnitListWalk units(unitCards);
    while (const ItemList* pile = units.Next())
        all &= MarkPileStale(*pile, walk, [&units] { units.BeforeChange(); });
    if (ItemPtr card = discardSummonCard) all &= card->MarkStatusStaleInWalk(walk);
    if (ItemPtr card = librarySummonCard) all &= card->MarkStatusStaleInWalk(walk);
    // What the walk set off may have changed the piles or undone marks: the
    // walk counts only when nothing moved during it.
    allMarked_.held =
        all && changeStamp == piles && CardViewRef::given == given && undone.count == 0;
    allMarked_.walk = walk;
    allMarked_.piles = piles;
    allMarked_.given = given;
}

[[gnu::cold]] void CardManager::RemoveAllCardsBuff() {
    auto strip = [](const ItemPtr& card) { card->RemoveAllBuff(); };
    Walk(libraryCards, strip);
    Walk(handCards, strip);
    Walk(discardCards, strip);
    Walk(playerCards, strip);
    WalkUnitLists(unitCards, strip);
}

// ---- Pools and queries ------------------------------------------------------------

ItemList CardManager::GetCards(const SkillPtr& fireSkill, const StatusPtr& skillStatus, int count,
                               CardDrawOption cardDrawOption, bool remove) const {
    if (!fireSkill) return {};
    GameManager* game = Game();
    UnitPtr player = Player();
    ItemList candidates;
    auto add = [&](const ItemList& pile) {
        if (candidates.empty()) candidates.reserve(pile.size());
        for (const ItemPtr& card : pile)
            if (card) candidates.push_back(card);
    };
    switch (fireSkill->skillTargetType) {
        case UnitType::AllCards: {
            // Room for every pile at once: the list is not grown pile by pile.
            size_t total = 1 + handCards.size() + libraryCards.size() + discardCards.size() +
                           playerCards.size();
            for (const auto& [id, list] : unitCards) total += list.size();
            candidates.reserve(total);
            if (game && game->lastPlayedCard) candidates.push_back(game->lastPlayedCard);
            add(handCards);
            add(libraryCards);
            add(discardCards);
            add(playerCards);
            for (const auto& [id, list] : unitCards) add(list);
            break;
        }
        case UnitType::HandCard:
            add(handCards);
            break;
        case UnitType::LibraryCard:
            add(libraryCards);
            break;
        case UnitType::DiscardCard:
            add(discardCards);
            break;
        case UnitType::Equip:
            add(equippedCards);
            break;
        case UnitType::MiddleChooseCard:
            add(middleChooseCards);
            break;
        case UnitType::AvailableCards:
            add(allAvailableCards);
            break;
        case UnitType::PlayerCard:
            add(playerCards);
            break;
        case UnitType::EnemyCard:
            if (game)
                if (auto it = unitCards.find(game->enemyCardUnitID); it != unitCards.end())
                    add(it->second);
            break;
        default:
            break;
    }
    const StatusPtr playerStatus = player ? player->GetStatus() : nullptr;
    // A card out of date is rebuilt only when the conditions look at it: the
    // rebuild is then left to whoever reads the card next.
    const bool readsCard = fireSkill->targetConditions->ReadsTargetStatus();
    // Tested from the last card to the first; the cards that fail are blanked
    // and the rest close up once, not once per card taken out.
    bool anyFailed = false;
    for (size_t i = candidates.size(); i-- > 0;)
        if (!fireSkill->targetConditions->isTriggerConditionsSatisfied(
                playerStatus, readsCard ? candidates[i]->GetStatus() : candidates[i]->curStatus)) {
            candidates[i].reset();
            anyFailed = true;
        }
    if (anyFailed) std::erase(candidates, nullptr);

    const float takeCard =
        skillStatus ? skillStatus->GetAttribute(AttributeType::MonsterTakeCard) : 0;
    auto sortBy = [&](AttributeType key) {
        SortByHighest(candidates, key);
        cardDrawOption = CardDrawOption::Order;
    };
    // The player's values are read only for a skill that takes cards from the
    // player, which few do.
    if (takeCard > 0 && player &&
        player->GetAttribute(AttributeType::MonsterTakeParasiticCardFirst) > 0)
        sortBy(AttributeType::KeyWordParasitic);
    if (takeCard > 0 && player && player->ID == 110)
        sortBy(AttributeType::MonsterTakeThisCardFirst);
    if (player && player->ID == 109 && fireSkill->skillTargetType == UnitType::LibraryCard &&
        count < static_cast<int>(candidates.size()) && !candidates.empty() &&
        player->GetAttribute(AttributeType::MarkKeepLibraryTop) > 0 &&
        (!skillStatus || skillStatus->GetAttribute(AttributeType::ToMiddleChoose) <= 0))
        candidates.erase(candidates.begin());
    return GetCardsFrom(candidates, fireSkill, count, cardDrawOption, remove);
}

ItemList CardManager::GetCardsFrom(ItemList& cards, const SkillPtr& fireSkill, int count,
                                   CardDrawOption cardDrawOption, bool remove) {
    if (cardDrawOption == CardDrawOption::ExceptCannotRandomCard) {
        std::erase_if(cards, [](const ItemPtr& c) { return !c || c->cannotRandom; });
        cardDrawOption = CardDrawOption::Random;
    }
    if (cardDrawOption == CardDrawOption::All || static_cast<int>(cards.size()) < count)
        count = static_cast<int>(cards.size());
    if (count <= 0) return {};
    if (cardDrawOption == CardDrawOption::Order) {
        ItemList chosen(cards.begin(), cards.begin() + count);
        if (remove) cards.erase(cards.begin(), cards.begin() + count);
        return chosen;
    }
    const int seed = static_cast<int>(SeedKey::SkillFireEffect) + (fireSkill ? fireSkill->ID : 0);
    ItemList chosen = ListRandomUtility::GetRandom(cards, count, seed, false);
    if (remove)
        for (const ItemPtr& card : chosen) RemoveFirst(cards, card);
    return chosen;
}

[[gnu::cold]] ItemList CardManager::GetSkillTarget(int skillID, const UnitPtr&) const {
    SkillPtr table = RecordServices::GetSkillByID(skillID);
    UnitPtr player = Player();
    if (!table || !player) return {};
    SkillPtr skill = table->Clone();
    auto status = std::make_shared<Status>();
    status->AddRange(player->GetStatus()->Clone());
    status->unit = player;
    EffectList effects = skill->GetEffects(TriggerTime{}, status, false);
    EffectList onAttack = skill->GetEffects(Self(TriggerState::Attack), status, false);
    effects.insert(effects.end(), onAttack.begin(), onAttack.end());
    Utility::AddStatusFromEffects(status, effects, nullptr, {}, true);
    return GetCards(skill, status, kEveryMatch, skill->cardDrawOption, false);
}

[[gnu::cold]] ItemList CardManager::GetCardsByID(UnitType cardFrom, int cardID) const {
    ItemList out;
    auto collect = [&](const ItemList& pile) {
        for (const auto& card : pile)
            if (card && card->GetID() == cardID) out.push_back(card);
    };
    switch (cardFrom) {
        case UnitType::HandCard:
            collect(handCards);
            break;
        case UnitType::LibraryCard:
            collect(libraryCards);
            break;
        case UnitType::DiscardCard:
            collect(discardCards);
            break;
        case UnitType::Equip:
            collect(equippedCards);
            break;
        case UnitType::AvailableCards:
            collect(allAvailableCards);
            break;
        case UnitType::PlayerCard:
            collect(playerCards);
            break;
        case UnitType::EnemyCard:
            for (const auto& [id, cards] : unitCards) collect(cards);
            break;
        default:
            break;
    }
    return out;
}

[[gnu::cold]] UnitType CardManager::GetTargetCardType(const ItemPtr& card) const {
    if (!card) return UnitType::PlayedCard;
    if (Contains(handCards, card)) return UnitType::HandCard;
    if (Contains(libraryCards, card)) return UnitType::LibraryCard;
    if (Contains(discardCards, card)) return UnitType::DiscardCard;
    if (Contains(equippedCards, card)) return UnitType::Equip;
    if (Contains(middleChooseCards, card)) return UnitType::MiddleChooseCard;
    if (Contains(allAvailableCards, card)) return UnitType::AvailableCards;
    if (Contains(playerCards, card)) return UnitType::PlayerCard;
    for (const auto& [id, list] : unitCards)
        if (Contains(list, card)) return UnitType::EnemyCard;
    return UnitType::PlayedCard;
}

[[gnu::cold]] int CardManager::GetEnemyObjectIDByCard(const ItemPtr& card) const {
    for (const auto& [id, list] : unitCards)
        if (Contains(list, card)) return id;
    return -1;
}

[[gnu::cold]] ItemList CardManager::GetUnderEnemyCardsByObjectID(int objectID) const {
    UnitPtr player = Player();
    if (player && player->objectID == objectID) return playerCards;
    if (auto it = unitCards.find(objectID); it != unitCards.end()) return it->second;
    return {};
}

size_t CardManager::CountUnderEnemyCardsByObjectID(int objectID) const {
    // Asked for every unit many times a turn: the player is looked at, not held.
    const GameManager* game = Game();
    if (game && game->player && game->player->objectID == objectID) return playerCards.size();
    if (auto it = unitCards.find(objectID); it != unitCards.end()) return it->second.size();
    return 0;
}

[[gnu::cold]] ItemList CardManager::SortCardsForUI(const ItemList& cards) {
    ItemList sorted;
    std::vector<long long> keys;
    sorted.reserve(cards.size());
    keys.reserve(cards.size());
    for (const ItemPtr& c : cards)
        if (c) {
            sorted.push_back(c);
            keys.push_back(static_cast<long long>(c->GetCardAbilityType()) * 1000000LL +
                           static_cast<long long>(c->GetCardRareType()) * 10000LL + c->GetID());
        }
    SortByKeys(sorted, keys);
    return sorted;
}

}  // namespace tovran
