/*
 * Looks up a graphic's rectangle and canvas through its object on every call and caches neither.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    // Overwritten at each canvas on the way up, so the outermost one wins.
    Canvas* found = nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine
