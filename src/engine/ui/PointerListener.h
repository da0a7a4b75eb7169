#pragma once
// Pointer events as callbacks, for objects that only need to react (scene
// objects, simple hover effects) without a widget class of their own. It
// receives every pointer event type, so events stop here on the way up.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerListener : public Component,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    using Callback = std::function<void(const PointerEvent&)>;
    Callback onEnter, onExit, onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag;

    void OnPointerEnter(const PointerEvent& e) override { Call(onEnter, e); }
    void OnPointerExit(const PointerEvent& e) override { Call(onExit, e); }
    void OnPointerDown(const PointerEvent& e) override { Call(onDown, e); }
    void OnPointerUp(const PointerEvent& e) override { Call(onUp, e); }
    void OnPointerClick(const PointerEvent& e) override { Call(onClick, e); }
    void OnBeginDrag(const PointerEvent& e) override { Call(onBeginDrag, e); }
    void OnDrag(const PointerEvent& e) override { Call(onDrag, e); }
    void OnEndDrag(const PointerEvent& e) override { Call(onEndDrag, e); }

private:
    static void Call(const Callback& f, const PointerEvent& e) {
        if (f) f(e);
    }
};

}  // namespace engine
