#pragma once
// The end a handler owes the action queue for one started action. A widget
// that plays an action in a timed sequence keeps this in the sequence and
// calls Report() when the animation is over. When the sequence is stopped
// before that (its owner was destroyed or hidden, and sequences stop with
// their owner) the token's destruction reports the end instead, so the queue
// never waits for an animation that no longer exists. It reports at most once.
#include "engine/core/Ref.h"

namespace tovran {

class UIManager;

class UIActionEnd {
public:
    UIActionEnd() = default;  // owes nothing
    // Owes `count` ends to the scene's interface manager.
    explicit UIActionEnd(int count);
    UIActionEnd(UIActionEnd&& other) noexcept;
    UIActionEnd& operator=(UIActionEnd&& other) noexcept;
    UIActionEnd(const UIActionEnd&) = delete;
    UIActionEnd& operator=(const UIActionEnd&) = delete;
    ~UIActionEnd();

    // Reports the owed ends (PlayNextUIAction) and owes nothing afterwards.
    void Report();
    bool Owes() const { return count_ > 0; }

private:
    engine::Ref<UIManager> manager_;
    int count_ = 0;
};

}  // namespace tovran
