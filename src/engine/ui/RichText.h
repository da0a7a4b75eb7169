#pragma once
// Rich-text markup: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> and
// <size=N> ... </size>, nestable. Anything else that looks like a tag (an
// unknown name, a bad colour, an unmatched closing tag) is kept as literal
// text, so a mistake in a text file shows instead of eating the line.
// Between <noparse> and </noparse> nothing is a tag: texts that come from
// outside (player names from the leaderboard server) go through Escape so
// they show exactly as typed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    int size = 14;
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view markup, Color baseColor, int baseSize,
                                      bool richText = true);
    // The text with every recognised tag removed.
    static std::string Strip(std::string_view markup);
    // Markup that shows `plain` literally, wherever it is put in other markup.
    static std::string Escape(std::string_view plain);
};

}  // namespace engine
