/*
 * Copies a page field by field, then replaces the conditions and choices it would otherwise share
 * with the original.
 */
#include "data/Content.h"

namespace tovran {

ContentPtr Content::Clone() const {
    auto copy = std::make_shared<Content>(*this);
    copy->triggerConditions =
        triggerConditions ? triggerConditions->Clone() : std::make_shared<Conditions>();
    copy->choices.clear();
    // A null choice stays null, so positions match the original's.
    for (const auto& c : choices) copy->choices.push_back(c ? c->Clone() : nullptr);
    return copy;
}

}  // namespace tovran
