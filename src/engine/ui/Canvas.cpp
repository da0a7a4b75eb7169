/*
 * Fits root canvases to the screen or to their camera's view, then lets RectTransform lay out the
 * tree beneath. Enabled canvases sit in a shared list, which AllRootCanvases filters down to
 * active roots for UpdateAll. Layout divides the pixel size by the scale factor to get canvas
 * units, then sets a transform scale that stretches those units back over the view.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    // Builders read sizes right after making a canvas's tree.
    Layout();
}
// Also here: a component can die without being disabled first.
Canvas::~Canvas() {
    OnDisable();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* found = nullptr;
    // Keeps overwriting the result on the way up, so the outermost canvas wins, enabled or not.
    for (const GameObject* g = object; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

Camera* Canvas::CameraFor(const GameObject* object) {
    Canvas* c = RootOf(object);
    return c ? c->renderCamera() : nullptr;
}

Camera* Canvas::renderCamera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = worldCamera.Get();
    // With a missing or inactive camera, a ScreenSpaceCamera canvas is laid out in screen pixels
    // and drawn among the overlays.
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

void Canvas::Layout() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) {
        if (!warned_)
            Log::Warning("Canvas '" + gameObject()->name + "' has no RectTransform; not laid out");
        // Layout runs again on every UpdateAll, so each canvas warns only once.
        warned_ = true;
        return;
    }
    // These keep the size and place their own transform gives them, and scaleFactor_ is left as it
    // was.
    if (!isRootCanvas() || renderMode == CanvasRenderMode::WorldSpace) {
        rt->UpdateLayout();
        return;
    }
    Camera* cam = renderCamera();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (cam) {
        Rect pr = cam->pixelRect();
        w = pr.width;
        h = pr.height;
    }
    auto* scaler = gameObject()->GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFor(w, h) : 1.0f;
    if (scaleFactor_ <= 0) scaleFactor_ = 1;
    // A 1280x720 screen at scale 2/3 measures 1920x1080 canvas units.
    Vec2 size{w / scaleFactor_, h / scaleFactor_};
    if (!(rt->anchorMin() == Vec2{0, 0}) || !(rt->anchorMax() == Vec2{0, 0}))
        rt->SetAnchors({0, 0}, {0, 0});
    if (!(rt->pivot() == Vec2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
    // With orthographicSize 5 and a canvas 1080 units high, one unit is 10 / 1080, about 0.0093
    // world units.
    if (cam) {
        // Fill the camera's view at planeDistance.
        float worldPerUnit = cam->ViewHeightAtDistance(planeDistance) / size.y;
        rt->SetPosition(cam->CameraSpaceToWorld({0, 0, planeDistance}));
        rt->SetRotation(cam->transform()->rotation());
        rt->SetLocalScale({worldPerUnit, worldPerUnit, worldPerUnit});
    } else {
        // The pivot was set to the centre above, so the position is the middle of the screen.
        rt->SetPosition({w * 0.5f, h * 0.5f, 0});
        rt->SetRotation(Quat::Identity());
        rt->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    }
    rt->UpdateLayout();
}

std::vector<Canvas*> Canvas::AllRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    return out;
}

void Canvas::UpdateAll() {
    for (Canvas* c : AllRootCanvases()) c->Layout();
}

}  // namespace engine
