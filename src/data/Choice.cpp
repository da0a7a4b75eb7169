/*
 * Copies a choice so that changing the copy's conditions or statuses leaves the source alone.
 */
#include "data/Choice.h"

namespace tovran {

ChoicePtr Choice::Clone() const {
    // This copy still shares the three pointers; the lines below replace each, giving an empty
    // object for null.
    auto copy = std::make_shared<Choice>(*this);
    copy->conditions = conditions ? conditions->Clone() : std::make_shared<Conditions>();
    copy->results = results ? results->Clone() : std::make_shared<Status>();
    copy->hints = hints ? hints->Clone() : std::make_shared<Status>();
    return copy;
}

}  // namespace tovran
