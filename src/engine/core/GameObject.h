#pragma once
// A node of a scene's tree: a name, a tag, a layer, an active flag, one
// transform and an ordered list of components. Parents own their children.
// Destroy() only marks; the engine destroys marked objects at the end of the
// frame, children with their parent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    // Creates an object under `parent`, or at the root of the current scene when
    // parent is null. The transform factory lets the interface make RectTransforms.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* Create(std::string name, GameObject* parent,
                              std::function<std::unique_ptr<Transform>(GameObject*)> makeTransform);
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    Transform* transform() const { return transform_.get(); }
    template <class T>
    T* transformAs() const {
        return dynamic_cast<T*>(transform_.get());
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enable/disable hooks of components follow the effective active state.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    GameObject* FindChild(std::string_view childName) const;  // direct children only
    // Moves this object under a new parent (null: scene root). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    // Sibling order is the drawing order inside a canvas.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Scene* scene() const { return scene_; }
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSelfAndChildren(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSelfAndChildren(includeInactive, [&](const GameObject& g) {
            for (auto* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Visits this object and its descendants depth-first until the visitor
    // returns false.
    bool VisitSelfAndChildren(bool includeInactive,
                              const std::function<bool(const GameObject&)>& visit) const;

private:
    friend class Scene;
    friend class Scenes;
    friend class Engine;
    friend class EngineCore;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    GameObject(std::string name, Scene* scene);
    void AttachComponent(std::unique_ptr<Component> component);
    // Brings this subtree's cached active state (and the components' hooks) to
    // `active`; stops early when a hook changed the state again.
    void PropagateActive(bool active);
    void MoveToScene(Scene* scene);
    std::vector<std::unique_ptr<GameObject>>& Siblings();

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached: activeSelf of this and every parent
    bool markedForDestroy_ = false;
};

// Marks an object (with its children) or a component for destruction at the end
// of the frame. Null and already-marked targets are ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
template <class T>
void Destroy(const Ref<T>& ref) {
    if (auto* p = ref.Get()) Destroy(p);
}

}  // namespace engine
