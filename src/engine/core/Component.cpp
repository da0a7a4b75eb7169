/*
 * Keeps a component's enabled flag in step with its OnEnable and OnDisable hooks, and forwards
 * sequence calls to the engine's scheduler with the component as owner. The engine is looked up on
 * each call, and without one the stops do nothing and the queries report nothing running.
 */
#include "engine/core/Component.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() {
    // Whatever way the component goes, nothing may keep running on its behalf
    // or keep pointing at it.
    if (Engine::Impl* e = EngineCore::State()) {
        e->scheduler.ForgetOwner(this);
        // Empties the registry slot rather than erasing it, so a frame loop walking the registry
        // by index keeps its place.
        EngineCore::Unregister(this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, but no hook runs while the object is inactive or the component
    // is destroyed.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook runs, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        enabledCalled_ = true;
        EngineCore::Call(this, &Component::OnEnable, "OnEnable");
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        EngineCore::Call(this, &Component::OnDisable, "OnDisable");
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

SequenceHandle Component::StartSequence(std::string name, Sequence sequence) {
    if (!sequence.Valid()) {
        Log::Warning("StartSequence '" + name + "': empty sequence");
        return {};
    }
    Engine::Impl* e = EngineCore::State();
    if (!e || !isActiveAndEnabled() || destroyed_) {
        // owner_ may be null here, as a component without an object also counts as inactive.
        Log::Warning("StartSequence '" + name + "' on '" + (owner_ ? owner_->name : std::string()) +
                     "': the component is not active and enabled");
        return {};  // the sequence is dropped unrun
    }
    return e->scheduler.Start(this, std::move(name), std::move(sequence));
}

void Component::StopSequence(std::string_view name) {
    if (Engine::Impl* e = EngineCore::State()) e->scheduler.StopNamed(this, name);
}

void Component::StopSequence(SequenceHandle handle) {
    if (Engine::Impl* e = EngineCore::State()) e->scheduler.StopHandle(this, handle);
}

void Component::StopAllSequences() {
    if (Engine::Impl* e = EngineCore::State()) e->scheduler.StopAll(this);
}

bool Component::IsSequenceRunning(std::string_view name) const {
    Engine::Impl* e = EngineCore::State();
    return e && e->scheduler.IsRunning(this, name);
}

size_t Component::RunningSequenceCount() const {
    Engine::Impl* e = EngineCore::State();
    return e ? e->scheduler.CountRunning(this) : 0;
}

}  // namespace engine
