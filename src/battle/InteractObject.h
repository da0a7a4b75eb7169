#pragma once
// An interactable object of a battle scene (a chest, a door, a lever). It
// raises its click status when clicked while enabled, changes state on the
// hub's interact-object events and plays its animation triggers on object
// events. Its contact trigger (InteractTrigger) raises its contact status.
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "data/Enums.h"
#include "data/ObjectEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Animator.h"
#include "engine/ui/PointerEvent.h"

namespace tovran {

class InteractObject : public engine::Component, public engine::PointerClickHandler {
public:
    std::string interactName;
    int ID = 0;
    engine::Vec3 position;  // placement offset
    StatusPtr status;       // raised on contact
    StatusPtr clickStatus;  // raised on click
    engine::Ref<engine::Animator> animator;
    ObjectEventPtr openEvent;
    ObjectEventPtr closeEvent;
    std::vector<ObjectEventPtr> objectEvents;
    InteractState interactState = InteractState::Enable;
    engine::Ref<engine::GameObject> clickMark;  // shown while clickable
    int levelIndex = 0;

    // Drawing layer of an object moved into the scene's layer.
    static constexpr int kSceneLayer = 8;

    InteractObject();

    // Takes the animator, places the object at (position.x + posX, position.y, 0).
    void Init(float posX, int levelIndexValue);
    // Raises the click status while Enable; nothing otherwise.
    void Interact();
    void ObjectDestroy();

    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnInteractObjectEvent(int id, InteractState state);
    void OnObjectEvent(int id);

private:
    void Trigger(const std::string& name);
};

}  // namespace tovran
