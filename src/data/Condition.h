#pragma once
// One test of a measured quantity (an attribute, owned cards, living units, a
// dialogue's state) against a number.
#include <memory>

#include "data/Data.h"
#include "data/Status.h"

namespace tovran {

class Condition;
using ConditionPtr = std::shared_ptr<Condition>;

class Condition {
public:
    ValueOperation valueOperation = ValueOperation::GreaterThan;
    // affectType chooses the tested status, dataType the kind of quantity, ID
    // its identifier, value the number compared with.
    DataPtr data = MakeData();

    ConditionPtr Clone() const;
    bool IsSatisfied(const StatusPtr& selfStatus, const StatusPtr& targetStatus) const;
    // The test looks at the target status (its values, or the card it belongs
    // to); a test that does not may be given a target that is out of date.
    bool ReadsTargetStatus() const;
};

}  // namespace tovran
