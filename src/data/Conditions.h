#pragma once
// A list of conditions combined by And, Or or AndRemove. An AndRemove list is
// consumed as its conditions pass, so its owner (a card, skill or buff copy)
// carries the progress from one test to the next.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/Condition.h"

namespace tovran {

class Conditions;
using ConditionsPtr = std::shared_ptr<Conditions>;

class Conditions {
public:
    // The list tests only its owner's own status.
    bool isOnlySelfCondition = true;
    std::vector<ConditionPtr> list;
    ConditionOperation conditionOperation = ConditionOperation::And;

    ConditionsPtr Clone() const;
    // A test of the list can change it: an AndRemove list that still holds
    // conditions loses those that pass.
    bool IsConsumedByTests() const {
        return conditionOperation == ConditionOperation::AndRemove && !list.empty();
    }
    // What a copy made for one use needs: the list itself when no test
    // changes it, a clone when one does, an empty list for none.
    static ConditionsPtr ForUse(const ConditionsPtr& conditions);
    void AddCondition(const ConditionPtr& condition) { list.push_back(condition); }
    bool HasTriggerConditions() const { return !list.empty(); }
    bool isTriggerConditionsSatisfied(const StatusPtr& selfStatus, const StatusPtr& targetStatus);
    // Some condition of the list looks at the target status.
    bool ReadsTargetStatus() const;
    // How many conditions tests have used up so far, in every list: while it
    // stands, no test has changed a list.
    static uint64_t UsedUp() { return usedUp_; }

private:
    static inline thread_local uint64_t usedUp_ = 0;
};

}  // namespace tovran
