#pragma once
// Base of everything an interface tree draws: a colour (alpha included) and
// whether the pointer can hit it. Graphics draw in the order of the tree
// (sibling order); the topmost raycast target under the pointer gets the
// pointer's events.
#include "engine/core/Component.h"
#include "engine/ui/DrawContext.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Multiplies the colour when drawn; buttons show their states through it
    // so the colour a panel set stays untouched.
    Color tint = Color::White();
    bool raycastTarget = true;

    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;
    // The root canvas this graphic belongs to (null outside any canvas).
    Canvas* canvas() const;

    // Adds this graphic's draw items.
    virtual void Populate(DrawContext& ctx) = 0;
};

}  // namespace engine
