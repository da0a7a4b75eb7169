#include "data/Conditions.h"

#include <algorithm>

#include "data/RecordPool.h"

namespace tovran {

// Lists are copied with every card, effect and buff copy, and are mostly
// empty: the copy is made in pooled storage, so that making and dropping it
// costs no trip to the general allocator.
ConditionsPtr Conditions::Clone() const {
    auto c = MakePooled<Conditions>();
    c->isOnlySelfCondition = isOnlySelfCondition;
    c->conditionOperation = conditionOperation;
    c->list.reserve(list.size());
    for (const auto& condition : list)
        if (condition) c->list.push_back(condition->Clone());
    return c;
}

ConditionsPtr Conditions::ForUse(const ConditionsPtr& conditions) {
    if (!conditions) return MakePooled<Conditions>();
    return conditions->IsConsumedByTests() ? conditions->Clone() : conditions;
}

bool Conditions::ReadsTargetStatus() const {
    return std::any_of(list.begin(), list.end(),
                       [](const ConditionPtr& c) { return c && c->ReadsTargetStatus(); });
}

bool Conditions::isTriggerConditionsSatisfied(const StatusPtr& selfStatus,
                                              const StatusPtr& targetStatus) {
    if (list.empty()) return true;
    switch (conditionOperation) {
        case ConditionOperation::And:
        case ConditionOperation::AndRemove: {
            const bool consume = conditionOperation == ConditionOperation::AndRemove;
            for (size_t i = list.size(); i-- > 0;) {
                ConditionPtr c = list[i];
                if (!c || !c->IsSatisfied(selfStatus, targetStatus)) return false;
                if (!consume) continue;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                ++usedUp_;
            }
            return true;
        }
        case ConditionOperation::Or:
            for (const auto& c : list)
                if (c && c->IsSatisfied(selfStatus, targetStatus)) return true;
            return false;
    }
    return true;
}

}  // namespace tovran
