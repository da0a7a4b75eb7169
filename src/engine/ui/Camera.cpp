/*
 * Keeps a shared list of enabled cameras and converts points between world, camera, viewport and
 * screen space. Viewport space is the hub: WorldToScreenPoint and ScreenToWorldPoint only chain
 * two conversions through it. The pixel rectangle is worked out from the Screen size on each call,
 * so results follow a resize at once.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Screen.h"

namespace engine {

namespace {
// Holds raw pointers, so a camera must leave the list before it dies; the destructor sees to that.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    return cams;
}
// Points on or behind the camera plane have no perspective projection; a tiny
// positive depth keeps the arithmetic finite.
float SafeDepth(float z) {
    constexpr float kEps = 1e-5f;
    if (std::fabs(z) < kEps) return z < 0 ? -kEps : kEps;
    return z;
}
}  // namespace

void Camera::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
// Also here: a component can die without being disabled first.
Camera::~Camera() {
    OnDisable();
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    auto all = AllCameras();
    for (Camera* c : all)
        if (c->gameObject()->tag == "MainCamera") return c;
    return all.empty() ? nullptr : all.front();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 Camera::WorldToCameraSpace(Vec3 world) const {
    return transform()->rotation().Inverse() * (world - transform()->position());
}
Vec3 Camera::CameraSpaceToWorld(Vec3 local) const {
    return transform()->position() + transform()->rotation() * local;
}

// A 60 degree view at distance 10 is 2 * 10 * tan(30 degrees), about 11.55 units high; an
// orthographic view ignores the distance.
float Camera::ViewHeightAtDistance(float distance) const {
    if (orthographic) return 2 * orthographicSize;
    return 2 * distance * std::tan(fieldOfView * 0.5f * kDeg2Rad);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = WorldToCameraSpace(world);
    float a = aspect();
    // Behind the camera this height is negative, which mirrors x and y; z is returned unclamped so
    // callers can tell.
    float h = orthographic ? 2 * orthographicSize : ViewHeightAtDistance(SafeDepth(c.z));
    if (h == 0) h = 1e-5f;
    return {0.5f + c.x / (h * a), 0.5f + c.y / h, c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    // In perspective, z = 0 gives height 0, so every viewport point lands on the camera's own
    // position.
    float h = ViewHeightAtDistance(v.z);
    float a = aspect();
    return CameraSpaceToWorld({(v.x - 0.5f) * h * a, (v.y - 0.5f) * h, v.z});
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}
Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect r = pixelRect();
    // A collapsed rectangle divides by 1 instead of 0.
    float w = r.width != 0 ? r.width : 1, h = r.height != 0 ? r.height : 1;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

bool Camera::IsLayerVisible(int layer) const {
    // Layers outside 0..31 have no bit in the mask and shifting by them would be undefined, so
    // they count as visible.
    if (layer < 0 || layer > 31) return true;
    return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

}  // namespace engine
