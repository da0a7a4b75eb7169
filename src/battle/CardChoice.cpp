/*
 * Applies a card skill to the cards picked for it. Run counts the selection, trims it to the room
 * in the hand, and then takes one of three ways: gathering cards of the same ID, changing cards in
 * place, or the general path in MoveMode. MoveMode settles which cards are handled (the chosen
 * ones, copies or echoes), applies levels, buffs and replacements, moves or shows the cards, and
 * ends by chaining the status's skill entries. The steps share cards_, copies_ and status_, so
 * their order matters. Battle-wide values may still be held back from status_, and S and WriteHeld
 * put them in before anything depends on them.
 */
#include "battle/CardChoice.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "battle/BattleHelpers.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "bridge/ItemUIInfo.h"
#include "bridge/Views.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/ListRandomUtility.h"
#include "data/RandomManager.h"
#include "data/Skill.h"
#include "data/SkillDB.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {
using AT = AttributeType;
using battle::When;

using battle::Whole;

// Gives the database's own record, or null when the manager or the item database is absent.
// Callers in this code clone the record before changing anything, so the catalogue entry stays as
// it was.
[[gnu::cold, gnu::noinline]] ItemPtr CatalogueCard(int id) {
    DataManager* dm = DataManager::GetInstance();
    if (!dm || !dm->HasDB<ItemDB>()) return nullptr;
    auto db = dm->GetDB<ItemDB>();
    return db ? db->GetItemByID(id) : nullptr;
}

// The line of a card chosen from the middle cards. Its name is read whether
// or not the line is written: reading the name reads the card's level, which
// rebuilds a card waiting for a rebuild.
[[gnu::noinline]] void NoteSelected(const Item& card, AT destination) {
    engine::Log::Info("OnCardSelectedEvent card = " + card.GetName() +
                      " destination = " + std::to_string(static_cast<int>(destination)));
}

// Every value a firing on cards (SkillResolver's card path and aims) and the
// choice read of the skill's status, as Value, AimValue and S read them, and
// the entries the choice walks (buff removals): those every firing reads, and
// the card path's own.
constexpr AT kCardPathOwnReads[] = {
    AT::ToDestroy,
    AT::ToDiscard,
    AT::ToHand,
    AT::ToLibrary,
    AT::ToEquip,
    AT::ToPlay,
    AT::ToUnit,
    AT::ToMiddleChoose,
    AT::ToPlayer,
    AT::Summon,
    AT::CopyCard,
    AT::LevelUpRewardCard,
    AT::LevelUpRewardRarelyCardChance,
    AT::LevelUpRewardAdvancedCardChance,
    AT::LevelUpRewardEquip,
    AT::LevelUpRewardRarelyEquipChance,
    AT::LevelUpRewardAdvancedEquipChance,
    AT::MonsterTakeCard,
    AT::TargetFreeSelect,
    AT::TargetPile,
    AT::UseCodeCheckDrawCard,
    AT::SameCard,
    AT::ChangeCardToID,
    AT::KeyWordEchoTriggered,
    AT::ChangeSummonCardDamage,
    AT::RemoveBuff,
    AT::TriggerHandFinishMove,
    AT::CardLevelUp,
    AT::LevelUpSkipButton,
    AT::ReplaceCard,
    AT::ShowCard,
    AT::ToTheBottom,
    AT::ToTheTop,
    AT::DestinationOtherMiddleCards,
    AT::MarkCast,
};
// NoneReadOnCards relies on this list to decide that the attacker's entries may be left out. A new
// value read through S has to be added above unless the shared firing reads already hold it;
// otherwise a status could be made without an entry that matters, and S would log an error.
constexpr auto kCardPathReads = battle::FiringReadsWith(kCardPathOwnReads);

// A value read that kCardPathReads does not list, from a status that was
// made without the attacker's entries on the strength of that list.
[[gnu::cold, gnu::noinline]] void ReportUnlistedRead(AT a) {
    engine::Log::Error("CardChoice: value " + std::to_string(static_cast<int>(a)) +
                       " read from a status made without the attacker's entries");
}

// Such a status handed on, to be read for any value: the firing should have
// kept the attacker's entries.
[[gnu::cold, gnu::noinline]] void ReportHandedOn(const char* to) {
    engine::Log::Error(std::string("CardChoice: a status made without the attacker's entries "
                                   "handed on to ") +
                       to);
}

// A bound of zero or less gives 0 without drawing, so it does not advance the random sequence.
// Without a manager the number comes from the static generator instead of the one keyed by
// SkillFireEffect.
int Draw(int max) {
    if (max <= 0) return 0;
    RandomManager* r = RandomManager::GetInstance();
    return r ? r->RandomRange0(max, SeedKey::SkillFireEffect)
             : RandomManager::CreateRandomNumber(max);
}
}  // namespace

