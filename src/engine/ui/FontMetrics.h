#pragma once
// Measures text for layout. The SDL backend installs one that asks the real
// fonts; without it (headless) FallbackFontMetrics keeps layouts deterministic.
#include <string_view>

#include "engine/ui/DrawList.h"

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Advance width of a UTF-8 string at a size (canvas units).
    virtual float Width(std::string_view utf8, int size, FontKind font) = 0;
    virtual float LineHeight(int size, FontKind font) = 0;

    // The installed metrics (the fallback when none is installed). Callers
    // that install one remove it before it dies.
    static FontMetrics& Current();
    static void Install(FontMetrics* metrics);
};

}  // namespace engine
