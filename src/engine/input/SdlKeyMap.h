#pragma once
// SDL key symbols to the game's key codes (engine/ui/KeyCode.h); 0 for keys
// the game has no code for.
#include <SDL_keycode.h>

namespace engine {

int MapSdlKey(SDL_Keycode key);

}  // namespace engine
