#include "battle/SkillResolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/AttackResolver.h"
#include "battle/BattleHelpers.h"
#include "battle/CampManager.h"
#include "battle/CardChoice.h"
#include "battle/CardManager.h"
#include "battle/FollowUp.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "battle/SlotManager.h"
#include "bridge/UIActionType.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/RecordPool.h"
#include "data/Skill.h"
#include "data/SkillDB.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {
using AT = AttributeType;
using battle::IsDead;
using battle::When;
using battle::Whole;

constexpr int kEveryCard = 10000000;

bool IsCardTarget(UnitType t) {
    switch (t) {
        case UnitType::LastTargetCards:
        case UnitType::CurrentCard:
        case UnitType::PlayedCard:
        case UnitType::HandCard:
        case UnitType::LibraryCard:
        case UnitType::DiscardCard:
        case UnitType::Equip:
        case UnitType::SummonCard:
        case UnitType::MiddleChooseCard:
        case UnitType::AllCards:
        case UnitType::AvailableCards:
        case UnitType::EnemyCard:
        case UnitType::PlayerCard:
            return true;
        default:
            return false;
    }
}

// Room for what a skill status left without the attacker's entries takes:
// the card's values, the effects' entries and the battle-wide values.
constexpr size_t kLeanRoom = 32;

// Every value a firing on units reads of its status (through Value): those
// every firing reads, and the aims' own.
constexpr AT kUnitPathOwnReads[] = {AT::SkipSaveLastTargetUnit, AT::TargetPosBehind,
                                    AT::TargetSameNameUnit,     AT::TargetMarkUnit,
                                    AT::TargetSameDamageUnit,   AT::TargetPosFront,
                                    AT::TargetPosRow,           AT::TargetPosOnlyOneRow,
                                    AT::ExceptLastTargetUnit,   AT::TargetHighestDamageUnit,
                                    AT::TargetLowestDamageUnit, AT::TargetLowestHPUnit,
                                    AT::TargetHighestHPUnit};
constexpr auto kUnitPathReads = battle::FiringReadsWith(kUnitPathOwnReads);

// Attribute numbers are small: one bit each, looked up per entry of a long list.
struct UnitPathReads {
    static constexpr int kRange = 16384;
    uint64_t bits[kRange / 64] = {};
    constexpr UnitPathReads() {
        for (AT a : kUnitPathReads) {
            const int id = static_cast<int>(a);
            bits[static_cast<size_t>(id) >> 6] |= uint64_t{1} << (id & 63);
        }
    }
};
constexpr UnitPathReads kUnitPathReadBits;
// The same numbers as a status's column bits: mostly none of them is set.
const Status::NumberBits kUnitPathReadColumnBits(kUnitPathReads);

bool IsUnitPathRead(int id) {
    return static_cast<unsigned>(id) < static_cast<unsigned>(UnitPathReads::kRange) &&
           (kUnitPathReadBits.bits[static_cast<size_t>(id) >> 6] >> (id & 63) & 1) != 0;
}
bool IsUnitPathRead(AT a) {
    return IsUnitPathRead(static_cast<int>(a));
}

// The values SideEffects reads, and the keywords KeywordTriggers reads, in
// the order they are read; most firings hold none of them.
constexpr AT kSideEffectReads[] = {AT::TurnPass, AT::MoveBackward, AT::SwapPosition,
                                   AT::SkillFireAgain};
constexpr AT kKeywordReads[] = {AT::KeyWordFinishMoveTriggered, AT::KeyWordForeseeTriggered,
                                AT::KeyWordInspireTriggered,    AT::KeyWordBiteTriggered,
                                AT::KeyWordKickerTriggered,     AT::KeyWordKickerEnergyTriggered,
                                AT::KeyWordStarPoinTriggered,   AT::KeyWordMarkTriggered,
                                AT::KeyWordPrayTriggered,       AT::KeyWordRetributionTriggered};

template <size_t N>
bool AnyBattleWide(const AT (&values)[N]) {
    return std::any_of(std::begin(values), std::end(values),
                       [](AT a) { return Utility::IsBattleWide(a); });
}

