#include "engine/core/Engine.h"

#include <cmath>

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Engine* gCurrent = nullptr;

// A long hitch must not turn into an unbounded burst of fixed steps; the
// time beyond this many steps in one frame is dropped.
constexpr int kMaxFixedStepsPerFrame = 250;
// Rounds of deferred destruction per frame when destroy hooks destroy more.
constexpr int kMaxDestroyRounds = 32;

std::string OwnerName(const Component* c) {
    return c && c->gameObject() ? c->gameObject()->name : std::string("?");
}

}  // namespace

// ---- EngineCore -----------------------------------------------------------

Engine::Impl* EngineCore::State() {
    return gCurrent ? &gCurrent->impl() : nullptr;
}

void EngineCore::Register(Component* c) {
    Engine::Impl* e = State();
    if (!e) return;
    c->registryIndex_ = e->components.size();
    e->components.push_back(c);
    for (auto* list : {&e->fixedUpdaters, &e->updaters, &e->lateUpdaters})
        list->push_back(c->registryIndex_);
    e->unstarted.emplace_back(c);
}

void EngineCore::Unregister(Component* c) {
    Engine::Impl* e = State();
    if (!e) return;
    size_t i = c->registryIndex_;
    if (i < e->components.size() && e->components[i] == c) {
        e->components[i] = nullptr;
        ++e->nullComponents;
    }
    c->registryIndex_ = static_cast<size_t>(-1);
}

void EngineCore::CompactComponents(Engine::Impl& e) {
    if (e.nullComponents == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < e.components.size(); ++i) {
        if (Component* c = e.components[i]) {
            c->registryIndex_ = out;
            e.components[out++] = c;
        }
    }
    e.components.resize(out);
    e.nullComponents = 0;
    const std::pair<std::vector<size_t>*, bool Component::*> lists[] = {
        {&e.fixedUpdaters, &Component::noFixedUpdate_},
        {&e.updaters, &Component::noUpdate_},
        {&e.lateUpdaters, &Component::noLateUpdate_}};
    for (const auto& [list, none] : lists) {
        list->clear();
        for (size_t i = 0; i < out; ++i)
            if (!(e.components[i]->*none)) list->push_back(i);
    }
}

void EngineCore::Call(Component* c, void (Component::*method)(), const char* what) {
    try {
        (c->*method)();
    } catch (const std::exception& ex) {
        Log::Error(std::string(what) + " on '" + OwnerName(c) + "' failed: " + ex.what());
    } catch (...) {
        Log::Error(std::string(what) + " on '" + OwnerName(c) + "' failed");
    }
}

void EngineCore::RunStarts(Engine::Impl& e) {
    // Most frames have no component waiting for its Start.
    if (e.unstarted.empty()) return;
    // Only components that existed when the frame began: one added by a
    // Start starts next frame, like any other added during a frame.
    size_t n = e.unstarted.size();
    std::vector<Ref<Component>> waiting;
    for (size_t i = 0; i < n; ++i) {
        Ref<Component> ref = e.unstarted[i];
        Component* c = ref.Get();
        if (!c || c->started_ || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(ref);  // starts when it first becomes active and enabled
            continue;
        }
        c->started_ = true;
        Call(c, &Component::Start, "Start");
    }
    for (size_t i = n; i < e.unstarted.size(); ++i) waiting.push_back(e.unstarted[i]);
    e.unstarted = std::move(waiting);
}

void EngineCore::RunUpdates(Engine::Impl& e, std::vector<size_t>& list, void (Component::*method)(),
                            bool Component::*none, const char* what) {
    // By position: components added meanwhile are appended (and not started
    // yet). Gone ones and those without the method leave the list; nothing is
    // read of a component after its call, which may have destroyed it.
    size_t kept = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        const size_t at = list[k];
        Component* c = e.components[at];
        if (!c || c->*none) continue;
        list[kept++] = at;
        if (c->started_ && c->enabled_ && c->owner_->activeInHierarchy_) Call(c, method, what);
    }
    list.resize(kept);
}

