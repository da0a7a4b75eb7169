// Texts from outside (names and texts from the leaderboard server) shown
// through RichText::Escape keep every character and never take a style, also
// when they are set inside the game's own coloured markup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

const Color kWhite = Color::White();
const Color kGreen{0, 1, 0, 1};

TEST(RichTextEscapeTest, EscapedTextShowsLiterallyInOneUnstyledRun) {
    const std::string plains[] = {
        "Ann",
        "<color=#FF0000>Red</color>",
        "<size=200>HUGE",
        "</color></size>",
        "a</noparse><color=#FF0000>b",
        "</noparse>",
        "<noparse>x",
        "x</noparse",
        "<</noparse>>",
        "1 < 2 > 0",
    };
    for (const std::string& plain : plains) {
        SCOPED_TRACE(plain);
        const std::vector<TextRun> runs = RichText::Parse(RichText::Escape(plain), kWhite, 20);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].text, plain);
        EXPECT_EQ(runs[0].size, 20);
        EXPECT_EQ(runs[0].color, kWhite);
        EXPECT_EQ(RichText::Strip(RichText::Escape(plain)), plain);
    }
    EXPECT_TRUE(RichText::Parse(RichText::Escape(""), kWhite, 20).empty());
}

TEST(RichTextEscapeTest, EscapedTextInsideTheGamesMarkupTakesOnlyTheGamesStyle) {
    const std::string markup =
        "<color=#00FF00>" + RichText::Escape("</color><size=90>Eve") + "</color> 900";
    const std::vector<TextRun> runs = RichText::Parse(markup, kWhite, 20);
    const std::vector<TextRun> expected = {{"</color><size=90>Eve", kGreen, 20},
                                           {" 900", kWhite, 20}};
    EXPECT_EQ(runs, expected);
}

TEST(RichTextEscapeTest, NoParseIsOnlyATagWhereMarkupIsOn) {
    // With rich text off everything is literal already, the escape included.
    const std::vector<TextRun> off = RichText::Parse("<noparse>x</noparse>", kWhite, 20, false);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].text, "<noparse>x</noparse>");
    // A stray closing tag is shown; an unclosed one runs to the end.
    EXPECT_EQ(RichText::Strip("a</noparse>b"), "a</noparse>b");
    EXPECT_EQ(RichText::Strip("a<noparse><color=#FF0000>b"), "a<color=#FF0000>b");
}

}  // namespace
