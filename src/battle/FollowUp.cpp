#include "battle/FollowUp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <span>
#include <utility>

#include "battle/BattleHelpers.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/UIActionType.h"
#include "data/BattleQuery.h"
#include "data/Conditions.h"
#include "data/Data.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemDB.h"
#include "data/RandomManager.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

using AT = AttributeType;
using battle::IsDead;
using battle::Join;
using battle::When;

using battle::Whole;

// The lowest of the kinds of entry a follow-up acts on.
constexpr DataType kFirstActedKind =
    std::min({DataType::Unit, DataType::Dialog, DataType::Event, DataType::Skill, DataType::Item});

EffectList SkillEffects(const SkillPtr& skill, const TriggerTime& t, const StatusPtr& status) {
    return skill ? skill->GetEffects(t, status, false) : EffectList{};
}

}  // namespace

int FollowUp::WriteHealthBack(const UnitPtr& unit, const StatusPtr& status) {
    const float maxHp = status->GetAttribute(AT::HealthPointMax);
    float hp = status->GetAttribute(AT::HealthPoint);
    hp = std::max(0.0f, hp);
    if (maxHp > 0) hp = std::min(hp, maxHp);
    const int health = Whole(hp);
    unit->SetBasicAttribute(AT::HealthPoint, static_cast<float>(health));
    // A unit without a maximum has no meaningful percentage: 0, never a division by zero.
    const float percent = maxHp > 0 ? static_cast<float>(health) * 100.0f / maxHp : 0.0f;
    unit->SetBasicAttribute(AT::HealthPointPrecent, percent);
    return health;
}

void FollowUp::ApplyAtDeath(const StatusPtr& attackerStatus, const EffectList& selfEffects,
                            const StatusPtr& targetStatus, const EffectList& targetEffects,
                            const SkillPtr& skill, Utility::HeldBatch* attackerHeld,
                            Utility::HeldBatch* targetHeld) {
    if (!attackerHeld || !targetHeld || !attackerStatus || !targetStatus) {
        Utility::AddStatusFromEffectsOverHeld(attackerStatus, selfEffects, targetStatus,
                                              targetEffects, true, attackerHeld, targetHeld);
        return;
    }
    // The values measured now stay held, as the attack's own were, when
    // nothing reads them before the next application or before the statuses
    // are dropped: the death's later steps read health, armour and the swap
    // of damage and health, the follow-up its coins and the entries it acts
    // on. An entry that takes another value, or a chance of the skill taken
    // from one of the attacker's values, reads them: those are written now.
    Utility::AddStatusFromEffectsOverHeldHolding(attackerStatus, selfEffects, targetStatus,
                                                 targetEffects, true, *attackerHeld, *targetHeld);
    const bool chanceFromValue = skill && skill->TakesChanceFromValue();
    if (attackerHeld->plan &&
        (chanceFromValue || Utility::HoldsEntryTakingAnotherValue(*attackerStatus))) {
        Utility::WriteHeld(*attackerStatus, *attackerHeld);
        attackerHeld->plan = nullptr;
    }
    if (targetHeld->plan && Utility::HoldsEntryTakingAnotherValue(*targetStatus)) {
        Utility::WriteHeld(*targetStatus, *targetHeld);
        targetHeld->plan = nullptr;
    }
}

void FollowUp::Dying(const UnitPtr& attacker, const StatusPtr& attackerStatus,
                     const UnitPtr& target, const StatusPtr& targetStatus, const SkillPtr& skill,
                     Utility::HeldBatch* attackerHeld, Utility::HeldBatch* targetHeld) {
    const TriggerTime dyingT = When(UnitType::Target, TriggerState::Dying);
    const TriggerTime dyingS = When(UnitType::Self, TriggerState::Dying);
    EffectList self = SkillEffects(skill, dyingT, attackerStatus);
    if (attacker) self = Join(std::move(self), attacker->GetEffects(dyingT));
    ApplyAtDeath(attackerStatus, self, targetStatus, target->GetEffects(dyingS), skill,
                 attackerHeld, targetHeld);
    target->CheckRemoveBuff(targetStatus);
    if (attacker && attackerStatus) attacker->CheckRemoveBuff(attackerStatus);
    if (attacker) attacker->TriggerBuff(dyingT);
    target->TriggerBuff(dyingS);
    if (CardManager* cards = CardManager::GetInstance())
        for (const ItemPtr& c : cards->GetUnderEnemyCardsByObjectID(target->objectID))
            game_.TriggerItem(c, When(UnitType::Enemy, TriggerState::Dying), nullptr);
}

