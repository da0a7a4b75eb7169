#pragma once
// The interface layer of a scene: its interface manager. The simulator and
// test worlds put in their own manager (one that answers choices instead of
// drawing them).
#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

namespace tovran {

class UIManager;

using AddUIManagerFn = std::function<UIManager*(engine::GameObject& holder)>;

// Adds the interface manager to the holder; an empty addUIManager: the real one.
UIManager* AddShellLayer(engine::GameObject& holder, const AddUIManagerFn& addUIManager = {});

}  // namespace tovran
