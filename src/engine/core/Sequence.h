#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning
// engine::Sequence that co_awaits one of the waits below or another sequence.
// Components start them (Component::StartSequence); the first step runs at
// once, inside the starting call; later steps are resumed by the engine's
// frame in start order, so runs repeat exactly.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// Until the current frame has been drawn.
struct WaitEndOfFrame {};
// Until the update of the next frame (the frame after the one it is awaited
// in, also when awaited inside a fixed step or at the end of a frame).
struct NextFrame {};
// Until the next fixed (50 Hz) step; inside it Time::deltaTime is the fixed step.
struct WaitFixedStep {};
// Seconds of game time; stands still while the time scale is 0. Checked at
// each later frame's update, so even 0 seconds waits for the next frame.
struct WaitSeconds {
    float seconds;
};
// Seconds of real time; runs while the game is paused.
struct WaitSecondsRealtime {
    float seconds;
};
// Checked once per frame (at update) until the predicate is true; checked once
// at once, so a true predicate does not wait.
struct WaitUntil {
    std::function<bool()> predicate;
};

namespace detail {
struct SequenceState;
}

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const;
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle() const { return handle_; }

    // Awaiting another sequence runs it at once until its first wait; the outer
    // sequence goes on when the inner one has finished. An exception the inner
    // one let escape comes out of the co_await. (Made by the promise's
    // await_transform; not used directly.)
    struct Awaiter {
        promise_type* parent;
        Handle child;
        bool await_ready() const noexcept;
        void await_suspend(Handle awaiting) noexcept;
        void await_resume() const;
    };

private:
    Handle handle_{};
};

}  // namespace engine

#include "engine/core/SequenceImpl.h"
