#pragma once
// What the platform the game runs on can do. The browser build has no window
// modes, no frame rate but the display's and no quitting (the page's tab is
// closed instead): the options offering them are not shown there.
namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

}  // namespace engine