// A value read that kUnitPathReads does not list, from a status that was
// made without the attacker's entries on the strength of that list.
[[gnu::cold, gnu::noinline]] void ReportUnlistedRead(AT a) {
    engine::Log::Error("SkillResolver: value " + std::to_string(static_cast<int>(a)) +
                       " read from a status made without the attacker's entries");
}

// GCC stops inlining in a file once the file has grown by a fixed share
// through inlining; the firing's hot path (preparing the status, reading its
// values, the hits) must not lose that room to what few firings do. So the
// log lines are built out of line (Log::WarningOf, Log::InfoOf), the rare
// moments below and the members marked cold are kept out of line, and the rare
// lookups and targetings, which bring in large templates, are defined in
// SkillResolverAims.cpp.

// A keyword's moment for the player alone.
[[gnu::cold, gnu::noinline]] void TriggerSelf(GameManager& game, TriggerState s) {
    game.TriggerUnit(game.player, When(UnitType::Self, s), nullptr);
}

// A keyword's moment for anyone: the player, then every card.
[[gnu::cold, gnu::noinline]] void TriggerAll(GameManager& game, TriggerState s) {
    const UnitPtr& player = game.player;
    CardManager* cards = CardManager::GetInstance();
    game.TriggerUnit(player, When(UnitType::Anyone, s), nullptr);
    if (cards)
        cards->TriggerAllCards(player ? player->GetStatus() : nullptr, When(UnitType::Anyone, s));
}

// The mark keyword's moment for the summoned cards on the library and the
// discard pile.
[[gnu::cold, gnu::noinline]] void TriggerMarkedSummons(GameManager& game) {
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    const TriggerTime t = When(UnitType::Anyone, TriggerState::KeyWordMarkTriggered);
    if (ItemPtr c = cards->librarySummonCard) game.TriggerItem(c, t, nullptr);
    if (ItemPtr c = cards->discardSummonCard) game.TriggerItem(c, t, nullptr);
}

int TargetPileOf(const ItemPtr& card) {
    return card ? static_cast<int>(card->dropPile) : 0;
}

// The skill's value of the attribute, as Skill::GetAttribute gives it. That
// merges every effect's entries to combine one attribute; when no effect
// names it or waits on a rebuild, the merge could only give 0, and it is
// skipped.
float SkillValue(const Skill& skill, AT a) {
    const int id = static_cast<int>(a);
    for (const EffectPtr& e : skill.effects) {
        if (!e || !e->status) continue;
        const Status& s = *e->status;
        if (s.IsStale()) return skill.GetAttribute(a);
        for (const DataPtr& d : s.list)
            if (d && d->ID == id) return skill.GetAttribute(a);
    }
    return 0;
}

}  // namespace

SkillResolver::SkillResolver(GameManager& game, SkillInfoPtr info)
    : game_(game), info_(std::move(info)) {}

