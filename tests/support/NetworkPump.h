#pragma once
// Waiting on a server thread from a test's frame loop.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"

namespace tovran::test {

// Steps frames, giving the server thread a moment between them, until the
// condition holds. The frames take no engine time: waiting on the network
// never counts toward time limits or the keep-alive, which only explicit
// steps of time move, however slow the machine is. The frame bound keeps a
// fault from hanging the run.
inline bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done,
                      int maxFrames = 1500) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine.Step(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace tovran::test
