#pragma once
// A behaviour attached to a game object. The engine calls Awake once when the
// object first becomes active, OnEnable/OnDisable as the component's effective
// state changes (event-hub subscriptions follow these), Start before its first
// Update, then Update, LateUpdate and FixedUpdate each frame, and OnDestroy once
// when it is destroyed at the end of a frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class SequenceScheduler;

// Identifies one started sequence so it can be stopped by itself.
struct SequenceHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const { return owner_ ? owner_->transform() : nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame methods. These versions do nothing but tell the engine that
    // the component has no such method, which it then stops calling; an
    // override never calls them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Starts a sequence owned by this component; its first step runs now. A
    // component that is not active and enabled cannot start one (logged).
    // Several sequences may share a name; stopping the name stops them all.
    // Sequences end with the component or when its object is deactivated, not
    // when the component is only disabled. Stopping is safe anywhere, also
    // from inside a sequence: a running one ends at its next wait. (Write
    // sequences as functions or member functions taking what they need by
    // value: a lambda's captures die with the lambda object.)
    SequenceHandle StartSequence(std::string name, Sequence sequence);
    SequenceHandle StartSequence(Sequence sequence) {
        return StartSequence({}, std::move(sequence));
    }
    void StopSequence(std::string_view name);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsSequenceRunning(std::string_view name) const;
    size_t RunningSequenceCount() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class EngineCore;
    friend class SequenceScheduler;
    friend void Destroy(Component*);
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool markedForDestroy_ = false;
    bool destroyed_ = false;  // OnDestroy has run (or is no longer due)
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool noFixedUpdate_ = false;
    size_t registryIndex_ = static_cast<size_t>(-1);
    // Live sequences this component owns, in start order.
    std::vector<detail::SequenceState*> sequences_;
};

}  // namespace engine