bool SkillResolver::Prepare() {
    energyBefore_ = game_.PlayerEnergy();
    // The record found when the firing was queued stands while no skill
    // table has been indexed since and the entry names the same skill; else
    // it is looked up again.
    SkillPtr looked;
    const bool queued = info_->record && info_->record->ID == info_->skill->ID &&
                        info_->recordIndexing == SkillDB::Indexings();
    if (!queued) looked = LookUpSkill(info_->skill->ID);
    const SkillPtr& record = queued ? info_->record : looked;
    if (!record) {
        engine::Log::WarningOf([this] {
            return "FireSkill: no skill " + std::to_string(info_->skill->ID) + "; skipped";
        });
        return false;
    }
    attacker_ = info_->attacker;
    card_ = info_->card;
    // The table's skill is shared: the firing works on a copy of what it can
    // change, owned by the card.
    skill_ = record->CloneForUse(card_);
    if (skill_->skillTargetType == UnitType::LastAttacker) info_->target = info_->lastAttacker;
    chosen_ = info_->target;
    engine::Log::InfoOf([this] {
        return "S ------------ FireSkill = " + (attacker_ ? attacker_->unitName : std::string()) +
               " FireSkill " + skill_->name;
    });

    // A firing on units hands its status to no one and reads only the values
    // of kUnitPathReads from it; an attribute combines its own entries alone.
    // When the attacker holds no entry of those numbers and nothing else
    // reads the status (no fire condition, no gated effect, no chance taken
    // from a value, no entry of those numbers made of another value), its
    // entries could not change any value read, and are left out.
    const UnitType aim = skill_->skillTargetType;
    const bool onUnits =
        !IsCardTarget(aim) && !(attacker_ && attacker_ == game_.player && aim == UnitType::Self);
    const bool holdable = !skill_->fireConditions->HasTriggerConditions();
    // Fire conditions read the status, and would find the attacker's entries
    // there unless each tests a value that the building of the status sets
    // as measured, in place of any entry of it.
    const bool fireReadsNoEntry = holdable || FireConditionsReadOnlyMeasured();
    const bool noChanceRead = !skill_->TakesChanceFromValue();
    // A firing on cards hands its status to its choice, which reads the
    // values of kCardPathReads and chains its skill entries; it may hand the
    // status on only when it gives buffs, lets the player pick, or its
    // entries ask for a moment or a supplement (see EffectsHandNothingOn).
    // With the attacker holding only plain attributes of other numbers, its
    // entries are left out as for a firing on units.
    const bool onCardsAlone = fireReadsNoEntry && !onUnits && attacker_ && noChanceRead &&
                              skill_->buffs.empty() &&
                              skill_->skillSelectType != SkillSelectType::Select &&
                              CardChoice::HeldValues::NoneReadOnCards(*attacker_->curStatus);
    const bool mayLeaveOut = onCardsAlone || (fireReadsNoEntry && onUnits && attacker_ &&
                                              noChanceRead && HoldsNoneRead(*attacker_->curStatus));
    skillStatus_ = MakePooled<Status>();
    // Otherwise the skill works on the attacker's entries as they stand; no
    // rule changes an entry it holds in place, so they are shared, not copied.
    if (attacker_ && !mayLeaveOut) skillStatus_->AddShared(*attacker_->curStatus);
    skillStatus_->unit = attacker_;
    skillStatus_->item = card_;
    skill_->AppendEffects(selfEffects_, TriggerTime{}, skillStatus_, false);
    skill_->AppendEffects(selfEffects_, When(UnitType::Self, TriggerState::Attack), skillStatus_,
                          false);
    if (mayLeaveOut) {
        // The gathering read nothing of the status, so it is the same as if
        // the entries had gone in first.
        attackerLeftOut_ = onCardsAlone
                               ? EffectsReadNoOtherValue(CardChoice::HeldValues::IsCardPathRead) &&
                                     EffectsHandNothingOn()
                               : EffectsReadNoOtherValue(IsUnitPathRead);
        leftOutOnCards_ = attackerLeftOut_ && onCardsAlone;
        if (attackerLeftOut_)
            skillStatus_->list.reserve(kLeanRoom);
        else
            skillStatus_->AddShared(*attacker_->curStatus);
    }
    if (card_ && attackerLeftOut_) {
        // The card's values are none of the values read, and no entry read
        // is made of another value: they would go unread. The card's status
        // is still brought up to date here, as reading them would have done,
        // so that its rebuild draws and reads what it did at this point. Its
        // battle-wide values, measured now, may be held: whatever reads the
        // status later writes them first.
        card_->BuiltStatus();
    } else if (card_) {
        // None of the values taken is battle-wide: they are read without
        // writing the battle-wide values, which wait for the status's next
        // full read; the first of them brings a stale status up to date.
        for (AT a : {AT::TempCard, AT::CardLevel, AT::CurCardPosition, AT::BiteBloodCount,
                     AT::CurHandCardPosX, AT::CurPlayTimes, AT::KeyWordEcho})
            skillStatus_->SetAttribute(a, card_->CurrentValue(a));
        if (card_->CurrentValue(AT::BuffBalanceAttack) > 0)
            skillStatus_->SetAttribute(AT::CardLevel, 1);
    }
    // The target status is read only by the fire conditions and the gates of
    // the skill's effects; when none of them looks at it, it is left without
    // the target's entries and the battle-wide values. It still names the
    // target, whose values the skill's status takes.
    auto readsTarget = [](const ConditionsPtr& c) { return c && c->ReadsTargetStatus(); };
    const bool targetRead =
        readsTarget(skill_->fireConditions) ||
        std::any_of(selfEffects_.begin(), selfEffects_.end(),
                    [&](const EffectPtr& e) { return e && readsTarget(e->triggerConditions); });
    targetStatus_ = MakePooled<Status>();
    if (chosen_) {
        if (targetRead) targetStatus_->AddShared(*chosen_->curStatus);
        targetStatus_->unit = chosen_;
    }
    // A firing reads a few values of its status, seldom a battle-wide one,
    // and drops the status at the end: with no fire condition to test, those
    // values are held until one is read. A firing on cards hands its status
    // to the card choice, which writes them before anything else may read
    // them. A firing with a fire condition has them written at once.
    if (holdable) {
        batchHeld_ = Utility::AddStatusFromEffectsHolding(skillStatus_, selfEffects_, targetStatus_,
                                                          true, !targetRead, heldBatch_);
        // The walk that notes the entries referring to another value finds
        // the skill entries too, which the card choice asks for.
        if (batchHeld_) noted_.Note(*skillStatus_);
    } else {
        Utility::AddStatusFromEffects(skillStatus_, selfEffects_, targetStatus_, {}, true,
                                      !targetRead);
    }
    if (!skill_->fireConditions->isTriggerConditionsSatisfied(skillStatus_, targetStatus_)) {
        engine::Log::InfoOf([this] {
            return (attacker_ ? attacker_->unitName : std::string()) + " cannot fire skill " +
                   skill_->name;
        });
        return false;
    }
    return true;
}

