#pragma once
// Draws triangles straight into a 32-bit ARGB surface: nearest-texel
// sampling, the vertex colours (interpolated) multiplying the picture, and
// alpha blending. The offscreen target uses it in place of SDL's software
// triangle path, which converts every pixel through a generic routine and is
// several times slower. Edges follow a top-left rule in 1/16 pixel fixed
// point, so the two triangles of a quad meet without a gap or a doubly
// blended seam.
#include <cstdint>

struct SDL_Surface;

namespace engine {

struct RasterVertex {
    float x, y;  // target pixels, y down
    std::uint8_t r, g, b, a;
    float u, v;  // 0..1 across the picture
};

class SoftwareRaster {
public:
    struct Clip {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Draws indexed triangles into `target` within `clip`; `picture` may be
    // null for plain colour. False (nothing drawn) unless both are ARGB8888
    // and every vertex lies within a million pixels of the target.
    static bool DrawTriangles(SDL_Surface* target, const Clip& clip, const SDL_Surface* picture,
                              const RasterVertex* vertices, const int* indices, int indexCount);
};

}  // namespace engine
