/*
 * Puts the interface manager on a scene's holder object, through the caller's factory when one is
 * given.
 */
#include "ui/shell/ShellScene.h"

#include "engine/core/GameObject.h"
#include "ui/shell/UIManager.h"

namespace tovran {

UIManager* AddShellLayer(engine::GameObject& holder, const AddUIManagerFn& addUIManager) {
    return addUIManager ? addUIManager(holder) : holder.AddComponent<UIManager>();
}

}  // namespace tovran