// A null status is replaced by an empty one, so the methods use status_ without a test. The skill
// may be null, and Run then does nothing.
CardChoice::CardChoice(GameManager& game, ItemList cards, SkillPtr skill, StatusPtr skillStatus,
                       AT destination)
    : game_(game),
      cards_(std::move(cards)),
      skill_(std::move(skill)),
      status_(skillStatus ? std::move(skillStatus) : std::make_shared<Status>()),
      destination_(destination) {}

void CardChoice::RunHolding(GameManager& game, ItemList cards, SkillPtr skill,
                            StatusPtr skillStatus, AT destination, HeldValues held) {
    CardChoice choice(game, std::move(cards), std::move(skill), std::move(skillStatus),
                      destination);
    // The pointer is to this function's own parameter, which outlives the local choice. The flag
    // inside it is a reference, so when WriteHeld clears it the caller sees the change after the
    // return.
    choice.held_ = &held;
    choice.Run();
}

// Const because S calls it, yet it changes the status that status_ points to. A const read can
// therefore alter the status's list, and positions or iterators taken from the list must not be
// kept across a call to S while values are held.
void CardChoice::WriteHeld() const {
    if (!held_ || !held_->held) return;
    // The flag is cleared before the write, so the batch is written at most once even if WriteHeld
    // is reached again.
    held_->held = false;
    Utility::WriteHeld(*status_, held_->batch);
}

void CardChoice::HeldValues::Noted::Note(const Status& status) {
    // Both kinds looked for are special entries: a status that cannot hold
    // one leaves nothing to note, and its entries are not read.
    if (!status.MayHoldSpecialEntry()) {
        assert(std::none_of(status.list.begin(), status.list.end(), [](const DataPtr& d) {
            return d && (Utility::RefersToAnotherValue(*d) || d->dataType == DataType::Skill);
        }));
        return;
    }
    // The bounds are read once: the positions' growth could otherwise be
    // taken to change the list.
    const DataPtr* const first = status.list.data();
    const DataPtr* const end = first + status.list.size();
    for (const DataPtr* at = first; at != end; ++at) {
        const Data* d = at->get();
        // A null entry is passed over but still counts as a position, since skillsAt holds indexes
        // into the whole list.
        if (!d) continue;
        // Bit hashes the number to 0..255; the upper two bits choose the word and the lower six
        // the bit in it. Number 1 hashes to 155, which is word 2, bit 27. Numbers that share a bit
        // can only cause a needless write of the held values, not a missed one.
        if (Utility::RefersToAnotherValue(*d))
            bits[Bit(d->ID) >> 6] |= uint64_t{1} << (Bit(d->ID) & 63);
        if (d->dataType == DataType::Skill) skillsAt.push_back(static_cast<size_t>(at - first));
    }
}

// One bit for each attribute number, with no hashing, so the answer is exact. Number 130 sits in
// word 2, bit 2. The index is not checked while the table is filled, so every listed value must be
// below kReadRange.
const std::array<uint64_t, CardChoice::HeldValues::kReadRange / 64>
    CardChoice::HeldValues::cardPathReadBits_ = [] {
        std::array<uint64_t, kReadRange / 64> bits{};
        for (const AT a : kCardPathReads) {
            const auto at = static_cast<uint32_t>(a);
            bits[at >> 6] |= uint64_t{1} << (at & 63);
        }
        return bits;
    }();

namespace {
// The values read, as a status's column bits.
const Status::NumberBits kCardPathReadBits(kCardPathReads);

// The plain form of the test: null entries are ignored, an empty list passes, and one entry that
// is not an attribute, or is numbered as a value read, makes the answer false.
bool NoneReadByWalk(const Status& attacker) {
    for (const DataPtr& d : attacker.list) {
        if (!d) continue;
        if (d->dataType != DataType::Attribute ||
            CardChoice::HeldValues::IsCardPathRead(static_cast<AT>(d->ID)))
            return false;
    }
    return true;
}
}  // namespace

bool CardChoice::HeldValues::NoneReadOnCards(const Status& attacker) {
    // A stale status is refused outright, because its entries may differ once it is rebuilt. The
    // answer false merely means that the attacker's entries are kept.
    if (attacker.IsStale()) return false;
    // A status noted to hold attributes alone is answered by its column: its
    // bits mostly tell at once that no value read has an entry, and otherwise
    // its numbers are looked through, so that no entry is read.
    if (!attacker.MayHoldOtherThanAttributes()) {
        const bool none =
            !attacker.MayHoldAnyOf(kCardPathReadBits) ||
            attacker.KnownToHoldNone([](int id) { return IsCardPathRead(static_cast<AT>(id)); });
        // The quick test and the walk must agree. A rule added to NoneReadByWalk has to be carried
        // over to the column test as well.
        assert(none == NoneReadByWalk(attacker));
        return none;
    }
    return NoneReadByWalk(attacker);
}

