#pragma once
// Scenes by name. A registered builder makes a scene's root objects and
// managers. Load() switches at the end of the frame; LoadAsync() builds in
// steps, reports progress 0..1 and can hold activation back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // First component of type T on an active object (or any, when asked), depth-first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    GameObject* Find(std::string_view objectName) const;  // a root object by name

private:
    friend class GameObject;
    friend class Engine;
    friend class EngineCore;
    friend class Scenes;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

class AsyncSceneLoad {
public:
    float progress() const { return progress_; }  // 0..1; 0.9 while activation is held
    bool isDone() const { return done_; }
    // Done without switching: the name is unknown or a later load replaced it.
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class Scenes;
    friend class Engine;
    friend class EngineCore;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class Scenes {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Switch at the end of this frame; unknown names are logged and ignored.
    static void Load(const std::string& name);
    // Switches at once when called between frames (set-up code, tests); inside
    // a frame it is Load(). False for an unknown name.
    static bool LoadNow(const std::string& name);
    // Progress rises over a few frames to 0.9 and holds there while
    // allowSceneActivation is false; the switch happens at the end of a frame.
    // An unknown name gives an operation that is done and failed.
    static std::shared_ptr<AsyncSceneLoad> LoadAsync(const std::string& name);
    static Scene* Current();
    // True while a Load or LoadAsync waits for its switch (held activation included).
    static bool LoadPending();
    // The scene of objects that survive scene changes.
    static Scene* Persistent();
    static void DontDestroyOnLoad(GameObject* object);
    // Called after every scene switch with the new scene (of the running
    // engine); the id removes the listener again.
    static int OnSceneLoaded(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
