/*
 * Walks the cameras by depth and then the overlay canvases, writing draw items, hit targets or
 * both in one back-to-front order. For each camera, Build gathers canvases, sprites and lines into
 * one sorted list of Drawables; Walker then descends each canvas tree, narrowing the clip at masks
 * on the way. A null list means a hit-test pass, which leaves out clears, fog, sprites and lines.
 * Hit-testing callers read the targets from the back to find the topmost.
 */
#include "engine/ui/DrawListBuilder.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FogOverlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

bool HitTarget::Contains(Vec2 p) const {
    if (clipped && !clip.Contains(p)) return false;
    // Inside a convex quad: the same side of every edge, whatever the winding.
    int sign = 0;
    // For the square (0,0), (0,10), (10,10), (10,0), the point (5,5) gives -50 on all four edges
    // and is inside; (15,5) gives -150 on the first edge but +50 on the third, so it is outside.
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i].xy(), b = corners[(i + 1) % 4].xy();
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point exactly on an edge's line takes no side there; the other edges decide, so the
        // border counts as inside.
        if (cross == 0) continue;
        int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    // No sign at all means a quad collapsed to nothing, which contains no point.
    return sign != 0;
}

namespace {

struct Walker {
    DrawList* list;
    std::vector<HitTarget>* hits;
    // Stands in for the list on hit-test passes, so ctx.list is not null inside a canvas tree.
    DrawList scratch;

    // The context is passed by value, so a mask's clip reaches this node and its descendants but
    // not its siblings. Parents are handled before children, which puts children on top.
    void Node(GameObject* g, DrawContext ctx) {
        if (!g->activeSelf()) return;
        if (auto* mask = g->GetComponent<RectMask>(); mask && mask->enabled()) {
            if (RectTransform* rt = RectTransform::Of(g)) {
                Vec3 c[4];
                rt->GetWorldCorners(c);
                Rect r = ctx.ScreenBounds(c, 4);
                // Nested masks can only shrink the clip: 0..100 inside 50..200 leaves 50..100 on
                // that axis.
                ctx.clip = ctx.clipped ? Rect::Intersect(ctx.clip, r) : r;
                ctx.clipped = true;
            }
        }
        for (auto& comp : g->components()) {
            // A line inside a canvas is drawn with it, in the canvas's order.
            if (auto* line = dynamic_cast<LineRenderer*>(comp.get())) {
                if (list && line->isActiveAndEnabled()) {
                    ctx.source = line;
                    line->Populate(ctx);
                }
                continue;
            }
            auto* graphic = dynamic_cast<Graphic*>(comp.get());
            // enabled() is enough here, because an inactive object has already ended the walk
            // above.
            if (!graphic || !graphic->enabled()) continue;
            ctx.source = graphic;
            if (list) graphic->Populate(ctx);
            if (hits && graphic->raycastTarget) {
                if (RectTransform* rt = graphic->rectTransform()) {
                    HitTarget h;
                    h.graphic = graphic;
                    Vec3 c[4];
                    rt->GetWorldCorners(c);
                    for (int i = 0; i < 4; ++i) h.corners[i] = ctx.ToScreen(c[i]);
                    bool behind = false;
                    // Points behind the camera project mirrored, so one such corner makes the
                    // outline useless and the whole target is dropped. Overlay corners have no
                    // camera and their z is not a distance.
                    for (auto& p : h.corners) behind |= ctx.camera && p.z <= 0;
                    h.clipped = ctx.clipped;
                    h.clip = ctx.clip;
                    if (!behind) hits->push_back(h);
                }
            }
        }
        for (auto& child : g->children()) Node(child.get(), ctx);
    }

    void CanvasTree(Canvas* canvas, const Camera* cam) {
        DrawContext ctx;
        ctx.list = list ? list : &scratch;
        ctx.camera = cam;
        Node(canvas->gameObject(), ctx);
        scratch.Clear();
    }
};

// Exactly one of the three pointers is set, and it decides how the entry is drawn.
struct Drawable {
    int order = 0;
    float depth = 0;
    Canvas* canvas = nullptr;
    SpriteRenderer* sprite = nullptr;
    LineRenderer* line = nullptr;
};

}  // namespace

void DrawListBuilder::Build(DrawList* list, std::vector<HitTarget>* hits) {
    // Must come first: the walk reads corners and positions that layout sets.
    Canvas::UpdateAll();
    Walker w{list, hits, {}};
    auto canvases = Canvas::AllRootCanvases();
    for (Camera* cam : Camera::AllCameras()) {
        if (list && cam->clearFlags == CameraClear::SolidColor) {
            DrawItem clear;
            clear.kind = DrawKind::Clear;
            clear.clip = cam->pixelRect();
            clear.clipped = true;
            clear.color = cam->backgroundColor;
            list->items.push_back(clear);
        }
        std::vector<Drawable> drawables;
        // Only the root object's layer is tested; its descendants are drawn whatever their layers.
        for (Canvas* c : canvases)
            if (c->renderCamera() == cam && cam->IsLayerVisible(c->gameObject()->layer))
                drawables.push_back(
                    {c->sortingOrder, cam->WorldToCameraSpace(c->transform()->position()).z, c});
        if (list) {
            for (SpriteRenderer* s : SpriteRenderer::All())
                if (cam->IsLayerVisible(s->gameObject()->layer))
                    drawables.push_back({s->sortingOrder,
                                         cam->WorldToCameraSpace(s->transform()->position()).z,
                                         nullptr, s});
            // Lines under a canvas are left to Walker; adding them here would draw them twice.
            for (LineRenderer* l : LineRenderer::All())
                if (!Canvas::RootOf(l->gameObject()) && cam->IsLayerVisible(l->gameObject()->layer))
                    drawables.push_back({l->sortingOrder, 0, nullptr, nullptr, l});
        }
        std::stable_sort(drawables.begin(), drawables.end(),
                         [](const Drawable& a, const Drawable& b) {
                             // At equal order, depth 8 is drawn before depth 3. World lines carry
                             // depth 0, so they come after anything in front of the camera.
                             if (a.order != b.order) return a.order < b.order;
                             return a.depth > b.depth;
                         });
        for (const Drawable& d : drawables) {
            if (d.canvas) {
                w.CanvasTree(d.canvas, cam);
            } else {
                DrawContext ctx;
                ctx.list = list;
                ctx.camera = cam;
                ctx.source = d.sprite ? static_cast<const Object*>(d.sprite) : d.line;
                if (d.sprite) d.sprite->Populate(ctx);
                if (d.line) d.line->Populate(ctx);
            }
        }
        // Added after the sorted drawables, so fog covers what this camera drew, while later
        // cameras and the overlays stay above it.
        if (auto* fog = cam->gameObject()->GetComponent<FogOverlay>();
            list && fog && fog->isActiveAndEnabled() && fog->density > 0) {
            DrawItem item;
            item.kind = DrawKind::Fog;
            item.clip = cam->pixelRect();
            item.clipped = true;
            item.color = fog->color;
            // Density replaces the alpha of the fog colour rather than multiplying it.
            item.color.a = Clamp01(fog->density);
            item.time = static_cast<float>(Time::unscaledTime) * fog->driftSpeed;
            list->items.push_back(item);
        }
    }
    // Any canvas without a usable camera ends up here, after all cameras, and no culling mask
    // applies to it.
    std::vector<Canvas*> overlays;
    for (Canvas* c : canvases)
        if (!c->renderCamera()) overlays.push_back(c);
    std::stable_sort(overlays.begin(), overlays.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : overlays) w.CanvasTree(c, nullptr);
}

}  // namespace engine
