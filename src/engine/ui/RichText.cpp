#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {

std::vector<TextRun> RichText::Parse(std::string_view s, Color baseColor, int baseSize,
                                     bool richText) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseSize};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && runs.back().color == colors.back() && runs.back().size == sizes.back())
            runs.back().text += current;
        else
            runs.push_back({current, colors.back(), sizes.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                bool handled = false;
                if (tag.rfind("color=", 0) == 0) {
                    std::string value(tag.substr(6));
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    Color c;
                    if (!value.empty() && value[0] == '#' && Color::FromHex(value.c_str(), c)) {
                        flush();
                        colors.push_back(c);
                        handled = true;
                    }
                } else if (tag.rfind("size=", 0) == 0) {
                    std::string_view value = tag.substr(5);
                    int n = 0;
                    auto r = std::from_chars(value.data(), value.data() + value.size(), n);
                    if (r.ec == std::errc() && r.ptr == value.data() + value.size() && n > 0 &&
                        n <= 1000) {
                        flush();
                        sizes.push_back(n);
                        handled = true;
                    }
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                    handled = true;
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                    handled = true;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current += s[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (auto& r : Parse(markup, Color::White(), 14)) out += r.text;
    return out;
}

}  // namespace engine
