// Text: rich-text tags, line breaking for Latin and CJK, preferred sizes and
// shrink-to-fit, measured with the deterministic headless font metrics
// (Latin 0.55 em, space 0.3 em, CJK 1 em, lines 1.2 em).
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FallbackFontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace tovran::test {
namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

const Color kWhite = Color::White();
const Color kRed{1, 0, 0, 1};

TEST(RichTextTest, TagsBecomeRunsAndMistakesStayVisible) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", kWhite, 20}}},
        {"a<color=#FF0000>b</color>c", {{"a", kWhite, 20}, {"b", kRed, 20}, {"c", kWhite, 20}}},
        {"<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128 / 255.0f}, 20}}},
        {"<size=30>big</size> small", {{"big", kWhite, 30}, {" small", kWhite, 20}}},
        {"<color=#FF0000><size=8>n</size>m</color>", {{"n", kRed, 8}, {"m", kRed, 20}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", kWhite, 20}}},
        {"</color>x<b>", {{"</color>x<b>", kWhite, 20}}},
        {"<size=0>x", {{"<size=0>x", kWhite, 20}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", kWhite, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        auto runs = RichText::Parse(c.markup, kWhite, 20);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].size, c.runs[i].size);
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-3);
            EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-3);
        }
    }
    EXPECT_EQ(RichText::Strip("<color=#00FF00>Gain</color> <size=12>3</size>"), "Gain 3");
}

std::vector<std::string> Lines(const std::string& markup, float width) {
    engine::FallbackFontMetrics m;
    auto layout = engine::TextLayout::Build(RichText::Parse(markup, kWhite, 10), width, 1, 1, m);
    std::vector<std::string> out;
    for (auto& line : layout.lines) {
        std::string s;
        for (auto& seg : line.segments) s += seg.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, BreaksAtSpacesAndBetweenCjkCharacters) {
    using L = std::vector<std::string>;
    EXPECT_EQ(Lines("aaaa bbbb", 100), (L{"aaaa bbbb"}));  // 47 wide
    EXPECT_EQ(Lines("aaaa bbbb", 30), (L{"aaaa", "bbbb"}));
    EXPECT_EQ(Lines("aaaa bbbb", 0), (L{"aaaa bbbb"}));  // no wrapping
    EXPECT_EQ(Lines("one\ntwo", 100), (L{"one", "two"}));
    EXPECT_EQ(Lines("中文字体", 25), (L{"中文", "字体"}));
    // Closing punctuation never starts a line: it hangs past the end instead.
    EXPECT_EQ(Lines("中文字。", 25), (L{"中文", "字。"}));
    // A word longer than the width stays whole on its own line.
    EXPECT_EQ(Lines("x supercalifragilistic y", 40), (L{"x", "supercalifragilistic", "y"}));
    // Style changes inside a word do not open a break.
    EXPECT_EQ(Lines("ab<color=#FF0000>cd</color> ef", 25), (L{"abcd", "ef"}));
    EXPECT_TRUE(Lines("", 100).empty());
}

class TextTest : public UiFixture {};

TEST_F(TextTest, PreferredSizesAndShrinkToFit) {
    engine::GameObject* g = engine::RectTransform::CreateObject("Label", canvasObject);
    auto* rt = engine::RectTransform::Of(g);
    rt->SetSizeDelta({100, 30});
    auto* t = g->AddComponent<engine::Text>();
    t->fontSize = 20;
    t->text = "aaaa bbbb cccc";  // 14 + 14 + 14 units... at 20: 44 + 6 + 44 + 6 + 44
    EXPECT_NEAR(t->preferredWidth(), 144, 1e-3);
    EXPECT_NEAR(t->preferredHeight(), 2 * 24, 1e-3);  // wraps at 100 into two lines
    t->text = "<size=40>A</size>";
    EXPECT_NEAR(t->preferredHeight(), 48, 1e-3);
    // Shrink to fit: one line of 30 high at most means size 25 or less.
    t->text = "aaaa bbbb cccc";
    t->bestFit = true;
    t->minSize = 6;
    int size = t->appliedFontSize();
    EXPECT_LT(size, 20);
    EXPECT_GE(size, 6);
    EXPECT_LE(t->layout().height, 30.01f);
    // The next size up would not fit.
    engine::FallbackFontMetrics m;
    auto bigger =
        engine::TextLayout::Build(RichText::Parse(t->text, kWhite, size + 1), 100, 1, 1, m);
    EXPECT_GT(bigger.height, 30.0f);
    // Nothing fits: the smallest size is used, not a loop or a crash.
    rt->SetSizeDelta({1, 1});
    EXPECT_EQ(t->appliedFontSize(), 6);
}

TEST_F(TextTest, DrawsOneQuadPerRunWithColoursBakedAndAlphaOnTheVertices) {
    engine::GameObject* g = engine::RectTransform::CreateObject("Label", canvasObject);
    engine::RectTransform::Of(g)->SetSizeDelta({400, 100});
    auto* t = g->AddComponent<engine::Text>();
    t->text = "Deal <color=#FF0000>6</color> 伤害";
    t->color = {1, 1, 1, 0.5f};
    t->outlineWidth = 2;
    engine::DrawList list;
    engine::DrawContext ctx;
    ctx.list = &list;
    t->Populate(ctx);
    std::vector<std::string> texts;
    for (auto& item : list.items) {
        EXPECT_EQ(item.kind, engine::DrawKind::Text);
        EXPECT_NEAR(item.vertices[0].color.a, 0.5f, 1e-6);
        EXPECT_EQ(item.text.outlineWidth, 2);
        texts.push_back(item.text.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Deal ", "6", " ", "伤害"}));
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[1].text.color, kRed);
    EXPECT_EQ(list.items[3].text.font, engine::FontKind::Cjk);
    // A Chinese interface draws Latin letters with the CJK font too.
    engine::FontSettings::SetLanguage("ChineseSimplified");
    list.Clear();
    t->Populate(ctx);
    for (auto& item : list.items) EXPECT_EQ(item.text.font, engine::FontKind::Cjk);
}

}  // namespace
}  // namespace tovran::test
