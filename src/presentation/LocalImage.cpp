/*
 * Chooses between two sprites by the current language, at Start and again on each language event
 * while the component is enabled.
 */
#include "presentation/LocalImage.h"

#include "bridge/EventManager.h"
#include "engine/core/GameObject.h"
#include "presentation/LocalText.h"

namespace tovran {

void LocalImage::Awake() {
    if (!image) image.Reset(gameObject()->GetComponent<engine::Image>());
}

void LocalImage::Start() {
    LoadImage();
}

void LocalImage::OnEnable() {
    EventManager::OnLanguageSelectedEvent.Join(this, &LocalImage::LoadImage);
}

void LocalImage::OnDisable() {
    EventManager::OnLanguageSelectedEvent.Leave(this, &LocalImage::LoadImage);
}

void LocalImage::LoadImage() {
    // Looked up again so that an Image added after Awake is still found; without one nothing
    // happens.
    if (!image) image.Reset(gameObject()->GetComponent<engine::Image>());
    engine::Image* img = image.Get();
    if (!img) return;
    SupportLanguagePtr language = LocalText::CurrentLanguage();
    // Having no language at all also gives enSprite.
    img->sprite = language && language->key == "Chinese" ? cnSprite : enSprite;
    if (setNativeSize) img->SetNativeSize();
}

}  // namespace tovran
