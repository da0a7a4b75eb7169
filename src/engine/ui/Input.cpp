/*
 * Keeps all input state in one shared object. Queue functions only store events; a frame then
 * calls BeginFrame, takes the queue and applies the events in order, and the getters read what has
 * been applied so far. Held state carries over between frames, while the down and up records and
 * the scroll sum last until the next BeginFrame.
 */
#include "engine/ui/Input.h"

#include <map>
#include <set>

namespace engine {

namespace {
struct InputState {
    Vec2 mouse;
    // A press and release applied in one frame leave held false but both down and up true, so
    // polling code can still see the short press.
    bool held[kPointerButtonCount] = {};
    bool down[kPointerButtonCount] = {};
    bool up[kPointerButtonCount] = {};
    std::set<int> keysHeld, keysDown, keysUp;
    float scroll = 0;
    std::vector<InputEvent> queue;
    int nextListener = 1;
    std::map<int, Input::KeyListener> keyListeners;
    bool textInput = false;
    bool cursorVisible = true;
    std::string cursorSprite;
    Vec2 hotspot;
};
InputState& S() {
    static InputState s;
    return s;
}
// Maps a button outside the valid range to index 0, the left button, so the state arrays are never
// read or written out of bounds.
int Index(PointerButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < kPointerButtonCount ? i : 0;
}
}  // namespace

Vec2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetMouseButton(PointerButton b) {
    return S().held[Index(b)];
}
bool Input::GetMouseButtonDown(PointerButton b) {
    return S().down[Index(b)];
}
bool Input::GetMouseButtonUp(PointerButton b) {
    return S().up[Index(b)];
}
bool Input::GetKey(int code) {
    return S().keysHeld.count(code) > 0;
}
bool Input::GetKeyDown(int code) {
    return S().keysDown.count(code) > 0;
}
bool Input::GetKeyUp(int code) {
    return S().keysUp.count(code) > 0;
}
bool Input::anyKeyDown() {
    if (!S().keysDown.empty()) return true;
    for (bool d : S().down)
        if (d) return true;
    return false;
}
float Input::scrollDelta() {
    return S().scroll;
}

void Input::Queue(InputEvent e) {
    S().queue.push_back(std::move(e));
}
void Input::QueuePointerMove(Vec2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerMove;
    e.position = p;
    Queue(std::move(e));
}
void Input::QueuePointerButton(PointerButton b, bool down, Vec2 p) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
    e.button = b;
    e.position = p;
    Queue(std::move(e));
}
void Input::QueueKey(int code, bool down) {
    // Codes of zero or below mean no key and are dropped before they reach the queue.
    if (code <= 0) return;
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = code;
    Queue(std::move(e));
}
void Input::QueueText(std::string utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::move(utf8);
    Queue(std::move(e));
}
void Input::QueueScroll(float steps, Vec2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.scroll = steps;
    e.position = p;
    Queue(std::move(e));
}

// Ids only count up until Reset, so removing a listener does not free its id for another one. The
// map is ordered by id, so listeners run in the order they were added.
int Input::AddKeyListener(KeyListener listener) {
    int id = S().nextListener++;
    S().keyListeners[id] = std::move(listener);
    return id;
}
void Input::RemoveKeyListener(int id) {
    S().keyListeners.erase(id);
}

void Input::SetTextInputRequested(bool on) {
    S().textInput = on;
}
bool Input::textInputRequested() {
    return S().textInput;
}
void Input::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
}
bool Input::cursorVisible() {
    return S().cursorVisible;
}
void Input::SetCursor(const std::string& spriteName, Vec2 hotspot) {
    S().cursorSprite = spriteName;
    S().hotspot = hotspot;
}
const std::string& Input::cursorSprite() {
    return S().cursorSprite;
}
Vec2 Input::cursorHotspot() {
    return S().hotspot;
}

// Must run before the frame's events are applied; run afterwards, it would wipe the presses,
// releases and scroll they had just recorded. Held buttons and keys stay untouched.
void Input::BeginFrame() {
    for (int i = 0; i < kPointerButtonCount; ++i) S().down[i] = S().up[i] = false;
    S().keysDown.clear();
    S().keysUp.clear();
    S().scroll = 0;
}

std::vector<InputEvent> Input::TakeQueued() {
    std::vector<InputEvent> out;
    // Swapping empties the queue at once, so an event queued while the taken ones are being
    // applied waits for the next call.
    out.swap(S().queue);
    return out;
}

void Input::Apply(const InputEvent& e) {
    auto& s = S();
    switch (e.kind) {
        case InputEvent::Kind::PointerMove:
            s.mouse = e.position;
            break;
        case InputEvent::Kind::PointerDown:
            s.mouse = e.position;
            s.held[Index(e.button)] = true;
            s.down[Index(e.button)] = true;
            break;
        case InputEvent::Kind::PointerUp:
            s.mouse = e.position;
            s.held[Index(e.button)] = false;
            s.up[Index(e.button)] = true;
            break;
        case InputEvent::Kind::Scroll:
            // Steps add up over the frame: events of 1, 1 and -1 leave 1. The pointer position
            // carried by the event is not stored here.
            s.scroll += e.scroll;
            break;
        case InputEvent::Kind::KeyDown: {
            // Auto-repeat from the platform arrives as a second down: only the
            // first press of a held key counts.
            if (s.keysHeld.count(e.key)) break;
            s.keysHeld.insert(e.key);
            s.keysDown.insert(e.key);
            // Iterates over a copy, so a listener may add or remove listeners during the call. One
            // removed during the loop still hears this event, and one added starts with the next.
            auto listeners = s.keyListeners;
            for (auto& [id, fn] : listeners)
                if (fn) fn(KeyEventKind::Down, e.key);
            break;
        }
        case InputEvent::Kind::KeyUp: {
            // Unlike a press, a release is recorded and sent on even if the key was not held.
            s.keysHeld.erase(e.key);
            s.keysUp.insert(e.key);
            auto listeners = s.keyListeners;
            for (auto& [id, fn] : listeners)
                if (fn) fn(KeyEventKind::Up, e.key);
            break;
        }
        case InputEvent::Kind::Text:
            // Typed text changes no polled state.
            break;
    }
}

void Input::Reset() {
    // Drops queued events and listeners too. Ids start at 1 again, so an id from before must not
    // be used afterwards.
    S() = InputState{};
}

}  // namespace engine
