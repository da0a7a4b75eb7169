/*
 * Turns an image into a single quad: the node's rectangle is cut down to the filled part, the
 * texture range is cut to match, and the corners are moved to world space.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSizes.h"

namespace engine {

void Image::SetNativeSize() {
    Vec2 s = SpriteSizes::Get(sprite);
    RectTransform* rt = rectTransform();
    // An unknown size leaves the rectangle as it is.
    if (rt && s.x > 0 && s.y > 0) rt->SetSize(s);
}

void Image::Populate(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Color c0 = drawColor();
    if (!rt || c0.a <= 0) return;
    Rect r = rt->rect();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (type == ImageType::Filled) {
        float f = Clamp01(fillAmount);
        if (f <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * f;
            // Filling from the right at 0.25 of a width of 200 moves x by 150 and starts u at
            // 0.75, so the picture is cropped, not squeezed.
            if (fillOrigin == 1) {
                r.x += r.width - w;
                u0 = 1 - f;
            } else {
                u1 = f;
            }
            r.width = w;
        } else {
            // v runs downward from the top edge, so a fill from the bottom keeps the range 1 - f
            // to 1.
            float h = r.height * f;
            if (fillOrigin == 1) {
                r.y += r.height - h;
                v1 = f;
            } else {
                v0 = 1 - f;
            }
            r.height = h;
        }
    }
    const Mat4& m = rt->localToWorldMatrix();
    Vec3 c[4] = {
        m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}),
        m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0})};
    DrawItem& item = ctx.AddQuad(sprite.empty() ? DrawKind::Solid : DrawKind::Sprite, sprite, c, c0,
                                 u0, v0, u1, v1);
    item.dissolve = dissolve;
}

}  // namespace engine
