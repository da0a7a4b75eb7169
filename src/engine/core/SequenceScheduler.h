#pragma once
// Runs the sequences of one engine. It keeps every started sequence in start
// order and resumes, at each point of the frame, those whose wait is over, so
// runs repeat exactly. Stopping is safe at any time, also from inside a
// running sequence: a running chain is only marked and ends at its next wait.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {

class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Takes the sequence and runs its first step before returning.
    SequenceHandle Start(Component* owner, std::string name, Sequence sequence);
    void StopNamed(const Component* owner, std::string_view name);
    void StopHandle(const Component* owner, SequenceHandle handle);
    void StopAll(const Component* owner);
    // The owner is being freed: stop its sequences and never touch it again
    // (one of them may still be running, and ends at its next wait).
    void ForgetOwner(const Component* owner);
    // True while a sequence step (or a walk over the sequences) is under way.
    bool Busy() const { return busy_ != 0; }
    bool IsRunning(const Component* owner, std::string_view name) const;
    size_t CountRunning(const Component* owner) const;
    size_t LiveCount() const { return live_; }

    // Points of the frame.
    void BeginFrame() { ++frame_; }
    void RunFixedStep();
    void RunUpdate();
    void RunEndOfFrame();

    // Used by the waits when they suspend.
    void Arm(detail::SequenceState& state, Sequence::Handle at, detail::WaitKind kind,
             double seconds);

private:
    using Ready = bool (*)(SequenceScheduler&, detail::SequenceState&);
    void Pass(Ready ready);
    void Drive(detail::SequenceState& state, Sequence::Handle from);
    void Stop(detail::SequenceState& state);
    void Finish(detail::SequenceState& state);
    static void DestroyChain(detail::SequenceState& state);
    static void Detach(detail::SequenceState& state);
    static std::vector<detail::SequenceState*> Owned(const Component* owner);
    void TryCompact();

    std::vector<std::unique_ptr<detail::SequenceState>> states_;
    // Finished states kept for the next starts: a frame starts and ends
    // sequences by the dozen, and a state reused is one the cache still
    // holds. Filled only by TryCompact, when nothing walks the states.
    std::vector<std::unique_ptr<detail::SequenceState>> spares_;
    static constexpr size_t kMaxSpares = 64;
    unsigned long long nextId_ = 1;
    long long frame_ = 0;        // update passes: one per frame
    long long fixedSteps_ = 0;   // fixed-step passes begun
    long long endsOfFrame_ = 0;  // end-of-frame passes begun
    size_t live_ = 0;
    size_t dead_ = 0;
    int busy_ = 0;  // walks over states_ and driver loops under way
};

}  // namespace engine
