// Canvas sizing for screens of every shape, and rectangles placed by anchors,
// pivots and edges following their parents when the screen changes.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace tovran::test {
namespace {

using engine::RectTransform;
using engine::Screen;
using engine::Vec2;

// The tests resize the global screen, let the canvas lay itself out, and compare rectangles in
// canvas units or world corners with expected numbers. A layout pass has to come between a resize
// and a reading, through canvas->Layout() or Step(). Canvas children are measured from the canvas
// centre, which is why half sizes such as 960 and 540 turn up in the expected positions.
class LayoutTest : public UiFixture {};

// One screen and the layout it should give. The scale is screen pixels per canvas unit, so size
// times scale gives back the screen: 1920 * 2/3 = 1280.
struct ScalerCase {
    int w, h;
    float match;
    float scale;
    Vec2 size;  // canvas units
};

TEST_F(LayoutTest, ScalerMatchesTheReferenceOnEveryScreen) {
    // With match 0 the scale is the width ratio, 2560 / 1920 = 4/3, leaving 1080 / (4/3) = 810
    // units of height. With match 1 it is the height ratio, 1080 / 1080 = 1, and the width grows
    // to 2560 units.
    const ScalerCase cases[] = {
        {1920, 1080, 0.5f, 1.0f, {1920, 1080}},    {1280, 720, 0.5f, 2.0f / 3, {1920, 1080}},
        {720, 1280, 0.5f, 2.0f / 3, {1080, 1920}},  // portrait measures against 1080x1920
        {2560, 1080, 0.0f, 4.0f / 3, {1920, 810}},  // wide screen, matched by width
        {2560, 1080, 1.0f, 1.0f, {2560, 1080}},     // ... by height
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        // Set before Layout, which works out the scale from it.
        scaler->matchWidthOrHeight = c.match;
        canvas->Layout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        Vec2 size = RectTransform::Of(canvasObject)->rect().size();
        EXPECT_NEAR(size.x, c.size.x, 0.05);
        EXPECT_NEAR(size.y, c.size.y, 0.05);
        // The canvas covers the screen exactly.
        engine::Vec3 corners[4];
        // Corner 0 is the lower left and corner 2 the upper right. World units here equal screen
        // pixels, with the origin at the lower left of the screen.
        RectTransform::Of(canvasObject)->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 0.05);
        EXPECT_NEAR(corners[0].y, 0, 0.05);
        EXPECT_NEAR(corners[2].x, c.w, 0.05);
        EXPECT_NEAR(corners[2].y, c.h, 0.05);
    }
}

TEST_F(LayoutTest, OrientationCodesFollowTheScreenShape) {
    int calls = 0, lastW = 0;
    // The listener holds references to locals of this test, so it must be removed by its id before
    // they go out of scope.
    int id = Screen::AddResizeListener([&](int w, int) {
        ++calls;
        lastW = w;
    });
    // Counts as the first call only because the screen starts at some other size.
    Screen::SetSize(1280, 720);
    EXPECT_EQ(Screen::orientation(), 3);
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::orientation(), 5);
    Screen::SetSize(720, 1280);  // no change, no call
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lastW, 720);
    int aw = 0, ah = 0;
    // 720x1280 divided by the common factor 80 gives 9:16.
    Screen::AspectRatio(aw, ah);
    EXPECT_EQ(aw, 9);
    EXPECT_EQ(ah, 16);
    // The resize after this must leave the count at 2, which shows that the listener is gone.
    Screen::RemoveResizeListener(id);
    Screen::SetSize(800, 600);
    EXPECT_EQ(calls, 2);
}

TEST_F(LayoutTest, AnchoredChildrenFollowTheCanvasWhenTheScreenTurns) {
    engine::GameObject* top = engine::RectTransform::CreateObject("Top", canvasObject);
    auto* rt = RectTransform::Of(top);
    // Each call fixes one axis only: Top sets the vertical inset and height, Right the horizontal
    // inset and width. Both are needed to place the rectangle.
    rt->SetInsetAndSizeFromParentEdge(engine::RectEdge::Top, 20, 100);
    rt->SetInsetAndSizeFromParentEdge(engine::RectEdge::Right, 30, 200);
    engine::GameObject* fill = engine::RectTransform::CreateObject("Fill", canvasObject);
    RectTransform::Of(fill)->Stretch();
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{720, 1280}, std::pair{1280, 720}}) {
        SCOPED_TRACE(w);
        Screen::SetSize(w, h);
        Step();
        Vec2 canvasSize = RectTransform::Of(canvasObject)->rect().size();
        engine::Vec3 c[4];
        // These corners are relative to the rectangle's own pivot, so the local position is added
        // below to get canvas coordinates. On a 1920x1080 canvas the upper right corner comes to
        // 960 - 30 = 930 and 540 - 20 = 520.
        rt->GetLocalCorners(c);
        // In the canvas's own units: 30 from the right edge, 20 below the top.
        engine::Vec3 p = rt->localPosition();
        EXPECT_NEAR(p.x + c[2].x, canvasSize.x / 2 - 30, 0.01);
        EXPECT_NEAR(p.y + c[2].y, canvasSize.y / 2 - 20, 0.01);
        EXPECT_NEAR(rt->rect().width, 200, 0.01);
        EXPECT_NEAR(rt->rect().height, 100, 0.01);
        EXPECT_EQ(RectTransform::Of(fill)->rect().size(), canvasSize);
    }
}

TEST_F(LayoutTest, AnchoredPositionAndLocalPositionStayInStep) {
    engine::GameObject* g = engine::RectTransform::CreateObject("G", canvasObject);
    auto* rt = RectTransform::Of(g);
    Step();
    rt->SetAnchors({0, 0}, {0, 0});  // lower-left corner of the 1920x1080 canvas
    rt->SetAnchoredPosition({100, 50});
    EXPECT_NEAR(rt->localPosition().x, -960 + 100, 1e-3);
    EXPECT_NEAR(rt->localPosition().y, -540 + 50, 1e-3);
    // Moving by position reads back as an anchored position.
    rt->SetLocalPosition({-960 + 300, -540 + 10, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, 10, 1e-3);
    // Re-parenting keeps the world position.
    engine::GameObject* other = Box("Other", {200, 200}, {50, 50});
    // Taken before the parent changes. The Step afterwards makes sure a layout pass does not move
    // the object either.
    engine::Vec3 before = rt->position();
    g->SetParent(other, true);
    Step();
    EXPECT_NEAR(rt->position().x, before.x, 1e-3);
    EXPECT_NEAR(rt->position().y, before.y, 1e-3);
}

TEST_F(LayoutTest, SizeWithCurrentAnchorsSetsTheVisibleSize) {
    engine::GameObject* g = engine::RectTransform::CreateObject("G", canvasObject);
    auto* rt = RectTransform::Of(g);
    rt->SetAnchors({0.25f, 0}, {0.75f, 1});  // 960 wide, 1080 tall from the anchors
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 500);
    rt->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 80);
    EXPECT_NEAR(rt->rect().width, 500, 1e-3);
    EXPECT_NEAR(rt->rect().height, 80, 1e-3);
    // sizeDelta is the size minus the span between the anchors, so it goes negative when the
    // rectangle is smaller than that span: 500 - 960 = -460.
    EXPECT_NEAR(rt->sizeDelta().x, 500 - 960, 1e-3);
}

}  // namespace
}  // namespace tovran::test
