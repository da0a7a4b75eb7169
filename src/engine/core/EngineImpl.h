#pragma once
// The running engine's state, shared by the files of engine/core (not part of
// the interface other folders code against).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

struct Engine::Impl {
    // Declared first so it is destroyed last: components stop their sequences
    // when they are destroyed.
    SequenceScheduler scheduler;

    std::unique_ptr<Scene> current;
    std::unique_ptr<Scene> persistent;

    // Every live component in creation order: the order of Update and friends.
    // Destroyed ones leave a null slot until the end of the frame.
    std::vector<Component*> components;
    size_t nullComponents = 0;
    // For FixedUpdate, Update and LateUpdate each, the places in `components`
    // of those that may have one, in creation order: a component leaves the
    // list once it has shown it has none (its base one ran), so the passes of
    // a frame visit the few that update, not every component.
    std::vector<size_t> fixedUpdaters, updaters, lateUpdaters;
    // Components that have not had Start yet.
    std::vector<Ref<Component>> unstarted;

    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    // One list per phase (by FramePhase), each a deque: a hook may add hooks
    // while it runs, and adding at the end leaves the running one where it
    // is. Removed ones are purged only at the end of the frame, after the
    // last hooks ran.
    static constexpr size_t kPhases = static_cast<size_t>(FramePhase::Flush) + 1;
    std::deque<Hook> hooks[kPhases];
    bool hooksRemoved = false;  // some wait to be purged
    int nextHookId = 1;

    std::string pendingScene;
    bool hasPendingScene = false;
    std::shared_ptr<AsyncSceneLoad> asyncLoad;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoaded;
    int nextListenerId = 1;

    double fixedAccumulator = 0;
    bool inStep = false;
    bool tearingDown = false;
    bool switchingScene = false;  // a scene is being torn down or built
    Engine* previous = nullptr;
};

// Lifecycle operations on objects and components, for the engine's own files.
class EngineCore {
public:
    static Engine::Impl* State();  // null without a running engine

    static void Register(Component* c);
    static void Unregister(Component* c);
    static void CompactComponents(Engine::Impl& e);

    // Calls a lifecycle method, logging (not propagating) what it throws.
    static void Call(Component* c, void (Component::*method)(), const char* what);

    static void RunStarts(Engine::Impl& e);
    // Calls `method` on every started, active and enabled component but those
    // known to have none (`none`).
    static void RunUpdates(Engine::Impl& e, std::vector<size_t>& list, void (Component::*method)(),
                           bool Component::*none, const char* what);
    static void ProcessDestroys(Engine::Impl& e);
    static void DestroyObjectNow(GameObject* object);
    static void DestroyComponentNow(Component* component);
    static void TearDownScene(Scene& scene);
    static void SwitchScene(Engine::Impl& e, const std::string& name);
    static void AdvanceSceneLoads(Engine::Impl& e);
    static void SupersedeAsync(Engine::Impl& e);
    static void RunHooks(Engine::Impl& e, FramePhase phase);
};

}  // namespace engine
