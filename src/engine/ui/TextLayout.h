#pragma once
// Lays styled runs out in lines: words wrap at spaces (and between any two
// CJK characters) within a width, '\n' breaks a line, each line as tall as its
// tallest run. Segments are stretches of one style and one font, the unit the
// backend rasterises.
#include <string>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"

namespace engine {

struct TextSegment {
    std::string text;
    Color color;
    int size = 14;
    FontKind font = FontKind::Latin;
    float x = 0;  // from the line's left end
    float width = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0;
    float height = 0;
    float top = 0;  // distance from the block's top down to this line's top
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
};

class TextLayout {
public:
    // maxWidth <= 0: no wrapping. sizeScale multiplies every run's size.
    static TextLayoutResult Build(const std::vector<TextRun>& runs, float maxWidth,
                                  float lineSpacing, float sizeScale, FontMetrics& metrics);
};

}  // namespace engine