bool SkillResolver::FireConditionsReadOnlyMeasured() const {
    // A condition with no data reads nothing; one of the skill's own status
    // compares a value with a number, unless its number names another value.
    for (const ConditionPtr& c : skill_->fireConditions->list) {
        if (!c || !c->data) continue;
        const Data& d = *c->data;
        const bool ownStatus =
            d.affectType == AffectType::Self || d.affectType == AffectType::Spellcaster;
        if (d.dataType != DataType::Attribute || !ownStatus || Utility::RefersToAnotherValue(d) ||
            !Utility::SetsMeasured(static_cast<AT>(d.ID)))
            return false;
    }
    return true;
}

bool SkillResolver::HoldsNoneRead(const Status& status) {
    // The status's column of entry numbers answers for each value: its bits
    // mostly tell all of them at once, and a value whose bit some other number
    // shares is looked for in the column, so that no entry is read. A walk of
    // the entries read every one of a unit's many.
    if (!status.MayHoldAnyOf(kUnitPathReadColumnBits)) return true;
    const size_t n = status.Count();
    for (AT a : kUnitPathReads)
        if (status.MayHoldEntry(a) && status.NextEntryOf(a, 0) < n) return false;
    return true;
}

bool SkillResolver::EffectsReadNoOtherValue(bool (*isRead)(AT)) const {
    for (const EffectPtr& e : selfEffects_) {
        if (!e) continue;
        if (e->triggerConditions && e->triggerConditions->HasTriggerConditions()) return false;
        if (!e->status) continue;
        for (const DataPtr& d : e->status->list)
            if (d && d->affectType == AffectType::Self && Utility::RefersToAnotherValue(*d) &&
                isRead(static_cast<AT>(d->ID)))
                return false;
    }
    return true;
}

bool SkillResolver::EffectsHandNothingOn() const {
    // The choice hands its status on at the finish-move moment and to the
    // empty-library supplement: only an entry of the skill's own can ask for
    // either once the attacker's are left out.
    for (const EffectPtr& e : selfEffects_) {
        if (!e || !e->status) continue;
        for (const DataPtr& d : e->status->list)
            if (d && (d->ID == static_cast<int>(AT::TriggerHandFinishMove) ||
                      d->ID == static_cast<int>(AT::UseCodeCheckDrawCard)))
                return false;
    }
    return true;
}

void SkillResolver::WriteHeldBatch() {
    if (!batchHeld_) return;
    batchHeld_ = false;
    Utility::WriteHeld(*skillStatus_, heldBatch_);
}

void SkillResolver::WriteHeldFor(AT a) {
    if (batchHeld_ && CardChoice::HeldValues::ReadNeedsThem(noted_, a)) WriteHeldBatch();
}

inline float SkillResolver::Value(AT a) {
    if (attackerLeftOut_ &&
        !(leftOutOnCards_ ? CardChoice::HeldValues::IsCardPathRead(a) : IsUnitPathRead(a)))
        ReportUnlistedRead(a);
    WriteHeldFor(a);
    return battle::ReadWorkingValue(*skillStatus_, a);
}

