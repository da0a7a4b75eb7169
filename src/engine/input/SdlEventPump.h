#pragma once
// Moves the platform's events into the engine: pointer (mouse, and touch
// through SDL's mouse emulation), wheel, keys (as the game's codes), typed
// text, window size, focus and minimise (as the application's pause and
// resume), and closing the window (the engine's quit). It also applies what
// the game asked of the platform: text input, pointer visibility.
//
// A finger has no right button: a touch held still for kLongPressSeconds
// presses the right button (information where the mouse uses the right
// button) until the finger lifts. So that a long press does not also press
// the left button, a touch's press is held back until the finger moves (a
// drag), lifts (a tap) or the long press is reached.
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
union SDL_Event;

namespace engine {

class SdlEventPump {
public:
    // Gives the pixels of a picture by name (for a custom cursor); null when absent.
    using PictureSource = std::function<SDL_Surface*(const std::string& name)>;
    explicit SdlEventPump(SDL_Window* window, PictureSource pictures = {})
        : window_(window), pictures_(std::move(pictures)) {}
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;
    // Drains SDL's queue into Input's queue; called at the input phase.
    void Pump();

    static constexpr float kLongPressSeconds = 0.5f;

private:
    void ApplyRequests();
    // The held-back press of a touch; true when the event was a touch's.
    bool HoldTouch(const SDL_Event& ev);
    void CheckLongPress();
    void ApplyCursor();
    SDL_Window* window_;
    PictureSource pictures_;
    bool textInputOn_ = false;
    int cursorShown_ = -1;
    std::string cursorName_;
    SDL_Cursor* cursor_ = nullptr;
    struct TouchPress {
        bool held = false;       // a press not passed on yet
        bool rightHeld = false;  // a long press: the finger holds the right button
        int x = 0, y = 0;        // where it began (window coordinates)
        unsigned int since = 0;  // SDL ticks of the press
    } touch_;
};

}  // namespace engine
