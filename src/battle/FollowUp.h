#pragma once
// What a worked status asks for once its effects were applied: CheckDead
// writes health back and runs the dying and death moments; FollowUpEffect
// fires, summons, raises dialogues and result events, queues chained skills,
// changes coins and creates cards.
#include <vector>

#include "bridge/EventManager.h"
#include "data/Data.h"

namespace tovran {

class GameManager;

class FollowUp {
public:
    explicit FollowUp(GameManager& game) : game_(game) {}

    bool CheckDead(const UnitPtr& attacker, const StatusPtr& attackerStatus, const UnitPtr& target,
                   const StatusPtr& targetStatus, const SkillPtr& skill);
    void FollowUpEffect(const UnitPtr& unit, const StatusPtr& status, const ItemPtr& card,
                        const UnitPtr& target);

private:
    // Health clamped to 0 and the maximum, written to the unit's basic values.
    static int WriteHealthBack(const UnitPtr& unit, const StatusPtr& status);
    void Dying(const UnitPtr& attacker, const StatusPtr& attackerStatus, const UnitPtr& target,
               const StatusPtr& targetStatus, const SkillPtr& skill);
    void SummonUnits(const UnitPtr& unit, const StatusPtr& status, const DataPtr& entry);
    // The skill entries of the status, queued in their order.
    void QueueChainedSkills(const UnitPtr& unit, const std::vector<DataPtr>& skills,
                            const ItemPtr& card, const UnitPtr& target);
    // The status's coin change, and the cards its card entries make.
    void CreateCards(const UnitPtr& unit, const StatusPtr& status,
                     const std::vector<DataPtr>& cardEntries);

    GameManager& game_;
};

}  // namespace tovran
