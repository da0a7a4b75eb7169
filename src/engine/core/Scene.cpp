/*
 * Keeps a table of scene builders by name and moves the engine from one scene to the next. A
 * request usually only leaves a mark in the engine state, either a pending name or a shared load
 * operation, and AdvanceSceneLoads later turns that mark into a call of SwitchScene. LoadNow skips
 * the mark when no game code is running. SwitchScene tears the old scene down, runs the builder on
 * a fresh one and then tells the listeners. A name must be registered before it is requested, and
 * a newer request displaces the one still waiting.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, Scenes::Builder>& Builders() {
    // Made on first use, so a Register call during static initialisation works whatever the order
    // of the source files.
    static std::map<std::string, Scenes::Builder> builders;
    return builders;
}

}  // namespace

// A newer request replaces a pending background load; its caller must not wait forever.
void EngineCore::SupersedeAsync(Engine::Impl& e) {
    if (!e.asyncLoad) return;
    Log::Warning("scene load of '" + e.asyncLoad->name_ + "' replaced by a later load");
    e.asyncLoad->failed_ = true;
    // The caller may hold its own share of the operation, so the flags must be set before the
    // engine lets go of it.
    e.asyncLoad->done_ = true;
    e.asyncLoad.reset();
}

Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::Find(std::string_view objectName) const {
    // Children are not searched, inactive roots do match, and the earliest root wins when names
    // repeat.
    for (auto& r : roots_)
        if (r->name == objectName) return r.get();
    return nullptr;
}

void Scenes::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder. An empty builder still counts as registered
    // and yields a scene without objects.
    Builders()[name] = std::move(builder);
}

bool Scenes::IsRegistered(const std::string& name) {
    return Builders().count(name) != 0;
}

void Scenes::Load(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scenes::Load: no scene named '" + name + "'");
        return;
    }
    Engine::Impl* e = EngineCore::State();
    if (!e) {
        Log::Error("Scenes::Load('" + name + "'): no engine is running");
        return;
    }
    if (e->tearingDown) return;
    EngineCore::SupersedeAsync(*e);
    // The last request of a frame wins: after Load("A") and Load("B") only B is built.
    e->pendingScene = name;
    e->hasPendingScene = true;
}

bool Scenes::LoadNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scenes::LoadNow: no scene named '" + name + "'");
        return false;
    }
    Engine::Impl* e = EngineCore::State();
    if (!e) {
        Log::Error("Scenes::LoadNow('" + name + "'): no engine is running");
        return false;
    }
    if (e->tearingDown) return false;
    if (e->inStep || e->switchingScene || e->scheduler.Busy()) {
        // Tearing the scene down under a running Update, a scene being built
        // or a running sequence would pull objects from under the code that
        // uses them: switch at the end of the frame instead.
        Load(name);
        // True means the request was accepted; the switch itself is still to come.
        return true;
    }
    EngineCore::SupersedeAsync(*e);
    // A Load still waiting would otherwise replace the scene built here at the next
    // AdvanceSceneLoads.
    e->hasPendingScene = false;
    EngineCore::SwitchScene(*e, name);
    return true;
}

std::shared_ptr<AsyncSceneLoad> Scenes::LoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->name_ = name;
    Engine::Impl* e = EngineCore::State();
    if (!IsRegistered(name) || !e) {
        Log::Error("Scenes::LoadAsync: " +
                   (e ? "no scene named '" + name + "'" : std::string("no engine is running")));
        // The caller gets a finished operation rather than null, so code polling isDone() ends
        // without a special case.
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    EngineCore::SupersedeAsync(*e);
    e->hasPendingScene = false;
    e->asyncLoad = op;
    return op;
}

Scene* Scenes::Current() {
    Engine::Impl* e = EngineCore::State();
    return e ? e->current.get() : nullptr;
}

bool Scenes::LoadPending() {
    Engine::Impl* e = EngineCore::State();
    return e && (e->hasPendingScene || e->asyncLoad != nullptr);
}

Scene* Scenes::Persistent() {
    Engine::Impl* e = EngineCore::State();
    return e ? e->persistent.get() : nullptr;
}

void Scenes::DontDestroyOnLoad(GameObject* object) {
    Engine::Impl* e = EngineCore::State();
    if (!object || !e) return;
    if (object->parent_) object->SetParent(nullptr, true);  // only whole trees survive
    if (object->scene_ == e->persistent.get()) return;
    auto& from = object->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == object; });
    if (it == from.end()) return;
    // Ownership leaves the list before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    object->MoveToScene(e->persistent.get());
    e->persistent->roots_.push_back(std::move(owned));
}

int Scenes::OnSceneLoaded(std::function<void(Scene&)> listener) {
    Engine::Impl* e = EngineCore::State();
    if (!e) {
        Log::Error("Scenes::OnSceneLoaded: no engine is running");
        return 0;
    }
    int id = e->nextListenerId++;
    e->sceneLoaded.emplace_back(id, std::move(listener));
    return id;
}

void Scenes::RemoveSceneLoadedListener(int id) {
    Engine::Impl* e = EngineCore::State();
    if (!e) return;
    // Erasing here would shift entries under the index loop in SwitchScene and make it skip a
    // listener, so id 0 marks the entry as removed.
    for (auto& l : e->sceneLoaded)
        if (l.first == id) l.first = 0;  // purged after the current notification
}

void EngineCore::SwitchScene(Engine::Impl& e, const std::string& name) {
    Scenes::Builder builder = Builders()[name];
    // While this is set, a LoadNow from OnDestroy code or from the builder becomes a deferred
    // Load.
    e.switchingScene = true;
    if (e.current) TearDownScene(*e.current);
    e.current = std::make_unique<Scene>(name);
    if (builder) {
        try {
            builder(*e.current);
        } catch (const std::exception& ex) {
            // A failed builder does not bring the old scene back: whatever it made so far stays
            // current, and the listeners are still called.
            Log::Error("building scene '" + name + "' failed: " + ex.what());
        } catch (...) {
            Log::Error("building scene '" + name + "' failed");
        }
    }
    e.switchingScene = false;
    Scene& scene = *e.current;
    // The size is read anew each time, so a listener added by another one is called in this same
    // round.
    for (size_t i = 0; i < e.sceneLoaded.size(); ++i) {
        if (e.sceneLoaded[i].first == 0) continue;
        auto fn = e.sceneLoaded[i].second;  // a copy: the listener may add or remove listeners
        try {
            fn(scene);
        } catch (const std::exception& ex) {
            Log::Error("scene-loaded listener failed: " + std::string(ex.what()));
        }
    }
    std::erase_if(e.sceneLoaded, [](auto& l) { return l.first == 0; });
}

void EngineCore::TearDownScene(Scene& scene) {
    // Objects made by OnDestroy code become new roots: go round a few times.
    for (int round = 0; round < 16 && !scene.roots_.empty(); ++round) {
        // Destroying one root may destroy others, so the round walks Refs and skips those that
        // have become empty.
        std::vector<Ref<GameObject>> roots;
        for (auto& r : scene.roots_) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (r) DestroyObjectNow(r.Get());
    }
    if (!scene.roots_.empty()) {
        Log::Error("scene '" + scene.name() + "': objects keep making objects while it closes");
        scene.roots_.clear();
    }
}

void EngineCore::AdvanceSceneLoads(Engine::Impl& e) {
    if (e.hasPendingScene) {
        // Cleared before the switch, so that a Load made by the builder or a listener stays
        // pending for the next call.
        e.hasPendingScene = false;
        SwitchScene(e, e.pendingScene);
    }
    if (auto op = e.asyncLoad) {
        // Progress goes 0, 0.3, 0.6, 0.9, so with activation allowed the third call switches.
        if (op->progress_ < 0.9f) op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        if (op->progress_ >= 0.9f && op->allowSceneActivation) {
            // Released first: a load requested during the switch would otherwise mark this
            // operation as failed, and a reset afterwards would discard the new one.
            e.asyncLoad.reset();
            SwitchScene(e, op->name_);
            op->progress_ = 1;
            op->done_ = true;
        }
    }
}

}  // namespace engine
