/*
 * Adds up fixed per-character advances in em and scales the sum, so "a b" at size 20 is (0.55 +
 * 0.3 + 0.55) * 20 = 28 wide.
 */
#include "engine/ui/FallbackFontMetrics.h"

#include "engine/ui/Utf8.h"

namespace engine {

float FallbackFontMetrics::Width(std::string_view s, int size, FontKind) {
    float w = 0;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = utf8::Next(s, i);
        w += cp == ' ' ? 0.3f : (utf8::IsCjk(cp) ? 1.0f : 0.55f);
    }
    return w * static_cast<float>(size);
}

float FallbackFontMetrics::LineHeight(int size, FontKind) {
    return 1.2f * static_cast<float>(size);
}

}  // namespace engine
