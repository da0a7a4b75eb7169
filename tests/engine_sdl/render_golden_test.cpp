// The software renderer against a stored picture: solid and picture quads in
// an overlay canvas, a card turned and tilted in a perspective camera, an
// arrow line and sibling drawing order.
//
// The stored picture is tests/fixtures/golden/render_small.png. After an
// intended change of the drawing, write it again with
//   TOVRAN_UPDATE_GOLDEN=1 build/debug/tests/engine_sdl_tests --gtest_filter='RenderGolden*'
// and look at it before committing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "SdlFixture.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace tovran::test {
namespace {

// Draws one small fixed scene through an offscreen target and measures how far two pictures
// differ. The scene is built into the fixture's engine, while a target shows it only between
// Attach and Detach, so the same objects can be drawn by several targets in turn. A step must run
// after each change before the surface is read. Comparisons go through one pixel measure with
// limits rather than exact equality, so small rounding in edges is tolerated while a shifted quad
// is not.
constexpr int kW = 96, kH = 64;

// The two numbers catch different errors: a slight tint over the whole picture raises the mean,
// while a small misplaced shape barely moves the mean but adds bad pixels.
struct Diff {
    double meanAbs = 0;      // per channel, 0..255
    double badFraction = 0;  // pixels off by more than 48 in some channel
};

// Both surfaces must have the same size, because the loops take width and height from the first
// alone. The arguments are left untouched and stay with the caller; only the converted copies are
// freed here.
Diff Compare(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    Diff d;
    long long sum = 0, bad = 0;
    for (int r = 0; r < x->h; ++r) {
        // Rows are stepped by pitch, counted in bytes, since a surface may pad its rows beyond
        // width times four.
        auto* px = static_cast<Uint8*>(x->pixels) + r * x->pitch;
        auto* py = static_cast<Uint8*>(y->pixels) + r * y->pitch;
        for (int c = 0; c < x->w; ++c) {
            int worst = 0;
            // RGBA32 puts red, green, blue and alpha in that byte order on any machine, so
            // stopping at 3 leaves alpha out.
            for (int k = 0; k < 3; ++k) {
                int dd = std::abs(px[c * 4 + k] - py[c * 4 + k]);
                sum += dd;
                worst = std::max(worst, dd);
            }
            // A pixel counts once however many channels are off: differences of 60, 50 and 0 add
            // 110 to the sum but one to the bad pixels. Exactly 48 still passes.
            if (worst > 48) ++bad;
        }
    }
    d.meanAbs = static_cast<double>(sum) / (x->w * x->h * 3.0);
    d.badFraction = static_cast<double>(bad) / (x->w * x->h);
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return d;
}

class RenderGoldenTest : public SdlFixture {
protected:
    // Builds the little scene; `shift` moves one quad (to show the check bites).
    void BuildScene(float shift) {
        engine::GameObject* camObj = engine::GameObject::Create("Camera");
        camObj->transform()->SetPosition({0, 0, -5});
        auto* cam = camObj->AddComponent<engine::Camera>();
        // Perspective makes the tilted card's farther edges come out shorter; an orthographic view
        // would keep opposite edges parallel.
        cam->orthographic = false;
        cam->fieldOfView = 50;
        cam->backgroundColor = {0.1f, 0.15f, 0.3f, 1};
        engine::GameObject* card = engine::GameObject::Create("Card");
        card->transform()->SetPosition({0.9f, 0.2f, 0});
        card->transform()->SetRotation(engine::Quat::Euler(30, 35, 15));
        auto* s = card->AddComponent<engine::SpriteRenderer>();
        s->sprite = "ui/test/card_front";
        s->size = {1.2f, 1.8f};
        engine::GameObject* arrow = engine::GameObject::Create("Arrow");
        auto* line = arrow->AddComponent<engine::LineRenderer>();
        line->SetPositions({-2, -1, 0}, {0.5f, 0.8f, 0});
        line->startWidth = line->endWidth = 0.08f;
        line->startColor = line->endColor = {1, 0.3f, 0.2f, 1};
        line->arrowLength = 0.3f;
        line->arrowWidth = 0.35f;
        line->sortingOrder = 5;

        engine::GameObject* ui = engine::RectTransform::CreateObject("UI");
        ui->AddComponent<engine::Canvas>();
        // Two overlapping squares: the later sibling (green) covers the red.
        auto square = [&](const char* name, engine::Vec2 pos, engine::Color c, const char* sprite) {
            engine::GameObject* g = engine::RectTransform::CreateObject(name, ui);
            auto* rt = engine::RectTransform::Of(g);
            rt->SetSizeDelta({20, 20});
            rt->SetAnchoredPosition(pos);
            auto* img = g->AddComponent<engine::Image>();
            img->color = c;
            img->sprite = sprite;
            return g;
        };
        // Call order sets sibling order. The centres lie 10 apart across and 6 apart vertically,
        // so the 20-unit squares share a 10 by 14 area. Green's alpha of 0.8 lets some red through
        // there, so swapping the two calls would change the picture.
        square("Red", {-34 + shift, 16}, {0.9f, 0.1f, 0.1f, 1}, "");
        square("Green", {-24 + shift, 10}, {0.1f, 0.8f, 0.2f, 0.8f}, "");
        engine::GameObject* box = square("Box", {-30, -16}, engine::Color::White(), "ui/test/box");
        box->transform()->SetLocalEulerAngles({0, 0, 30});
    }