inline float CardChoice::S(AT a) const {
    if (held_) {
        // This only reports the read; the value is still worked out from the entries the status
        // has.
        if (held_->attackerLeftOut && !HeldValues::IsCardPathRead(a)) ReportUnlistedRead(a);
        // The write has to come before the read below, which would otherwise combine the entries
        // without the battle-wide values.
        if (held_->held && HeldValues::ReadNeedsThem(held_->noted, a)) WriteHeld();
    }
    return battle::ReadWorkingValue(*status_, a);
}

int CardChoice::HandCount() const {
    CardManager* cards = CardManager::GetInstance();
    return cards ? static_cast<int>(cards->handCards.size()) : 0;
}

[[gnu::cold]] void CardChoice::ShowHandFull() {
    GameServices::ShowPlayerDialog(GameServices::GetText("PopupDesc2"), false);
}

// Runs before LimitHand, so the costs and the remaining middle choices are counted for all the
// chosen cards, including those a full hand turns away afterwards.
void CardChoice::CountSelection() {
    const UnitPtr& player = game_.player;
    if (cards_.empty()) {
        // Choosing nothing ends the choice: with the count at zero, MoveHandled sends the middle
        // cards that are left to their other destination.
        skill_->targetLeftCount = 0;
    } else if (destination_ == AT::ToHand && player && cards_.front()) {
        // This attribute holds the cost of the first card alone, while the sum below covers the
        // whole selection.
        player->SetBasicAttribute(AT::SelectedCardCostEnergy,
                                  cards_.front()->CurrentValue(AT::CostEnergy));
    }
    // The total starts from what the player already has, so it grows from one choice to the next.
    // With 1 stored and two cards of cost 2 and 3 going to the hand, 6 is written back.
    float sum = player ? player->GetBasicAttribute(AT::SelectedCardsCostEnergy) : 0.0f;
    for (const ItemPtr& c : cards_) {
        if (!c) continue;
        // The card last played is left out of the sum even if it is among the chosen cards.
        if (destination_ == AT::ToHand && c != game_.lastPlayedCard)
            sum += c->CurrentValue(AT::CostEnergy);
        if (skill_->skillTargetType == UnitType::MiddleChooseCard) {
            NoteSelected(*c, destination_);
            auto& t = skill_->targetCards;
            // What stays in targetCards is the cards not chosen, and MoveHandled relies on that
            // when it moves the rest.
            t.erase(std::remove(t.begin(), t.end(), c), t.end());
            // A free selection does not use up the number of choices left.
            if (!(S(AT::TargetFreeSelect) > 0)) --skill_->targetLeftCount;
            engine::Log::InfoOf(
                [&] { return "skill.targetLeftCount" + std::to_string(skill_->targetLeftCount); });
        }
    }
    if (player) player->SetBasicAttribute(AT::SelectedCardsCostEnergy, sum);
}

// Trims the selection before anything is cloned or moved. With a limit of 10 and 6 cards in hand
// the room is 4: five cards without copying become four, and three cards copied twice become three
// copied once.
void CardChoice::LimitHand() {
    if (destination_ != AT::ToHand) return;
    // A hand already over its limit has no room, never a negative one.
    const int room = std::max(0, limit_ - HandCount());
    const int n = static_cast<int>(cards_.size());
    if (copies_ < 1) {
        if (room < n) {
            cards_.resize(static_cast<size_t>(room));
            ShowHandFull();
        }
    } else if (room < n * copies_) {
        // There is not even room for one copy of each card, so the list is cut and each remaining
        // card is copied once. With no room at all the list becomes empty, while copies_ stays 1
        // and the skill still counts as a copying one.
        if (room < n) {
            cards_.resize(static_cast<size_t>(room));
            copies_ = 1;
        } else {
            // Rounds down, so each card gets the same number of copies and some room may stay
            // unused. The divisor is not zero here: with no cards the product is 0, which the room
            // cannot be below.
            copies_ = room / n;
        }
        ShowHandFull();
    }
}

// Handles a draw that asked for more cards than the library holds. It must run before the cards
// are moved, because it compares the selection with the library while the chosen cards are still
// in it.
void CardChoice::Supplement() {
    CardManager* cards = CardManager::GetInstance();
    const UnitPtr& player = game_.player;
    if (!cards || !player || destination_ != AT::ToHand ||
        skill_->skillTargetType != UnitType::LibraryCard || !(S(AT::UseCodeCheckDrawCard) > 0))
        return;
    const int wanted = Whole(S(AT::TargetCount));
    const int library = static_cast<int>(cards->libraryCards.size());
    // Equal sizes mean the whole library was taken. With 5 wanted and 3 chosen from a library of
    // 3, 2 are missing. If LimitHand has cut the selection below the library's size, nothing is
    // supplemented.
    if (static_cast<int>(cards_.size()) < wanted && static_cast<int>(cards_.size()) == library)
        SupplementFromEmptyLibrary(wanted - library);
}

