// The game's start flags for screens: sizes, portrait, screenshots, scenes,
// fonts and the version; mistakes are refused before anything starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace tovran {
namespace {

// Hands argument lists to CommandLine::Parse and compares the fields it returns, without starting
// an engine or a window. A mistake comes back as text in error, which stays empty on success, so
// the other fields are compared only for lines that should parse. The first test runs a table of
// cases; the later ones cover the input script, the version, the font and the usage text.
TEST(CommandLineTest, ScreenFlagsParseAndMistakesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int width, height;
        bool portrait;
        const char* screenshot;
        int frames;
        const char* scene;
    };
    // Zeros and empty strings in a good row are the values expected when a flag is absent. In a
    // refused row only the arguments and ok count. Both "--size 1280x720" and "--size=720x1280"
    // are accepted, while a zero side, a side of 20000 and a value given to the plain switch
    // --portrait are not.
    const Case cases[] = {
        {{}, true, 0, 0, false, "", 0, ""},
        {{"--size", "1280x720"}, true, 1280, 720, false, "", 0, ""},
        {{"--size=720x1280", "--portrait"}, true, 720, 1280, true, "", 0, ""},
        {{"--screenshot", "out.png", "--frames", "5", "--scene", "RenderTest"},
         true,
         0,
         0,
         false,
         "out.png",
         5,
         "RenderTest"},
        {{"--size", "1280"}, false, 0, 0, false, "", 0, ""},
        {{"--size", "0x720"}, false, 0, 0, false, "", 0, ""},
        {{"--size", "20000x720"}, false, 0, 0, false, "", 0, ""},
        {{"--frames", "-1"}, false, 0, 0, false, "", 0, ""},
        {{"--screenshot"}, false, 0, 0, false, "", 0, ""},
        {{"--portrait=1"}, false, 0, 0, false, "", 0, ""},
        {{"--fullscreen"}, false, 0, 0, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        // The joined arguments are printed on failure, to show which row broke.
        for (const auto& a : c.args) line += a + " ";
        CommandLine cl = CommandLine::Parse(c.args);
        EXPECT_EQ(cl.error.empty(), c.ok) << line << cl.error;
        if (!c.ok) continue;
        EXPECT_EQ(cl.width, c.width) << line;
        EXPECT_EQ(cl.height, c.height) << line;
        EXPECT_EQ(cl.portrait, c.portrait) << line;
        EXPECT_EQ(cl.screenshot, c.screenshot) << line;
        EXPECT_EQ(cl.frames, c.frames) << line;
        EXPECT_EQ(cl.scene, c.scene) << line;
    }
}

TEST(CommandLineTest, InputScriptFile) {
    CommandLine cl = CommandLine::Parse({"--headless", "--input", "steps.input"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_EQ(cl.input, "steps.input");
    // A missing value and an empty one give different messages, and both texts are compared
    // exactly, so rewording either one means changing it here too.
    EXPECT_EQ(CommandLine::Parse({"--input"}).error, "--input needs FILE");
    EXPECT_EQ(CommandLine::Parse({"--input="}).error, "--input expects a file name");
}

TEST(CommandLineTest, VersionFontAndHeadless) {
    CommandLine cl = CommandLine::Parse({"--version", "--headless", "--font", "/tmp/a.ttf"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_TRUE(cl.version);
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.font, "/tmp/a.ttf");
    EXPECT_FALSE(CommandLine::Parse({"--font="}).error.empty());
    EXPECT_NE(CommandLine::Usage().find("--screenshot"), std::string::npos);
}

}  // namespace
}  // namespace tovran