bool FollowUp::CheckDead(const UnitPtr& attacker, const StatusPtr& attackerStatus,
                         const UnitPtr& target, const StatusPtr& targetStatus,
                         const SkillPtr& skill, Utility::HeldBatch* attackerHeld,
                         Utility::HeldBatch* targetHeld) {
    int attackerHealth = 0;
    // The player's health is its cards unless the run counts health: its own
    // health attribute never kills it, as attacker or as target.
    auto playerCountsHealth = [&] {
        return game_.player && game_.player->GetAttribute(AT::C_PlayHaveHP) > 0;
    };
    auto mayDieOfHealth = [&](const UnitPtr& u) {
        return u && (u != game_.player || playerCountsHealth());
    };
    if (attacker && attackerStatus) {
        attackerHealth = WriteHealthBack(attacker, attackerStatus);
        attacker->SetBasicAttribute(AT::Defense, attackerStatus->GetAttribute(AT::Defense));
    }
    if (target && targetStatus) {
        if (targetStatus->GetAttribute(AT::HealthPoint) <= 0 && !IsDead(target))
            Dying(attacker, attackerStatus, target, targetStatus, skill, attackerHeld, targetHeld);
        int health = WriteHealthBack(target, targetStatus);
        if (battle::ReadValue(*targetStatus, AT::SwapDamageHP) > 0) {
            const float damage = target->GetBasicAttribute(AT::Damage);
            target->SetBasicAttribute(AT::HealthPoint, damage);
            target->SetBasicAttribute(AT::Damage, static_cast<float>(health));
            health = Whole(damage);
        }
        target->SetBasicAttribute(AT::Defense, targetStatus->GetAttribute(AT::Defense));
        target->UpdateHPUI(health);
        if (health <= 0 && !IsDead(target) && mayDieOfHealth(target)) {
            if (CampManager* camp = CampManager::GetInstance())
                camp->TriggerAllUnit(target->GetStatus(),
                                     When(UnitType::Anyone, TriggerState::Dead));
            if (engine::Log::Wants(engine::LogLevel::Info))
                engine::Log::Info((attacker ? attacker->unitName : std::string("none")) +
                                  " killed " + target->unitName + std::to_string(target->objectID));
            const TriggerTime deadT = When(UnitType::Target, TriggerState::Dead);
            EffectList self = SkillEffects(skill, deadT, attackerStatus);
            if (attacker) self = Join(std::move(self), attacker->GetEffects(deadT));
            ApplyAtDeath(attackerStatus, self, targetStatus,
                         target->GetEffects(When(UnitType::Self, TriggerState::Dead)), skill,
                         attackerHeld, targetHeld);
            target->TriggerBuff(When(UnitType::Self, TriggerState::Dead));
            target->CheckRemoveBuff(targetStatus);
            target->SetUnitState(UnitState::Dead);
            if (!attacker) return false;
            if (attackerStatus) attacker->CheckRemoveBuff(attackerStatus);
            attacker->TriggerBuff(deadT);
            if (attackerHealth > 0 && !IsDead(attacker) && attackerStatus)
                attackerHealth = WriteHealthBack(attacker, attackerStatus);
        }
    }
    if (!attacker || !attackerStatus) return false;
    if (attackerHealth > 0 || IsDead(attacker)) return false;
    if (!mayDieOfHealth(attacker)) return false;
    if (CampManager* camp = CampManager::GetInstance())
        camp->TriggerAllUnit(attacker->GetStatus(), When(UnitType::Anyone, TriggerState::Dead));
    const TriggerTime deadS = When(UnitType::Self, TriggerState::Dead);
    ApplyAtDeath(attackerStatus,
                 Join(attacker->GetEffects(deadS), SkillEffects(skill, deadS, attackerStatus)),
                 targetStatus, {}, skill, attackerHeld, targetHeld);
    attacker->CheckRemoveBuff(attackerStatus);
    attacker->TriggerBuff(deadS);
    attacker->SetUnitState(UnitState::Dead);
    attacker->SetBasicAttribute(AT::HealthPoint, 0);
    return true;
}

