#pragma once
// What a pointer handler is told: where the pointer is, which button, where
// the press began and on what. Handlers are components that implement one or
// more of the interfaces below; an event goes to the first component up the
// tree from the hit object that handles it (enter and leave go to every
// object entered or left).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Input.h"

namespace engine {

class Camera;

struct PointerEvent {
    Vec2 position;       // screen pixels, y up
    Vec2 delta;          // since the last event
    Vec2 pressPosition;  // where the button went down
    PointerButton button = PointerButton::Left;
    float scrollDelta = 0;
    bool dragging = false;
    Ref<GameObject> hitObject;            // under the pointer now
    Ref<GameObject> pressObject;          // received the down (or would have clicked)
    const Camera* eventCamera = nullptr;  // camera of the hit target (null: overlay)
};

struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};

}  // namespace engine

namespace engine {

// The selected object (an input field being typed into) gets typed text and
// keys, and hears when it gains and loses the selection.
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnTextInput(const std::string& utf8) { (void)utf8; }
    virtual void OnKeyDown(int code) { (void)code; }
};

}  // namespace engine
