#pragma once
// What a worked status asks for once its effects were applied: CheckDead
// writes health back and runs the dying and death moments; FollowUpEffect
// fires, summons, raises dialogues and result events, queues chained skills,
// changes coins and creates cards.
#include <cstdint>
#include <span>
#include <vector>

#include "bridge/EventManager.h"
#include "data/Data.h"
#include "data/Utility.h"

namespace tovran {

class GameManager;

class FollowUp {
public:
    explicit FollowUp(GameManager& game) : game_(game) {}

    // With `attackerHeld` and `targetHeld`, the statuses' battle-wide values
    // still to be written: they go in with the next effects applied to them.
    bool CheckDead(const UnitPtr& attacker, const StatusPtr& attackerStatus, const UnitPtr& target,
                   const StatusPtr& targetStatus, const SkillPtr& skill,
                   Utility::HeldBatch* attackerHeld = nullptr,
                   Utility::HeldBatch* targetHeld = nullptr);
    void FollowUpEffect(const UnitPtr& unit, const StatusPtr& status, const ItemPtr& card,
                        const UnitPtr& target);
    // One target of a skill, with the two statuses its hit left.
    struct Hit {
        UnitPtr target;
        StatusPtr attackerStatus, targetStatus;
    };
    // The hits of one firing of the attacker's skill, in their order: each
    // target's status, then the attacker's. A target that is the attacker
    // itself has its status followed up twice in a row, and is not rebuilt
    // again for the second while its status, as the first left it, still
    // stands (see Rebuild).
    void FollowUpHits(const UnitPtr& attacker, const std::vector<Hit>& hits, const ItemPtr& card);

private:
    // Health clamped to 0 and the maximum, written to the unit's basic values.
    static int WriteHealthBack(const UnitPtr& unit, const StatusPtr& status);
    // The effects of a moment of a death applied to the two working statuses,
    // with the battle-wide values still held for them.
    void ApplyAtDeath(const StatusPtr& attackerStatus, const EffectList& selfEffects,
                      const StatusPtr& targetStatus, const EffectList& targetEffects,
                      const SkillPtr& skill, Utility::HeldBatch* attackerHeld,
                      Utility::HeldBatch* targetHeld);
    void Dying(const UnitPtr& attacker, const StatusPtr& attackerStatus, const UnitPtr& target,
               const StatusPtr& targetStatus, const SkillPtr& skill,
               Utility::HeldBatch* attackerHeld, Utility::HeldBatch* targetHeld);
    void SummonUnits(const UnitPtr& unit, const StatusPtr& status, const DataPtr& entry);
    // The skill entries among `entries`, queued in their order.
    void QueueChainedSkills(const UnitPtr& unit, std::span<const DataPtr> entries,
                            const ItemPtr& card, const UnitPtr& target);
    // The status's coin change, and the cards its card entries among
    // `entries` make. True when it changed the coins or made cards.
    bool CreateCards(const UnitPtr& unit, const StatusPtr& status,
                     std::span<const DataPtr> entries);
    // What a rebuild may leave behind besides the unit's status: draws from
    // the seeded streams and conditions used up.
    struct Stand {
        bool known = false;
        uint64_t draws = 0;
        uint64_t usedUp = 0;
    };
    static Stand StandNow();
    // The unit's status is rebuilt, unless this object's last follow-up
    // rebuilt it and nothing has happened since (quiet: nothing was moved,
    // shown or carried out, skills queued for later aside; no draw and no
    // condition used up, in that rebuild or after it). A rebuild reads the
    // unit, the board, the piles and the battle, never the queue of skills,
    // and of its own making only what it writes the same again, so it would
    // make the same status once more.
    void Rebuild(const UnitPtr& unit, bool quiet);

    GameManager& game_;
    // Set while the hits of a firing are followed up: only then is nothing
    // done between two follow-ups.
    bool watch_ = false;
    // The unit the last follow-up rebuilt while nothing has happened since,
    // and how things stood before that rebuild.
    UnitPtr standing_;
    Stand stand_;
};

}  // namespace tovran
