#pragma once
// Draws without a display: SDL's software renderer onto a memory surface of a
// chosen size, for screenshots, golden-picture tests and benchmarks.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Engine;

class OffscreenTarget {
public:
    // Also sets the Screen's size. Null (and a log line) on failure. `bands`
    // 0 picks one band per core (up to 16) for targets tall enough.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height,
                                                   const std::string& contentRoot, int bands = 0);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Hooks the renderer into the engine's draw phase and the (platform-less)
    // event system into its input phase.
    void Attach(Engine& engine);
    void Detach();
    // Writes the last drawn frame as PNG; false (logged) on failure.
    bool SaveScreenshot(const std::string& path) const;

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;

private:
    OffscreenTarget() = default;
    SDL_Surface* surface_ = nullptr;
    // One software renderer per band of rows, each over its own view of the
    // surface's pixels.
    std::vector<SDL_Surface*> bandSurfaces_;
    std::vector<SDL_Renderer*> bandRenderers_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool attached_ = false;
};

}  // namespace engine
