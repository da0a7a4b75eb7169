#pragma once
// The root of a drawn interface tree. Overlay canvases draw over everything in
// screen pixels; a screen-space-camera canvas stands `planeDistance` in front
// of its camera and fills its view; a world-space canvas is placed by its own
// transform and drawn by its camera. Canvases of one camera draw by
// `sortingOrder`, and inside a canvas children draw in sibling order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"

namespace engine {

enum class CanvasRenderMode : int { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit, from the CanvasScaler on this object (1 without).
    float scaleFactor() const { return scaleFactor_; }
    // The camera that draws this canvas; null for overlay (screen pixels).
    Camera* renderCamera() const;
    bool isRootCanvas() const;
    // The root canvas above an object, and the camera that draws it.
    static Canvas* RootOf(const GameObject* object);
    static Camera* CameraFor(const GameObject* object);

    // Sizes and places the canvas for the current screen and lays its tree out.
    void Layout();
    // Lays out every enabled root canvas (the event system and the renderer do
    // this before they look at the interface).
    static void UpdateAll();
    // Enabled root canvases, in registration order.
    static std::vector<Canvas*> AllRootCanvases();

private:
    float scaleFactor_ = 1;
    bool warned_ = false;
};

}  // namespace engine
