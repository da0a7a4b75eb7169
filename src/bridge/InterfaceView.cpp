/*
 * Keeps the recorded interface that Current returns, and searches the scenes when none is
 * recorded.
 */
#include "bridge/InterfaceView.h"

#include "engine/core/Scene.h"

namespace tovran {

void InterfaceView::Record() {
    if (!recorded_) recorded_.Reset(this);
}

InterfaceView* InterfaceView::Find() {
    for (engine::Scene* s : {engine::Scenes::Current(), engine::Scenes::Persistent()}) {
        if (!s) continue;
        if (InterfaceView* found = s->FindObjectOfType<InterfaceView>(true)) {
            recorded_.Reset(found);
            return found;
        }
    }
    // A miss is not recorded, so the next Current searches again.
    return nullptr;
}

}  // namespace tovran
