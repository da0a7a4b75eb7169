#include "ui/battle/UISceneBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "run/SceneManager.h"

namespace tovran {

void UISceneBackground::LateUpdate() {
    SceneManager* scenes = SceneManager::GetInstance();
    std::string wanted;
    if (scenes) wanted = scenes->portraitShown ? scenes->backgroundV : scenes->backgroundH;
    // A scene with only one of its pictures shows that one in both orientations.
    if (scenes && wanted.empty())
        wanted = scenes->backgroundH.empty() ? scenes->backgroundV : scenes->backgroundH;
    if (wanted == shown_) return;
    shown_ = wanted;
    engine::Image* image = gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = shown_;
    image->SetEnabled(!shown_.empty());
}

}  // namespace tovran
