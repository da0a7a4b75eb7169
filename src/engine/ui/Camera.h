#pragma once
// A camera: looks along +z of its object, orthographic or perspective, drawn
// into a part of the screen (normalised viewport rect) in order of depth.
// Conversions: world <-> viewport (x, y in 0..1 over the camera's rect, z the
// distance in front of the camera) <-> screen (pixels, origin lower-left).
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class CameraClear : int { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;        // drawing order: lower first
    Rect rect{0, 0, 1, 1};  // normalised viewport
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
    int cullingMask = -1;  // layers drawn (bit per layer)

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled cameras sorted by depth (stable for equal depths).
    static std::vector<Camera*> AllCameras();
    // The enabled camera tagged "MainCamera", else the first by depth.
    static Camera* main();

    Rect pixelRect() const;
    float aspect() const;

    Vec3 WorldToCameraSpace(Vec3 world) const;
    Vec3 CameraSpaceToWorld(Vec3 local) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;  // z: distance in front
    // The world height seen at a distance in front of the camera.
    float ViewHeightAtDistance(float distance) const;
    bool IsLayerVisible(int layer) const;
};

}  // namespace engine