void FollowUp::SummonUnits(const UnitPtr& unit, const StatusPtr& status, const DataPtr& entry) {
    SlotManager* slots = SlotManager::GetInstance();
    CampManager* camp = CampManager::GetInstance();
    if (!slots || !camp) return;
    const bool selfClone = status->GetAttribute(AT::SummonSelfClone) > 0;
    const int times = std::clamp(Whole(entry->value), 0, 100);
    for (int i = 0; i < times; ++i) {
        Slot* slot = nullptr;
        if (status->GetAttribute(AT::SummonSelfPos) > 0 && unit)
            slot = unit->slot.Get();
        else
            slot = slots->GetEmptySlot(!selfClone, status->GetAttribute(AT::SummonBehind) > 0);
        if (!slot) continue;
        if (status->GetAttribute(AT::TargetPosOnlyOneRow) > 0 && slot->coord.y > 0) continue;
        if (!SlotManager::IsFree(slot)) continue;  // a living unit holds it
        UnitPtr summoned = camp->SummonUnit(entry->ID, unit, nullptr);
        if (!summoned) continue;
        SlotManager::PlaceUnit(slot, summoned);
        if (selfClone && unit) {
            for (const BuffPtr& b : unit->buffs)
                if (b) summoned->buffs.push_back(b->Clone());
            summoned->basicStatus = unit->basicStatus->Clone();
            summoned->basicStatus->unit = summoned;
            summoned->SetBasicAttribute(AT::PosRow, static_cast<float>(slot->coord.y));
            summoned->SetBasicAttribute(AT::PosCol, static_cast<float>(slot->coord.x));
        }
        summoned->UpdateStatus();
        game_.TriggerUnit(summoned, When(UnitType::Self, TriggerState::BeSummoned), nullptr);
        EventManager::UIAction(SummonActivePayload{summoned->objectID});
    }
}

void FollowUp::QueueChainedSkills(const UnitPtr& unit, std::span<const DataPtr> entries,
                                  const ItemPtr& card, const UnitPtr& target) {
    for (const DataPtr& source : entries) {
        if (!source || source->dataType != DataType::Skill) continue;
        // An entry whose count stands as it is is queued itself, as nothing
        // writes into a queued entry; a count to be worked out or turned
        // round is written into a copy.
        DataPtr d = source;
        if (d->valueType == ValueType::SpecialValue || d->value < 0) d = source->Clone();
        if (d->valueType == ValueType::SpecialValue) {
            const float named = unit ? unit->GetAttribute(static_cast<AT>(Whole(d->value))) : 0.0f;
            d->value = static_cast<float>(Whole(named * d->multiple));
            d->valueType = ValueType::Value;
        }
        if (engine::Log::Wants(engine::LogLevel::Info))
            engine::Log::Info("FollowUpEffect unit = " + (unit ? unit->unitName : std::string()) +
                              " skills = " + std::to_string(d->ID) +
                              " fireTimes = " + std::to_string(Whole(d->value)));
        if (d->value > 0) {
            game_.FireSkill(unit, d, target, card, true);
        } else if (d->value < 0) {
            d->value = std::fabs(d->value);
            game_.FireSkill(unit, d, target, card, false);
        }
    }
}

