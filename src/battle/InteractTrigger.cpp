#include "battle/InteractTrigger.h"

#include "data/AttributeType.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "ui/battle/UIFightUnit.h"

namespace tovran {

namespace {
constexpr int kPlayerCamp = 100;
}

void InteractTrigger::OnTriggerEnter2D(engine::GameObject* other) {
    if (!other) return;
    auto* body = other->GetComponentInParent<UIFightUnit>();
    UnitPtr unit = body ? body->unit.lock() : nullptr;
    if (!unit) return;
    if (static_cast<int>(unit->GetBasicAttribute(AttributeType::CampID)) != kPlayerCamp) return;
    if (InteractObject* object = interactObject.Get()) EventManager::Status(object->status);
}

}  // namespace tovran
