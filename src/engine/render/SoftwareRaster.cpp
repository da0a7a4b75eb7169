/*
 * Fills triangles row by row, working out the covered span of each row instead of testing every
 * pixel of a box. DrawTriangles checks the surfaces, clip and vertices first, then hands each
 * triple of indices to DrawTriangle. That snaps the corners to 1/16 pixel and builds three Edge
 * functions, used twice: as integers they decide coverage, and divided by the area they weight
 * texture position and colour. No state is kept between calls; results go straight into the
 * target's pixels.
 */
#include "engine/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSub = 16;  // sub-pixel steps per pixel

// a * b / 255, rounded, for bytes.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
    // Adding t >> 8 back in turns the shift into a division by 255: for 255 * 255, t is 65153, the
    // sum 65407 and the result 255, so full times full stays full.
    std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Integer division rounding down / up (the divisor is positive).
inline std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    // Plain division truncates towards zero: -1 / 16 would give 0, while this gives -1.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}
inline std::int64_t CeilDiv(std::int64_t n, std::int64_t d) {
    return -FloorDiv(-n, d);
}

// Source over destination for ARGB pixels, two channels at a time: colour
// = (s * a + d * (255 - a)) / 255, alpha = a + d.alpha * (255 - a) / 255.
inline std::uint32_t Blend(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t keep = 255 - a;
    s |= 0xff000000u;
    // Each channel has a 16-bit lane. As a and keep add up to 255, a lane holds at most 65025, or
    // 65407 after the rounding below, so nothing carries into its neighbour.
    std::uint32_t rb = (s & 0xff00ffu) * a + (d & 0xff00ffu) * keep;
    std::uint32_t ag = ((s >> 8) & 0xff00ffu) * a + ((d >> 8) & 0xff00ffu) * keep;
    rb = ((rb + 0x800080u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    ag = ((ag + 0x800080u + ((ag >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    return rb | (ag << 8);
}

struct Edge {
    std::int64_t a, b, c;  // E(p) = a*x + b*y + c, in sub-pixel units
    std::int64_t bias;     // 0 on top-left edges, 1 elsewhere: E >= bias is inside
    void Set(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        a = y0 - y1;
        b = x1 - x0;
        c = x0 * y1 - y0 * x1;
        // With y down, a > 0 is a left edge and a level edge with b > 0 a top one. The triangle
        // across a shared edge runs along it the other way, so a and b change sign and exactly one
        // of the two takes a pixel centre lying on the line.
        bool topLeft = a > 0 || (a == 0 && b > 0);
        bias = topLeft ? 0 : 1;
    }
    std::int64_t At(std::int64_t x, std::int64_t y) const { return a * x + b * y + c; }
};

void DrawTriangle(SDL_Surface* target, const SoftwareRaster::Clip& clip, const SDL_Surface* picture,
                  const RasterVertex* v0, const RasterVertex* v1, const RasterVertex* v2) {
    auto fx = [](float f) { return static_cast<std::int64_t>(std::lround(f * kSub)); };
    std::int64_t x0 = fx(v0->x), y0 = fx(v0->y), x1 = fx(v1->x), y1 = fx(v1->y);
    std::int64_t x2 = fx(v2->x), y2 = fx(v2->y);
    std::int64_t area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    if (area == 0) return;
    // The edge signs rely on a positive area. The vertex pointers are swapped along with the
    // coordinates so that colours and texture positions stay with their corners.
    if (area < 0) {
        std::swap(v1, v2);
        std::swap(x1, x2);
        std::swap(y1, y2);
        area = -area;
    }
    // e0 is opposite v0 (weights v0), e1 opposite v1, e2 opposite v2.
    Edge e0, e1, e2;
    e0.Set(x1, y1, x2, y2);
    e1.Set(x2, y2, x0, y0);
    e2.Set(x0, y0, x1, y1);

    // The division truncates towards zero, so the box is widened by one: -20 / 16 gives -1
    // although the point lies in pixel -2. The row spans trim the surplus.
    int minX = static_cast<int>(std::min({x0, x1, x2}) / kSub) - 1;
    int maxX = static_cast<int>(std::max({x0, x1, x2}) / kSub) + 1;
    int minY = static_cast<int>(std::min({y0, y1, y2}) / kSub) - 1;
    int maxY = static_cast<int>(std::max({y0, y1, y2}) / kSub) + 1;
    minX = std::max(minX, clip.x);
    minY = std::max(minY, clip.y);
    maxX = std::min(maxX, clip.x + clip.w - 1);
    maxY = std::min(maxY, clip.y + clip.h - 1);
    if (minX > maxX || minY > maxY) return;

    // Attributes as planes over the pixel grid: value = weights . vertex values.
    const double inv = 1.0 / static_cast<double>(area);
    const bool uniform = v0->r == v1->r && v0->r == v2->r && v0->g == v1->g && v0->g == v2->g &&
                         v0->b == v1->b && v0->b == v2->b && v0->a == v1->a && v0->a == v2->a;
    const int tw = picture ? picture->w : 0, th = picture ? picture->h : 0;
    const float attr[3][6] = {
        {v0->u * tw, v0->v * th, float(v0->r), float(v0->g), float(v0->b), float(v0->a)},
        {v1->u * tw, v1->v * th, float(v1->r), float(v1->g), float(v1->b), float(v1->a)},
        {v2->u * tw, v2->v * th, float(v2->r), float(v2->g), float(v2->b), float(v2->a)},
    };
    const int nAttr = uniform ? 2 : 6;
    float dx[6];
    double base[6];
    double dy[6];
    for (int k = 0; k < nAttr; ++k) {
        // value(x, y) = (E0*a0 + E1*a1 + E2*a2) / area, with E in sub-pixel units.
        double ax = (e0.a * attr[0][k] + e1.a * attr[1][k] + e2.a * attr[2][k]) * inv;
        double by = (e0.b * attr[0][k] + e1.b * attr[1][k] + e2.b * attr[2][k]) * inv;
        double c = (e0.c * attr[0][k] + e1.c * attr[1][k] + e2.c * attr[2][k]) * inv;
        // One pixel is 16 sub-pixel units, hence the factor. dy stays per unit because it is
        // multiplied by sy, which already counts in units.
        dx[k] = static_cast<float>(ax * kSub);
        dy[k] = by;
        base[k] = c + ax * (minX * kSub + kSub / 2);
    }
    const std::uint32_t ur = v0->r, ug = v0->g, ub = v0->b, ua = v0->a;
    // Untinted pictures (most of them) skip the multiplications.
    const bool white = ur == 255 && ug == 255 && ub == 255 && ua == 255;
    const auto* texels = picture ? static_cast<const std::uint32_t*>(picture->pixels) : nullptr;
    const int texPitch = picture ? picture->pitch / 4 : 0;
    const float maxU = static_cast<float>(tw - 1), maxV = static_cast<float>(th - 1);
    auto* rows = static_cast<std::uint8_t*>(target->pixels);

    const Edge* edges[3] = {&e0, &e1, &e2};
    for (int py = minY; py <= maxY; ++py) {
        const std::int64_t sy = static_cast<std::int64_t>(py) * kSub + kSub / 2;
        // The row's span: each edge bounds the pixel centres on one side.
        int lo = minX, hi = maxX;
        for (const Edge* e : edges) {
            std::int64_t rest = e->b * sy + e->c;
            if (e->a > 0) {
                // The first unit that satisfies the edge, then the first pixel whose centre (16 *
                // px + 8) reaches it. With a = 16, rest = -400 and bias 0, g is 25 and lo becomes
                // 2: centre 40 is in, centre 24 is not.
                std::int64_t g = CeilDiv(e->bias - rest, e->a);
                lo = std::max<std::int64_t>(lo, CeilDiv(g - kSub / 2, kSub));
            } else if (e->a < 0) {
                std::int64_t f = FloorDiv(rest - e->bias, -e->a);
                hi = std::min<std::int64_t>(hi, FloorDiv(f - kSub / 2, kSub));
            } else if (rest < e->bias) {
                // A level edge does not depend on x, so it accepts or drops the whole row.
                hi = lo - 1;
            }
        }
        if (lo > hi) continue;
        const float offset = static_cast<float>(lo - minX);
        float tu = static_cast<float>(base[0] + dy[0] * sy) + dx[0] * offset;
        float tv = static_cast<float>(base[1] + dy[1] * sy) + dx[1] * offset;
        float col[4] = {0, 0, 0, 0};
        if (!uniform)
            for (int k = 0; k < 4; ++k)
                col[k] = static_cast<float>(base[k + 2] + dy[k + 2] * sy) + dx[k + 2] * offset;
        auto* out = reinterpret_cast<std::uint32_t*>(rows + py * target->pitch);
        for (int px = lo; px <= hi; ++px, tu += dx[0], tv += dx[1]) {
            std::uint32_t cr = ur, cg = ug, cb = ub, ca = ua;
            if (!uniform) {
                cr = static_cast<std::uint32_t>(std::clamp(col[0], 0.0f, 255.0f) + 0.5f);
                cg = static_cast<std::uint32_t>(std::clamp(col[1], 0.0f, 255.0f) + 0.5f);
                cb = static_cast<std::uint32_t>(std::clamp(col[2], 0.0f, 255.0f) + 0.5f);
                ca = static_cast<std::uint32_t>(std::clamp(col[3], 0.0f, 255.0f) + 0.5f);
                for (int k = 0; k < 4; ++k) col[k] += dx[k + 2];
            }
            std::uint32_t src, sa;
            if (texels) {
                // Clamped as floats first: a sliver of a triangle can carry
                // texel positions far outside (or not a number).
                int tx = !(tu >= 0) ? 0 : (tu >= maxU ? tw - 1 : static_cast<int>(tu));
                int ty = !(tv >= 0) ? 0 : (tv >= maxV ? th - 1 : static_cast<int>(tv));
                src = texels[ty * texPitch + tx];
                if (white && uniform) {
                    sa = src >> 24;
                } else {
                    sa = Mul255(src >> 24, ca);
                    src = (Mul255((src >> 16) & 0xff, cr) << 16) |
                          (Mul255((src >> 8) & 0xff, cg) << 8) | Mul255(src & 0xff, cb);
                }
            } else {
                src = (cr << 16) | (cg << 8) | cb;
                sa = ca;
            }
            // Opaque pixels overwrite and fully transparent ones leave the target alone, so only
            // partial alpha pays for Blend.
            if (sa == 255) {
                out[px] = src | 0xff000000u;
            } else if (sa > 0) {
                out[px] = Blend(src, out[px], sa);
            }
        }
    }
}

}  // namespace

// A clip that misses the target counts as success with nothing to draw; false means the input does
// not suit this path. The caller must keep each index within the vertex array.
bool SoftwareRaster::DrawTriangles(SDL_Surface* target, const Clip& clipIn,
                                   const SDL_Surface* picture, const RasterVertex* vertices,
                                   const int* indices, int indexCount) {
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (picture &&
        (picture->format->format != SDL_PIXELFORMAT_ARGB8888 || picture->w < 1 || picture->h < 1))
        return false;
    Clip clip = clipIn;
    int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    int x1 = std::min(clip.x + clip.w, target->w), y1 = std::min(clip.y + clip.h, target->h);
    if (x1 <= x0 || y1 <= y0) return true;
    clip = {x0, y0, x1 - x0, y1 - y0};
    // Fixed point keeps the edge sums exact only for sane coordinates; a
    // vertex far outside (a card almost at the camera) goes the other way.
    constexpr float kLimit = 1 << 20;
    // All vertices are checked before the first triangle, so false never leaves half a drawing
    // behind. The negated comparison also refuses coordinates that are not a number.
    for (int i = 0; i < indexCount; ++i) {
        const RasterVertex& v = vertices[indices[i]];
        if (!(std::fabs(v.x) < kLimit) || !(std::fabs(v.y) < kLimit)) return false;
    }
    for (int i = 0; i + 2 < indexCount; i += 3)
        DrawTriangle(target, clip, picture, &vertices[indices[i]], &vertices[indices[i + 1]],
                     &vertices[indices[i + 2]]);
    return true;
}

}  // namespace engine
