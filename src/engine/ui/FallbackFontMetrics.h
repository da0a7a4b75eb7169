#pragma once
// A fixed-advance measure for headless runs and tests: Latin glyphs 0.55 em,
// spaces 0.3 em, CJK 1 em, lines 1.2 em.
#include "engine/ui/FontMetrics.h"

namespace engine {

class FallbackFontMetrics : public FontMetrics {
public:
    float Width(std::string_view utf8, int size, FontKind font) override;
    float LineHeight(int size, FontKind font) override;
};

}  // namespace engine
