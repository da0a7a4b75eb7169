// Camera conversions between world, viewport and screen, both ways, for the
// orthographic interface camera and a tilted perspective card camera.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Camera.h"

namespace tovran::test {
namespace {

using engine::Camera;
using engine::Vec3;

// Cameras are built with a fixed half height of 5 or a 60 degree field of view, and their
// conversions are checked by round trips and by positions worked out by hand. The screen size is
// global and feeds the aspect ratio, so each test sets it before making or using a camera.
class CameraTest : public UiFixture {
protected:
    Camera* Make(bool ortho, Vec3 pos, Vec3 euler) {
        engine::GameObject* g = engine::GameObject::Create("Camera");
        g->transform()->SetPosition(pos);
        g->transform()->SetRotation(engine::Quat::Euler(euler));
        auto* c = g->AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 5;
        c->fieldOfView = 60;
        return c;
    }
    // Compares each component on its own, so a failure names the axis that is off.
    static void ExpectNear(Vec3 a, Vec3 b, float tol) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }
};

TEST_F(CameraTest, ConversionsRoundTrip) {
    engine::Screen::SetSize(1280, 720);
    struct Case {
        bool ortho;
        Vec3 pos, euler;
    };
    const Case cams[] = {{true, {1, 2, -10}, {0, 20, 0}},
                         {false, {0, 3, -12}, {15, 30, 5}},
                         {false, {0, 0, -10}, {0, 0, 0}}};
    // All four lie in front of the unrotated perspective camera at z -10, at depths 10, 13, 9 and
    // 20. Perspective divides by depth, so a point at depth 0 could not make the round trip.
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 2.5f, -1}, {0.3f, 0.2f, 10}};
    for (const Case& c : cams) {
        Camera* cam = Make(c.ortho, c.pos, c.euler);
        for (Vec3 p : points) {
            SCOPED_TRACE(testing::Message() << c.ortho << " " << p.x << "," << p.y << "," << p.z);
            Vec3 v = cam->WorldToViewportPoint(p);
            ExpectNear(cam->ViewportToWorldPoint(v), p, 1e-3f);
            Vec3 s = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
            ExpectNear(cam->ScreenToViewportPoint(s), v, 1e-4f);
            // The viewport depth is the distance in front of the camera.
            EXPECT_NEAR(v.z, cam->WorldToCameraSpace(p).z, 1e-4);
        }
        // Every pass makes a new camera, so the finished one is switched off before the next.
        cam->gameObject()->SetActive(false);
    }
}

TEST_F(CameraTest, PerspectiveMapsTheFrustumEdgesToTheViewportEdges) {
    engine::Screen::SetSize(1280, 720);
    Camera* cam = Make(false, {0, 0, -10}, {0, 0, 0});
    // Half the visible height at distance 10: half of the 60 degree field of view is 30 degrees,
    // and 10 * tan(30) is about 5.77.
    float halfH = 10 * std::tan(30 * engine::kDeg2Rad);
    ExpectNear(cam->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10}, 1e-5f);
    ExpectNear(cam->WorldToViewportPoint({0, halfH, 0}), {0.5f, 1, 10}, 1e-5f);
    // The field of view is vertical, so the half width is the half height times the 16:9 aspect,
    // about 10.26.
    ExpectNear(cam->WorldToViewportPoint({-halfH * 16 / 9, 0, 0}), {0, 0.5f, 10}, 1e-5f);
    // Screen y grows upward: the top edge is pixel 720, and depth passes through unchanged.
    ExpectNear(cam->WorldToScreenPoint({0, halfH, 0}), {640, 720, 10}, 1e-3f);
    // Farther points shrink toward the centre.
    EXPECT_LT(cam->WorldToViewportPoint({0, halfH, 10}).y, 1.0f);
    // Viewport to world at a chosen depth lies on that depth's plane.
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 20}), {2 * halfH * 16 / 9, 2 * halfH, 10}, 1e-3f);
}

TEST_F(CameraTest, ViewportRectAndDepthOrder) {
    engine::Screen::SetSize(1000, 500);
    Camera* back = Make(true, {0, 0, -10}, {0, 0, 0});
    Camera* front = Make(true, {0, 0, -10}, {0, 0, 0});
    back->depth = -1;
    front->depth = 2;
    front->rect = {0.5f, 0, 0.5f, 1};
    auto all = Camera::AllCameras();
    // Stops here on a wrong count, since the next lines index both entries.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], back);
    EXPECT_EQ(all[1], front);
    // The rect covers the right half, x 500 to 1000, so its middle is 500 + 0.5 * 500 = 750.
    ExpectNear(front->ViewportToScreenPoint({0.5f, 0.5f, 0}), {750, 250, 0}, 1e-4f);
    // Aspect comes from the camera's own 500x500 pixel area, not from the 1000x500 screen.
    EXPECT_NEAR(front->aspect(), 1.0f, 1e-6);
}

}  // namespace
}  // namespace tovran::test
