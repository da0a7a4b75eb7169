// What the page around the browser build may ask the running game: where an
// object of the screen is (for a page script that touches it, as a finger
// would) and whether the game is idle. Compiled only for the browser.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "engine/core/IdleChecks.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/ui/Screen.h"

extern "C" void tovran_web_keep_sdl_helpers();

namespace {
// A scene switch on the way is busy, as it is for input scripts.
const int gSceneLoadCheck = [] {
    tovran_web_keep_sdl_helpers();
    return engine::IdleChecks::Add("scene load", [] { return !engine::Scenes::LoadPending(); });
}();
}  // namespace

extern "C" {

// The centre of the named object (a name or a slash path, as in input
// scripts) as fractions of the screen in 1/32767 steps, x from the left in
// the high half, y from the top in the low half; -1 when it is absent,
// inactive or off screen.
EMSCRIPTEN_KEEPALIVE int tovran_web_locate(const char* path) {
    std::string error;
    engine::Vec2 p;
    if (!engine::InputScriptPlayer::ObjectPoint(path, p, error)) return -1;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0) return -1;
    auto step = [](float f) { return static_cast<int>(std::clamp(f, 0.0f, 1.0f) * 32767.0f); };
    return step(p.x / w) << 16 | step(1.0f - p.y / h);
}

// 1 when the game is idle (see IdleChecks).
EMSCRIPTEN_KEEPALIVE int tovran_web_idle() {
    return engine::IdleChecks::IsIdle() ? 1 : 0;
}
}
#endif