float SkillResolver::AimValue(AT a) {
    return Value(a);
}

bool SkillResolver::BeforeTargets() {
    const float wait = SkillValue(*skill_, AT::SkillMultiplyWait);
    if (!game_.lastTargetUnits.empty() && game_.gameState != GameState::BattleEnd && wait > 0)
        EventManager::UIAction(ActionDelayPayload{}, wait / 1000.0f);
    GameServices::PlaySound(skill_->skillAudio, false);
    const UnitPtr& player = game_.player;
    if (attacker_ == player && chosen_ && chosen_ != player) {
        game_.enemyCardUnitID = chosen_->objectID;
        game_.enemyCardUnitRow = Whole(chosen_->GetAttribute(AT::PosRow));
    } else if (attacker_ && attacker_ != player) {
        game_.enemyCardUnitID = attacker_->objectID;
        game_.enemyCardUnitRow = Whole(attacker_->GetAttribute(AT::PosRow));
    }
    if (Value(AT::EventStatus) > 0) {
        RaiseEventStatus();
        return false;
    }
    return true;
}

[[gnu::cold]] void SkillResolver::RaiseEventStatus() {
    auto event = std::make_shared<Status>();
    Utility::AddStatusFromEffects(event, selfEffects_, nullptr, {}, true);
    EventManager::Status(event);
}

bool SkillResolver::AllZero(const AT* values, size_t count, bool battleWide) const {
    const Status& status = *skillStatus_;
    if (status.IsStale()) return false;
    // A value with no entry has none that refers to another value.
    if (batchHeld_ && battleWide) return false;
    for (size_t i = 0; i < count; ++i)
        if (status.MayHoldEntry(values[i])) return false;
    assert(std::all_of(values, values + count,
                       [&](AT v) { return battle::NotedOnlyAsZero(status, v); }));
    return true;
}

void SkillResolver::SideEffects() {
    static const bool battleWide = AnyBattleWide(kSideEffectReads);
    if (AllZero(kSideEffectReads, std::size(kSideEffectReads), battleWide)) {
        // Each read would be 0: nothing to do but what follows them.
        if (skill_->skillTargetType != UnitType::LastAttacker) game_.lastAttacker = attacker_;
        KeywordTriggers();
        return;
    }
    if (Value(AT::TurnPass) > 0 && game_.isPlayerTurn()) game_.StartTurnPass();
    SlotManager* slots = SlotManager::GetInstance();
    if (Value(AT::MoveBackward) > 0 && slots && attacker_) slots->MoveBackward(attacker_);
    if (Value(AT::SwapPosition) > 0 && slots && attacker_) slots->SwapPosition(attacker_);
    if (skill_->skillTargetType != UnitType::LastAttacker) game_.lastAttacker = attacker_;
    const int again = Whole(Value(AT::SkillFireAgain));
    if (again > 0) FireAgain(again);
    KeywordTriggers();
}

[[gnu::cold]] void SkillResolver::FireAgain(int again) {
    // Each repeat may ask for repeats again; a chain that never ends is
    // content gone wrong and is cut here.
    if (game_.fireAgainDepth_ >= GameManager::kMaxFireAgainDepth) {
        engine::Log::WarningOf([this] {
            return "SkillFireAgain chain of skill " + std::to_string(skill_->ID) + " cut after " +
                   std::to_string(GameManager::kMaxFireAgainDepth);
        });
        return;
    }
    const int times = std::min(again, GameManager::kMaxFireAgainDepth);
    for (int i = 0; i < times; ++i) {
        DataPtr entry = info_->skill->Clone();
        entry->value = 1;
        game_.FireSkill(attacker_, entry, chosen_, card_, true);
    }
    ++game_.fireAgainDepth_;
}

