/*
 * Feeds SDL events into the engine's Input queue once per Pump call and applies what the game
 * asked of the platform just before that. Mouse events made from touches go through HoldTouch
 * first, which swallows them or lets them on to the same switch as real mouse events. Positions
 * handed to Input pass through ToScreen, so they depend on the size ReportSize last gave Screen.
 * The record of the current touch is shared by HoldTouch and CheckLongPress, and whichever passes
 * the press on clears its held flag, so one touch yields one press.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/SdlKeyMap.h"
#include "engine/ui/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// Window coordinates (y down) to screen pixels (y up), allowing for high-DPI
// output sizes that differ from the window's.
Vec2 ToScreen(SDL_Window* window, int x, int y) {
    // In an 800x600 window with a 1600x1200 output the scale is 2, so window point (100, 50)
    // becomes (200, 1100). The start value of 1 and the tests for zero keep the divisions defined.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    float sx = static_cast<float>(Screen::width()) / (ww > 0 ? ww : 1);
    float sy = static_cast<float>(Screen::height()) / (wh > 0 ? wh : 1);
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}
// False leaves out unset, so the caller must drop the event; extra mouse buttons end here.
bool MapButton(Uint8 b, PointerButton& out) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            out = PointerButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = PointerButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = PointerButton::Middle;
            return true;
        default:
            return false;
    }
}
void ReportSize(SDL_Window* window) {
    int w = 0, h = 0;
    // The renderer's output size counts real pixels, which on a high-DPI screen exceed the
    // window's units. The window size serves only when there is no renderer or it gives no usable
    // size.
    if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
    Screen::SetSize(w, h);
}
}  // namespace

SdlEventPump::~SdlEventPump() {
    if (cursor_) {
        // The system arrow goes in first, so the cursor being freed is not the one in use.
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(cursor_);
    }
}

void SdlEventPump::ApplyCursor() {
    const std::string& want = Input::cursorSprite();
    if (want == cursorName_) return;
    // The name is stored before the picture is looked up, so a missing picture is not asked for
    // again every frame, only once the name changes.
    cursorName_ = want;
    SDL_Cursor* next = nullptr;
    if (!want.empty() && pictures_) {
        if (SDL_Surface* s = pictures_(want)) {
            Vec2 h = Input::cursorHotspot();
            next = SDL_CreateColorCursor(s, static_cast<int>(h.x), static_cast<int>(h.y));
        }
    }
    // A missing picture falls back to the system arrow.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    // The old cursor is freed only after SDL has switched away from it.
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = next;
}

void SdlEventPump::ApplyRequests() {
    ApplyCursor();
    bool wantText = Input::textInputRequested();
    if (wantText != textInputOn_) {
        textInputOn_ = wantText;
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // cursorShown_ starts at -1, which matches neither 0 nor 1, so the first call sets the
    // visibility whatever it is.
    int show = Input::cursorVisible() ? 1 : 0;
    if (show != cursorShown_) {
        cursorShown_ = show;
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
    Screen::ResolutionRequest req = Screen::TakeResolutionRequest();
#ifdef __EMSCRIPTEN__
    // The page decides the canvas size; a browser has no window modes.
    req.pending = false;
#endif
    if (req.pending) {
        // Full screen is left before the size is set, as the size is meant for a normal window; in
        // full screen the requested width and height are ignored.
        SDL_SetWindowFullscreen(window_, req.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!req.fullScreen && req.width > 0 && req.height > 0)
            SDL_SetWindowSize(window_, req.width, req.height);
        // Reporting at once lets the events drained next in this Pump be scaled with the new size.
        ReportSize(window_);
    }
}

bool SdlEventPump::HoldTouch(const SDL_Event& ev) {
    const bool motion = ev.type == SDL_MOUSEMOTION;
    // SDL marks mouse events it makes from touches with this id. The id sits in a different union
    // member for motion and for buttons, hence the choice by type.
    if ((motion ? ev.motion.which : ev.button.which) != SDL_TOUCH_MOUSEID) return false;
    if (!motion && ev.button.button != SDL_BUTTON_LEFT) return false;
    TouchPress& t = touch_;
    if (ev.type == SDL_MOUSEBUTTONDOWN) {
        t = {true, false, ev.button.x, ev.button.y, SDL_GetTicks()};
        // Only the position is passed on now, so the pointer is already under the finger while the
        // press waits.
        Input::QueuePointerMove(ToScreen(window_, t.x, t.y));
        return true;
    }
    if (ev.type == SDL_MOUSEBUTTONUP) {
        const Vec2 at = ToScreen(window_, ev.button.x, ev.button.y);
        // A tap: the press and the release in one frame still click.
        if (t.held)
            Input::QueuePointerButton(PointerButton::Left, true, ToScreen(window_, t.x, t.y));
        // After a long press the finger holds the right button.
        Input::QueuePointerButton(t.rightHeld ? PointerButton::Right : PointerButton::Left, false,
                                  at);
        // Clears both flags, so the next touch does not inherit a held right button.
        t = {};
        return true;
    }
    if (t.held) {
        const Vec2 from = ToScreen(window_, t.x, t.y);
        const Vec2 to = ToScreen(window_, ev.motion.x, ev.motion.y);
        // The distance is measured in screen pixels, not window units. Smaller movements are
        // swallowed, so a trembling finger can still become a tap or a long press.
        if ((to - from).Length() < EventSystem::dragThreshold) return true;
        // A drag: the press where it began, then the move.
        Input::QueuePointerButton(PointerButton::Left, true, from);
        t.held = false;
    }
    // False sends the motion on to Pump's switch, which queues the move after the press queued
    // above.
    return false;
}

void SdlEventPump::CheckLongPress() {
    TouchPress& t = touch_;
    // A press at tick 1000 turns into a right press at the first check from tick 1500 on. The
    // unsigned subtraction stays correct when the tick counter wraps.
    if (!t.held || SDL_GetTicks() - t.since < kLongPressSeconds * 1000) return;
    const Vec2 at = ToScreen(window_, t.x, t.y);
    Input::QueuePointerButton(PointerButton::Right, true, at);
    t.held = false;
    t.rightHeld = true;
}

void SdlEventPump::Pump() {
    ApplyRequests();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if ((ev.type == SDL_MOUSEMOTION || ev.type == SDL_MOUSEBUTTONDOWN ||
             ev.type == SDL_MOUSEBUTTONUP) &&
            HoldTouch(ev))
            continue;
        switch (ev.type) {
            case SDL_QUIT:
                if (Engine* e = Engine::Current()) e->Quit();
                break;
            case SDL_MOUSEMOTION:
                Input::QueuePointerMove(ToScreen(window_, ev.motion.x, ev.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                PointerButton b;
                if (MapButton(ev.button.button, b))
                    Input::QueuePointerButton(b, ev.type == SDL_MOUSEBUTTONDOWN,
                                              ToScreen(window_, ev.button.x, ev.button.y));
                break;
            }
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                // The wheel position is read from the mouse state in window coordinates, then
                // converted like the others.
                SDL_GetMouseState(&x, &y);
                float steps = static_cast<float>(ev.wheel.y);
                // SDL negates the amount for reversed ("natural") scrolling; this undoes it, so
                // the sign means the same on every system.
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                Input::QueueScroll(steps, ToScreen(window_, x, y));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Input gets one press per physical press; repeated characters still arrive
                // through SDL_TEXTINPUT.
                if (ev.key.repeat) break;
                int code = MapSdlKey(ev.key.keysym.sym);
                if (code) Input::QueueKey(code, ev.type == SDL_KEYDOWN);
                break;
            }
            case SDL_TEXTINPUT:
                Input::QueueText(ev.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ReportSize(window_);
                        break;
                    // Minimising can also take the focus, so the same pause value may be sent
                    // twice in a row.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Application::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        Application::NotifyPause(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    // Runs after the queue is drained, so a release already waiting counts as a tap even when the
    // time is up.
    CheckLongPress();
}

}  // namespace engine
