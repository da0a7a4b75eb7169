#pragma once
// The headless renderer: draws nothing, counts frames and items.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    void Render(const DrawList& list) override {
        ++frames;
        lastItemCount = list.items.size();
    }
    long long frames = 0;
    size_t lastItemCount = 0;
};

}  // namespace engine
