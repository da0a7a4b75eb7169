/*
 * Destroys the whole game object, not just this component.
 */
#include "battle/HideObject.h"

namespace tovran {

void HideObject::Start() {
    engine::Destroy(gameObject());
}

}  // namespace tovran
