#pragma once
// Pixel sizes of pictures by name. The render backend answers from the files;
// headless there are no pictures and every size is zero.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SpriteSizes {
public:
    using Provider = std::function<Vec2(const std::string& name)>;
    static void SetProvider(Provider provider);
    static Vec2 Get(const std::string& name);
};

}  // namespace engine