void SkillResolver::KeywordTriggers() {
    static const bool battleWide = AnyBattleWide(kKeywordReads);
    if (AllZero(kKeywordReads, std::size(kKeywordReads), battleWide)) return;
    // Few firings set a keyword: the moments they raise are out of line.
    auto on = [&](AT a) { return Value(a) > 0; };
    GameManager& g = game_;
    if (on(AT::KeyWordFinishMoveTriggered))
        TriggerSelf(g, TriggerState::KeyWordFinishMoveTriggered);
    if (on(AT::KeyWordForeseeTriggered)) TriggerAll(g, TriggerState::KeyWordForeseeTriggered);
    if (on(AT::KeyWordInspireTriggered)) TriggerAll(g, TriggerState::KeyWordInspireTriggered);
    if (on(AT::KeyWordBiteTriggered)) TriggerAll(g, TriggerState::KeyWordBiteTriggered);
    if (on(AT::KeyWordKickerTriggered)) TriggerAll(g, TriggerState::KeyWordKickerTriggered);
    if (on(AT::KeyWordKickerEnergyTriggered))
        TriggerAll(g, TriggerState::KeyWordKickerEnergyTriggered);
    if (on(AT::KeyWordStarPoinTriggered)) TriggerAll(g, TriggerState::KeyWordStarPoinTriggered);
    if (on(AT::KeyWordMarkTriggered)) TriggerMarkedSummons(g);
    if (on(AT::KeyWordPrayTriggered)) TriggerSelf(g, TriggerState::KeyWordPrayTriggered);
    if (on(AT::KeyWordRetributionTriggered))
        TriggerSelf(g, TriggerState::KeyWordRetributionTriggered);
}

AT SkillResolver::CardDestination() {
    for (AT a : {AT::ToDestroy, AT::ToDiscard, AT::ToHand, AT::ToLibrary, AT::ToEquip, AT::ToPlay,
                 AT::ToUnit, AT::ToMiddleChoose, AT::ToPlayer})
        if (Value(a) > 0) return a;
    return AT::ToNone;
}

ItemList SkillResolver::CardCandidates(CardDrawOption drawOption) {
    auto s = [&](AT a) { return Value(a); };
    if (s(AT::LevelUpRewardCard) > 0)
        return GameServices::StartRewardCards(targetCount_, s(AT::LevelUpRewardRarelyCardChance),
                                              s(AT::LevelUpRewardAdvancedCardChance));
    if (s(AT::LevelUpRewardEquip) > 0)
        return GameServices::StartRewardEquips(targetCount_, s(AT::LevelUpRewardRarelyEquipChance),
                                               s(AT::LevelUpRewardAdvancedEquipChance));
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return {};
    // The gathering reads these two values of the status, neither of them
    // battle-wide: as Value would read them.
    WriteHeldFor(AT::MonsterTakeCard);
    WriteHeldFor(AT::ToMiddleChoose);
    return cards->GetCards(skill_, skillStatus_, targetCount_, drawOption, false);
}

void SkillResolver::ApplySpecialCardTargets(ItemList& list, CardDrawOption drawOption) {
    CardManager* cards = CardManager::GetInstance();
    const StatusPtr playerStatus = game_.player ? game_.player->GetStatus() : nullptr;
    // The card's status is handed on as built: a condition that reads it
    // writes its battle-wide values first, and with none they wait.
    auto holds = [&](const StatusPtr& against) {
        return skill_->targetConditions->isTriggerConditionsSatisfied(playerStatus, against);
    };
    switch (skill_->skillTargetType) {
        case UnitType::PlayedCard:
            if (card_ && holds(card_->BuiltStatus())) list.push_back(card_);
            break;
        case UnitType::CurrentCard:
            if (card_ && holds(card_->BuiltStatus())) {
                list.push_back(card_);
                if (cards) skill_->skillTargetType = cards->GetTargetCardType(card_);
            }
            break;
        case UnitType::LastTargetCards:
            AddLastTargetCards(list, playerStatus);
            break;
        case UnitType::SummonCard:
            if (cards) AddSummonCards(list, drawOption, *cards);
            break;
        default:
            break;
    }
}

void SkillResolver::WriteTargetCount(int count) {
    const float n = static_cast<float>(count);
    if (game_.player) {
        game_.player->SetBasicAttribute(AT::LastSkillTargetCount, n);
        game_.player->curStatus->SetAttribute(AT::LastSkillTargetCount, n);
    }
    if (attacker_ && attacker_ != game_.player)
        attacker_->SetBasicAttribute(AT::LastSkillTargetCount, n);
}

