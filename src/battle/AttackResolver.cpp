#include "battle/AttackResolver.h"

#include "battle/BattleServices.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <utility>

#include "battle/BattleHelpers.h"
#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/FollowUp.h"
#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "bridge/UIActionType.h"
#include "data/Buff.h"
#include "data/Conditions.h"
#include "data/Data.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {
using AT = AttributeType;
using battle::ReadValue;
using battle::When;
using battle::Whole;

// The gathered effects `more` after those of `list`, in that order. The
// gathered lists are the callee's own: their handles are moved over, and an
// empty list takes the other whole.
void Append(EffectList& list, EffectList&& more) {
    if (list.empty()) {
        list = std::move(more);
        return;
    }
    list.insert(list.end(), std::make_move_iterator(more.begin()),
                std::make_move_iterator(more.end()));
}

// The value of a battle-wide number as the status reads it once its held
// values are written: the one measured for it, which the writing puts in the
// memo. Read so, the values stay held; a number the batch does not hold has
// them written first.
float HeldValue(Status& status, Utility::HeldBatch& held, AttributeType number) {
    if (held.plan) {
        const Status::SettingPlan& plan = *held.plan;
        for (size_t k = 0; k < plan.size(); ++k)
            if (plan.Number(k) == number) return held.values[k];
        Utility::WriteHeld(status, held);
        held.plan = nullptr;
    }
    return ReadValue(status, number);
}

// Whether any entry is a special one, found by reading them all: debug builds
// check what the status tells against it.
[[maybe_unused]] bool HoldsSpecialEntry(const Status& status) {
    return std::any_of(status.list.begin(), status.list.end(),
                       [](const DataPtr& d) { return d && Status::IsSpecialEntry(*d); });
}

// Whether giving the buff reads the giver's values besides its times: its
// conditions may read any, and an entry that takes its times from a value
// reads that value.
bool ReadsGiversValues(const Buff& buff) {
    if (buff.applyConditions && buff.applyConditions->HasTriggerConditions()) return true;
    return std::any_of(buff.effects.begin(), buff.effects.end(), [](const EffectPtr& e) {
        return e && e->status && Utility::HoldsEntryTakingAnotherValue(*e->status);
    });
}

void Show(int objectID, int amount, const char* colour) {
    EventManager::UIAction(ShowDamagePayload{objectID, amount, colour});
}
}  // namespace

namespace {
const StatusPtr& Either(const StatusPtr& given, const StatusPtr& made) {
    return given ? given : made;
}
}  // namespace

AttackResolver::AttackResolver(GameManager& game, const UnitPtr& attacker, const SkillPtr& skill,
                               const UnitPtr& target, const ItemPtr& card,
                               const StatusPtr& attackerStatus, const StatusPtr& targetStatus)
    : game_(game),
      attacker_(attacker),
      target_(target),
      skill_(skill),
      card_(card),
      madeAs_(attackerStatus ? nullptr : std::make_shared<Status>()),
      madeTs_(targetStatus ? nullptr : std::make_shared<Status>()),
      as_(Either(attackerStatus, madeAs_)),
      ts_(Either(targetStatus, madeTs_)) {}

void AttackResolver::RecordBoth(AT attribute, float value) {
    as_->SetAttribute(attribute, value);
    ts_->SetAttribute(attribute, value);
    if (attacker_) attacker_->SetBasicAttribute(attribute, value);
    target_->SetBasicAttribute(attribute, value);
}