// Supplement has already checked that the player exists, so it is used here without a test.
[[gnu::cold]] void CardChoice::SupplementFromEmptyLibrary(int missing) {
    if (held_ && held_->attackerLeftOut) ReportHandedOn("the supplement");
    WriteHeld();
    const UnitPtr& player = game_.player;
    // The missing number is set and the player's status updated before the effects are gathered,
    // so that effects depending on it find the new value.
    player->SetBasicAttribute(AT::SupplementCardCount, static_cast<float>(missing));
    player->UpdateStatus();
    // The effects go into the skill's own status, so later reads through S and the chained skills
    // take them into account.
    Utility::AddStatusFromEffects(
        status_,
        skill_->GetEffects(When(UnitType::Self, TriggerState::NoLibraryCard), status_, false),
        nullptr, {}, true);
    if (CampManager* camp = CampManager::GetInstance())
        camp->TriggerAllUnit(player->GetStatus(),
                             When(UnitType::Anyone, TriggerState::NoLibraryCard));
}

// Uses the chosen cards only for their IDs: every card with one of those IDs is gathered from the
// discard pile, the library and the hand, leaving out the pile that is the destination.
[[gnu::cold]] void CardChoice::SameCardMode() {
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    auto gatherFrom = [&](UnitType pile) {
        ItemList gathered;
        // Two chosen cards with the same ID find the same matches, so a card already gathered is
        // not added again.
        for (const ItemPtr& c : cards_)
            if (c)
                for (const ItemPtr& m : cards->GetCardsByID(pile, c->GetID()))
                    if (std::find(gathered.begin(), gathered.end(), m) == gathered.end())
                        gathered.push_back(m);
        if (destination_ == AT::ToHand) {
            // The room is worked out anew for each pile, so that cards already brought in from an
            // earlier pile count against the limit.
            const int room = std::max(0, limit_ - HandCount());
            if (static_cast<int>(gathered.size()) > room) {
                gathered.resize(static_cast<size_t>(room));
                ShowHandFull();
            }
        }
        if (gathered.empty()) return;
        // The cards leave their old pile before the move, so that none is listed in two piles.
        cards->RemoveCardFrom(pile, gathered);
        cards->MoveCard(gathered, pile, destination_, CardInsertOption::Random, true);
    };
    if (destination_ != AT::ToDiscard) gatherFrom(UnitType::DiscardCard);
    if (destination_ != AT::ToLibrary) gatherFrom(UnitType::LibraryCard);
    if (destination_ != AT::ToHand) gatherFrom(UnitType::HandCard);
}

[[gnu::cold]] void CardChoice::ChangeCardMode() {
    CardManager* cards = CardManager::GetInstance();
    const int id = Whole(S(AT::ChangeCardToID));
    ItemPtr record = CatalogueCard(id);
    // Without a catalogue record the cards stay as they are; the test comes before the loop so
    // that no card is changed halfway.
    if (!record || !cards) {
        engine::Log::Warning("changeCardToID: no card " + std::to_string(id) + "; nothing changed");
        return;
    }
    for (size_t i = cards_.size(); i-- > 0;) {
        const ItemPtr& old = cards_[i];
        if (!old) continue;
        // Each old card gets a clone of its own, so the new cards do not share state with one
        // another or with the record.
        ItemPtr fresh = record->Clone();
        engine::Log::Info("changeCardToID cards[i] " + old->GetName());
        engine::Log::Info("changeCardToID newItem " + fresh->GetName());
        // The new card takes the old one's place, its drop pile included.
        fresh->dropPile = old->dropPile;
        // Only a card with a view on screen needs this: the same view is kept and handed to the
        // new card, and the effect is played on it.
        if (CardView* w = old->uiFightItem.Get()) {
            w->SetItem(fresh);
            fresh->uiFightItem = old->uiFightItem;
            GameServices::UIPlayCardEffect(38, fresh);
        }
        // The old card's stored position tells which pile the exchange takes place in.
        cards->ChangeCardFrom(old, fresh, Whole(old->GetBasicAttribute(AT::CurCardPosition)));
        fresh->UpdateStatus();
    }
}

// LimitHand does not bring a copying skill below one copy, so a full hand cannot turn copying into
// a move of the originals.
bool CardChoice::MakesOwnCards() const {
    return copies_ >= 1 || S(AT::KeyWordEchoTriggered) > 0;
}

// Goes through the whole list once per copy, so cards A and B with two copies give A, B, A, B.
// Null cards are dropped, which lets MoveHandled use the copies without a test.
[[gnu::cold]] ItemList CardChoice::CopiedCards() {
    ItemList handled;
    for (int k = 0; k < copies_; ++k)
        for (const ItemPtr& c : cards_)
            if (c) {
                ItemPtr copy = c->Clone();
                copy->UpdateStatus();
                handled.push_back(copy);
            }
    return handled;
}

