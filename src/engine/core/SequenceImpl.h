#pragma once
// The coroutine machinery behind engine::Sequence; included by Sequence.h.
//
// Every sequence a component starts is one chain of coroutine frames: the root
// and the sequences it awaits, innermost last. The chain shares a
// detail::SequenceState that the scheduler keeps in start order. Control
// never passes from frame to frame by nested resume() calls: an awaited child
// or a finished child's parent is put in `next`, and the scheduler's driver
// loop resumes it. The stack therefore stays flat however deep the chain or
// however many children a loop awaits, whatever the compiler does with tail
// calls.
#include <cstddef>
#include <string>
#include <utility>

namespace engine {

class Component;

namespace detail {

// Coroutine frames up to 1 KB come from block lists of their size, as a run
// starts and ends sequences by the thousand (SequenceScheduler.cpp). Out of
// line: a frame is made where its sequence is called, all over the game.
void* TakeFrame(size_t size);
void GiveFrame(void* frame, size_t size) noexcept;

enum class WaitKind : unsigned char {
    None,
    EndOfFrame,
    NextFrame,
    FixedStep,
    Seconds,
    SecondsRealtime,
    Until,
};

// A finished state is kept for a later start (SequenceScheduler::TryCompact):
// a field added here must be set back there to what a new state holds.
struct SequenceState {
    Sequence::Handle root;         // owned; destroyed innermost-first
    Sequence::Handle next;         // frame the driver resumes next
    Sequence::Handle resumePoint;  // innermost frame, suspended at a wait
    WaitKind wait = WaitKind::None;
    long long stamp = 0;  // scheduler counter when the wait began
    double deadline = 0;  // for the timed waits
    std::function<bool()> predicate;
    std::string name;
    Component* owner = nullptr;
    unsigned long long id = 0;
    bool running = false;        // inside the driver loop right now
    bool stopRequested = false;  // stopped while running: ends at its next wait
    bool finished = false;
};

// Records that the chain waits; implemented by the scheduler.
void ArmWait(SequenceState& state, Sequence::Handle at, WaitKind kind, double seconds);

}  // namespace detail

struct Sequence::promise_type {
    detail::SequenceState* state = nullptr;
    Handle parent{};  // the sequence awaiting this one
    Handle child{};   // the sequence this one awaits (owned)
    std::exception_ptr error;

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
        if (child) child.destroy();
    }

    static void* operator new(size_t size) { return detail::TakeFrame(size); }
    static void operator delete(void* frame, size_t size) noexcept {
        detail::GiveFrame(frame, size);
    }

    Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
    // Lazy: StartSequence (or the awaiting parent) runs the first step.
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept {
            promise_type& p = h.promise();
            if (p.parent && p.state) p.state->next = p.parent;
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct WaitAwaiter {
        promise_type* promise;
        detail::WaitKind kind;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const { detail::ArmWait(*promise->state, h, kind, seconds); }
        void await_resume() const noexcept {}
    };
    struct UntilAwaiter {
        promise_type* promise;
        std::function<bool()> predicate;
        bool await_ready() {
            // A missing predicate cannot become true later: do not wait on it.
            return !predicate || predicate();
        }
        void await_suspend(Handle h) {
            promise->state->predicate = std::move(predicate);
            detail::ArmWait(*promise->state, h, detail::WaitKind::Until, 0);
        }
        void await_resume() const noexcept {}
    };

    // Only the engine's waits and other sequences can be awaited: anything else
    // would suspend the chain without the scheduler knowing how to resume it.
    WaitAwaiter await_transform(WaitEndOfFrame) noexcept {
        return {this, detail::WaitKind::EndOfFrame, 0};
    }
    WaitAwaiter await_transform(NextFrame) noexcept {
        return {this, detail::WaitKind::NextFrame, 0};
    }
    WaitAwaiter await_transform(WaitFixedStep) noexcept {
        return {this, detail::WaitKind::FixedStep, 0};
    }
    WaitAwaiter await_transform(WaitSeconds w) noexcept {
        return {this, detail::WaitKind::Seconds, w.seconds};
    }
    WaitAwaiter await_transform(WaitSecondsRealtime w) noexcept {
        return {this, detail::WaitKind::SecondsRealtime, w.seconds};
    }
    UntilAwaiter await_transform(WaitUntil w) { return {this, std::move(w.predicate)}; }
    Awaiter await_transform(Sequence&& s) noexcept { return Awaiter{this, s.Release()}; }
};

inline Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

inline Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

inline bool Sequence::Done() const {
    return !handle_ || handle_.done();
}

inline bool Sequence::Awaiter::await_ready() const noexcept {
    return !child;
}

inline void Sequence::Awaiter::await_suspend(Handle awaiting) noexcept {
    promise_type& c = child.promise();
    c.state = parent->state;
    c.parent = awaiting;
    parent->child = child;
    parent->state->next = child;  // the driver runs the child's first step now
}

inline void Sequence::Awaiter::await_resume() const {
    Handle c = parent->child;
    if (!c) return;
    parent->child = {};
    std::exception_ptr error = c.promise().error;
    c.destroy();
    if (error) std::rethrow_exception(error);
}

}  // namespace engine