void AttackResolver::FillAttackerStatus() {
    const UnitPtr& player = game_.player;
    if (card_ && attacker_ == player) {
        player->SetBasicAttribute(AT::CurUnitCurseCardsCount,
                                  target_->GetBasicAttribute(AT::CurUnitCurseCardsCount));
        as_->SetAttribute(AT::ParasiticCardCount,
                          target_->GetBasicAttribute(AT::ParasiticCardCount));
        as_->SetAttribute(AT::CardLevel, card_->GetBasicAttribute(AT::CardLevel));
        as_->SetAttribute(AT::SelectedCardsCostEnergy,
                          player->GetBasicAttribute(AT::SelectedCardsCostEnergy));
        as_->SetAttribute(AT::SelectedCardCostEnergy,
                          player->GetBasicAttribute(AT::SelectedCardCostEnergy));
        // The card's battle-wide values, when it still holds them, are left
        // held by it and go along with the attack's: the attack measures the
        // battle again before anything reads them, and its values take their
        // place. A chance read from the attacker's values before then needs
        // them written.
        if (skill_->TakesChanceFromValue() || !card_->AppendStatusHoldingBatch(*as_, attackerHeld_))
            as_->AddRange(card_->GetStatus());
        as_->SetAttribute(AT::CurSacrificedSummonDamage,
                          player->GetAttribute(AT::CurSacrificedSummonDamage));
        as_->SetAttribute(AT::CurPlayTimes, player->GetAttribute(AT::CurPlayTimes));
        as_->unit = attacker_;
        as_->item = card_;
    } else if (attacker_) {
        // Statuses replace an entry they change rather than write into it, so
        // the attacker's basic entries are shared instead of copied first.
        as_->AddShared(*attacker_->basicStatus);
        as_->unit = attacker_;
    }
}

void AttackResolver::ApplyEffects() {
    EffectList targetEffects = target_->GetEffects(TriggerTime{});
    EffectList selfEffects = skill_->GetEffects(TriggerTime{}, as_, false);
    if (card_ && attacker_ == game_.player &&
        card_->GetCardAbilityType() == CardAbilityType::Equip &&
        game_.gameState == GameState::BattleEnd)
        Append(selfEffects, attacker_->GetEffects(TriggerTime{}));
    if (damaging_) {
        Append(targetEffects, target_->GetEffects(When(UnitType::Self, TriggerState::UnderAttack)));
        skill_->AppendEffects(selfEffects, When(UnitType::Self, TriggerState::Attack), as_, false);
        if (attacker_)
            Append(selfEffects, attacker_->GetEffects(When(UnitType::Self, TriggerState::Attack)));
    }
    if (attacker_ && (attacker_ != game_.player || !card_))
        Append(selfEffects, attacker_->GetEffects(TriggerTime{}));
    // The two statuses' battle-wide values are read only through an entry
    // that takes another value (for the attacker's, only one that takes a
    // battle-wide value), by the skill's buffs, by the attacker's record of
    // its target's damage, and by effects applied to them later: they are
    // written before any of those but the record, which takes its one value
    // as held, and mostly never. The card's values still held for the
    // attacker's status are replaced by the attack's, or go in first.
    targetHeld_.plan = nullptr;
    Utility::AddStatusFromEffectsOverHeldHolding(as_, selfEffects, ts_, targetEffects, true,
                                                 attackerHeld_, targetHeld_);
    assert(as_->MayHoldSpecialEntry() || !HoldsSpecialEntry(*as_));
    assert(ts_->MayHoldSpecialEntry() || !HoldsSpecialEntry(*ts_));
    if (attackerHeld_.plan && Utility::HoldsEntryTakingBattleWideValue(*as_))
        WriteHeld(*as_, attackerHeld_);
    if (targetHeld_.plan && Utility::HoldsEntryTakingAnotherValue(*ts_))
        WriteHeld(*ts_, targetHeld_);
}

void AttackResolver::WriteHeld(Status& status, Utility::HeldBatch& held) {
    if (!held.plan) return;
    Utility::WriteHeld(status, held);
    held.plan = nullptr;
}

void AttackResolver::SetValues() {
    damage_ = as_->GetAttribute(AT::Damage);
    armour_ = ts_->GetAttribute(AT::Defense);
    if (skill_->HasAttributeType(AT::DefensePower)) armour_ += ts_->GetAttribute(AT::DefensePower);
    targetHp_ = ts_->GetAttribute(AT::HealthPoint);
    targetMax_ = ts_->GetAttribute(AT::HealthPointMax);
    attackerHp_ = as_->GetAttribute(AT::HealthPoint);
    attackerMax_ = as_->GetAttribute(AT::HealthPointMax);
}

