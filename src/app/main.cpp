// The tovran program: reads the command line, sets up the data folder and the
// log, registers the scenes and runs the frame loop until the game ends (or
// for --frames N frames).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "app/CommandLine.h"
#include "app/ScriptedInput.h"
#include "data/DataManager.h"
#include "data/RandomManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontSettings.h"
#include "engine/ui/Screen.h"
#include "presentation/GameScenes.h"
#include "run/SocketManager.h"
#include "ui/shell/UIActionQueue.h"

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int) {
    gStopSignal = 1;
}

void RegisterScenes(const tovran::CommandLine& cl) {
    // The main menu, the game scene and the loading scene, with every manager
    // of the game; the panels arrive with their own code. A seeded new run
    // draws every random stream from its seed, as the simulator's runs do.
    // The game scene shows its tutorial hints.
    tovran::InstallGameScenes(cl.seed >= 0, true);
    // A run started from the menu repeats too when a seed is given.
    if (cl.seed >= 0 && cl.newRun <= 0) tovran::RandomManager::FixNewRunSeeds(cl.seed);
    engine::RegisterRenderTestScene();
}

// The first scene: a new run's game scene (--new-run), else the named one.
bool StartFirstScene(const tovran::CommandLine& cl, const std::string& scene) {
    if (cl.newRun > 0) return tovran::StartNewRun(cl.newRun, cl.difficulty, cl.seed);
    return engine::Scenes::LoadNow(scene);
}

// Runs frames at the target frame rate (a counted or scripted run goes as
// fast as it can) until the game quits, a stop signal arrives, the count is
// reached or the script has ended.
int RunFrames(engine::Engine& engine, const tovran::CommandLine& cl,
              tovran::ScriptedInput& script) {
    using Clock = std::chrono::steady_clock;
    constexpr float kFrame = 1.0f / 60.0f;
    if (cl.frames > 0 || script.active()) {
        for (int i = 0; (cl.frames <= 0 || i < cl.frames) && !engine.QuitRequested() &&
                        !gStopSignal && (!script.active() || script.BeforeFrame());
             ++i)
            engine.Step(kFrame);
        return 0;
    }
    auto last = Clock::now();
    while (!engine.QuitRequested() && !gStopSignal) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall (a suspended process) counts as one slow frame.
        engine.Step(dt > 0.25f ? 0.25f : dt);
        // Paced like a window would be, at the frame rate the game asked for.
        int fps = engine::Screen::targetFrameRate();
        float frame = fps > 0 ? 1.0f / static_cast<float>(fps) : kFrame;
        std::this_thread::sleep_until(
            now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frame)));
    }
    return 0;
}

// The window or picture size: --size, else 1280x720; --portrait turns a
// landscape size upright.
void ScreenSize(const tovran::CommandLine& cl, int& w, int& h) {
    w = cl.width > 0 ? cl.width : 1280;
    h = cl.height > 0 ? cl.height : 720;
    if (cl.portrait && w > h) std::swap(w, h);
}

