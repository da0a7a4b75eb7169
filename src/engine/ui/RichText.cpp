/*
 * Splits markup into runs of text that share one colour and size. Parse walks the string once,
 * gathering characters in a buffer and keeping one stack of colours and one of sizes; the top
 * entries style the buffer when it is flushed, and the base values at the bottom are not popped.
 * Escape writes markup that Parse turns back into the plain text, and Strip joins the text of the
 * runs Parse returns.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {

std::vector<TextRun> RichText::Parse(std::string_view s, Color baseColor, int baseSize,
                                     bool richText) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseSize};
    std::string current;
    // Must run before either stack changes, since it styles the gathered text with their current
    // tops. Neighbours of equal style are merged: with base size 14, "a<size=20></size>b" ends as
    // the single run "ab".
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && runs.back().color == colors.back() && runs.back().size == sizes.back())
            runs.back().text += current;
        else
            runs.push_back({current, colors.back(), sizes.back()});
        current.clear();
    };
    static constexpr std::string_view kNoParse = "<noparse>";
    static constexpr std::string_view kNoParseEnd = "</noparse>";
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s.compare(i, kNoParse.size(), kNoParse) == 0) {
            // Literal up to the closing tag (or the end).
            const size_t start = i + kNoParse.size();
            const size_t end = s.find(kNoParseEnd, start);
            // The literal text joins the buffer without a flush because the style stays the same.
            // With no closing tag, the rest of the string is taken.
            current += s.substr(start, end == std::string_view::npos ? end : end - start);
            if (end == std::string_view::npos) break;
            i = end + kNoParseEnd.size();
            continue;
        }
        if (richText && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                bool handled = false;
                // rfind with position 0 can match at the start alone, so this is a prefix test.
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
                    // The whole value must be a number from 1 to 1000: "20px" stops from_chars
                    // early and "0" is out of range, so both tags stay as text.
                    if (r.ec == std::errc() && r.ptr == value.data() + value.size() && n > 0 &&
                        n <= 1000) {
                        flush();
                        sizes.push_back(n);
                        handled = true;
                    }
                } else if (tag == "/color" && colors.size() > 1) {
                    // The size test protects the base colour. Colours and sizes are stacked apart,
                    // so their closing tags may come in either order.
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
        // Just one character is taken from an unrecognised tag, so a real tag inside it is still
        // found: in "<<size=20>" the first '<' becomes text and the size tag after it works.
        current += s[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Escape(std::string_view plain) {
    if (plain.empty()) return {};
    // A closing tag inside the text ends the literal part; outside one it is
    // not a tag, so it shows, and the literal part starts again after it.
    static constexpr std::string_view kEnd = "</noparse>";
    std::string out = "<noparse>";
    size_t from = 0;
    for (size_t at = plain.find(kEnd); at != std::string_view::npos; at = plain.find(kEnd, from)) {
        out += plain.substr(from, at - from);
        // The first tag closes the literal part, the second shows as text, and the third reopens
        // it. So "a</noparse>b" becomes "<noparse>a</noparse></noparse><noparse>b</noparse>",
        // which Parse reads as the original.
        out += "</noparse></noparse><noparse>";
        from = at + kEnd.size();
    }
    out += plain.substr(from);
    out += "</noparse>";
    return out;
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    // The colour and size passed here have no effect on the result, as the text alone is kept.
    for (auto& r : Parse(markup, Color::White(), 14)) out += r.text;
    return out;
}

}  // namespace engine
