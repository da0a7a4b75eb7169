#pragma once
// The contact area of an interact object: when the player's character touches
// it, the object's contact status is raised. The engine has no physics; the
// code that moves bodies reports a contact by calling OnTriggerEnter2D.
#include "battle/InteractObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tovran {

class InteractTrigger : public engine::Component {
public:
    engine::Ref<InteractObject> interactObject;

    // `other` is the touching body; only the player's character (basic camp
    // 100) counts.
    void OnTriggerEnter2D(engine::GameObject* other);
};

}  // namespace tovran
