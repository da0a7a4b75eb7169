// The offscreen triangle drawer: a half-transparent quad split into two
// triangles blends every covered pixel exactly once (no gap, no doubled
// seam), pictures are sampled and tinted, and the clip holds.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <set>

#include "engine/render/SoftwareRaster.h"

namespace tovran::test {
namespace {

using engine::RasterVertex;
using engine::SoftwareRaster;

class SoftwareRasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        SDL_FillRect(target, nullptr, 0xff000000u);
    }
    void TearDown() override { SDL_FreeSurface(target); }
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(target->pixels)[y * target->pitch / 4 + x];
    }
    SDL_Surface* target = nullptr;
};

TEST_F(SoftwareRasterTest, HalfTransparentQuadsBlendEachPixelOnce) {
    struct Case {
        float x[4], y[4];
        int covered, tolerance;
    };
    const Case cases[] = {
        // Axis-aligned 16x16 from (4, 4): the diagonal runs through pixel
        // centres, so only the tie rule keeps it from being drawn twice.
        {{4, 4, 20, 20}, {4, 20, 20, 4}, 256, 0},
        // Turned about 20 degrees, about 19.5 x 19.
        {{6.3f, 2.2f, 21.6f, 25.9f}, {4.1f, 22.7f, 27.4f, 8.8f}, 370, 25},
    };
    for (const Case& c : cases) {
        SDL_FillRect(target, nullptr, 0xff000000u);
        RasterVertex v[4];
        const float u[4] = {0, 0, 1, 1}, w[4] = {0, 1, 1, 0};
        for (int i = 0; i < 4; ++i) v[i] = {c.x[i], c.y[i], 255, 255, 255, 128, u[i], w[i]};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(SoftwareRaster::DrawTriangles(target, {0, 0, 32, 32}, nullptr, v, idx, 6));
        std::set<std::uint32_t> seen;
        int covered = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                seen.insert(At(x, y));
                if (At(x, y) != 0xff000000u) ++covered;
            }
        // Only black and one grey: nothing drawn twice, nothing left out.
        EXPECT_EQ(seen, (std::set<std::uint32_t>{0xff000000u, 0xff808080u})) << c.x[0];
        EXPECT_NEAR(covered, c.covered, c.tolerance) << c.x[0];
    }
}

TEST_F(SoftwareRasterTest, PicturesAreSampledTintedAndClipped) {
    // A 2x1 picture: left half red, right half opaque-less (transparent).
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pic, nullptr);
    auto* px = static_cast<std::uint32_t*>(pic->pixels);
    px[0] = 0xffff0000u;
    px[1] = 0x00ffffffu;
    const RasterVertex v[4] = {{0, 0, 255, 128, 255, 255, 0, 0},
                               {0, 16, 255, 128, 255, 255, 0, 1},
                               {32, 16, 255, 128, 255, 255, 1, 1},
                               {32, 0, 255, 128, 255, 255, 1, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // Clipped to the top-left 8x8.
    ASSERT_TRUE(SoftwareRaster::DrawTriangles(target, {0, 0, 8, 8}, pic, v, idx, 6));
    EXPECT_EQ(At(3, 3), 0xffff0000u);   // red tinted by (1, 0.5, 1): still red
    EXPECT_EQ(At(10, 3), 0xff000000u);  // outside the clip
    EXPECT_EQ(At(3, 12), 0xff000000u);  // outside the clip
    SDL_FillRect(target, nullptr, 0xff000000u);
    ASSERT_TRUE(SoftwareRaster::DrawTriangles(target, {0, 0, 32, 32}, pic, v, idx, 6));
    EXPECT_EQ(At(24, 8), 0xff000000u);  // the transparent half leaves the target
    EXPECT_EQ(At(8, 8), 0xffff0000u);
    // Other pixel formats are refused so the caller can draw another way.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_FALSE(SoftwareRaster::DrawTriangles(rgb, {0, 0, 4, 4}, pic, v, idx, 6));
    SDL_FreeSurface(rgb);
    // So are vertices too far out for exact edges (a card at the camera).
    RasterVertex far[4] = {v[0], v[1], v[2], v[3]};
    far[2].x = 3e7f;
    EXPECT_FALSE(SoftwareRaster::DrawTriangles(target, {0, 0, 32, 32}, pic, far, idx, 6));
    SDL_FreeSurface(pic);
}

}  // namespace
}  // namespace tovran::test
