#pragma once
// A picture (sprite by name) or, without one, a plain colour filling the
// node's rectangle. Filled images show only `fillAmount` of the picture
// along one axis (health bars, timers). `dissolve` eats the picture away.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : int { Simple, Filled };
enum class FillMethod : int { Horizontal, Vertical };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0: from the left / bottom, 1: from the right / top
    float fillAmount = 1;
    float dissolve = 0;

    // Sizes the rectangle to the picture's pixel size (no change headless).
    void SetNativeSize();
    void Populate(DrawContext& ctx) override;
};

}  // namespace engine
