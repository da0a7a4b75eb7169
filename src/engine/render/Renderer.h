#pragma once
// A render backend: draws one frame's draw list (SDL_Renderer in a window or
// offscreen; NullRenderer headless).
#include "engine/ui/DrawList.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list) = 0;
};

}  // namespace engine
