#pragma once
// A label: UTF-8 text with rich-text colour and size tags, laid out in the
// node's rectangle with an alignment, optional wrapping, an outline, and
// shrink-to-fit (bestFit: the largest size from fontSize down to minSize
// that fits the rectangle). Preferred sizes measure the text as it would lay
// out (width without wrapping, height wrapped at the rectangle's width).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class TextAnchor : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;  // false: lines run past the rectangle's width
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // canvas units; 0 for none

    float preferredWidth();
    float preferredHeight();
    // The size bestFit chose at the last layout (fontSize without bestFit).
    int appliedFontSize();
    // The lines as they lay out in the current rectangle.
    const TextLayoutResult& layout();

    void Populate(DrawContext& ctx) override;

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        bool richText = true, wrap = true, bestFit = false;
        float lineSpacing = 0, width = -1, height = -1;
        int minSize = 0;
        Color color;
        std::string language;
        const void* metrics = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void Refresh();

    Key key_;
    bool valid_ = false;
    TextLayoutResult layout_;
    int appliedSize_ = 14;
};

}  // namespace engine
