// The SDL backends: real fonts for text, pictures by safe names, the event
// pump turning platform events into the game's input, and key numbering.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "SdlFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/SdlEventPump.h"
#include "engine/input/SdlKeyMap.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tovran::test {
namespace {

class SdlBackendTest : public SdlFixture {};

// Counts pixels that are clearly red.
int RedPixels(SDL_Surface* surface) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4] > 180 && row[x * 4 + 1] < 80 && row[x * 4 + 2] < 80) ++n;
    }
    SDL_FreeSurface(s);
    return n;
}

TEST_F(SdlBackendTest, TextDrawsWithRealFontsAndColourTags) {
    auto target = engine::OffscreenTarget::Create(200, 60, TOVRAN_CONTENT_DIR);
    ASSERT_TRUE(target);
    auto& fonts = target->renderer().fonts();
    ASSERT_TRUE(fonts.ok());
    // Both scripts measure with a real face now.
    EXPECT_GT(engine::FontMetrics::Current().Width("中文", 20, engine::FontKind::Cjk), 30);
    EXPECT_GT(engine::FontMetrics::Current().Width("Attack", 20, engine::FontKind::Latin), 30);
    target->Attach(engine());
    engine::GameObject* ui = engine::RectTransform::CreateObject("UI");
    ui->AddComponent<engine::Canvas>();
    engine::GameObject* label = engine::RectTransform::CreateObject("Label", ui);
    engine::RectTransform::Of(label)->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 30;
    text->text = "plain";
    Step();
    EXPECT_EQ(RedPixels(target->surface()), 0);
    text->text = "<color=#FF0000>红色</color> red";
    Step();
    EXPECT_GT(RedPixels(target->surface()), 40);
    // Drawing the same text again reuses its picture.
    size_t cached = target->renderer().textCacheSize();
    Step(3);
    EXPECT_EQ(target->renderer().textCacheSize(), cached);
    target->Detach();
}

TEST_F(SdlBackendTest, PicturesLoadByNameAndUnsafeNamesAreRefused) {
    auto target = engine::OffscreenTarget::Create(16, 16, TOVRAN_CONTENT_DIR);
    ASSERT_TRUE(target);
    auto& textures = target->renderer().textures();
    EXPECT_TRUE(textures.Get("ui/test/card_front"));  // SVG
    EXPECT_EQ(textures.Size("ui/test/card_front"), (engine::Vec2{200, 300}));
    engine::LogCapture capture;
    for (const char* bad : {"../CMakeLists", "/etc/passwd", "ui/../../README.md", "no/such"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(textures.Resolve(bad), "");
        EXPECT_FALSE(textures.Get(bad));
    }
    // Each missing picture is reported once, however often it is drawn.
    textures.Get("no/such");
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 4u);
}

TEST_F(SdlBackendTest, KeysMapToTheGamesCodes) {
    struct Case {
        SDL_Keycode sdl;
        int code;
    };
    const Case cases[] = {{SDLK_a, 97},
                          {SDLK_z, 122},
                          {SDLK_0, 48},
                          {SDLK_9, 57},
                          {SDLK_RETURN, 13},
                          {SDLK_ESCAPE, 27},
                          {SDLK_SPACE, 32},
                          {SDLK_BACKSPACE, 8},
                          {SDLK_F1, engine::KeyCode::F1},
                          {SDLK_UP, engine::KeyCode::UpArrow},
                          {SDLK_KP_5, engine::KeyCode::Keypad0 + 5},
                          {SDLK_APPLICATION, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::MapSdlKey(c.sdl), c.code) << c.sdl;
        EXPECT_LT(engine::MapSdlKey(c.sdl), engine::KeyCode::Limit);
    }
}

// A 320x200 window on SDL's dummy driver; null where it cannot open.
std::unique_ptr<engine::SdlWindow> OpenSmallWindow() {
    engine::WindowOptions o;
    o.width = 320;
    o.height = 200;
    o.contentRoot = TOVRAN_CONTENT_DIR;
    return engine::SdlWindow::Open(o);
}

TEST_F(SdlBackendTest, EventPumpFeedsPointerKeysFocusAndQuit) {
    auto window = OpenSmallWindow();
    if (!window) GTEST_SKIP() << "no offscreen video driver";
    window->Attach(engine());
    EXPECT_EQ(engine::Screen::width(), 320);
    std::vector<int> keys;
    engine::Input::AddKeyListener([&](engine::KeyEventKind k, int code) {
        if (k == engine::KeyEventKind::Down) keys.push_back(code);
    });
    std::vector<bool> pauses;
    engine::Application::AddPauseListener([&](bool p) { pauses.push_back(p); });

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    SDL_PushEvent(&e);
    e.key.repeat = 1;  // auto-repeat is not a new press
    SDL_PushEvent(&e);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 10;
    m.motion.y = 30;
    SDL_PushEvent(&m);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&w);
    Step();
    EXPECT_EQ(keys, (std::vector<int>{'d'}));
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vec2{10, 170}));  // y up
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    Step();
    EXPECT_TRUE(engine().QuitRequested());
    window->Detach();
}

// A finger through SDL's touch mouse: a tap clicks, a drag presses where it
// began, and a touch held still becomes the right button until it lifts.
TEST_F(SdlBackendTest, TouchTapsDragsAndLongPressesAsThePointer) {
    auto window = OpenSmallWindow();
    if (!window) GTEST_SKIP() << "no offscreen video driver";
    engine::SdlEventPump pump(window->sdl());
    using K = engine::InputEvent::Kind;
    using B = engine::PointerButton;
    auto button = [](bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    auto motion = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    };
    struct Seen {
        K kind;
        B button;
        engine::Vec2 at;
        bool operator==(const Seen&) const = default;
    };
    auto taken = [&] {
        pump.Pump();
        std::vector<Seen> out;
        for (const engine::InputEvent& e : engine::Input::TakeQueued())
            if (e.kind != K::PointerMove) out.push_back({e.kind, e.button, e.position});
        return out;
    };

    // A tap: nothing until the finger lifts, then the press and the release.
    button(true, 10, 20);
    EXPECT_TRUE(taken().empty());
    button(false, 11, 20);
    EXPECT_EQ(taken(), (std::vector<Seen>{{K::PointerDown, B::Left, {10, 180}},
                                          {K::PointerUp, B::Left, {11, 180}}}));
    // A drag: the press where the finger began once it has moved far enough.
    button(true, 50, 50);
    motion(52, 50);
    EXPECT_TRUE(taken().empty());
    motion(90, 50);
    EXPECT_EQ(taken(), (std::vector<Seen>{{K::PointerDown, B::Left, {50, 150}}}));
    button(false, 90, 50);
    EXPECT_EQ(taken(), (std::vector<Seen>{{K::PointerUp, B::Left, {90, 150}}}));
    // A long press: the right button, held until the finger lifts.
    button(true, 30, 40);
    EXPECT_TRUE(taken().empty());
    SDL_Delay(static_cast<Uint32>(engine::SdlEventPump::kLongPressSeconds * 1000) + 50);
    EXPECT_EQ(taken(), (std::vector<Seen>{{K::PointerDown, B::Right, {30, 160}}}));
    button(false, 30, 40);
    EXPECT_EQ(taken(), (std::vector<Seen>{{K::PointerUp, B::Right, {30, 160}}}));
}

}  // namespace
}  // namespace tovran::test
