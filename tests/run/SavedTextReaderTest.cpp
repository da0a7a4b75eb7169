// The quick reader of saved texts: every text it takes gives the full
// parser's tree (same kinds of numbers, same bits of doubles, last of a
// repeated key); every text outside its plain form is left to the full parser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "run/SavedTextReader.h"

namespace tovran {
namespace {

// Json's == takes 1u and 1 (and 0.0 and -0.0) for equal; a saved tree must
// not change kind or bits.
bool SameTree(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
                if (ia.key() != ib.key() || !SameTree(*ia, *ib)) return false;
            return true;
        }
        case Json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!SameTree(a[i], b[i])) return false;
            return true;
        }
        case Json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default:
            return a == b;
    }
}

TEST(SavedTextReader, TakesPlainTextsAsTheFullParserReadsThem) {
    const std::vector<std::string> texts = {
        R"({"archive":{"ID":7,"seed":-12,"gold":0,"rate":0.1,"name":"Ana","on":true,"off":false,"none":null}})",
        R"({"list":[],"o":{},"n":[[1,2],[-0,-1],{"a":[3.5e2,1E-3,-0.0,2e+1]}]})",
        " \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" : { } } \n",
        R"({"big":18446744073709551615,"low":-9223372036854775808,"f":3.4028234663852886e+38})",
        R"([999999999999999999,-999999999999999999,9999999999999999999,-9223372036854775807])",
        R"({"a":1,"b":2,"a":3.25})",
        R"([1,"x",{"k":[true]}])",
        R"("only a string")",
        "0.30000000000000004",
        // As deep as any text may nest, brackets in strings not counted.
        std::string(63, '[') + R"({"a":"[[{{"})" + std::string(63, ']'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Json quick;
        ASSERT_TRUE(ReadPlainJson(text, quick));
        EXPECT_TRUE(SameTree(quick, Json::parse(text))) << quick.dump();
    }
}

// A list entry large enough to be given again when its text comes back: its
// number stands near its end, after the part all such entries share.
std::string LargeEntry(int number, int nesting = 1) {
    std::string entry = R"({"name":"entry","list":[)";
    for (int i = 0; i < 12; ++i) entry.append(R"({"kind":1,"value":0.5,"flag":true},)");
    entry.append(static_cast<std::size_t>(nesting - 1), '[').append("0");
    entry.append(static_cast<std::size_t>(nesting - 1), ']');
    entry.append(R"(],"number":)").append(std::to_string(number)).append("}");
    return entry;
}

// The parts one after the other, between `open` and `close`.
std::string Joined(std::string open, const std::vector<std::string>& parts,
                   const std::string& close) {
    for (const std::string& part : parts) open.append(part);
    return open.append(close);
}

// Entries read before are given again only for their very text, and only
// where they nest within the limit; each text still reads as the full parser
// reads it, in this order (what was read before carries over).
TEST(SavedTextReader, EntriesReadBeforeGiveTheTreeOfTheirOwnText) {
    const std::string one = LargeEntry(1);
    const std::string two = LargeEntry(2);
    const std::string deep = LargeEntry(3, 60);
    struct Case {
        const char* what;
        std::string text;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"first read, repeated in the text", Joined("[", {one, ",", one, ",", two}, "]"), true},
        {"the same entries elsewhere, in another order", Joined(R"({"x":[)", {two, ",", one}, "]}"),
         true},
        {"one byte changed near the end", Joined("[", {LargeEntry(7), ",", LargeEntry(17)}, "]"),
         true},
        {"an entry read before, then a stray character", Joined("[", {one, ",1,", one}, "2]"),
         false},
        {"as a value of its own", one, true},
        {"within a member, then as an entry", Joined(R"([{"e":)", {one, "},", one}, "]"), true},
        {"nesting first read where it fits", Joined("[", {deep}, "]"), true},
        {"nesting to the limit", Joined("[[[", {deep}, "]]]"), true},
        {"nesting beyond the limit", Joined("[[[[", {deep}, "]]]]"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json quick;
        ASSERT_EQ(ReadPlainJson(c.text, quick), c.taken);
        if (c.taken) {
            EXPECT_TRUE(SameTree(quick, Json::parse(c.text))) << quick.dump();
        }
    }
}

TEST(SavedTextReader, LeavesEveryOtherTextToTheFullParser) {
    const std::vector<std::string> texts = {
        "",
        "   ",
        R"({"a":"line\nbreak"})",
        "{\"name\":\"Jos\xc3\xa9\"}",
        "{\"bad\":\"\xff\"}",
        "{\"tab\":\"a\tb\"}",
        "\xef\xbb\xbf{}",
        R"({"big":18446744073709551616})",
        R"({"low":-9223372036854775809})",
        R"({"huge":1e400})",
        R"({"tiny":1e-400})",
        R"({"sub":4.9e-324})",
        R"({"a":01})",
        R"({"a":1.})",
        R"({"a":.5})",
        R"({"a":+1})",
        R"({"a":1e})",
        R"({"a":-})",
        R"({"a":1,})",
        R"([1,])",
        R"({"a" 1})",
        R"({a:1})",
        R"({"a":tru})",
        R"({"a":nul})",
        R"({"a":1}})",
        R"({"a":1} x)",
        R"({"a":1)",
        R"({"a":"open)",
        R"({"a":NaN})",
        // One level deeper than any text may nest: refused before it is built.
        std::string(65, '[') + std::string(65, ']'),
        std::string(64, '[') + "{}" + std::string(64, ']'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Json quick;
        EXPECT_FALSE(ReadPlainJson(text, quick)) << quick.dump();
    }
}

}  // namespace
}  // namespace tovran
