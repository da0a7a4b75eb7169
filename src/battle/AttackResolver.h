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
    AttackResolver(GameManager& game, UnitPtr attacker, SkillPtr skill, UnitPtr target,
                   ItemPtr card, StatusPtr attackerStatus, StatusPtr targetStatus);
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
    void Vampire();
    void RecordBoth(AttributeType attribute, float value);
    // Writes a working status's battle-wide values, when they are still held.
    static void WriteHeld(Status& status, Utility::HeldBatch& held);

    GameManager& game_;
    UnitPtr attacker_, target_;
    SkillPtr skill_;
    ItemPtr card_;
    StatusPtr as_, ts_;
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