void AttackResolver::ApplyTargetGains() {
    const int change = Whole(ReadValue(*as_, AT::ChangeTargetDamage));
    if (change != 0)
        target_->SetBasicAttribute(AT::Damage, static_cast<float>(std::max(change, 0)));
    if (ReadValue(*as_, AT::GainTargetDamage) > 0 && attacker_) {
        damage_ += ReadValue(*ts_, AT::Damage);
        attacker_->SetBasicAttribute(AT::Damage, damage_);
    }
    if (ReadValue(*as_, AT::GainTargetHP) > 0 && attacker_) {
        attackerHp_ += targetHp_;
        attackerMax_ += targetHp_;
        attacker_->SetBasicAttribute(AT::HealthPoint, attackerHp_);
        attacker_->SetBasicAttribute(AT::HealthPointMax, attackerMax_);
        as_->SetAttribute(AT::HealthPoint, attackerHp_);
        as_->SetAttribute(AT::HealthPointMax, attackerMax_);
    }
}

void AttackResolver::RewardPlayerTarget() {
    const UnitPtr& player = game_.player;
    if (target_ != player) return;
    player->SetBasicAttribute(AT::SkillPoint, ReadValue(*ts_, AT::SkillPoint));
    const int exp = Whole(ReadValue(*as_, AT::Exp));
    if (exp > 0) {
        const int total = Whole(player->GetBasicAttribute(AT::ExpGained)) + exp;
        player->SetBasicAttribute(AT::ExpGained, static_cast<float>(total));
        game_.SetPlayerEXP(total, true);
    }
    const float energy = ReadValue(*ts_, AT::Energy);
    player->SetBasicAttribute(AT::Energy, energy);
    EventManager::UIAction(
        PlayerEnergyPayload{Whole(energy), Whole(player->GetAttribute(AT::EnergyTurnStart))});
    // The hero-skill points the hit left the player with are shown at once.
    BattleServices::ShowSkillPointCount(Whole(player->GetBasicAttribute(AT::SkillPoint)));
}

void AttackResolver::LandOnPiles(int rest) {
    CardManager* cards = CardManager::GetInstance();
    const int discard = cards ? static_cast<int>(cards->discardCards.size()) : 0;
    const int library = cards ? static_cast<int>(cards->libraryCards.size()) : 0;
    int toDiscard = std::min(rest, discard);
    int toLibrary = std::min(rest - toDiscard, library);
    int toHand = rest - toDiscard - toLibrary;
    if (ReadValue(*ts_, AT::CannotDiscardLibrary) > 0) toLibrary = toHand = 0;
    // All three shares are written, 0 included: a share left from an earlier
    // hit would move cards this hit never touched.
    RecordBoth(AT::DamageToDiscardCard, static_cast<float>(toDiscard));
    RecordBoth(AT::DamageToLibraryCard, static_cast<float>(toLibrary));
    RecordBoth(AT::DamageToHandCard, static_cast<float>(toHand));
    // The battle is measured again for the shares, and held as the attack's
    // own measure is.
    Utility::AddStatusFromEffectsOverHeldHolding(as_, {}, ts_, {}, true, attackerHeld_,
                                                 targetHeld_);
    if (attackerHeld_.plan &&
        (skill_->TakesChanceFromValue() || Utility::HoldsEntryTakingBattleWideValue(*as_)))
        WriteHeld(*as_, attackerHeld_);
    if (Utility::HoldsEntryTakingAnotherValue(*ts_)) WriteHeld(*ts_, targetHeld_);
}

