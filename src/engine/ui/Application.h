#pragma once
// Application-level notifications from the platform: the window lost focus or
// was minimised (paused) and came back (resumed). Audio and the game listen.
#include <functional>

namespace engine {

class Application {
public:
    using PauseListener = std::function<void(bool paused)>;
    static int AddPauseListener(PauseListener listener);
    static void RemovePauseListener(int id);
    // Called by the platform; repeated reports of the same state are dropped.
    static void NotifyPause(bool paused);
    static bool isPaused();
    static void Reset();
};

}  // namespace engine
