/*
 * Breaks styled runs into lines in two passes. Tokenize cuts the text into words, spaces, newlines
 * and single CJK characters, and marks where a line may break. Build then places tokens from left
 * to right, merging neighbours of equal style into segments, and closes a line at a newline or
 * when the next breakable token would overflow. Closing a line trims it, measures it and adds it
 * below the earlier ones.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/FontSettings.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

enum class TokenKind { Word, Space, Newline, Cjk };

struct Token {
    std::string text;
    size_t run = 0;
    FontKind font = FontKind::Latin;
    TokenKind kind = TokenKind::Word;
    bool breakBefore = false;
};

// Punctuation that must not start a line.
bool NoBreakBefore(char32_t cp) {
    static const char32_t kClosers[] = {0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0x3001, 0xFF1B,
                                        0xFF1A, 0xFF09, 0x300D, 0x300F, 0x3011};
    return std::find(std::begin(kClosers), std::end(kClosers), cp) != std::end(kClosers);
}

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    // Starting as if after a newline lets the first token count as breakable.
    TokenKind prevKind = TokenKind::Newline;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        for (size_t i = 0; i < s.size();) {
            size_t start = i;
            char32_t cp = utf8::Next(s, i);
            // Tabs lay out as spaces.
            std::string piece = cp == '\t' ? std::string(1, ' ') : s.substr(start, i - start);
            TokenKind kind = cp == '\n'                ? TokenKind::Newline
                             : cp == ' ' || cp == '\t' ? TokenKind::Space
                             : utf8::IsCjk(cp)         ? TokenKind::Cjk
                                                       : TokenKind::Word;
            // Skipped before prevKind is updated, so a carriage return leaves no trace in the
            // break rules.
            if (cp == '\r') continue;
            FontKind font = FontSettings::FontFor(cp);
            // Only words and spaces grow. Each CJK character stays a token of its own so that a
            // line can break between two of them, and each newline must end its own line.
            bool canJoin = !tokens.empty() && tokens.back().run == r &&
                           tokens.back().font == font && tokens.back().kind == kind &&
                           (kind == TokenKind::Word || kind == TokenKind::Space);
            if (canJoin) {
                tokens.back().text += piece;
            } else {
                Token t;
                t.text = piece;
                t.run = r;
                t.font = font;
                t.kind = kind;
                // A word split by a style change gives two tokens with no break between them, so a
                // colour tag inside a word cannot wrap it. Closing punctuation stays with the
                // character before it unless a space or newline comes between.
                t.breakBefore =
                    prevKind == TokenKind::Space || prevKind == TokenKind::Newline ||
                    ((kind == TokenKind::Cjk || prevKind == TokenKind::Cjk) && !NoBreakBefore(cp));
                tokens.push_back(std::move(t));
            }
            prevKind = kind;
        }
    }
    return tokens;
}

}  // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, float maxWidth,
                                   float lineSpacing, float sizeScale, FontMetrics& metrics) {
    TextLayoutResult result;
    auto sizeOf = [&](size_t run) {
        // Rounds to whole sizes and never below 1: size 14 at scale 0.75 is 10.5, which becomes
        // 11.
        return std::max(1, static_cast<int>(std::lround(runs[run].size * sizeScale)));
    };
    std::vector<Token> tokens = Tokenize(runs);

    TextLine line;
    int lineRunSize = runs.empty() ? 14 : sizeOf(0);
    float x = 0;
    auto finish = [&] {
        // Trailing spaces neither count toward the width nor get drawn.
        while (!line.segments.empty()) {
            TextSegment& last = line.segments.back();
            size_t end = last.text.find_last_not_of(' ');
            if (end == std::string::npos) {
                line.segments.pop_back();
                continue;
            }
            last.text.erase(end + 1);
            break;
        }
        float lx = 0, h = 0;
        for (TextSegment& seg : line.segments) {
            seg.x = lx;
            // Measured again on the merged and trimmed text; the running x only served to decide
            // where to wrap.
            seg.width = metrics.Width(seg.text, seg.size, seg.font);
            lx += seg.width;
            h = std::max(h, metrics.LineHeight(seg.size, seg.font));
        }
        // An empty line has no segment to take a height from, so it uses the size of the run last
        // reached.
        if (line.segments.empty()) h = metrics.LineHeight(lineRunSize, FontKind::Latin);
        line.width = lx;
        line.height = h * lineSpacing;
        line.top = result.height;
        result.height += line.height;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(std::move(line));
        line = TextLine{};
        x = 0;
    };

    for (const Token& t : tokens) {
        int size = sizeOf(t.run);
        lineRunSize = size;
        if (t.kind == TokenKind::Newline) {
            finish();
            continue;
        }
        float w = metrics.Width(t.text, size, t.font);
        // With maxWidth 100, x 70 and a word of width 40, 110 is too wide and the word starts a
        // new line. Spaces never wrap, and a token wider than the limit stays whole on a line of
        // its own if nothing precedes it.
        if (maxWidth > 0 && t.kind != TokenKind::Space && !line.segments.empty() && t.breakBefore &&
            x + w > maxWidth + 0.01f) {
            finish();
        }
        // Spaces at the start of later lines are dropped, after a wrap or a newline alike; those
        // that open the whole text are kept.
        if (t.kind == TokenKind::Space && line.segments.empty() && !result.lines.empty()) continue;
        if (!line.segments.empty() && line.segments.back().font == t.font &&
            line.segments.back().size == size && line.segments.back().color == runs[t.run].color) {
            line.segments.back().text += t.text;
        } else {
            TextSegment seg;
            seg.text = t.text;
            seg.color = runs[t.run].color;
            seg.size = size;
            seg.font = t.font;
            line.segments.push_back(std::move(seg));
        }
        x += w;
    }
    // Empty text has no lines at all.
    if (!tokens.empty()) finish();
    return result;
}

}  // namespace engine