void AttackResolver::LandDamage() {
    const bool skipSave = ReadValue(*as_, AT::SkipSaveLastSkillDamage) > 0;
    auto zeroPiles = [&] {
        RecordBoth(AT::DamageToDiscardCard, 0);
        RecordBoth(AT::DamageToLibraryCard, 0);
        RecordBoth(AT::DamageToHandCard, 0);
    };
    if (d_ == 0) {
        Show(target_->objectID, 0, "red");
        RecordBoth(AT::LastSkillPierceDamage, 0);
        zeroPiles();
        if (!skipSave) RecordBoth(AT::LastSkillDamage, 0);
        return;
    }
    bool blocked = false;
    float health = targetHp_;
    if (playerTarget_) {
        CardManager* cards = CardManager::GetInstance();
        health = cards ? static_cast<float>(cards->handCards.size() + cards->libraryCards.size() +
                                            cards->discardCards.size())
                       : 0.0f;
        if (static_cast<float>(d_) >= health && ReadValue(*ts_, AT::CannotDead) > 0) {
            game_.TriggerUnit(game_.player, When(UnitType::Self, TriggerState::TakeDamage),
                              nullptr);
            blocked = true;
        }
    }
    if (blocked || ReadValue(*ts_, AT::CannotUnderAttack) > 0) {
        RecordBoth(AT::LastSkillPierceDamage, static_cast<float>(d_));
        zeroPiles();
        Show(target_->objectID, 0, "white");
        if (!skipSave) RecordBoth(AT::LastSkillDamage, 0);
        return;
    }
    if (!skipSave) RecordBoth(AT::LastSkillDamage, static_cast<float>(d_));
    if (armour_ >= static_cast<float>(d_)) {
        armour_ -= static_cast<float>(d_);
        RecordBoth(AT::LastSkillPierceDamage, 0);
        return;
    }
    const int rest = d_ - Whole(std::max(armour_, 0.0f));
    if (playerTarget_) LandOnPiles(rest);
    Show(target_->objectID, rest, "red");
    const float left = std::max(armour_, 0.0f) + health - static_cast<float>(d_);
    targetHp_ = left;
    if (left < 0 && std::fabs(left) < static_cast<float>(d_) &&
        !(ReadValue(*as_, AT::DonotComputeDamageOverflow) > 0))
        RecordBoth(AT::DamageOverflow, std::fabs(left));
    RecordBoth(AT::LastSkillPierceDamage, static_cast<float>(rest));
    armour_ = 0;
}

void AttackResolver::ShowHealthChange() {
    const float h = targetHp_ - targetHp0_;
    if (h > 0 && target_ != game_.player)
        Show(target_->objectID, Whole(h), "green");
    else if (h < 0 && ReadValue(*as_, AT::ShowPopup) > 0)
        Show(target_->objectID, Whole(std::fabs(h)), "red");
}

void AttackResolver::LoseArmour() {
    // The application mostly only measures the battle again, for a status
    // dropped unread: the values stay held, as the attack's own measure is,
    // unless an entry of the status may take one of them.
    Utility::HeldBatch noTarget;
    Utility::AddStatusFromEffectsOverHeldHolding(
        ts_, target_->GetEffects(When(UnitType::Self, TriggerState::DefenseDecrease)), nullptr, {},
        true, targetHeld_, noTarget);
    if (Utility::HoldsEntryTakingAnotherValue(*ts_)) WriteHeld(*ts_, targetHeld_);
}

void AttackResolver::Vampire() {
    if (!attacker_ || attacker_->GetUnitState() == UnitState::Dead) return;
    const float heal = static_cast<float>(d_) * ReadValue(*as_, AT::Vampire);
    if (heal > 0) {
        Show(attacker_->objectID, Whole(heal), "green");
        attackerHp_ += heal;
    } else if (attackerHp_ > attackerHp0_) {
        Show(attacker_->objectID, Whole(attackerHp_ - attackerHp0_), "green");
    }
}

