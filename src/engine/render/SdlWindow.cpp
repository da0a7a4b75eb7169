#include "engine/render/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver, which "opens"
    // a window nobody can see: a game that seems to hang. Only a driver asked
    // for by name (SDL_VIDEODRIVER, for tests) may be one without a screen.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
        Log::Error("Window: no display to open a window on (SDL chose its '" + name + "' driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width, o.height, flags);
    if (!w->window_) {
        Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!w->sdlRenderer_)
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->sdlRenderer_) {
        Log::Error(std::string("Window: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(w->sdlRenderer_, &info) == 0 && info.name)
        Log::Info(std::string("Window: drawing with SDL's '") + info.name + "' renderer");
    w->renderer_ = std::make_unique<SdlRenderer>(w->sdlRenderer_, o.contentRoot);
    w->renderer_->present = true;
    SdlRenderer* renderer = w->renderer_.get();
    w->pump_ = std::make_unique<SdlEventPump>(w->window_, [renderer](const std::string& name) {
        return renderer->textures().Get(name).surface;
    });
    int ow = o.width, oh = o.height;
    SDL_GetRendererOutputSize(w->sdlRenderer_, &ow, &oh);
    Screen::SetSize(ow, oh);
    Screen::SetFullScreen(o.fullScreen);
    Screen::TakeResolutionRequest();
    return w;
}

SdlWindow::~SdlWindow() {
    Detach();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Attach(Engine& engine) {
    SdlEventPump* pump = pump_.get();
    EventSystem::Install(engine, [pump] { pump->Pump(); });
    RenderSystem::Install(engine, renderer_.get());
    attached_ = true;
}

void SdlWindow::Detach() {
    if (!attached_) return;
    EventSystem::Uninstall();
    RenderSystem::Uninstall();
    attached_ = false;
}

void SdlWindow::CaptureNextFrame(const std::string& path, std::function<void(bool ok)> done) {
    SDL_Renderer* r = sdlRenderer_;
    renderer_->onNextFrameDrawn = [r, path, done = std::move(done)] {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        // PNG without alpha: the picture is what the screen shows.
        SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        bool ok = rgb && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels,
                                              rgb->pitch) == 0;
        if (!ok) Log::Error(std::string("Screenshot: cannot read the window: ") + SDL_GetError());
        if (ok && IMG_SavePNG(rgb, path.c_str()) != 0) {
            Log::Error("Screenshot: cannot write '" + path + "': " + IMG_GetError());
            ok = false;
        }
        if (rgb) SDL_FreeSurface(rgb);
        done(ok);
    };
}

#ifdef __EMSCRIPTEN__
namespace {
// The browser calls the frame at its animation frame (the display's rate);
// the page is never blocked, so there is no pacing of our own.
struct BrowserLoop {
    Engine* engine = nullptr;
    long long maxFrames = 0;
    std::function<bool()> keepRunning;
    long long frame = 0;
    double last = 0;
};

void BrowserFrame(void* arg) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(arg);
    if (loop.engine->QuitRequested() || (loop.maxFrames > 0 && loop.frame >= loop.maxFrames) ||
        (loop.keepRunning && !loop.keepRunning())) {
        emscripten_cancel_main_loop();
        return;
    }
    double now = emscripten_get_now();
    float dt = loop.frame == 0 ? 1.0f / 60.0f : static_cast<float>((now - loop.last) / 1000.0);
    loop.last = now;
    // A hidden tab stops the animation frames: its return is one slow frame.
    if (dt > 0.25f) dt = 0.25f;
    if (dt <= 0) dt = 1.0f / 60.0f;
    loop.engine->Step(dt);
    ++loop.frame;
    EM_ASM(
        {
            if (Module['tovranFrame']) Module['tovranFrame']($0);
        },
        emscripten_get_now() - now);
}
}  // namespace

void SdlWindow::Run(Engine& engine, long long maxFrames, const std::function<bool()>& keepRunning) {
    static BrowserLoop loop;
    loop = BrowserLoop{&engine, maxFrames, keepRunning};
    // Does not return: the page runs the frames from now on, and what the
    // caller holds on its stack stays alive for them.
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 1);
}
#else
void SdlWindow::Run(Engine& engine, long long maxFrames, const std::function<bool()>& keepRunning) {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    for (long long frame = 0; !engine.QuitRequested(); ++frame) {
        if (maxFrames > 0 && frame >= maxFrames) break;
        if (keepRunning && !keepRunning()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(now - last) / static_cast<float>(freq);
        last = now;
        // A stall (debugger, dragged window) must not become one giant step.
        if (dt > 0.25f) dt = 0.25f;
        if (frame == 0 || dt <= 0) dt = 1.0f / 60.0f;
        engine.Step(dt);
        int fps = Screen::targetFrameRate();
        if (fps > 0) {
            double target = 1.0 / fps;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
        }
    }
}

#endif

}  // namespace engine