void EngineCore::DestroyComponentNow(Component* c) {
    Ref<Component> ref(c);
    if (Engine::Impl* e = State()) e->scheduler.StopAll(c);
    if (ref && c->enabledCalled_) {
        c->enabledCalled_ = false;
        Call(c, &Component::OnDisable, "OnDisable");
    }
    if (ref && !c->destroyed_) {
        c->destroyed_ = true;
        if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
    }
    if (!ref) return;
    GameObject* owner = c->owner_;
    auto& list = owner->components_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) {
            std::unique_ptr<Component> doomed = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            doomed.reset();  // out of the list first: its destructor may look at it
            return;
        }
    }
}

void EngineCore::DestroyObjectNow(GameObject* object) {
    Ref<GameObject> root(object);
    Engine::Impl* e = State();
    // Hooks may add components or children to the dying tree; those get their
    // hooks too, in further rounds, so no subscription outlives its owner.
    for (int round = 0; round < 8 && root; ++round) {
        std::vector<Ref<Component>> comps;
        root->VisitSelfAndChildren(true, [&](const GameObject& g) {
            for (auto& c : g.components_)
                if (!c->destroyed_) comps.emplace_back(c.get());
            return true;
        });
        if (comps.empty()) break;
        if (e)
            for (auto& c : comps)
                if (c) e->scheduler.StopAll(c.Get());
        for (auto& c : comps) {
            if (c && c->enabledCalled_) {
                c->enabledCalled_ = false;
                Call(c.Get(), &Component::OnDisable, "OnDisable");
            }
        }
        for (auto& c : comps) {
            if (c && !c->destroyed_) {
                c->destroyed_ = true;
                if (c->awoken_) Call(c.Get(), &Component::OnDestroy, "OnDestroy");
            }
        }
    }
    if (!root) return;
    auto& list = root->Siblings();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == object) {
            std::unique_ptr<GameObject> doomed = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            doomed.reset();
            return;
        }
    }
}

void EngineCore::ProcessDestroys(Engine::Impl& e) {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (e.destroyComponents.empty() && e.destroyObjects.empty()) return;
        auto comps = std::move(e.destroyComponents);
        auto objects = std::move(e.destroyObjects);
        e.destroyComponents.clear();
        e.destroyObjects.clear();
        for (auto& c : comps)
            if (c) DestroyComponentNow(c.Get());
        for (auto& o : objects)
            if (o) DestroyObjectNow(o.Get());
    }
    if (!e.destroyComponents.empty() || !e.destroyObjects.empty())
        Log::Error("destroy hooks keep destroying more objects; the rest goes next frame");
}

void EngineCore::RunHooks(Engine::Impl& e, FramePhase phase) {
    const auto& hooks = e.hooks[static_cast<size_t>(phase)];
    const size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i) {
        const Engine::Impl::Hook& hook = hooks[i];
        if (hook.id == 0) continue;
        try {
            hook.fn();
        } catch (const std::exception& ex) {
            Log::Error(std::string("frame hook failed: ") + ex.what());
        } catch (...) {
            Log::Error("frame hook failed");
        }
    }
}

// ---- Engine ---------------------------------------------------------------

Engine::Engine() : impl_(std::make_unique<Impl>()) {
    if (gCurrent) Log::Error("a second Engine was made while one runs; the new one takes over");
    impl_->previous = gCurrent;
    gCurrent = this;
    Time::Reset();
    impl_->persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    // So objects can be made before the first scene is loaded.
    impl_->current = std::make_unique<Scene>("Untitled");
}

Engine::~Engine() {
    Impl& e = *impl_;
    e.tearingDown = true;
    Engine* saved = gCurrent;
    gCurrent = this;  // the hooks below may reach for the engine
    if (e.asyncLoad) EngineCore::SupersedeAsync(e);
    EngineCore::TearDownScene(*e.current);
    EngineCore::TearDownScene(*e.persistent);
    e.current.reset();
    e.persistent.reset();
    e.destroyObjects.clear();
    e.destroyComponents.clear();
    gCurrent = saved == this ? e.previous : saved;
}

