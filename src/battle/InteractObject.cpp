/*
 * Turns clicks and hub events into status events, state changes and animation triggers for one
 * scene object. While enabled, the object listens to two hub events and acts only on matching IDs.
 * A click raises clickStatus but leaves interactState alone, so further clicks raise it again
 * until an event changes the state.
 */
#include "battle/InteractObject.h"

#include <functional>

#include "data/Status.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {
// Sets the parent's layer, then walks down through all descendants, since changing one object's
// layer leaves its children's as they were.
void SetLayerRecursively(engine::GameObject* g, int layer) {
    g->layer = layer;
    for (const auto& child : g->children()) SetLayerRecursively(child.get(), layer);
}
}  // namespace

InteractObject::InteractObject()
    : status(std::make_shared<Status>()), clickStatus(std::make_shared<Status>()) {}

// The offset in position is read but not changed, so a repeated call does not add up: position.x 2
// with posX 5 gives x = 7 each time.
void InteractObject::Init(float posX, int levelIndexValue) {
    animator.Reset(gameObject()->GetComponent<engine::Animator>());
    transform()->SetPosition({position.x + posX, position.y, 0});
    levelIndex = levelIndexValue;
}

void InteractObject::Interact() {
    if (interactState != InteractState::Enable) return;
    EventManager::Status(clickStatus);
}

void InteractObject::ObjectDestroy() {
    engine::Destroy(gameObject());
}

void InteractObject::OnPointerClick(const engine::PointerEvent&) {
    Interact();
}

void InteractObject::OnEnable() {
    EventManager::OnInteractObjectEvent.Join(this, &InteractObject::OnInteractObjectEvent);
    EventManager::OnObjectEvent.Join(this, &InteractObject::OnObjectEvent);
}

// Must mirror OnEnable: each Join there needs its Leave here with the same method.
void InteractObject::OnDisable() {
    EventManager::OnInteractObjectEvent.Leave(this, &InteractObject::OnInteractObjectEvent);
    EventManager::OnObjectEvent.Leave(this, &InteractObject::OnObjectEvent);
}

void InteractObject::OnInteractObjectEvent(int id, InteractState state) {
    // Interacted is final: later events no longer change the object.
    if (id != ID || interactState == InteractState::Interacted) return;
    switch (state) {
        case InteractState::Enable:
            interactState = InteractState::Enable;
            // The hint is shown only when there is a mark to show; the state changes either way.
            if (engine::GameObject* mark = clickMark.Get()) {
                mark->SetActive(true);
                EventManager::ShowHint("UI80", -1);
            }
            break;
        case InteractState::Disable:
        case InteractState::Interacted:
            interactState = state;
            if (engine::GameObject* mark = clickMark.Get()) mark->SetActive(false);
            break;
        // Moves the object's drawing layer only; interactState stays as it was.
        case InteractState::SceneLayer:
            SetLayerRecursively(gameObject(), kSceneLayer);
            break;
        default:
            break;
    }
}

void InteractObject::OnObjectEvent(int id) {
    // If both events share an ID, only "on" fires. The list below is checked separately, so one id
    // can set several triggers.
    if (openEvent && id == openEvent->ID)
        Trigger("on");
    else if (closeEvent && id == closeEvent->ID)
        Trigger("off");
    for (const ObjectEventPtr& e : objectEvents)
        if (e && e->ID == id) Trigger(e->trigger);
}

void InteractObject::Trigger(const std::string& name) {
    engine::Animator* a = animator.Get();
    if (!a) {
        engine::Log::Warning("InteractObject " + std::to_string(ID) +
                             ": no animator for trigger '" + name + "'");
        return;
    }
    a->SetTrigger(name);
}

}  // namespace tovran