// Returns chosen cards themselves, not clones: those with the same ID as the skill's owner card.
// The echo moment fires once at the start and once more for each match, so an owner of ID 12 and
// chosen IDs 12, 7, 12 give three firings and two cards.
[[gnu::cold]] ItemList CardChoice::EchoedCards() {
    ItemList handled;
    // Once the battle is over no moment fires and no card echoes.
    if (game_.gameState == GameState::BattleEnd) return handled;
    const TriggerTime t = When(UnitType::Anyone, TriggerState::KeyWordEchoTriggered);
    CardManager* cm = CardManager::GetInstance();
    auto fire = [&] {
        game_.TriggerUnit(game_.player, t, nullptr);
        if (cm) cm->TriggerAllCards(game_.player ? game_.player->GetStatus() : nullptr, t);
    };
    fire();
    // The skill holds its owner weakly, so the owner may be gone; the first firing has then
    // already happened, but no card is returned.
    ItemPtr owner = skill_->ownerItem.lock();
    if (!owner) {
        engine::Log::Warning("echo: the skill has no owner card; no card echoes");
        return handled;
    }
    for (const ItemPtr& c : cards_) {
        if (!c) continue;
        if (c->GetID() == owner->GetID()) {
            handled.push_back(c);
            fire();
        }
    }
    return handled;
}

void CardChoice::ApplyLevelsAndBuffs(const ItemList& handled) {
    const int levelUp = Whole(S(AT::CardLevelUp));
    // A buff taken reads the status's values.
    if (!skill_->buffs.empty()) {
        if (held_ && held_->attackerLeftOut) ReportHandedOn("the buffs");
        WriteHeld();
    }
    for (const ItemPtr& c : handled) {
        if (!c) continue;
        // The level rises before the buffs are added to the same card.
        if (levelUp > 0) LevelUp(c, levelUp);
        if (skill_->applyOnlyOneRandomBuff) {
            // A skill set to apply one random buff but carrying none applies nothing.
            if (skill_->buffs.empty()) continue;
            ApplyOneRandomBuff(c);
        } else {
            // Each buff rolls separately for each card, so a card may receive several buffs or
            // none.
            for (const BuffPtr& buff : skill_->buffs)
                if (buff && buff->applyChance >= static_cast<float>(Draw(100)))
                    c->AddBuff(buff, status_);
        }
    }
}

[[gnu::cold]] void CardChoice::LevelUp(const ItemPtr& c, int levelUp) {
    // The level is read from the card's status and stored as its basic value: a current level of 1
    // raised by 2 is stored as 3.
    c->SetBasicAttribute(AT::CardLevel,
                         static_cast<float>(levelUp) + c->GetStatus()->GetAttribute(AT::CardLevel));
    if (Whole(c->GetStatus()->GetAttribute(AT::MaxCardLevel)) == 0)
        c->SetBasicAttribute(AT::MaxCardLevel, -1);
}

// Needs at least one buff, which ApplyLevelsAndBuffs checks: with an empty list the upper bound of
// the clamp would be -1, below its lower bound.
[[gnu::cold]] void CardChoice::ApplyOneRandomBuff(const ItemPtr& c) {
    const int index = std::clamp(Draw(static_cast<int>(skill_->buffs.size())), 0,
                                 static_cast<int>(skill_->buffs.size()) - 1);
    // The chance is drawn even if the picked entry is null, so each call asks for the same two
    // numbers in the same order and later draws do not shift.
    const int roll = Draw(100);
    const BuffPtr& buff = skill_->buffs[static_cast<size_t>(index)];
    if (buff && buff->applyChance >= static_cast<float>(roll)) {
        const int replace = Whole(buff->GetAttribute(AT::ReplaceCard));
        // A replacement ID that the catalogue does not know is passed over, and the buff itself is
        // still added.
        if (replace > 0)
            if (ItemPtr record = CatalogueCard(replace)) {
                ItemPtr r = record->Clone();
                r->UpdateStatus();
                c->SetReplaceItem(r);
            }
        c->AddBuff(buff, status_);
    }
}

// Returns the ID of the card to put in the place of this one, with 0 meaning no replacement. Other
// skills use the value in their status; the random one picks from the entries in the second effect
// of its database record.
[[gnu::cold]] int CardChoice::ReplacementID(const ItemPtr& card) const {
    const int value = Whole(S(AT::ReplaceCard));
    if (skill_->ID != kRandomReplaceSkillID) return value;
    DataManager* dm = DataManager::GetInstance();
    SkillPtr record = dm && dm->HasDB<SkillDB>()
                          ? dm->GetDB<SkillDB>()->GetSkillByID(kRandomReplaceSkillID)
                          : nullptr;
    if (!record || record->effects.size() < 2 || !record->effects[1] || !record->effects[1]->status)
        return 0;
    std::vector<DataPtr> entries = record->effects[1]->status->list;
    // Drawing until the pick differs never ends when every entry names the
    // card itself: then there is nothing to replace it with.
    const bool anyOther = std::any_of(entries.begin(), entries.end(), [&](const DataPtr& d) {
        return d && Whole(d->value) != card->GetID();
    });
    if (!anyOther) {
        engine::Log::Warning(
            "replaceCard: every entry of skill 935 names the card itself; not replaced");
        return 0;
    }
    // The number of draws is bounded so that a long list with few other cards cannot hold up the
    // game.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        DataPtr d = ListRandomUtility::GetRandom(entries, SeedKey::None);
        if (d && Whole(d->value) != card->GetID()) return Whole(d->value);
    }
    // Reached when no draw gave another card; the first entry that names one is taken, and
    // anyOther ensures that there is one.
    for (const DataPtr& d : entries)
        if (d && Whole(d->value) != card->GetID()) return Whole(d->value);
    return 0;
}