Engine* Engine::Current() {
    return gCurrent;
}

void Engine::Step(float dt) {
    Impl& e = *impl_;
    if (e.inStep) {
        Log::Error("Engine::Step called inside a frame; ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    float scale = Time::timeScale;
    if (!std::isfinite(scale) || scale < 0) scale = 0;
    e.inStep = true;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * scale;
    Time::unscaledTime += dt;
    Time::time += Time::deltaTime;
    ++Time::frameCount;
    e.scheduler.BeginFrame();
    EngineCore::RunStarts(e);

    // 1) input
    EngineCore::RunHooks(e, FramePhase::Input);

    // 2) fixed steps, from scaled time: none while the game is paused
    float fixed = Time::fixedDeltaTime;
    if (std::isfinite(fixed) && fixed > 0) {
        e.fixedAccumulator += Time::deltaTime;
        int steps = 0;
        while (e.fixedAccumulator + 1e-7 >= fixed) {
            if (steps == kMaxFixedStepsPerFrame) {
                Log::Debug("frame too long: fixed steps dropped");
                e.fixedAccumulator = 0;
                break;
            }
            ++steps;
            e.fixedAccumulator -= fixed;
            float frameDelta = Time::deltaTime;
            Time::deltaTime = fixed;
            Time::inFixedStep = true;
            EngineCore::RunUpdates(e, e.fixedUpdaters, &Component::FixedUpdate,
                                   &Component::noFixedUpdate_, "FixedUpdate");
            e.scheduler.RunFixedStep();
            Time::inFixedStep = false;
            Time::deltaTime = frameDelta;
        }
        if (e.fixedAccumulator < 0) e.fixedAccumulator = 0;
    }

    // 3) update, then the sequences waiting for a frame, a time or a condition
    EngineCore::RunUpdates(e, e.updaters, &Component::Update, &Component::noUpdate_, "Update");
    e.scheduler.RunUpdate();
    // 4)
    EngineCore::RunUpdates(e, e.lateUpdaters, &Component::LateUpdate, &Component::noLateUpdate_,
                           "LateUpdate");
    // 5)
    EngineCore::RunHooks(e, FramePhase::Draw);
    // 6)
    e.scheduler.RunEndOfFrame();
    // 7) destruction first, so the scene switch and the flush see the frame's end state
    EngineCore::ProcessDestroys(e);
    EngineCore::AdvanceSceneLoads(e);
    EngineCore::RunHooks(e, FramePhase::Flush);

    EngineCore::CompactComponents(e);
    if (e.hooksRemoved) {
        e.hooksRemoved = false;
        for (auto& hooks : e.hooks)
            std::erase_if(hooks, [](const Impl::Hook& h) { return h.id == 0; });
    }
    e.inStep = false;
}

void Engine::Advance(float seconds, float dt) {
    if (!(dt > 0) || !std::isfinite(dt) || !std::isfinite(seconds)) {
        Log::Error("Engine::Advance: bad frame time");
        return;
    }
    // The last frame is shortened so exactly `seconds` pass.
    double remaining = seconds;
    while (remaining > 1e-6) {
        float step = remaining < dt ? static_cast<float>(remaining) : dt;
        Step(step);
        remaining -= step;
    }
}

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(dt);
    }
    if (predicate()) return true;
    std::string text = "Engine::RunUntil: condition not met after ";
    text += std::to_string(maxFrames);
    text += " frames";
    Log::Error(text);
    return false;
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    int id = impl_->nextHookId++;
    // A phase the frame does not have would never come.
    const size_t at = static_cast<size_t>(phase);
    if (at < Impl::kPhases) impl_->hooks[at].push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    if (id == 0) return;
    for (auto& hooks : impl_->hooks)
        for (auto& h : hooks)
            if (h.id == id) {
                h.id = 0;  // purged at the end of the frame
                impl_->hooksRemoved = true;
            }
}

}  // namespace engine
