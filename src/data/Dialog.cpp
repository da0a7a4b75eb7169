/*
 * Deep-copies a dialogue, putting empty conditions or results where the source has none.
 */
#include "data/Dialog.h"

namespace tovran {

DialogPtr Dialog::Clone() const {
    // This copy still shares conditions, pages and results with the source until the lines below
    // replace them.
    auto copy = std::make_shared<Dialog>(*this);
    copy->triggerConditions =
        triggerConditions ? triggerConditions->Clone() : std::make_shared<Conditions>();
    copy->contents.clear();
    for (const auto& c : contents) copy->contents.push_back(c ? c->Clone() : nullptr);
    copy->results = results ? results->Clone() : std::make_shared<Status>();
    return copy;
}

}  // namespace tovran
