/*
 * Runs coroutine chains from their start to the release of their frames. Start takes over the root
 * frame and drives it to its first wait; each wait comes back through ArmWait, which records its
 * kind and a counter stamp. RunFixedStep, RunUpdate and RunEndOfFrame then walk the states in
 * start order and drive those whose wait is met. Finish destroys the frames at once but leaves the
 * state in the list, because callers up the stack may still point at it. TryCompact removes or
 * recycles such states once busy_ is back at zero.
 */
#include "engine/core/SequenceScheduler.h"

#include <array>
#include <cstddef>
#include <exception>
#include <new>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/RecordBlocks.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Tolerance for timed waits: frame times are floats summed into doubles.
constexpr double kTimeEpsilon = 1e-6;

// The owner's name is available only until Detach clears the owner, so messages are built before
// Finish.
std::string Describe(const detail::SequenceState& s) {
    std::string out = s.name.empty() ? std::string("(unnamed)") : "'" + s.name + "'";
    if (s.owner && s.owner->gameObject()) out += " on '" + s.owner->gameObject()->name + "'";
    return out;
}

// An exception_ptr can only be read by throwing it again; it must not be null here.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

namespace detail {

#if TOVRAN_POOLED_RECORDS
namespace {
// Each multiple of kFrameGrain up to kFrameClasses of them has a list of its
// own; larger frames come from the general allocator.
constexpr size_t kFrameGrain = 64;
constexpr size_t kFrameClasses = 16;
struct FrameBlocks;
template <size_t I>
using FrameList = BlockList<(I + 1) * kFrameGrain, alignof(std::max_align_t), FrameBlocks>;
// The list is a template argument but the frame size is known only at run time, so a table of
// function pointers links the two.
template <size_t... I>
constexpr std::array<void* (*)(), sizeof...(I)> FrameTakers(std::index_sequence<I...>) {
    return {&FrameList<I>::Take...};
}
template <size_t... I>
constexpr std::array<void (*)(void*), sizeof...(I)> FrameGivers(std::index_sequence<I...>) {
    return {&FrameList<I>::Give...};
}
constexpr auto kFrameTakers = FrameTakers(std::make_index_sequence<kFrameClasses>{});
constexpr auto kFrameGivers = FrameGivers(std::make_index_sequence<kFrameClasses>{});
}  // namespace
#endif

void* TakeFrame(size_t size) {
#if TOVRAN_POOLED_RECORDS
    // Rounds up to the next grain: 64 bytes give class 0, 65 give class 1 and 1024 give class 15,
    // while 1025 give 16 and go to the general allocator. Size 0 would wrap around, hence the
    // extra test.
    const size_t kind = (size - 1) / kFrameGrain;
    if (size > 0 && kind < kFrameClasses) return kFrameTakers[kind]();
#endif
    return ::operator new(size);
}

void GiveFrame(void* frame, [[maybe_unused]] size_t size) noexcept {
#if TOVRAN_POOLED_RECORDS
    // Must stay the same formula as in TakeFrame, since the size alone tells which list the block
    // came from.
    const size_t kind = (size - 1) / kFrameGrain;
    if (size > 0 && kind < kFrameClasses) {
        kFrameGivers[kind](frame);
        return;
    }
#endif
    ::operator delete(frame);
}

void ArmWait(SequenceState& state, Sequence::Handle at, WaitKind kind, double seconds) {
    Engine* engine = Engine::Current();
    if (!engine) {
        // Without an engine nothing will resume the chain; it stays suspended
        // until its owner goes.
        state.resumePoint = at;
        state.wait = kind;
        return;
    }
    engine->impl().scheduler.Arm(state, at, kind, seconds);
}
}  // namespace detail

SequenceScheduler::~SequenceScheduler() {
    for (auto& s : states_)
        if (!s->finished) {
            // Set before the frames go, so a Stop made by one of their destructors returns at
            // once.
            s->finished = true;
            DestroyChain(*s);
        }
}

// The owner must not be null and the sequence must hold a frame. The first step runs before this
// returns, so a sequence without waits is already finished by then.
SequenceHandle SequenceScheduler::Start(Component* owner, std::string name, Sequence sequence) {
    std::unique_ptr<detail::SequenceState> state;
    if (spares_.empty()) {
        state = std::make_unique<detail::SequenceState>();
    } else {
        state = std::move(spares_.back());
        spares_.pop_back();
    }
    detail::SequenceState& s = *state;
    s.root = sequence.Release();
    s.name = std::move(name);
    s.owner = owner;
    s.id = nextId_++;
    s.root.promise().state = &s;
    // Listed before it is driven, as the first step may stop this sequence or start others. The
    // reference s survives growth of the list, which moves only the pointers.
    states_.push_back(std::move(state));
    ++live_;
    owner->sequences_.push_back(&s);
    // Taken before the drive: after TryCompact the state may already be a spare.
    SequenceHandle handle{s.id};
    ++busy_;
    Drive(s, s.root);
    --busy_;
    TryCompact();
    return handle;
}