bool FollowUp::CreateCards(const UnitPtr& unit, const StatusPtr& status,
                           std::span<const DataPtr> entries) {
    std::vector<DataPtr> merged;
    for (const DataPtr& source : entries) {
        if (!source || source->dataType != DataType::Item) continue;
        DataPtr d = source->Clone();
        if (Utility::RefersToAnotherValue(*d))
            d->value = static_cast<float>(
                Whole(status->GetAttribute(static_cast<AT>(Whole(source->value)))));
        auto it = std::find_if(merged.begin(), merged.end(),
                               [&](const DataPtr& m) { return m->ID == d->ID; });
        if (it == merged.end()) {
            merged.push_back(d);
        } else if (d->valueType == ValueType::ValueFixed ||
                   d->valueType == ValueType::SpecialValueFixed) {
            (*it)->value = d->value;
        } else {
            (*it)->value += d->value;
        }
    }
    // Mostly no entry: read as 0 without combining.
    const int coins = Whole(battle::ReadValue(*status, AT::CoinChange));
    if (coins != 0) GameServices::SetCoin(coins);
    if (merged.empty()) return coins != 0;
    CardManager* cards = CardManager::GetInstance();
    DataManager* dm = DataManager::GetInstance();
    auto db = dm && dm->HasDB<ItemDB>() ? dm->GetDB<ItemDB>() : nullptr;
    if (!cards || !db) return true;
    const CardInsertOption insert =
        status->GetAttribute(AT::ToTheBottom) > 0 ? CardInsertOption::ToTheBottom
        : status->GetAttribute(AT::ToTheTop) > 0  ? CardInsertOption::ToTheTop
                                                  : CardInsertOption::Random;
    for (const DataPtr& d : merged) {
        ItemPtr record = db->GetItemByID(d->ID);
        if (!record) {
            engine::Log::Warning("FollowUpEffect: no card " + std::to_string(d->ID) + "; skipped");
            continue;
        }
        const int count = std::min(Whole(d->value), 200);
        if (engine::Log::Wants(engine::LogLevel::Info))
            engine::Log::Info((unit ? unit->unitName : std::string()) + " add card " +
                              record->name + " cardCount = " + std::to_string(count));
        if (count <= 0) continue;
        ItemList made;
        for (int i = 0; i < count; ++i) {
            ItemPtr c = record->Clone();
            c->UpdateStatus();
            made.push_back(c);
        }
        cards->MoveCard(made, UnitType::AvailableCards, AT::ToLibrary, insert, true);
    }
    return true;
}

FollowUp::Stand FollowUp::StandNow() {
    const RandomManager* random = engine::Singleton<RandomManager>::GetInstance();
    if (!random) return {};
    return {true, random->Changes(), Conditions::UsedUp()};
}

void FollowUp::Rebuild(const UnitPtr& unit, bool quiet) {
    if (quiet && standing_ == unit) {
        Stand now = StandNow();
        if (now.known && now.draws == stand_.draws && now.usedUp == stand_.usedUp) {
            // What a rebuild of the player raises besides its status, the
            // top of its library shown and its cards marked for a rebuild
            // from its values, is raised as the rebuild would.
            BattleQuery& battle = DataHooks::Battle();
            if (battle.IsPlayer(unit.get())) {
                EventManager::UIAction(
                    LibraryTopPayload{static_cast<int>(unit->GetAttribute(AT::LibraryTopFaceUp)),
                                      static_cast<int>(unit->GetAttribute(AT::LibraryTopCanUse))});
                if (battle.Cards()) battle.UpdateAllCardsStatus();
            }
            return;
        }
    }
    if (!watch_) {
        unit->UpdateStatus();
        return;
    }
    stand_ = StandNow();
    unit->UpdateStatus();
    if (stand_.known) standing_ = unit;
}

void FollowUp::FollowUpHits(const UnitPtr& attacker, const std::vector<Hit>& hits,
                            const ItemPtr& card) {
    // Only a target that is the attacker follows up the same unit twice in
    // a row; without one there is nothing to watch for.
    watch_ = attacker && std::any_of(hits.begin(), hits.end(),
                                     [&](const Hit& h) { return h.target == attacker; });
    for (const Hit& h : hits) {
        FollowUpEffect(h.target, h.targetStatus, card, nullptr);
        FollowUpEffect(attacker, h.attackerStatus, card, h.target);
    }
    watch_ = false;
    standing_.reset();
}