// Draws the scene offscreen with the software renderer for --frames frames
// (3 by default: layouts deferred to after the first frame have settled; with
// a script, until it ends) and writes the picture.
int RunScreenshot(engine::Engine& engine, const tovran::CommandLine& cl, const std::string& scene,
                  tovran::ScriptedInput& script) {
    int w = 0, h = 0;
    ScreenSize(cl, w, h);
    auto target = engine::OffscreenTarget::Create(w, h, TOVRAN_CONTENT_DIR);
    if (!target) return 1;
    target->Attach(engine);
    script.UseOffscreen(*target);
    if (!StartFirstScene(cl, scene)) {
        std::fprintf(stderr, "tovran: cannot start scene '%s' (see tovran.log)\n", scene.c_str());
        return 1;
    }
    int frames = cl.frames > 0 ? cl.frames : 3;
    for (int i = 0; !engine.QuitRequested() && !gStopSignal; ++i) {
        bool scripted = script.BeforeFrame();
        if (scripted ? cl.frames > 0 && i >= cl.frames : i >= frames) break;
        engine.Step(1.0f / 60.0f);
    }
    bool ok = target->SaveScreenshot(cl.screenshot);
    target->Detach();
    if (ok) std::printf("tovran: wrote %s (%dx%d)\n", cl.screenshot.c_str(), w, h);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    tovran::CommandLine cl = tovran::CommandLine::Parse(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "tovran: %s\n%s", cl.error.c_str(),
                     tovran::CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(tovran::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("tovran %s\n", TOVRAN_VERSION);
        return 0;
    }

    if (!cl.dataDir.empty()) engine::Paths::SetDataDir(cl.dataDir);
    if (!cl.server.empty()) tovran::SocketManager::SetServerUrl(cl.server);
    // The tables and texts come from the same content folder as the pictures
    // and sounds.
    tovran::DataManager::SetContentDir(TOVRAN_CONTENT_DIR);
    engine::Log::SetFile(engine::Paths::DataDir() / "tovran.log");
    // A scripted run's log shows what the script did (the cards played, ...).
    if (!cl.input.empty()) engine::Log::SetFileMinimumLevel(engine::LogLevel::Info);
#ifdef __EMSCRIPTEN__
    // The page's tests ask for the same (?log=info).
    if (std::getenv("TOVRAN_WEB_LOG_INFO"))
        engine::Log::SetFileMinimumLevel(engine::LogLevel::Info);
#endif

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // One font file for all text, for languages the default fonts lack.
    const char* envFont = std::getenv("TOVRAN_FONT");
    if (!cl.font.empty())
        engine::FontSettings::SetOverrideFontPath(cl.font);
    else if (envFont && *envFont)
        engine::FontSettings::SetOverrideFontPath(envFont);

    if (!cl.actionLog.empty() && !tovran::UIActionQueue::OpenActionLog(cl.actionLog)) {
        std::fprintf(stderr, "tovran: cannot write the action log %s\n", cl.actionLog.c_str());
        engine::Log::SetFile({});
        return 2;
    }
    engine::Engine engine;
    RegisterScenes(cl);
    tovran::ScriptedInput script(cl.input);
    if (!script.readable()) {
        engine::Log::SetFile({});
        return 2;
    }
    const std::string scene = cl.scene.empty() ? "Main" : cl.scene;
    if (!cl.screenshot.empty()) {
        int rc = script.ExitCode(RunScreenshot(engine, cl, scene, script));
        engine::Log::SetFile({});
        return rc;
    }
    int w = 0, h = 0;
    ScreenSize(cl, w, h);
    std::unique_ptr<engine::SdlWindow> window;
    if (!cl.headless) {
        engine::WindowOptions wo;
        wo.width = w;
        wo.height = h;
        wo.contentRoot = TOVRAN_CONTENT_DIR;
        window = engine::SdlWindow::Open(wo);
        if (!window) {
            // Quietly running without a picture would look like a hang; say
            // what failed and how to run without a display on purpose.
            const char* display = std::getenv("DISPLAY");
            const char* wayland = std::getenv("WAYLAND_DISPLAY");
            std::fprintf(stderr,
                         "tovran: cannot open a window (%s).\n"
                         "  Start it from a desktop session, or use --headless to run without a "
                         "window,\n  or --screenshot FILE.png to draw one picture offscreen.\n",
                         (display && *display) || (wayland && *wayland)
                             ? "the display refused it; see tovran.log"
                             : "no display: DISPLAY and WAYLAND_DISPLAY are unset");
            engine::Log::SetFile({});
            return 1;
        }
    }
    engine::Audio::Start(TOVRAN_CONTENT_DIR, !window);
    engine::NullRenderer nullRenderer;
    if (window) {
        window->Attach(engine);
        script.UseWindow(*window);
    } else {
        engine::Screen::SetSize(w, h);
        engine::EventSystem::Install(engine);
        engine::RenderSystem::Install(engine, &nullRenderer);
    }
    int rc = StartFirstScene(cl, scene) ? 0 : 1;
    if (rc != 0)
        std::fprintf(stderr, "tovran: cannot start scene '%s' (see tovran.log)\n", scene.c_str());
    if (rc == 0 && window)
        // A window stays open for the player after the script's last step.
        window->Run(engine, cl.frames, [&script] {
            script.BeforeFrame();
            return !gStopSignal;
        });
    else if (rc == 0)
        rc = RunFrames(engine, cl, script);
    rc = script.ExitCode(rc);
    engine::EventSystem::Uninstall();
    engine::RenderSystem::Uninstall();
    engine::Audio::Shutdown();
    tovran::UIActionQueue::OpenActionLog({});
    engine::Log::SetFile({});
    return rc;
}
