/*
 * Keeps one picture spread over its parent and swaps the sprite when another picture is wanted.
 * Each LateUpdate first refits the rectangle, then takes the wanted sprite from the component's
 * own two pictures or, when both are empty, from the scene manager. The result is compared with
 * shown_, so the Image is touched only on a change. Fit and choice rest on the same orientation,
 * so shape and picture turn together.
 */
#include "ui/battle/UISceneBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "run/SceneManager.h"

namespace tovran {

void UISceneBackground::Cover() {
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    engine::GameObject* parentObject = gameObject()->parent();
    engine::RectTransform* parent =
        parentObject ? engine::RectTransform::Of(parentObject) : nullptr;
    if (!rect || !parent || pictureSize.x <= 0 || pictureSize.y <= 0) return;
    const float w = parent->rect().width, h = parent->rect().height;
    // A parent without a size yet is left for a later frame, which also keeps the divisions below
    // away from zero.
    if (w <= 0 || h <= 0) return;
    const bool portrait = Portrait();
    const float aspect = portrait ? pictureSize.y / pictureSize.x : pictureSize.x / pictureSize.y;
    // The side that fits exactly depends on which shape is wider: a 2000x1000 parent (2 against
    // 1.78) gives 2000x1125, cut above and below, while 1920x1200 (1.6) gives about 2133x1200, cut
    // at the sides.
    const engine::Vec2 size =
        w / h > aspect ? engine::Vec2{w, w / aspect} : engine::Vec2{h * aspect, h};
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(size);
}

bool UISceneBackground::Portrait() const {
    if (!landscapePicture.empty() || !portraitPicture.empty())
        return engine::Screen::width() < engine::Screen::height();
    SceneManager* scenes = SceneManager::GetInstance();
    return scenes && scenes->portraitShown;
}

void UISceneBackground::LateUpdate() {
    Cover();
    if (!landscapePicture.empty() || !portraitPicture.empty()) {
        const std::string& own =
            Portrait() && !portraitPicture.empty() ? portraitPicture : landscapePicture;
        if (own != shown_) {
            shown_ = own;
            if (auto* image = gameObject()->GetComponent<engine::Image>()) image->sprite = shown_;
        }
        return;
    }
    SceneManager* scenes = SceneManager::GetInstance();
    // Stays empty without a scene manager, which then clears and disables a picture shown earlier.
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
