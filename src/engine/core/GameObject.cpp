/*
 * Builds and rearranges the tree of game objects and keeps each node's cached active state, and
 * its components' hooks, in step with it. Moves pass the owning pointer between a parent's child
 * list and a scene's root list, so raw pointers to the object stay valid. SetActive and SetParent
 * work out the effective state and hand a change to PropagateActive, which runs Awake, OnEnable
 * and OnDisable down the subtree. Since hooks can re-enter these methods, flags are set before the
 * hook they belong to and checked again after it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene* scene)
    : name(std::move(objectName)), transform_(std::make_unique<Transform>(this)), scene_(scene) {}

GameObject::~GameObject() {
    // Children first (they may look at their parent while they go), then the
    // components, last added first.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Create(std::move(name), parent, nullptr);
}

GameObject* GameObject::Create(
    std::string name, GameObject* parent,
    std::function<std::unique_ptr<Transform>(GameObject*)> makeTransform) {
    Scene* scene = parent ? parent->scene_ : Scenes::Current();
    if (!scene) {
        Log::Error("GameObject::Create('" + name + "'): no engine is running");
        return nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* g = owned.get();
    // While the factory runs, the object has no parent and is in no list yet. A null result keeps
    // the plain Transform from the constructor.
    if (makeTransform) {
        if (auto t = makeTransform(g)) g->transform_ = std::move(t);
    }
    g->parent_ = parent;
    // Set directly, without PropagateActive: the new object has no components or children to tell.
    g->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    // An object made under a marked parent goes with it, so a later Destroy on it has nothing to
    // queue.
    g->markedForDestroy_ = parent && parent->markedForDestroy_;
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        scene->roots_.push_back(std::move(owned));
    return g;
}

// The list that owns this object. It follows parent_ and scene_, so SetParent must take the object
// out before it changes either.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent the effective state stays false, so only activeSelf_ changes and no
    // hook runs. The flag takes effect when PropagateActive reaches this object from the parent.
    bool now = active && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::PropagateActive(bool active) {
    activeInHierarchy_ = active;
    if (!active) {
        // Deactivation ends the sequences of every component below.
        // (By index: freeing a sequence runs its destructors, which may add components.)
        if (Engine::Impl* e = EngineCore::State())
            for (size_t i = 0; i < components_.size(); ++i)
                e->scheduler.StopAll(components_[i].get());
    }
    // By index, re-checking the state after each hook: a hook may add
    // components or children, or switch this object again (then the nested
    // call has done the rest).
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != active) return;
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (active) {
            // Covers components attached while the object was inactive, for which AttachComponent
            // put Awake off.
            if (!c->awoken_) {
                c->awoken_ = true;
                EngineCore::Call(c, &Component::Awake, "Awake");
            }
            // Awake may have disabled the component, switched the object off, or had OnEnable
            // called through a nested switch. enabledCalled_ pairs each OnEnable with one
            // OnDisable.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                EngineCore::Call(c, &Component::OnEnable, "OnEnable");
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            EngineCore::Call(c, &Component::OnDisable, "OnDisable");
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != active) return;
        GameObject* child = children_[i].get();
        // A child switched off by itself stays inactive when its parent comes on, and its whole
        // subtree is left alone.
        bool childNow = active && child->activeSelf_;
        if (child->activeInHierarchy_ != childNow) child->PropagateActive(childNow);
    }
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Changes the scene pointers only; SetParent moves the ownership. Descendants need it too, because
// Create takes the scene from the parent it is given.
void GameObject::MoveToScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->MoveToScene(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Meeting this object on the way up would mean a loop, a subtree that owns itself and hangs
    // from no root. The walk also catches newParent being this object.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: '" + name + "' cannot go under its own child '" +
                       newParent->name + "'");
            return;
        }
    }
    Vec3 worldPos{}, worldScale{};
    Quat worldRot{};
    // Read before the move, while the old chain of parents still applies.
    if (worldPositionStays) {
        worldPos = transform_->position();
        worldRot = transform_->rotation();
        worldScale = transform_->lossyScale();
    }
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it == from.end()) return;  // not in the tree (cannot happen)
    // Holds the ownership between the two lists; erasing the slot without this would delete the
    // object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    // Without a new parent, the object goes to the roots of the scene it is already in, which need
    // not be the current one.
    Scene* target = newParent ? newParent->scene_ : scene_;
    if (target != scene_) MoveToScene(target);
    Siblings().push_back(std::move(self));
    // The moved subtree takes the mark as well, as the parent's earlier children did in Destroy.
    if (newParent && newParent->markedForDestroy_) {
        VisitSelfAndChildren(true, [](const GameObject& g) {
            const_cast<GameObject&>(g).markedForDestroy_ = true;
            return true;
        });
    }

    // The world matrix now depends on another chain.
    transform_->OnParentChanged();
    if (worldPositionStays) {
        Transform* pt = newParent ? newParent->transform_.get() : nullptr;
        if (pt) {
            Vec3 ps = pt->lossyScale();
            Vec3 old = transform_->localScale();
            // A flat parent axis (scale 0) cannot be undone: keep the local scale there.
            auto div = [](float w, float p, float keep) { return p != 0 ? w / p : keep; };
            transform_->SetLocalPosition(pt->InverseTransformPoint(worldPos));
            transform_->SetLocalRotation(pt->rotation().Inverse() * worldRot);
            // Divides per axis: a world scale of 6 under a parent scale of 2 gives a local scale
            // of 3.
            transform_->SetLocalScale({div(worldScale.x, ps.x, old.x),
                                       div(worldScale.y, ps.y, old.y),
                                       div(worldScale.z, ps.z, old.z)});
        } else {
            transform_->SetLocalPosition(worldPos);
            transform_->SetLocalRotation(worldRot);
            transform_->SetLocalScale(worldScale);
        }
    }

    // Comes last, so hooks that run because of the move see the new parent and the final
    // transform.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) PropagateActive(now);
}

int GameObject::GetSiblingIndex() const {
    auto& list = const_cast<GameObject*>(this)->Siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = Siblings();
    int current = GetSiblingIndex();
    if (current < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    int target = std::clamp(index, 0, last);
    if (target == current) return;
    std::unique_ptr<GameObject> self = std::move(list[current]);
    list.erase(list.begin() + current);
    // The target counts places after the removal: moving A to 2 in A B C D leaves B C D, then
    // inserts before D, giving B C A D.
    list.insert(list.begin() + target, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

bool GameObject::VisitSelfAndChildren(bool includeInactive,
                                      const std::function<bool(const GameObject&)>& visit) const {
    // Returning true skips this subtree but lets the walk go on with the siblings; false comes
    // only from the visitor and ends the whole walk.
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->VisitSelfAndChildren(includeInactive, visit)) return false;
    return true;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner and the list entry are set before any hook runs, so Awake can already reach its
    // object and find itself through GetComponent.
    c->owner_ = this;
    components_.push_back(std::move(component));
    EngineCore::Register(c);
    if (!activeInHierarchy_) return;  // Awake waits until the object is active
    // Set before the call, so that switching the object off and on inside Awake does not run it a
    // second time.
    c->awoken_ = true;
    EngineCore::Call(c, &Component::Awake, "Awake");
    if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_ && !c->destroyed_) {
        c->enabledCalled_ = true;
        EngineCore::Call(c, &Component::OnEnable, "OnEnable");
    }
}

void Destroy(GameObject* object) {
    if (!object || object->markedForDestroy_) return;
    Engine::Impl* e = EngineCore::State();
    if (!e) return;
    // The whole subtree is marked at once, but only the object itself is queued. Without a running
    // engine nothing is marked, so a later call can still take effect.
    object->VisitSelfAndChildren(true, [](const GameObject& g) {
        const_cast<GameObject&>(g).markedForDestroy_ = true;
        return true;
    });
    e->destroyObjects.emplace_back(object);
}

void Destroy(Component* component) {
    if (!component || component->markedForDestroy_ || component->destroyed_) return;
    Engine::Impl* e = EngineCore::State();
    if (!e) return;
    // PropagateActive goes by destroyed_, not by this mark, so a marked component still gets its
    // hooks until destroyed_ is set.
    component->markedForDestroy_ = true;
    e->destroyComponents.emplace_back(component);
}

}  // namespace engine
