#pragma once
// Connects a renderer to the engine's draw phase: each frame the draw list is
// built from the cameras and canvases and handed to the renderer.
#include "engine/render/Renderer.h"

namespace engine {

class Engine;

class RenderSystem {
public:
    // The renderer must outlive the installation (Uninstall before it dies).
    static void Install(Engine& engine, Renderer* renderer);
    static void Uninstall();
    static Renderer* renderer();
    // Builds the draw list and renders it now (screenshots, benchmarks).
    static void RenderNow();
    static const DrawList& lastList();
};

}  // namespace engine
