/*
 * Turns queued input into pointer, drag, hover, scroll and selection callbacks on components.
 * ProcessFrame, hooked into the engine's Input phase, lays out the canvases, runs the pump,
 * handles the queued events in order and finally refreshes the hover. Pointer events rebuild the
 * hit targets, take the topmost graphic and search upward from its object for a handler. All state
 * sits behind S(), where a ButtonState per button links a press to its later drags and release.
 * Objects kept between events are held as Refs, since they may be destroyed meanwhile.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

namespace {

// One press, from down to up: OnDown fills it, OnMove may turn it into a drag, and OnUp clears it.
// Starting a drag clears eligibleForClick, so a press ends as a click or a drag, not both.
struct ButtonState {
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 pressPosition;
    Ref<GameObject> pressObject, clickObject, dragObject;
    const Camera* camera = nullptr;
};

struct State {
    Engine* engine = nullptr;
    int hook = 0;
    std::function<void()> pump;
    bool pointerKnown = false;
    Vec2 position;
    std::vector<Ref<GameObject>> hovered;  // hit object first, then its parents
    ButtonState buttons[kPointerButtonCount];
    Ref<GameObject> selected;
};
State& S() {
    static State s;
    return s;
}

// Finds the nearest object, from start upward, with an active component of type H. Disabled
// handlers are passed over and the search goes on to the parent. It returns the object, so SendTo
// then reaches all its active handlers of that type.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parent())
        for (auto& c : g->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
    return nullptr;
}

template <class H, class F>
void SendTo(GameObject* g, F&& call) {
    if (!g) return;
    // Handlers may destroy or change the object: walk a snapshot of Refs.
    std::vector<Ref<Component>> targets;
    for (auto& c : g->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    // Checked again just before each call, because an earlier handler may have destroyed or
    // disabled this one.
    for (auto& t : targets)
        if (Component* c = t.Get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

struct Hit {
    GameObject* object = nullptr;
    const Camera* camera = nullptr;
};

Hit RaycastHit(Vec2 p) {
    std::vector<HitTarget> hits;
    DrawListBuilder::Build(nullptr, &hits);
    // Targets are in drawing order, so the reverse walk meets the topmost first. That graphic
    // blocks those beneath it even if nothing handles the event.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (!it->graphic->isActiveAndEnabled() || !it->Contains(p)) continue;
        Canvas* canvas = it->graphic->canvas();
        return {it->graphic->gameObject(), canvas ? canvas->renderCamera() : nullptr};
    }
    return {};
}

// The press fields are copied from the button's state, so OnDown must fill that state before
// calling this and OnUp must call it before clearing.
PointerEvent MakeEvent(Vec2 pos, Vec2 delta, PointerButton b, const Hit& hit) {
    PointerEvent e;
    e.position = pos;
    e.delta = delta;
    e.button = b;
    e.hitObject = hit.object;
    e.eventCamera = hit.camera;
    const ButtonState& bs = S().buttons[static_cast<int>(b)];
    e.pressPosition = bs.pressPosition;
    e.pressObject = bs.pressObject;
    e.dragging = bs.dragging;
    return e;
}

// Compares the old and new chains of hit object plus parents. Moving from child A to its sibling B
// under panel P sends exit to A and enter to B; P is in both chains and hears nothing.
void UpdateHover(const Hit& hit, Vec2 delta, PointerButton b) {
    std::vector<GameObject*> now;
    for (GameObject* g = hit.object; g; g = g->parent()) now.push_back(g);
    // Objects destroyed since the last update resolve to null and get no exit call.
    std::vector<GameObject*> before;
    for (auto& r : S().hovered)
        if (GameObject* g = r.Get()) before.push_back(g);
    PointerEvent e = MakeEvent(S().position, delta, b, hit);
    for (GameObject* g : before)
        if (std::find(now.begin(), now.end(), g) == now.end())
            SendTo<PointerExitHandler>(g, [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    S().hovered.clear();
    for (GameObject* g : now) S().hovered.emplace_back(g);
    for (GameObject* g : now)
        if (std::find(before.begin(), before.end(), g) == before.end())
            SendTo<PointerEnterHandler>(g, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
}

// With several buttons down, the lowest-numbered one is reported; with none, Left is.
PointerButton HeldButton() {
    for (int i = 0; i < kPointerButtonCount; ++i)
        if (S().buttons[i].pressed) return static_cast<PointerButton>(i);
    return PointerButton::Left;
}

void Select(GameObject* g) {
    GameObject* old = S().selected.Get();
    if (old == g) return;
    // Stored before the callbacks run, so a handler that asks for the selected object already gets
    // the new one.
    S().selected.Reset(g);
    if (old) SendTo<SelectHandler>(old, [](SelectHandler& h) { h.OnDeselect(); });
    if (g) SendTo<SelectHandler>(g, [](SelectHandler& h) { h.OnSelect(); });
}

void OnMove(Vec2 pos) {
    Vec2 delta = pos - S().position;
    S().position = pos;
    S().pointerKnown = true;
    Hit hit = RaycastHit(pos);
    UpdateHover(hit, delta, HeldButton());
    for (int i = 0; i < kPointerButtonCount; ++i) {
        ButtonState& bs = S().buttons[i];
        if (!bs.pressed) continue;
        PointerButton b = static_cast<PointerButton>(i);
        // If dragThreshold were 10, a press at (100,100) moved to (106,108) has travelled exactly
        // 10 and starts a drag. With no drag handler under the press, no drag starts and the click
        // stays possible however far the pointer wanders.
        if (!bs.dragging && (pos - bs.pressPosition).Length() >= EventSystem::dragThreshold &&
            bs.dragObject) {
            bs.dragging = true;
            bs.eligibleForClick = false;
            PointerEvent e = MakeEvent(pos, delta, b, hit);
            e.dragging = true;
            SendTo<BeginDragHandler>(bs.dragObject.Get(),
                                     [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        }
        // Not an else: the move that starts a drag also delivers its first OnDrag, right after
        // OnBeginDrag. Both go to the object found at press time, even when the pointer has left
        // it.
        if (bs.dragging) {
            PointerEvent e = MakeEvent(pos, delta, b, hit);
            SendTo<DragHandler>(bs.dragObject.Get(), [&](DragHandler& h) { h.OnDrag(e); });
        }
    }
}

void OnDown(PointerButton b, Vec2 pos) {
    // Brings position and hover up to date, so enter callbacks come before the press.
    if (!(pos == S().position) || !S().pointerKnown) OnMove(pos);
    // Tested afresh, since the callbacks from OnMove may have changed the interface.
    Hit hit = RaycastHit(pos);
    ButtonState& bs = S().buttons[static_cast<int>(b)];
    // Drops whatever an earlier press left behind if its release did not arrive.
    bs = ButtonState{};
    bs.pressed = true;
    bs.eligibleForClick = true;
    bs.pressPosition = pos;
    bs.camera = hit.camera;
    GameObject* down = FindHandler<PointerDownHandler>(hit.object);
    GameObject* click = FindHandler<PointerClickHandler>(hit.object);
    // Falls back to the click object, so pressObject is set even where nothing handles the press
    // itself.
    bs.pressObject.Reset(down ? down : click);
    bs.clickObject.Reset(click);
    bs.dragObject.Reset(FindHandler<DragHandler>(hit.object));
    // Pressing anywhere outside the selected object takes the selection away.
    if (GameObject* sel = S().selected.Get()) {
        bool inside = false;
        // The selection survives when the hit object is the selected one or lies below it.
        for (GameObject* g = hit.object; g; g = g->parent()) inside |= g == sel;
        if (!inside) Select(nullptr);
    }
    PointerEvent e = MakeEvent(pos, {}, b, hit);
    SendTo<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void OnUp(PointerButton b, Vec2 pos) {
    if (!(pos == S().position)) OnMove(pos);
    ButtonState& bs = S().buttons[static_cast<int>(b)];
    // A release without a recorded press still moves the pointer but sends no up or click.
    if (!bs.pressed) return;
    Hit hit = RaycastHit(pos);
    PointerEvent e = MakeEvent(pos, {}, b, hit);
    SendTo<PointerUpHandler>(bs.pressObject.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    // Looked up again at the release point: pressing a button's label and releasing on its icon
    // still clicks, as both lead up to the same button.
    GameObject* clickNow = FindHandler<PointerClickHandler>(hit.object);
    if (bs.eligibleForClick && clickNow && clickNow == bs.clickObject.Get())
        SendTo<PointerClickHandler>(clickNow, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (bs.dragging)
        SendTo<EndDragHandler>(bs.dragObject.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared last, because the checks and callbacks above still need the press state.
    bs = ButtonState{};
}

void OnScroll(float steps, Vec2 pos) {
    if (!(pos == S().position)) OnMove(pos);
    Hit hit = RaycastHit(pos);
    PointerEvent e = MakeEvent(pos, {}, PointerButton::Middle, hit);
    e.scrollDelta = steps;
    // The nearest scroll handler upward gets the event, so an item inside a scrolling panel passes
    // it on to the panel.
    SendTo<ScrollHandler>(FindHandler<ScrollHandler>(hit.object),
                          [&](ScrollHandler& h) { h.OnScroll(e); });
}

}  // namespace

void EventSystem::Install(Engine& engine, std::function<void()> pump) {
    // Removes an earlier hook first; otherwise ProcessFrame would run twice a frame.
    Uninstall();
    S().engine = &engine;
    S().pump = std::move(pump);
    S().hook = engine.AddHook(FramePhase::Input, [] { ProcessFrame(); });
}

void EventSystem::Uninstall() {
    // The engine is a raw pointer, so it is used only while it is still the current engine. Hover,
    // press and selection state stay; Reset clears those.
    if (S().engine && Engine::Current() == S().engine && S().hook) S().engine->RemoveHook(S().hook);
    S().engine = nullptr;
    S().hook = 0;
    S().pump = nullptr;
}

void EventSystem::ProcessFrame() {
    Input::BeginFrame();
    // Screens turn and panels resize between frames: lay out before hit-testing.
    Canvas::UpdateAll();
    // Runs before the queue is taken, so input it queues is handled in this same frame.
    if (S().pump) S().pump();
    for (const InputEvent& ev : Input::TakeQueued()) {
        // Applied one event at a time, just ahead of its callbacks, so Input has not yet moved on
        // to later events.
        Input::Apply(ev);
        switch (ev.kind) {
            case InputEvent::Kind::PointerMove:
                OnMove(ev.position);
                break;
            case InputEvent::Kind::PointerDown:
                OnDown(ev.button, ev.position);
                break;
            case InputEvent::Kind::PointerUp:
                OnUp(ev.button, ev.position);
                break;
            case InputEvent::Kind::Scroll:
                OnScroll(ev.scroll, ev.position);
                break;
            case InputEvent::Kind::KeyDown:
                // Keys and text go to the selected object alone; with no selection SendTo gets
                // null and the event is dropped.
                SendTo<SelectHandler>(S().selected.Get(),
                                      [&](SelectHandler& h) { h.OnKeyDown(ev.key); });
                break;
            case InputEvent::Kind::Text:
                SendTo<SelectHandler>(S().selected.Get(),
                                      [&](SelectHandler& h) { h.OnTextInput(ev.text); });
                break;
            case InputEvent::Kind::KeyUp:
                break;
        }
    }
    // Objects may have moved under a still pointer since the last frame.
    if (S().pointerKnown) UpdateHover(RaycastHit(S().position), {}, HeldButton());
}

Graphic* EventSystem::RaycastTop(Vec2 screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

// Topmost first. Each call lays out the canvases and walks the whole interface again.
std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<HitTarget> hits;
    DrawListBuilder::Build(nullptr, &hits);
    std::vector<Graphic*> out;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->graphic->isActiveAndEnabled() && it->Contains(screen)) out.push_back(it->graphic);
    return out;
}

// Reads the hover from the last update without a new hit test; null if the hit object has since
// been destroyed, even when its parents remain.
GameObject* EventSystem::hoveredObject() {
    return S().hovered.empty() ? nullptr : S().hovered.front().Get();
}
bool EventSystem::IsPointerOverObject() {
    return hoveredObject() != nullptr;
}
GameObject* EventSystem::selectedObject() {
    return S().selected.Get();
}
void EventSystem::SetSelectedObject(GameObject* object) {
    Select(object);
}

void EventSystem::Reset() {
    // Must come before the state is overwritten, which would lose the engine and hook id needed to
    // remove the hook.
    Uninstall();
    S() = State{};
}

}  // namespace engine
