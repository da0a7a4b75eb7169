/*
 * Holds one process-wide pause flag, created on first use, and calls the registered listeners when
 * NotifyPause changes it; repeating the current value does nothing.
 */
#include "engine/ui/Application.h"

#include <map>

namespace engine {

namespace {
struct AppState {
    bool paused = false;
    int next = 1;
    std::map<int, Application::PauseListener> listeners;
};
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

int Application::AddPauseListener(PauseListener listener) {
    int id = S().next++;
    S().listeners[id] = std::move(listener);
    return id;
}
void Application::RemovePauseListener(int id) {
    S().listeners.erase(id);
}
void Application::NotifyPause(bool paused) {
    if (paused == S().paused) return;
    S().paused = paused;
    // Iterates over a copy so listeners can add or remove entries; one removed meanwhile is still
    // called this round.
    auto listeners = S().listeners;
    for (auto& [id, fn] : listeners)
        if (fn) fn(paused);
}
bool Application::isPaused() {
    return S().paused;
}
void Application::Reset() {
    S() = AppState{};
}

}  // namespace engine
