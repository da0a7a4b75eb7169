#pragma once
// "RenderTest": a scene that exercises the renderer for screenshots: pictures,
// cards turned and tilted in a perspective camera, a dissolving card, an
// arrow line, fog, English and Chinese text with colour tags, and buttons in
// each of their states, laid out for landscape or portrait screens.
namespace engine {

void RegisterRenderTestScene();

}  // namespace engine
