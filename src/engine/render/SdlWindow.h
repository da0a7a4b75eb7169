#pragma once
// A desktop window with an SDL_Renderer, the platform's event pump and the
// frame loop that steps the engine at the target frame rate.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/SdlEventPump.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    std::string title = "Tovran";
    std::string contentRoot;
};

class SdlWindow {
public:
    // Null (and a log line) when no window can be opened.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hooks the event pump and the renderer into the engine's frame.
    void Attach(Engine& engine);
    void Detach();
    // Steps the engine with real frame times until it quits, keepRunning
    // answers false, or maxFrames (when positive) have run, sleeping to keep
    // to Screen::targetFrameRate.
    void Run(Engine& engine, long long maxFrames = 0,
             const std::function<bool()>& keepRunning = {});

    // Writes the next drawn frame as PNG and then calls `done` with the
    // outcome (false, logged, when it cannot be read or written).
    void CaptureNextFrame(const std::string& path, std::function<void(bool ok)> done);

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdl() const { return window_; }

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlEventPump> pump_;
    bool attached_ = false;
};

}  // namespace engine
