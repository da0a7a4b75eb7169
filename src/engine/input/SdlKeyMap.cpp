/*
 * Translates one SDL key symbol into the game's key code, without any state. Printable keys pass
 * through as their ASCII value, named keys go through a switch, and runs of numbered keys are
 * computed by offset. What matches nothing gives KeyCode::None, which the event pump drops.
 */
#include "engine/input/SdlKeyMap.h"

#include "engine/ui/KeyCode.h"

namespace engine {

int MapSdlKey(SDL_Keycode key) {
    // SDL numbers printable keys by their (lower-case) ASCII code already.
    if (key >= 'a' && key <= 'z') return static_cast<int>(key);
    if (key >= '0' && key <= '9') return static_cast<int>(key);
    // Takes space (32) to tilde (126), punctuation included, and relies on the game using ASCII
    // values for them. Delete is 127 and so falls through to the switch, as do Backspace, Tab,
    // Return and Escape below 32.
    if (key >= 32 && key < 127) return static_cast<int>(key);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_DELETE:
            return KeyCode::Delete;
        // Keypad 0 needs its own case because SDL numbers it after keypad 9, outside the run
        // handled below.
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            break;
    }
    // SDLK_KP_5 is 4 past SDLK_KP_1, giving Keypad0 + 5. This needs the game's keypad digits to be
    // consecutive.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyCode::Keypad0 + 1 + (key - SDLK_KP_1);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode::F1 + (key - SDLK_F1);
    // SDL leaves a gap between F12 and F13, so a second range is needed, while the game's codes
    // must run on from F1 to F15: F14 gives F1 + 13.
    if (key >= SDLK_F13 && key <= SDLK_F15) return KeyCode::F1 + 12 + (key - SDLK_F13);
    return KeyCode::None;
}

}  // namespace engine
