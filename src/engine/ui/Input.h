#pragma once
// Polled pointer and key state plus the platform's queue of input events.
// The platform (or a test) queues events at any time; the event system
// applies them one by one at the input phase of the next frame, so a press
// and a release that arrive within one frame still make a click.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerButton : int { Left = 0, Right = 1, Middle = 2 };
constexpr int kPointerButtonCount = 3;

enum class KeyEventKind : int { Down, Up };

struct InputEvent {
    enum class Kind { PointerMove, PointerDown, PointerUp, Scroll, KeyDown, KeyUp, Text };
    Kind kind = Kind::PointerMove;
    Vec2 position;  // screen pixels, origin lower-left, y up (pointer events)
    PointerButton button = PointerButton::Left;
    float scroll = 0;  // wheel steps, positive away from the user
    int key = 0;
    std::string text;  // UTF-8 (Text)
};

class Input {
public:
    // --- Polled state, as of the events applied so far this frame.
    static Vec2 mousePosition();
    static bool GetMouseButton(PointerButton b);
    static bool GetMouseButtonDown(PointerButton b);  // pressed this frame
    static bool GetMouseButtonUp(PointerButton b);    // released this frame
    static bool GetKey(int code);
    static bool GetKeyDown(int code);
    static bool GetKeyUp(int code);
    static bool anyKeyDown();
    static float scrollDelta();

    // --- Platform side.
    static void Queue(InputEvent e);
    static void QueuePointerMove(Vec2 p);
    static void QueuePointerButton(PointerButton b, bool down, Vec2 p);
    static void QueueKey(int code, bool down);
    static void QueueText(std::string utf8);
    static void QueueScroll(float steps, Vec2 p);

    // Key listeners receive every key press and release in order (the game
    // forwards them to its event hub). Returns an id for RemoveKeyListener.
    using KeyListener = std::function<void(KeyEventKind kind, int code)>;
    static int AddKeyListener(KeyListener listener);
    static void RemoveKeyListener(int id);

    // Text input (for input fields): the platform starts its input method while
    // requested.
    static void SetTextInputRequested(bool on);
    static bool textInputRequested();

    // System pointer visibility and a custom cursor picture (sprite name, empty
    // for the system arrow); the platform applies them.
    static void SetCursorVisible(bool visible);
    static bool cursorVisible();
    static void SetCursor(const std::string& spriteName, Vec2 hotspot = {});
    static const std::string& cursorSprite();
    static Vec2 cursorHotspot();

    // --- Frame side (the event system calls these).
    static void BeginFrame();  // clears the this-frame flags
    // Takes the queued events; Apply() updates the polled state for one.
    static std::vector<InputEvent> TakeQueued();
    static void Apply(const InputEvent& e);

    static void Reset();
};

}  // namespace engine