void SequenceScheduler::Arm(detail::SequenceState& state, Sequence::Handle at,
                            detail::WaitKind kind, double seconds) {
    using detail::WaitKind;
    state.resumePoint = at;
    state.wait = kind;
    switch (kind) {
        case WaitKind::FixedStep:
            state.stamp = fixedSteps_;
            break;
        case WaitKind::EndOfFrame:
            state.stamp = endsOfFrame_;
            break;
        case WaitKind::Seconds:
            state.stamp = frame_;
            state.deadline = Time::time + seconds;
            break;
        case WaitKind::SecondsRealtime:
            state.stamp = frame_;
            state.deadline = Time::unscaledTime + seconds;
            break;
        default:
            state.stamp = frame_;
            break;
    }
}

void SequenceScheduler::Drive(detail::SequenceState& s, Sequence::Handle from) {
    s.running = true;
    s.wait = detail::WaitKind::None;
    s.resumePoint = {};
    s.next = from;
    // Each resume ends in one of three ways. A wait leaves next empty and ends the loop, an
    // awaited child puts itself in next, and a finished child puts its parent there. If A awaits
    // B, the loop runs A, then B up to its wait; a later drive starts at B and goes on with A once
    // B is done.
    while (s.next && !s.stopRequested) {
        Sequence::Handle h = s.next;
        // Cleared before the resume, which may set it again.
        s.next = {};
        h.resume();
    }
    s.running = false;
    if (s.stopRequested) {
        Finish(s);
        return;
    }
    if (s.root.done()) {
        // Errors of inner sequences are rethrown in their parents, so only what the root let
        // escape arrives here.
        if (s.root.promise().error)
            Log::Error("sequence " + Describe(s) + " failed: " + ErrorText(s.root.promise().error));
        Finish(s);
    }
}

void SequenceScheduler::Finish(detail::SequenceState& s) {
    if (s.finished) return;
    s.finished = true;
    --live_;
    ++dead_;
    // Done before the frames are destroyed, so code in their destructors no longer finds this
    // sequence in the owner's list.
    Detach(s);
    // Frees what the predicate captured now instead of when the state is recycled.
    s.predicate = nullptr;
    // Frame destructors may run game code (which may stop or start sequences):
    // the state is already marked finished, so that is safe.
    DestroyChain(s);
}

void SequenceScheduler::DestroyChain(detail::SequenceState& s) {
    Sequence::Handle innermost = s.root;
    // The handles are cleared first, so nothing reached from a frame destructor can find a frame
    // that is being destroyed.
    s.root = {};
    s.next = {};
    s.resumePoint = {};
    if (!innermost) return;
    while (innermost.promise().child) innermost = innermost.promise().child;
    // Innermost first and iteratively: a deep chain must not recurse.
    while (innermost) {
        // The promise lives inside the frame, so the parent is read before the destroy. Clearing
        // the parent's child link keeps its own destructor from destroying this frame a second
        // time.
        Sequence::Handle parent = innermost.promise().parent;
        if (parent) parent.promise().child = {};
        innermost.destroy();
        innermost = parent;
    }
}

void SequenceScheduler::Stop(detail::SequenceState& s) {
    if (s.finished) return;
    // A frame cannot be destroyed while its code is executing. The flag makes Drive, or the
    // predicate check in RunUpdate, finish the chain once control is back.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    Finish(s);
}

// The pointers stay usable only while the caller keeps busy_ above zero; otherwise TryCompact
// could recycle the states.
std::vector<detail::SequenceState*> SequenceScheduler::Owned(const Component* owner) {
    // A copy: stopping frees frames, whose destructors may start or stop more.
    return owner ? owner->sequences_ : std::vector<detail::SequenceState*>{};
}

void SequenceScheduler::StopNamed(const Component* owner, std::string_view name) {
    // An empty name matches nothing, so unnamed sequences are stopped by handle or by StopAll.
    if (!owner || owner->sequences_.empty() || name.empty()) return;
    ++busy_;
    for (detail::SequenceState* s : Owned(owner))
        if (!s->finished && s->name == name) Stop(*s);
    --busy_;
    TryCompact();
}

void SequenceScheduler::StopHandle(const Component* owner, SequenceHandle handle) {
    if (!owner || !handle) return;
    ++busy_;
    // A recycled state gets a new id at its next start, so an old handle does not hit the sequence
    // that now uses it.
    for (detail::SequenceState* s : Owned(owner))
        if (s->id == handle.id) Stop(*s);
    --busy_;
    TryCompact();
}

void SequenceScheduler::StopAll(const Component* owner) {
    if (!owner || owner->sequences_.empty()) return;
    ++busy_;
    // A sequence that calls this on its own owner is only flagged and ends at its next wait.
    // Sequences started by frame destructors meanwhile are not in the copy and go on.
    for (detail::SequenceState* s : Owned(owner)) Stop(*s);
    --busy_;
    TryCompact();
}

