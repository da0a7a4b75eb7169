#pragma once
// One skill of one attacker against one target: the two working statuses,
// the effects of both sides, the damage and where it lands (defence first,
// then health or, for the player, the split over the armour pile, the life
// pile and the hand, recorded per pile), the pictures of it, a vampire's
// healing, the skill's buffs and the death check.
#include "bridge/EventManager.h"
#include "data/Utility.h"

namespace tovran {

class GameManager;

class AttackResolver {
public:
    // The handles are the caller's, read where they stand for the one run
    // this object is made for: an attack takes no handles of its own (each
    // taken and let go is an atomic count), but the working statuses it
    // makes when the caller gives none.
    AttackResolver(GameManager& game, const UnitPtr& attacker, const SkillPtr& skill,
                   const UnitPtr& target, const ItemPtr& card, const StatusPtr& attackerStatus,
                   const StatusPtr& targetStatus);
    AttackResolver(const AttackResolver&) = delete;
    AttackResolver& operator=(const AttackResolver&) = delete;
    bool Run();

private:
    void FillAttackerStatus();
    void ApplyEffects();
    void SetValues();
    void ApplyTargetGains();
    void RewardPlayerTarget();
    // The damage that reaches the target; returns false when nothing was taken.
    void LandDamage();
    void LandOnPiles(int rest);
    void ShowHealthChange();
    // The target's effects for a loss of armour, applied to its working
    // status.
    void LoseArmour();
    void Vampire();
    void RecordBoth(AttributeType attribute, float value);
    // Writes a working status's battle-wide values, when they are still held.
    static void WriteHeld(Status& status, Utility::HeldBatch& held);

    GameManager& game_;
    const UnitPtr& attacker_;
    const UnitPtr& target_;
    const SkillPtr& skill_;
    const ItemPtr& card_;
    StatusPtr madeAs_, madeTs_;
    const StatusPtr& as_;
    const StatusPtr& ts_;
    // The working statuses' battle-wide values measured with the attack's
    // effects and not yet written into them.
    Utility::HeldBatch attackerHeld_, targetHeld_;
    bool damaging_ = false;
    bool playerTarget_ = false;  // the target is the player and its health is its cards
    float attackerHp0_ = 0, targetHp0_ = 0, def0_ = 0;
    float damage_ = 0, armour_ = 0, targetHp_ = 0, targetMax_ = 0, attackerHp_ = 0,
          attackerMax_ = 0;
    int d_ = 0;
};

}  // namespace tovran
