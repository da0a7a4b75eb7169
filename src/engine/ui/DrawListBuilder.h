#pragma once
// Collects a frame: every enabled camera by depth (its clear, then its world
// sprites, lines and canvases by sorting order, far to near on ties, then its
// fog), then the overlay canvases by sorting order. Inside a canvas, nodes
// draw depth-first in sibling order. The same walk gives the pointer its
// targets, so what is drawn on top is what is hit first.
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

class Graphic;

struct HitTarget {
    Graphic* graphic = nullptr;
    Vec3 corners[4];  // screen pixels
    bool clipped = false;
    Rect clip;
    bool Contains(Vec2 p) const;
};

class DrawListBuilder {
public:
    // Lays canvases out first. Either output may be null.
    static void Build(DrawList* list, std::vector<HitTarget>* hits);
};

}  // namespace engine