// Replaces cards only in the two summon slots, then lets a mirror card take over the description
// and effects of the card in the other slot. The mirroring comes second so that it sees the cards
// just put in.
[[gnu::cold]] void CardChoice::ReplaceSummonCards(const ItemList& handled) {
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    for (const ItemPtr& c : handled) {
        if (!c) continue;
        const int id = ReplacementID(c);
        ItemPtr record = id > 0 ? CatalogueCard(id) : nullptr;
        if (!record) continue;
        ItemPtr fresh = record->Clone();
        fresh->UpdateStatus();
        engine::Log::Info("replaceCard item.GetName() = " + fresh->GetName());
        // The slot is found by handle, not by ID, so another card with the same ID as a summon
        // card is left alone.
        ItemPtr* slot = c == cards->librarySummonCard   ? &cards->librarySummonCard
                        : c == cards->discardSummonCard ? &cards->discardSummonCard
                                                        : nullptr;
        if (!slot) continue;
        fresh->dropPile = c->dropPile;
        if (CardView* w = c->uiFightItem.Get()) {
            w->SetItem(fresh);
            fresh->uiFightItem = c->uiFightItem;
        }
        // Keeps the recorded position, which ShowCards and ChangeCardMode read to tell where a
        // card lies.
        fresh->SetBasicAttribute(AT::CurCardPosition, c->GetBasicAttribute(AT::CurCardPosition));
        *slot = fresh;
        cards->NotePileChange();
    }
    auto mirror = [](const ItemPtr& m, const ItemPtr& src) {
        m->effects.clear();
        m->desc = src->desc;
        auto append = [](auto& to, const EffectList& from) {
            // The effects are cloned so that the mirror card gets its own and does not share those
            // of the source.
            EffectList c = CloneEffects(from);
            to.insert(to.end(), c.begin(), c.end());
        };
        append(m->effects, src->effects);
        append(m->libraryTopEffectsEnemy, src->libraryTopEffectsEnemy);
        append(m->libraryTopEffectsPlayer, src->libraryTopEffectsPlayer);
        append(m->effectsSummonCard, src->effectsSummonCard);
    };
    // If both slots hold the mirror card, the discard side is the one that takes over from the
    // library side.
    if (cards->discardSummonCard && cards->discardSummonCard->ID == kMirrorCardID &&
        cards->librarySummonCard)
        mirror(cards->discardSummonCard, cards->librarySummonCard);
    else if (cards->librarySummonCard && cards->librarySummonCard->ID == kMirrorCardID &&
             cards->discardSummonCard)
        mirror(cards->librarySummonCard, cards->discardSummonCard);
    // The units are updated last, once both slots and any mirrored effects are settled, and this
    // happens even if no card was replaced.
    if (CampManager* camp = CampManager::GetInstance()) camp->UpdateAllUnitStatus();
}

[[gnu::cold]] void CardChoice::ShowCards(const ItemList& handled) {
    // Every handled card is updated, whether or not it is going to be shown, since the levels and
    // buffs have just been applied.
    for (const ItemPtr& c : handled)
        if (c) c->UpdateStatus();
    if (!(S(AT::ShowCard) > 0)) return;
    ItemUIInfoList infos;
    CardManager* cards = CardManager::GetInstance();
    for (const ItemPtr& c : handled) {
        if (!c) continue;
        auto info = std::make_shared<ItemUIInfo>();
        info->item = c;
        // The earlier look is a separate clone set one level lower, so the real card is not
        // touched: a card now at level 3 is shown beside one at level 2.
        ItemPtr before = c->Clone();
        before->SetBasicAttribute(AT::CardLevel, c->GetStatus()->GetAttribute(AT::CardLevel) - 1);
        before->UpdateStatus();
        info->beforeItem = before;
        info->unitObjectID = -1;
        // A card's position is stored as the number of the destination attribute for its pile,
        // hence the cast back to that type.
        switch (static_cast<AT>(Whole(c->GetBasicAttribute(AT::CurCardPosition)))) {
            case AT::ToHand:
                info->cardFrom = UnitType::HandCard;
                break;
            case AT::ToLibrary:
                info->cardFrom = UnitType::LibraryCard;
                break;
            case AT::ToDiscard:
                info->cardFrom = UnitType::DiscardCard;
                break;
            case AT::ToUnit:
                info->cardFrom = UnitType::EnemyCard;
                info->unitObjectID = cards ? cards->GetEnemyObjectIDByCard(c) : -1;
                break;
            case AT::ToPlayer:
                info->cardFrom = UnitType::PlayerCard;
                info->unitObjectID = game_.player ? game_.player->objectID : -1;
                break;
            default:
                break;
        }
        infos.push_back(info);
    }
    EventManager::ShowCard(infos, CardOption::CardLevelUp);
}

