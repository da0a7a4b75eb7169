#pragma once
// Runs a WebSocket owner's callback for both clients (desktop and browser); a
// throwing callback is logged, not propagated into the event loop.
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

template <class F, class... A>
void CallOwner(const char* what, const F& callback, A&&... args) {
    if (!callback) return;
    F copy = callback;  // the callback may replace itself
    try {
        copy(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        Log::Error(std::string("WebSocket: ") + what + " handler failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("WebSocket: ") + what + " handler failed");
    }
}

}  // namespace engine
