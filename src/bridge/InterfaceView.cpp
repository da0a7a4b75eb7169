#include "bridge/InterfaceView.h"

#include "engine/core/Scene.h"

namespace tovran {

engine::Ref<InterfaceView>& InterfaceView::recorded() {
    static engine::Ref<InterfaceView> r;
    return r;
}

void InterfaceView::Record() {
    if (!recorded()) recorded().Reset(this);
}

InterfaceView* InterfaceView::Current() {
    if (InterfaceView* v = recorded().Get()) return v;
    for (engine::Scene* s : {engine::Scenes::Current(), engine::Scenes::Persistent()}) {
        if (!s) continue;
        if (InterfaceView* found = s->FindObjectOfType<InterfaceView>(true)) {
            recorded().Reset(found);
            return found;
        }
    }
    return nullptr;
}

}  // namespace tovran