bool AttackResolver::Run() {
    if (!skill_ || !target_) return false;
    const UnitPtr& player = game_.player;
    if (attacker_ && attacker_ != player) {
        game_.enemyCardUnitID = attacker_->objectID;
        game_.enemyCardUnitRow = Whole(attacker_->GetAttribute(AT::PosRow));
    } else if (attacker_ == player && target_ != player) {
        game_.enemyCardUnitID = target_->objectID;
        game_.enemyCardUnitRow = Whole(target_->GetAttribute(AT::PosRow));
    }
    if (engine::Log::Wants(engine::LogLevel::Info))
        engine::Log::Info(
            "AttackStart " +
            (attacker_ ? attacker_->unitName + std::to_string(attacker_->objectID) : "") + " use " +
            skill_->name + " Attack " + target_->unitName + std::to_string(target_->objectID));
    damaging_ = skill_->HasAttributeType(AT::Damage);
    FillAttackerStatus();
    attackerHp0_ = attacker_ ? attacker_->GetAttribute(AT::HealthPoint) : 0;
    ts_->AddShared(*target_->basicStatus);
    ts_->unit = target_;
    targetHp0_ = target_->GetAttribute(AT::HealthPoint);
    def0_ = target_->GetAttribute(AT::Defense);
    ApplyEffects();
    if (ReadValue(*as_, AT::AttackFailed) > 0) return false;

    target_->CheckRemoveBuff(ts_);
    if (attacker_) {
        attacker_->CheckRemoveBuff(as_);
        attacker_->SetBasicAttribute(AT::RemovedBuffTotalTimes,
                                     target_->GetAttribute(AT::RemovedBuffTotalTimes));
        if (target_ != player) {
            // A chance the skill takes from a value is read from this status
            // at a death before held values go in: such a skill has them
            // written now.
            if (skill_->TakesChanceFromValue()) WriteHeld(*as_, attackerHeld_);
            attacker_->SetBasicAttribute(AT::CurTargetDamage,
                                         HeldValue(*as_, attackerHeld_, AT::CurTargetDamage));
        }
    }
    if (ReadValue(*as_, AT::KeyWordCriticalTriggered) > 0) {
        const TriggerTime t = When(UnitType::Anyone, TriggerState::KeyWordCriticalTriggered);
        game_.TriggerUnit(player, t, nullptr);
        if (CardManager* cards = CardManager::GetInstance())
            cards->TriggerAllCards(player ? player->GetStatus() : nullptr, t);
    }
    if (damaging_) {
        target_->TriggerBuff(When(UnitType::Self, TriggerState::UnderAttack));
        if (attacker_ && attacker_ != player && target_ == player)
            EventManager::UIAction(AttackActionPayload{attacker_->objectID}, kUIWaitForHandler);
    }
    if (skill_->targetEffectID >= 0)
        EventManager::UIAction(SkillEffectPayload{attacker_ ? attacker_->objectID : -1,
                                                  target_->objectID, skill_->targetEffectID},
                               GameServices::EffectDelay(skill_->targetEffectID));
    SetValues();
    ApplyTargetGains();
    d_ = std::max(0, Whole(std::floor(damage_)));
    if (attacker_ != target_ && d_ > 5 && damaging_)
        EventManager::UIAction(UnderAttackPayload{target_->objectID}, kUIWaitForHandler);
    if (ReadValue(*as_, AT::TargetDisappear) > 0) {
        if (CampManager* camp = CampManager::GetInstance())
            camp->RemoveUnit(target_, UnitState::Disappear);
        return false;
    }
    RewardPlayerTarget();
    if (ReadValue(*as_, AT::TriggerReachTheBottom) > 0)
        game_.TriggerUnit(target_, When(UnitType::Self, TriggerState::ReachTheBottom), nullptr);
    ts_->SetAttribute(AT::TakeDamage, static_cast<float>(d_));
    playerTarget_ = target_ == player && !(player->GetAttribute(AT::C_PlayHaveHP) > 0);
    if (damaging_) LandDamage();
    if (!damaging_ || d_ == 0) ShowHealthChange();
    ts_->SetAttribute(AT::Defense, std::max(armour_, 0.0f));
    // A buff given reads the attacker's values it takes, and its conditions
    // those of either status. Its times, the one other thing it reads, are
    // made of no battle-wide value while no entry of the status takes one.
    if (attackerHeld_.plan &&
        (Utility::HoldsEntryTakingBattleWideValue(*as_) ||
         std::any_of(skill_->buffs.begin(), skill_->buffs.end(),
                     [](const BuffPtr& b) { return b && ReadsGiversValues(*b); })))
        WriteHeld(*as_, attackerHeld_);
    if (std::any_of(skill_->buffs.begin(), skill_->buffs.end(), [](const BuffPtr& b) {
            return b && b->applyConditions && b->applyConditions->ReadsTargetStatus();
        }))
        WriteHeld(*ts_, targetHeld_);
    skill_->ApplyBuffs(as_, ts_);
    Vampire();
    if (armour_ < def0_) LoseArmour();
    auto clampTo = [](float hp, float maxHp) {
        hp = std::max(hp, 0.0f);
        return maxHp > 0 ? std::min(hp, maxHp) : hp;
    };
    as_->SetAttribute(AT::HealthPoint, clampTo(attackerHp_, attackerMax_));
    ts_->SetAttribute(AT::HealthPoint, clampTo(targetHp_, targetMax_));
    FollowUp(game_).CheckDead(attacker_, as_, target_, ts_, skill_, &attackerHeld_, &targetHeld_);
    target_->RemoveReleasedBuff();
    return true;
}

}  // namespace tovran
