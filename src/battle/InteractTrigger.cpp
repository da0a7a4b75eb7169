/*
 * Raises an interact object's contact status when the player's body enters. Contact ignores the
 * object's interactState, unlike a click.
 */
#include "battle/InteractTrigger.h"

#include "bridge/Views.h"
#include "data/AttributeType.h"
#include "data/Status.h"
#include "data/Unit.h"

namespace tovran {

namespace {
constexpr int kPlayerCamp = 100;
}

void InteractTrigger::OnTriggerEnter2D(engine::GameObject* other) {
    if (!other) return;
    // The touching body may be a child, so the unit is sought up its parents.
    auto* body = other->GetComponentInParent<UnitView>();
    UnitPtr unit = body ? body->GetUnit() : nullptr;
    if (!unit) return;
    if (static_cast<int>(unit->GetBasicAttribute(AttributeType::CampID)) != kPlayerCamp) return;
    if (InteractObject* object = interactObject.Get()) EventManager::Status(object->status);
}

}  // namespace tovran
