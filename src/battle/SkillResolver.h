#pragma once
// The resolution of one queued firing of a skill: a fresh copy of the skill,
// its working status, the fire conditions, the keyword and movement side
// effects, then the targets: cards, handed to the card choice (or to the
// player's choice on screen), or units, each attacked and followed up. At the
// end the energy spent is booked and the queue goes on.
#include <vector>

#include "battle/CardChoice.h"
#include "battle/SkillInfo.h"
#include "bridge/EventManager.h"
#include "data/Effect.h"
#include "data/Enums.h"
#include "data/Utility.h"

namespace tovran {

class CardManager;
class GameManager;
class SlotManager;

class SkillResolver {
public:
    SkillResolver(GameManager& game, SkillInfoPtr info);
    // False when the skill did not fire.
    bool Run();

private:
    // The one skill that a marked cast leaves to be aimed as usual.
    static constexpr int kNoMarkCastSkill = 622;

    // The table's record of the skill, looked up again: a queued firing keeps
    // the record it found, and only a table indexed since sends it here.
    [[gnu::cold, gnu::noinline]] static SkillPtr LookUpSkill(int id);
    // Copy of the skill, working statuses, self effects; false when it cannot fire.
    bool Prepare();
    // Delay, sound, whose cards are in play; false for an event skill.
    bool BeforeTargets();
    // The firing's effects handed to the event screen as a status of their own.
    void RaiseEventStatus();
    void SideEffects();
    // The skill queued again the given number of times, or the chain cut.
    void FireAgain(int again);
    void KeywordTriggers();
    // Card targets; false when a blocked draw stops the firing outright.
    bool ResolveCards();
    AttributeType CardDestination();
    ItemList CardCandidates(CardDrawOption drawOption);
    void ApplySpecialCardTargets(ItemList& cards, CardDrawOption drawOption);
    // The last firing's target cards that meet the target conditions.
    void AddLastTargetCards(ItemList& list, const StatusPtr& playerStatus);
    // The summoned cards on the library and the discard pile.
    void AddSummonCards(ItemList& list, CardDrawOption drawOption, CardManager& cards);
    // The player picks among the candidates, or a marked cast picks for them.
    void SelectCards(ItemList& list, AttributeType destination);
    void ResolveUnits();
    std::vector<UnitPtr> UnitTargets();
    std::vector<UnitPtr> LastTargetUnits(SlotManager* slots);
    // The enemies a skill aimed by the player's choice takes.
    std::vector<UnitPtr> SelectedEnemies(SlotManager* slots);
    std::vector<UnitPtr> EnemySearch();
    void FilterByTargetConditions(std::vector<UnitPtr>& units, bool currentStatus);
    void WriteTargetCount(int count);
    void Tail();
    // The skill status's value of the attribute. While the status's
    // battle-wide values are held, a value that is one of them or may be
    // made of one has them written first; any other combines the same
    // without them.
    // Forced inline where it is read, mostly for a number known there: the
    // tests and the memo's look-up then come down to a few loads.
    [[gnu::always_inline]] inline float Value(AttributeType attribute);
    // Value, for the rare aims, defined in a file of their own.
    float AimValue(AttributeType attribute);
    // Whether Value answers 0 for every one of the values with nothing
    // written or noted first: a status with no entry of any of them, none
    // being one the held values are written for. Its memo is not asked: the
    // working status notes a value only as a setting, which makes an entry,
    // or as its entries combine, which gives 0 with none, and an entry that
    // leaves takes its note along. `battleWide` says whether any of them is
    // a battle-wide value.
    bool AllZero(const AttributeType* values, size_t count, bool battleWide) const;
    // Writes the held battle-wide values, as they were measured, where the
    // building of the status would have put them: nothing has changed its
    // list since.
    void WriteHeldBatch();
    // Writes them when a read of the value would need them: the value is
    // battle-wide or has an entry that refers to another value.
    void WriteHeldFor(AttributeType attribute);
    // Each fire condition tests a value of the skill's status that its
    // building sets as the battle measures it (Utility::SetsMeasured): what
    // the test finds is the same with or without the attacker's entries.
    bool FireConditionsReadOnlyMeasured() const;
    // No entry of the status is numbered as a value a firing on units reads.
    static bool HoldsNoneRead(const Status& status);
    // The self effects apply with no test of the status, and none of their
    // entries numbered as a value read (`isRead`) is made of another value.
    bool EffectsReadNoOtherValue(bool (*isRead)(AttributeType)) const;
    // No self effect's entry asks the card choice for a moment or a
    // supplement that would hand the status on.
    bool EffectsHandNothingOn() const;

    GameManager& game_;
    SkillInfoPtr info_;
    SkillPtr skill_;
    UnitPtr attacker_;
    UnitPtr chosen_;
    ItemPtr card_;
    StatusPtr skillStatus_;
    StatusPtr targetStatus_;
    EffectList selfEffects_;
    // The skill status's battle-wide values, measured when it was built and
    // not yet written: a firing reads none of them, most of the time, and
    // its status is dropped at the end.
    bool batchHeld_ = false;
    // The status was made without the attacker's entries: none of them could
    // change a value it is read for.
    bool attackerLeftOut_ = false;
    // It was, for a firing on cards (whose reads CardChoice lists).
    bool leftOutOnCards_ = false;
    Utility::HeldBatch heldBatch_;
    CardChoice::HeldValues::Noted noted_;
    float energyBefore_ = 0;
    int targetCount_ = 0;
};

}  // namespace tovran