    std::filesystem::path Golden() const {
        return std::filesystem::path(TOVRAN_FIXTURES_DIR) / "golden" / "render_small.png";
    }
};

TEST_F(RenderGoldenTest, SmallSceneMatchesTheStoredPicture) {
    auto target = engine::OffscreenTarget::Create(kW, kH, TOVRAN_CONTENT_DIR);
    ASSERT_TRUE(target);
    target->Attach(engine());
    BuildScene(0);
    Step(2);
    // Any value of the variable counts, even 0. The skip ends the test here, so a fresh picture is
    // never compared with itself and reported as a pass.
    if (std::getenv("TOVRAN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(target->SaveScreenshot(Golden().string()));
        GTEST_SKIP() << "wrote " << Golden();
    }
    SDL_Surface* golden = IMG_Load(Golden().string().c_str());
    ASSERT_NE(golden, nullptr) << Golden();
    // Compare relies on equal sizes, so a mismatch has to stop the test before it runs.
    ASSERT_EQ(golden->w, kW);
    ASSERT_EQ(golden->h, kH);
    Diff d = Compare(target->surface(), golden);
    EXPECT_LT(d.meanAbs, 2.0);
    // Of 6144 pixels at most 61 may be bad.
    EXPECT_LT(d.badFraction, 0.01);

    // The same check notices a quad four pixels off.
    engine::GameObject* ui = scene().Find("UI");
    ASSERT_NE(ui, nullptr);
    // Green moves from -24 to -20. At one unit per pixel that uncovers a strip of 4 by 20 and
    // covers another, about 160 pixels or 2.6 percent, well past the limit.
    engine::RectTransform::Of(ui->FindChild("Green"))->SetAnchoredPosition({-20, 10});
    Step();
    Diff moved = Compare(target->surface(), golden);
    EXPECT_GT(moved.badFraction, 0.01);
    SDL_FreeSurface(golden);
    target->Detach();
}

TEST_F(RenderGoldenTest, BandsDrawTheSamePictureAsOneRenderer) {
    BuildScene(0);
    auto one = engine::OffscreenTarget::Create(kW, kH, TOVRAN_CONTENT_DIR, 1);
    auto five = engine::OffscreenTarget::Create(kW, kH, TOVRAN_CONTENT_DIR, 5);
    ASSERT_TRUE(one && five);
    // Without this check, a target that fell back to a single band would make the comparison below
    // prove nothing.
    EXPECT_EQ(five->renderer().bandCount(), 5u);
    one->Attach(engine());
    Step();
    // The first target lets go before the second attaches, so each draws the same scene alone.
    // Their surfaces are still read after Detach.
    one->Detach();
    five->Attach(engine());
    Step();
    five->Detach();
    // Slanted edges may round one pixel differently in another band; nothing
    // may go missing or move.
    Diff d = Compare(one->surface(), five->surface());
    EXPECT_LT(d.meanAbs, 2.0);
    // This allows 184 pixels, three times the share allowed against the stored picture.
    EXPECT_LT(d.badFraction, 0.03);
}

TEST_F(RenderGoldenTest, ScreenshotIsAPngOfTheTargetSize) {
    // The size differs from the other tests' 96 by 64, so a screenshot of some fixed size would
    // show up.
    auto target = engine::OffscreenTarget::Create(40, 30, TOVRAN_CONTENT_DIR);
    ASSERT_TRUE(target);
    target->Attach(engine());
    BuildScene(0);
    Step();
    auto path = dataDir() / "shot.png";
    // The folder has to exist first, as saving does not create it; the failing save below depends
    // on that.
    std::filesystem::create_directories(dataDir());
    ASSERT_TRUE(target->SaveScreenshot(path.string()));
    SDL_Surface* s = IMG_Load(path.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 40);
    EXPECT_EQ(s->h, 30);
    SDL_FreeSurface(s);
    // Capturing begins after the good save, so the message found comes from the failed one.
    engine::LogCapture capture;
    EXPECT_FALSE(target->SaveScreenshot((dataDir() / "no such folder" / "x.png").string()));
    EXPECT_TRUE(capture.Contains("Screenshot"));
    target->Detach();
}

}  // namespace
}  // namespace tovran::test
