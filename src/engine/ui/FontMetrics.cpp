/*
 * Keeps one unowned pointer to the active metrics; installing null returns callers to the
 * fallback, which is built on first use.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/ui/FallbackFontMetrics.h"

namespace engine {

namespace {
FontMetrics* installed = nullptr;
}

FontMetrics& FontMetrics::Current() {
    static FallbackFontMetrics fallback;
    return installed ? *installed : fallback;
}
void FontMetrics::Install(FontMetrics* metrics) {
    installed = metrics;
}

}  // namespace engine
