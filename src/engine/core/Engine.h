#pragma once
// The frame loop. Step(dt) runs, in order: 0) Start of the components that
// have not started (those added during a frame start in the next one),
// 1) input events (FramePhase::Input hooks), 2) fixed steps from the scaled-time
// accumulator (FixedUpdate, fixed-step waits; none while the time scale is 0),
// 3) Update with next-frame, timed and until waits, 4) LateUpdate, 5) draw
// (FramePhase::Draw hooks), 6) end-of-frame waits, 7) deferred destruction,
// the scene switch, then the FramePhase::Flush hooks (save files), so a flush
// sees what OnDestroy code and a new scene's set-up wrote in the same frame.
// The same loop runs in a window and headless; tests drive it with Step,
// Advance and RunUntil.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class FramePhase {
    Input,  // platform events to pointer and key handlers
    Draw,   // rendering, when a renderer exists
    Flush,  // after deferred destruction and the scene switch: save files are written here
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running; one at a time.
    static Engine* Current();

    void Step(float dt);
    // Steps frames of dt until `seconds` of real time have passed.
    void Advance(float seconds, float dt = 1.0f / 60.0f);
    // Steps until the predicate holds; false (and an error line) after maxFrames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames, float dt = 1.0f / 60.0f);

    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Ending the application: the frame loop of main() watches this.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    bool quitRequested_ = false;
};

}  // namespace engine