void SequenceScheduler::ForgetOwner(const Component* owner) {
    if (!owner || owner->sequences_.empty()) return;
    ++busy_;
    for (detail::SequenceState* s : Owned(owner)) {
        if (s->finished) continue;
        // Stop merely flags a running chain, which would then keep its pointer to an owner that is
        // going away, so the link is cut first.
        Detach(*s);
        Stop(*s);
    }
    --busy_;
    TryCompact();
}

bool SequenceScheduler::IsRunning(const Component* owner, std::string_view name) const {
    if (!owner) return false;
    for (const detail::SequenceState* s : owner->sequences_)
        if (!s->finished && !s->stopRequested && s->name == name) return true;
    return false;
}

size_t SequenceScheduler::CountRunning(const Component* owner) const {
    if (!owner) return 0;
    size_t n = 0;
    for (const detail::SequenceState* s : owner->sequences_)
        if (!s->finished && !s->stopRequested) ++n;
    return n;
}

void SequenceScheduler::Detach(detail::SequenceState& s) {
    if (!s.owner) return;
    auto& list = s.owner->sequences_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == &s) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // A later Detach, such as the one in Finish after ForgetOwner, then returns at once.
    s.owner = nullptr;
}

void SequenceScheduler::Pass(Ready ready) {
    ++busy_;
    // By index: sequences started during the pass are appended and must not
    // invalidate the walk; their waits were armed with this pass's counter,
    // so they are not resumed again in it.
    for (size_t i = 0; i < states_.size(); ++i) {
        detail::SequenceState& s = *states_[i];
        // A running chain is skipped because a coroutine must not be resumed while it is
        // executing.
        if (s.finished || s.running || s.wait == detail::WaitKind::None) continue;
        if (!ready(*this, s)) continue;
        if (s.finished) continue;  // the check itself may have stopped it
        Drive(s, s.resumePoint);
    }
    --busy_;
    TryCompact();
}

void SequenceScheduler::RunFixedStep() {
    // Raised before the walk: a wait stamped 7 is due when the count becomes 8, and one armed
    // again during this pass is stamped 8 and sleeps until 9.
    ++fixedSteps_;
    Pass([](SequenceScheduler& self, detail::SequenceState& s) {
        return s.wait == detail::WaitKind::FixedStep && s.stamp < self.fixedSteps_;
    });
}

void SequenceScheduler::RunUpdate() {
    Pass([](SequenceScheduler& self, detail::SequenceState& s) {
        using detail::WaitKind;
        // The frame counter is only read here, so a wait is not looked at until the counter has
        // moved past its stamp, even for zero seconds.
        if (s.stamp >= self.frame_) return false;
        switch (s.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                // With a deadline of 0.5, a summed time of 0.4999995 already counts as reached
                // instead of costing another frame.
                return Time::time + kTimeEpsilon >= s.deadline;
            case WaitKind::SecondsRealtime:
                return Time::unscaledTime + kTimeEpsilon >= s.deadline;
            case WaitKind::Until: {
                bool done = false;
                s.running = true;  // a predicate that stops its own sequence is deferred
                try {
                    // A predicate that throws ends its sequence rather than being asked again next
                    // frame.
                    done = !s.predicate || s.predicate();
                } catch (const std::exception& e) {
                    Log::Error("sequence " + Describe(s) + ": wait condition failed: " + e.what());
                    s.stopRequested = true;
                } catch (...) {
                    Log::Error("sequence " + Describe(s) + ": wait condition failed");
                    s.stopRequested = true;
                }
                s.running = false;
                if (s.stopRequested) {
                    // Only now has the predicate returned, so it can be released together with the
                    // frames.
                    self.Finish(s);
                    return false;
                }
                if (done) s.predicate = nullptr;
                return done;
            }
            // Fixed-step and end-of-frame waits are left to their own passes.
            default:
                return false;
        }
    });
}

void SequenceScheduler::RunEndOfFrame() {
    // Same scheme as the fixed step: a sequence that awaits the end of the frame again inside this
    // pass is held until the next one.
    ++endsOfFrame_;
    Pass([](SequenceScheduler& self, detail::SequenceState& s) {
        return s.wait == detail::WaitKind::EndOfFrame && s.stamp < self.endsOfFrame_;
    });
}

void SequenceScheduler::TryCompact() {
    // Only when no walk over the states (and no running chain) is under way:
    // callers up the stack hold references into the list.
    if (busy_ != 0 || dead_ == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i]->finished) {
            // Survivors slide down in order, which keeps the start order the passes rely on: A,
            // finished B, C becomes A, C.
            states_[out++] = std::move(states_[i]);
        } else if (spares_.size() < kMaxSpares) {
            // Set back to what a new state holds; its name keeps its room.
            detail::SequenceState& s = *states_[i];
            // The handles, predicate and owner were already cleared by Finish, and Start assigns a
            // new id.
            s.wait = detail::WaitKind::None;
            s.stamp = 0;
            s.deadline = 0;
            s.name.clear();
            s.running = false;
            s.stopRequested = false;
            s.finished = false;
            spares_.push_back(std::move(states_[i]));
        }
    }
    // Cuts off the emptied slots and frees finished states that found no room among the spares.
    states_.resize(out);
    dead_ = 0;
}

}  // namespace engine
