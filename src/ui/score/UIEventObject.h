#pragma once
// The picture of one of the scene's event objects (a campfire, a chest) on
// the battle board: its hit area takes the pointer's clicks for the object's
// rules (InteractObject), and a mark above it shows while it can be clicked.
// It stands where the object's placement offset puts it on the board.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "run/SceneManager.h"
#include "ui/score/ScoreTunings.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace tovran {

class InteractObject;

class UIEventObject : public engine::Component {
public:
    // The template every event object is made from when it has none of its own.
    static constexpr const char* kTemplate = SceneManager::kEventObjectTemplate;

    std::shared_ptr<const UIEventObjectTuning> tuning;
    engine::Ref<engine::Image> picture;

    // Registers the template (its tuning read once, from UIEventObject.json).
    static void Register();
    static void Unregister();
    // Gives the scene manager of the game scene a layer of the board to make
    // its event objects in, behind the units; nothing without a board.
    static void AttachToBoard(engine::Scene& scene);
    static engine::GameObject* Build(engine::GameObject* parent);

    void Start() override;
};

}  // namespace tovran
