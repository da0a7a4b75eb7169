/*
 * Makes the scene's event objects on the battle board. Attaching to a board registers a template
 * under a fixed name and hands the scene manager a layer to make the objects in. Building from
 * that template puts the picture, the click mark and the rules component together, and Start later
 * places and names the object from values written into the rules in between.
 */
#include "ui/score/UIEventObject.h"

#include "battle/InteractObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "run/SceneManager.h"
#include "ui/battle/UIFightBoard.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

// Holds default tuning until Register replaces it, so Build finds a record even before
// registration.
std::shared_ptr<const UIEventObjectTuning>& Current() {
    static std::shared_ptr<const UIEventObjectTuning> tuning =
        std::make_shared<UIEventObjectTuning>();
    return tuning;
}

}  // namespace

void UIEventObject::Register() {
    Current() = UITuning::LoadRecord<UIEventObjectTuning>("UIEventObject");
    engine::Templates::Register(kTemplate, [](engine::GameObject* p) { return Build(p); });
}

void UIEventObject::Unregister() {
    engine::Templates::Unregister(kTemplate);
}

void UIEventObject::AttachToBoard(engine::Scene& scene) {
    SceneManager* scenes = SceneManager::GetInstance();
    UIFightBoard* board = scene.FindObjectOfType<UIFightBoard>();
    // Both are needed, so without a scene manager or a board nothing is registered and no layer is
    // made.
    if (!scenes || !board) return;
    Register();
    engine::GameObject* layer =
        UIParts::Node("Events", board->gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    layer->SetAsFirstSibling();
    scenes->eventTransform.Reset(layer);
}

engine::GameObject* UIEventObject::Build(engine::GameObject* parent) {
    const std::shared_ptr<const UIEventObjectTuning> tuning = Current();
    const UIEventObjectTuning& t = *tuning;
    engine::Image* image = UIParts::Picture("EventObject", parent, {0.5f, 0.5f}, {0, 0}, t.size,
                                            t.fallbackSprite, true);
    engine::GameObject* root = image->gameObject();
    engine::Image* mark =
        UIParts::Picture("ClickMark", root, {0.5f, 0.5f}, t.markPosition, t.markSize, t.markSprite);
    auto* rules = root->AddComponent<InteractObject>();
    rules->clickMark.Reset(mark->gameObject());
    auto* view = root->AddComponent<UIEventObject>();
    // The view shares ownership of the record it was built with, so a later Register does not
    // change or free the tuning under an existing object.
    view->tuning = tuning;
    view->picture.Reset(image);
    return root;
}

void UIEventObject::Start() {
    // The scene manager fills the object's rules after making it; its place
    // and picture follow from them.
    InteractObject* rules = gameObject()->GetComponent<InteractObject>();
    if (!rules || !tuning) return;
    const UIEventObjectTuning& t = *tuning;
    if (!rules->interactName.empty())
        gameObject()->name = "EventObject" + std::to_string(rules->ID);
    // An object with an empty name keeps the fallback picture that Build gave it.
    if (engine::Image* image = picture.Get(); image && !rules->interactName.empty())
        image->sprite = t.spritePrefix + rules->interactName;
    // With the default origin (-300, 100) and 100 units per step, a placement offset of (2, -1)
    // lands at (-100, 0).
    engine::RectTransform::Of(gameObject())
        ->SetAnchoredPosition({t.origin.x + rules->position.x * t.unitSize,
                               t.origin.y + rules->position.y * t.unitSize});
}

}  // namespace tovran
