/*
 * Holds the one registered function that adds unit widgets; Make gives null until SetMaker has
 * stored one.
 */
#include "bridge/Views.h"

namespace tovran {

namespace {
UnitView::Maker& RegisteredMaker() {
    // Built on first use, so registering during static initialisation also works.
    static UnitView::Maker maker;
    return maker;
}
}  // namespace

void UnitView::SetMaker(Maker maker) {
    RegisteredMaker() = std::move(maker);
}

UnitView* UnitView::Make(engine::GameObject* object) {
    return object && RegisteredMaker() ? RegisteredMaker()(object) : nullptr;
}

}  // namespace tovran