bool SkillResolver::ResolveCards() {
    const UnitPtr& player = game_.player;
    CardManager* cards = CardManager::GetInstance();
    if (skill_->selfEffectID >= 0)
        EventManager::UIAction(SelfEffectPayload{.unitObjectID = player ? player->objectID : -1,
                                                 .effectID = skill_->selfEffectID},
                               GameServices::EffectDelay(skill_->selfEffectID));
    AT destination = CardDestination();
    if (destination == AT::ToNone && Value(AT::Summon) > 0) {
        const int pile = TargetPileOf(card_);
        if (pile != 0)
            destination = static_cast<AT>(pile);
        else if (cards && !cards->librarySummonCard && !cards->libraryCards.empty())
            destination = AT::ToLibrary;
        else if (!cards || cards->discardSummonCard || cards->discardCards.empty())
            destination = AT::ToNone;
        else
            destination = AT::ToDiscard;
    }
    if (destination == AT::ToDestroy && player && player->GetAttribute(AT::CannotDestory) > 0)
        destination = AT::ToNone;
    if (attacker_ && attacker_->GetAttribute(AT::CannotDrawCard) > 0 &&
        skill_->skillSelectType != SkillSelectType::Select && Whole(Value(AT::CopyCard)) == 0 &&
        destination == AT::ToHand && skill_->skillTargetType == UnitType::LibraryCard)
        return false;
    if (targetCount_ == 9999) {
        skill_->targetLeftCount = kEveryCard;
        targetCount_ = kEveryCard;
    }
    if (skill_->skillSelectType == SkillSelectType::Select) {
        skill_->targetLeftCount = targetCount_;
        targetCount_ = kEveryCard;
    }
    const CardDrawOption drawOption = skill_->skillTargetType == UnitType::LibraryCard
                                          ? CardDrawOption::Order
                                          : skill_->cardDrawOption;
    ItemList list = CardCandidates(drawOption);
    engine::Log::InfoOf(
        [&list] { return " FireSkill cards.Count = " + std::to_string(list.size()); });
    ApplySpecialCardTargets(list, drawOption);
    WriteTargetCount(static_cast<int>(list.size()));
    // A choice that must take every candidate anyway is made without asking.
    // For Select the count was just widened to every candidate, so it is the
    // number the player picks (targetLeftCount) that is compared; comparing
    // the widened count would never ask the player.
    const int toChoose =
        skill_->skillSelectType == SkillSelectType::Select ? skill_->targetLeftCount : targetCount_;
    if (toChoose >= static_cast<int>(list.size()) && !(Value(AT::TargetFreeSelect) > 0))
        skill_->skillSelectType = SkillSelectType::AutoTarget;
    skill_->targetCards = list;
    if (skill_->skillSelectType == SkillSelectType::AutoTarget) {
        CardChoice::RunHolding(
            game_, std::move(list), skill_, skillStatus_, destination,
            CardChoice::HeldValues{batchHeld_, heldBatch_, noted_, leftOutOnCards_});
    } else if (skill_->skillSelectType == SkillSelectType::Select && !list.empty()) {
        // The player's choice, or a marked cast's, may read any value of the
        // status, and keeps it for later.
        WriteHeldBatch();
        SelectCards(list, destination);
    }
    return true;
}

void SkillResolver::FilterByTargetConditions(std::vector<UnitPtr>& units, bool currentStatus) {
    const StatusPtr playerStatus = game_.player ? game_.player->GetStatus() : nullptr;
    for (size_t i = units.size(); i-- > 0;) {
        const UnitPtr& u = units[i];
        const bool holds =
            u && skill_->targetConditions->isTriggerConditionsSatisfied(
                     playerStatus, currentStatus ? u->GetStatus() : u->GetBasicStatus());
        if (!holds) units.erase(units.begin() + static_cast<long>(i));
    }
}