// Takes the list by value because it may reverse it and because MoveMode gives its own list away.
void CardChoice::MoveHandled(ItemList handled) {
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    const UnitType from = skill_->skillTargetType;
    // Copies come from no pile, and their originals must stay where they are, so cards are taken
    // out only when nothing was copied.
    if (copies_ < 1) cards->RemoveCardFrom(from, handled);
    // The bottom wins if the status asks for both ends. If it asks for neither, cards for the hand
    // go to the bottom and other cards to a random place.
    CardInsertOption insert = S(AT::ToTheBottom) > 0       ? CardInsertOption::ToTheBottom
                              : S(AT::ToTheTop) > 0        ? CardInsertOption::ToTheTop
                              : destination_ == AT::ToHand ? CardInsertOption::ToTheBottom
                                                           : CardInsertOption::Random;
    if (destination_ == AT::ToHand && from == UnitType::HandCard)
        std::reverse(handled.begin(), handled.end());
    const SkillSelectType sel = skill_->skillSelectType;
    if (copies_ >= 1) {
        if (sel == SkillSelectType::None) return;
        // Each effect of a copy is pointed at the copy itself as owner, before the card reaches
        // the equipment.
        if (destination_ == AT::ToEquip && sel == SkillSelectType::AutoTarget)
            for (const ItemPtr& c : handled)
                for (const EffectPtr& e : c->effects)
                    if (e) e->ownerItem = c;
        cards->MoveCard(handled, UnitType::AvailableCards, destination_, insert, true);
    } else if (sel == SkillSelectType::Select && from == UnitType::MiddleChooseCard) {
        cards->MoveCard(handled, UnitType::MiddleChooseCard, destination_, insert, true);
        // While choices are left, the cards not chosen stay in the middle for the next one. After
        // the last choice they go together to the other destination with the same insert option.
        if (skill_->targetLeftCount <= 0) {
            const AT other = static_cast<AT>(Whole(S(AT::DestinationOtherMiddleCards)));
            ItemList rest = skill_->targetCards;
            engine::Log::InfoOf([&] {
                return "skill.targetCards = " + std::to_string(rest.size()) +
                       " destinationOtherMiddleCards = " + std::to_string(static_cast<int>(other));
            });
            cards->RemoveCardFrom(UnitType::MiddleChooseCard, rest);
            cards->MoveCard(rest, UnitType::MiddleChooseCard, other, insert, true);
        }
    } else if (sel == SkillSelectType::Select) {
        cards->MoveCard(handled, from, destination_, insert, S(AT::MarkCast) > 0);
    } else if (sel == SkillSelectType::AutoTarget) {
        cards->MoveCard(handled, from, destination_, insert, true);
    }
}

// Called after the move, when the piles have their final contents. The start of the game is
// exempt, and a queued counter skill also holds the defeat back.
void CardChoice::CheckEmptyPiles() {
    if (game_.PlayerPilesEmpty() && game_.gameState != GameState::GameStart &&
        !game_.IsSkillQueued(GameManager::kCounterSkillID))
        game_.KillPlayerByEmptyPiles();
}

void CardChoice::ChainSkills() {
    // While its values are held, the status's list is as the firing walked
    // it, and its skill entries are those it found.
    std::vector<DataPtr> skills;
    if (held_ && held_->held) {
        skills.reserve(held_->noted.skillsAt.size());
        // Positions found while the status was built are still right, because any step that
        // changes the list writes the held values first and so clears the flag tested above.
        for (const size_t i : held_->noted.skillsAt) skills.push_back(status_->list[i]);
    } else {
        skills = status_->GetDataByType(DataType::Skill);
    }
    // Writing the held values takes out every entry numbered as one of them,
    // whatever its kind: a skill entry of such a number was taken out.
    if (held_ && held_->held && std::any_of(skills.begin(), skills.end(), [](const DataPtr& d) {
            return d && Utility::IsBattleWide(static_cast<AT>(d->ID));
        })) {
        // The write may remove entries and shift the others, so the noted positions are no longer
        // usable and the skills are fetched again.
        WriteHeld();
        skills = status_->GetDataByType(DataType::Skill);
    }
    // Without chained skills the player's status is updated here; with them, the firing takes
    // over. The skill pool is checked in both cases.
    if (skills.empty()) {
        if (game_.player) game_.player->UpdateStatus();
    } else {
        game_.FireSkills(status_->unit.lock(), skills, nullptr, status_->item.lock());
    }
    game_.CheckSkillPool();
}

