/*
 * Keeps one process-wide installation of engine, draw hook and borrowed renderer, and rebuilds a
 * single draw list on each render. That list stays readable after rendering, until the next render
 * clears it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine {

namespace {
struct State {
    Engine* engine = nullptr;
    int hook = 0;
    Renderer* renderer = nullptr;
    DrawList list;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void RenderSystem::Install(Engine& engine, Renderer* renderer) {
    Uninstall();
    S().engine = &engine;
    S().renderer = renderer;
    S().hook = engine.AddHook(FramePhase::Draw, [] { RenderNow(); });
}

void RenderSystem::Uninstall() {
    // The stored engine is touched only while it is still the current one, since it may have been
    // destroyed since Install().
    if (S().engine && Engine::Current() == S().engine && S().hook) S().engine->RemoveHook(S().hook);
    S().engine = nullptr;
    S().hook = 0;
    S().renderer = nullptr;
}

Renderer* RenderSystem::renderer() {
    return S().renderer;
}

void RenderSystem::RenderNow() {
    S().list.Clear();
    DrawListBuilder::Build(&S().list, nullptr);
    if (S().renderer) S().renderer->Render(S().list);
}

const DrawList& RenderSystem::lastList() {
    return S().list;
}

}  // namespace engine