void FollowUp::FollowUpEffect(const UnitPtr& unit, const StatusPtr& status, const ItemPtr& card,
                              const UnitPtr& target) {
    UnitPtr standing = std::move(standing_);
    standing_.reset();
    if (!status) return;
    bool quiet = true;
    if (unit && IsDead(unit) && game_.deathAnnounced_.insert(unit).second) {
        EventManager::UIAction(UnitDeathPayload{unit->objectID});
        quiet = false;
    }
    // One walk of the entries finds what the follow-up acts on. The unit,
    // dialogue and event entries may change anything, the status too, so
    // with any of them its entries are walked in a copy and its skills and
    // cards are looked up again when they are wanted, as is a status still
    // to be rebuilt by its card; most statuses hold none of them.
    bool acted = false;
    // Nearly every entry is an attribute or a state, numbered below all the
    // kinds looked for, and the few others mostly stand together: plain
    // searches from either end for the first and the last of them pass over
    // the rest, and the kinds are told apart between those two only.
    // A status told to hold only attributes and states is not searched.
    const std::vector<DataPtr>& held = status->list;
    auto actedOn = [](const DataPtr& d) { return d && d->dataType >= kFirstActedKind; };
    const auto first = status->MayHoldSpecialEntry()
                           ? std::find_if(held.begin(), held.end(), actedOn)
                           : held.end();
    assert(status->MayHoldSpecialEntry() || std::none_of(held.begin(), held.end(), actedOn));
    const auto end =
        first == held.end() ? first : std::find_if(held.rbegin(), held.rend(), actedOn).base();
    for (auto it = first; it != end && !acted; ++it) {
        const DataPtr& d = *it;
        if (!actedOn(d)) continue;
        switch (d->dataType) {
            case DataType::Unit:
            case DataType::Dialog:
            case DataType::Event:
                acted = true;
                break;
            default:
                break;
        }
    }
    // Only the unit's rebuild comes between the walk and the use of what it
    // found; that rebuild changes the unit's own statuses and marks cards'
    // statuses stale, and no other status. While the list stands so, its
    // skill and card entries are read where they lie, between the first and
    // the last entry acted on; queueing skills changes no status either, and
    // the cards' entries are read before anything the cards do. A list found
    // moved or resized is looked at again all the same.
    const DataPtr* const storage = held.data();
    const size_t size = held.size();
    const size_t from = static_cast<size_t>(first - held.begin());
    const size_t to = static_cast<size_t>(end - held.begin());
    bool lookAgain = acted || status->IsStale();
    const std::vector<DataPtr> entries = acted ? status->list : std::vector<DataPtr>{};
    for (const DataPtr& d : entries) {
        if (!d || d->dataType != DataType::Unit) continue;
        if (d->valueType == ValueType::FireSkill) {
            if (CampManager* camp = CampManager::GetInstance())
                for (const UnitPtr& u : camp->GetAliveUnitsByID(d->ID))
                    game_.FireSkill(u, MakeData(DataType::Skill, Whole(d->value), 1.0f), nullptr,
                                    nullptr, true);
        } else if (d->valueType == ValueType::BeSummoned) {
            SummonUnits(unit, status, d);
        }
    }
    for (const DataPtr& d : entries) {
        if (!d || d->dataType != DataType::Dialog) continue;
        engine::Log::Info("dialogData unit = " + (unit ? unit->unitName : std::string()) +
                          (unit ? std::to_string(unit->objectID) : std::string()) +
                          "dialogData[i].ID" + std::to_string(d->ID));
        EventManager::Dialog(d->ID, static_cast<DialogState>(Whole(d->value)));
    }
    for (const DataPtr& d : entries)
        if (d && d->dataType == DataType::Event)
            EventManager::ResultEvent(static_cast<ResultEventType>(d->ID), Whole(d->value));
    if (game_.player && IsDead(game_.player)) return;
    if (unit) {
        if (IsDead(unit)) {
            unit->PlayAnimationDeath();
        } else {
            standing_ = std::move(standing);
            Rebuild(unit, quiet && !acted);
        }
        lookAgain = lookAgain || status == unit->curStatus || status == unit->basicStatus;
    }
    const std::vector<DataPtr>& now = status->list;
    lookAgain = lookAgain || status->IsStale() || now.data() != storage || now.size() != size;
    if (lookAgain) {
        const std::vector<DataPtr> skills = status->GetDataByType(DataType::Skill);
        QueueChainedSkills(unit, skills, card, target);
        // Queueing skills changes no status, and nothing a rebuild reads: the
        // unit's status stands through it.
        if (CreateCards(unit, status, status->GetDataByType(DataType::Item))) standing_.reset();
        return;
    }
    const std::span<const DataPtr> found(now.data() + from, to - from);
    QueueChainedSkills(unit, found, card, target);
    // The card entries are read in place next: debug builds check that
    // queueing left the list where it stood.
    assert(now.data() == storage && now.size() == size);
    if (CreateCards(unit, status, found)) standing_.reset();
}

}  // namespace tovran