// Each entry names one buff type by its value, so entries of 3 and 5 remove two types. Reading the
// attribute through S would give a single combined number, which is why the entries are walked.
[[gnu::cold]] void CardChoice::RemoveBuffs(const ItemList& handled) {
    for (const DataPtr& d : status_->GetDataByType(DataType::Attribute))
        if (d && d->ID == static_cast<int>(AT::RemoveBuff) && d->value > 0)
            for (const ItemPtr& c : handled)
                if (c) c->RemoveBuffType(static_cast<BuffType>(Whole(d->value)));
}

void CardChoice::MoveMode() {
    // Zero means no change, and a negative value sets the damage to 0: -1 gives 0, and 4 gives 4.
    const int changeDamage = Whole(S(AT::ChangeSummonCardDamage));
    if (changeDamage != 0)
        for (const ItemPtr& c : cards_)
            if (c) c->SetBasicAttribute(AT::Damage, static_cast<float>(std::max(changeDamage, 0)));
    engine::Log::InfoOf([this] {
        return "copyCardCount = " + std::to_string(copies_) +
               " cards.Count = " + std::to_string(cards_.size());
    });
    // Most choices act on the chosen cards themselves, which are read here
    // as they are and moved on at the end, with no copy of the list.
    ItemList made;
    const bool own = MakesOwnCards();
    if (own) made = copies_ >= 1 ? CopiedCards() : EchoedCards();
    ItemList& handled = own ? made : cards_;
    // A skill's status holds many attributes and seldom one that removes
    // buffs: only then are its attributes copied out and walked. The entry
    // numbers' bits tell most statuses have none without a walk of the list
    // (a stale one is walked, which rebuilds it first).
    if ((status_->IsStale() || status_->MayHoldEntry(AT::RemoveBuff)) &&
        status_->ContainsData(DataType::Attribute, static_cast<int>(AT::RemoveBuff))) {
        // RemoveBuffs walks the raw entries without going through S, so the held values must be in
        // the list first.
        WriteHeld();
        RemoveBuffs(handled);
    }
    if (S(AT::TriggerHandFinishMove) > 0) {
        // The moment hands the status on.
        if (held_ && held_->attackerLeftOut) ReportHandedOn("the finish-move moment");
        WriteHeld();
        for (const ItemPtr& c : handled)
            game_.TriggerItem(c, When(UnitType::Self, TriggerState::TriggerFinishMove), status_);
    }
    ApplyLevelsAndBuffs(handled);
    // The last choice from the middle cards does not replace the remembered targets.
    if (!(skill_->skillTargetType == UnitType::MiddleChooseCard && skill_->targetLeftCount <= 0))
        game_.lastTargetCards = handled;
    // Works on the chosen cards, not on copies or echoes, and fires once for each of them.
    if (S(AT::LevelUpSkipButton) > 0)
        for (const ItemPtr& c : cards_)
            if (c) {
                game_.TriggerUnit(game_.player, When(UnitType::Self, TriggerState::RewardCard),
                                  c->GetStatus());
            }
    if (Whole(S(AT::ReplaceCard)) > 0) ReplaceSummonCards(handled);
    // Without a destination the cards stay where they are and are only updated and perhaps shown.
    if (destination_ == AT::ToNone) {
        ShowCards(handled);
    } else {
        // The list may be cards_ itself, and the move empties it, so nothing after this point may
        // read handled or cards_.
        MoveHandled(std::move(handled));
        CheckEmptyPiles();
        // If the player died, of empty piles or otherwise, the chained skills are not fired.
        if (game_.player && game_.player->GetUnitState() == UnitState::Dead) return;
    }
    ChainSkills();
}

void CardChoice::Run() {
    if (!skill_) return;
    engine::Log::InfoOf([this] {
        return "OnCardSelectedEvent skill = " + skill_->name + " skillTargetType " +
               std::to_string(static_cast<int>(skill_->skillTargetType)) +
               " cards = " + std::to_string(cards_.size()) +
               " destination = " + std::to_string(static_cast<int>(destination_));
    });
    // The hand's limit is asked of the player only for cards going to the hand.
    if (destination_ == AT::ToHand)
        limit_ = skill_->ID == kWideHandSkillID
                     ? kWideHandLimit
                     : (game_.player ? Whole(game_.player->GetAttribute(AT::MaxHandCard)) : 10);
    // Read before LimitHand, which may lower it to what the hand can take.
    copies_ = Whole(S(AT::CopyCard));
    CountSelection();
    LimitHand();
    // Stored after the trimming, so it is the number of cards actually acted on. A skill that
    // asked for 5 with room for 4 records 4.
    if (game_.player)
        game_.player->SetBasicAttribute(AT::LastSkillTargetCount,
                                        static_cast<float>(cards_.size()));
    Supplement();
    // This mode and the next replace the whole of MoveMode, so buffs, the empty-pile check and
    // chained skills do not follow. If both values are set, the same-card mode wins.
    if (Whole(S(AT::SameCard)) >= 1) {
        SameCardMode();
        return;
    }
    if (Whole(S(AT::ChangeCardToID)) >= 1) {
        ChangeCardMode();
        return;
    }
    MoveMode();
}

}  // namespace tovran