std::vector<UnitPtr> SkillResolver::UnitTargets() {
    CampManager* camp = CampManager::GetInstance();
    SlotManager* slots = SlotManager::GetInstance();
    const SkillSelectType sel = skill_->skillSelectType;
    const bool automatic = sel == SkillSelectType::AutoTarget;
    std::vector<UnitPtr> out;
    switch (skill_->skillTargetType) {
        case UnitType::TriggeredUnit:
            if (chosen_) {
                out.push_back(chosen_);
            } else if (card_ && camp) {
                const int id = Whole(card_->GetBasicAttribute(AT::TriggerUnitObjectID));
                if (id >= 1)
                    if (UnitPtr u = camp->GetUnitByObjectID(id)) out.push_back(u);
            }
            break;
        case UnitType::LastAttacker:
            if (chosen_) out.push_back(chosen_);
            break;
        case UnitType::LastTargetUnits:
            out = LastTargetUnits(slots);
            break;
        case UnitType::Self:
            if (automatic && attacker_) out.push_back(attacker_);
            break;
        case UnitType::Player:
            if (automatic && game_.player) out.push_back(game_.player);
            break;
        case UnitType::Host:
            if (automatic && camp)
                if (CardManager* cards = CardManager::GetInstance())
                    if (UnitPtr u = camp->GetUnitByObjectID(cards->GetEnemyObjectIDByCard(card_)))
                        out.push_back(u);
            break;
        case UnitType::Enemy:
            if (automatic) {
                out = EnemySearch();
            } else if (sel == SkillSelectType::Select) {
                out = SelectedEnemies(slots);
            }
            break;
        default:
            break;
    }
    return out;
}

void SkillResolver::ResolveUnits() {
    // One value of the card, read without writing its battle-wide values.
    if (card_ && card_->CurrentValue(AT::MarkCast) > 0 && skill_->ID != kNoMarkCastSkill)
        skill_->skillSelectType = SkillSelectType::AutoTarget;
    std::vector<UnitPtr> targets = UnitTargets();
    if (!(Value(AT::SkipSaveLastTargetUnit) > 0)) game_.lastTargetUnits = targets;
    const bool damaging = skill_->HasAttributeType(AT::Damage);
    if (card_ && damaging && card_->GetBasicAttribute(AT::Summon) > 0 && !targets.empty())
        EventManager::UIAction(SummonAttackPayload{card_}, kUIWaitForHandler);
    if (attacker_ && !IsDead(attacker_) && skill_->selfEffectID >= 0)
        EventManager::UIAction(SelfEffectPayload{.unitObjectID = attacker_->objectID,
                                                 .effectID = skill_->selfEffectID},
                               GameServices::EffectDelay(skill_->selfEffectID));
    std::vector<FollowUp::Hit> kept;
    kept.reserve(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        StatusPtr as = MakePooled<Status>();
        as->SetAttribute(AT::AOEIndex, static_cast<float>(i));
        StatusPtr ts = MakePooled<Status>();
        if (game_.AttackStart(attacker_, skill_, targets[i], card_, as, ts))
            kept.push_back({targets[i], std::move(as), std::move(ts)});
    }
    if (damaging && attacker_ &&
        ((attacker_ == game_.player && card_) ||
         (attacker_ != game_.player && chosen_ == game_.player)))
        attacker_->TriggerBuff(When(UnitType::Self, TriggerState::Attack));
    FollowUp(game_).FollowUpHits(attacker_, kept, card_);
    WriteTargetCount(static_cast<int>(targets.size()));
}

void SkillResolver::Tail() {
    const int spent = Whole(energyBefore_) - Whole(game_.PlayerEnergy());
    if (spent > 0) {
        game_.usedEnergyCount += spent;
        if (game_.player)
            game_.player->SetBasicAttribute(AT::CurTurnUsedEnergyCount,
                                            static_cast<float>(game_.usedEnergyCount));
    }
    const float delay = SkillValue(*skill_, AT::SkillMultiplyDelay);
    if (!game_.lastTargetUnits.empty() && game_.gameState != GameState::BattleEnd && delay > 0)
        EventManager::UIAction(ActionDelayPayload{}, delay / 1000.0f);
    game_.CheckSkillPool();
    engine::Log::InfoOf([] { return std::string(); });
}

bool SkillResolver::Run() {
    if (!info_ || !info_->skill) return false;
    if (!Prepare()) return false;
    if (!BeforeTargets()) return false;
    SideEffects();
    targetCount_ = Whole(Value(AT::TargetCount));
    if (attacker_ && attacker_ == game_.player && skill_->skillTargetType == UnitType::Self)
        skill_->skillTargetType = UnitType::CurrentCard;
    if (IsCardTarget(skill_->skillTargetType)) {
        if (!ResolveCards()) return false;
    } else {
        ResolveUnits();
    }
    Tail();
    return true;
}

}  // namespace tovran
