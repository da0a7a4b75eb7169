// The log file: warnings repeated word for word are counted instead of
// written again, and the file is set aside at its size limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "storage_test_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const fs::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = storage_test::MakeTempDir();
        file = dir / "tovran.log";
        wasOn = engine::Log::IsEnabled();
        engine::Log::SetEnabled(false);  // the console would be flooded
    }
    void TearDown() override {
        engine::Log::SetFile({});
        engine::Log::SetEnabled(wasOn);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir, file;
    bool wasOn = true;
};

TEST_F(LogFileTest, RepeatedWarningsAreWrittenAFewTimesThenCounted) {
    engine::Log::SetFile(file);
    for (int i = 0; i < 100; ++i) engine::Log::Warning("-Reply 'get_ld' without a waiting request");
    engine::Log::Error("something else");
    engine::Log::Info("not in the file");
    engine::Log::SetFile({});
    const std::string same = "[warning] -Reply 'get_ld' without a waiting request";
    EXPECT_EQ(LinesOf(file), (std::vector<std::string>{same, same, same, "[error] something else",
                                                       same + " (repeated 100 times in all)"}));
}

TEST_F(LogFileTest, TheFileIsSetAsideAtItsSizeLimitKeepingOneOldFile) {
    engine::Log::SetFile(file);
    const std::string pad(90, 'x');
    // Enough distinct lines for a bit more than two files' worth.
    const int lines = static_cast<int>(2 * engine::Log::kFileSizeLimit / 100) + 500;
    for (int i = 0; i < lines; ++i) engine::Log::Warning(pad + std::to_string(i));
    engine::Log::SetFile({});
    fs::path old = file;
    old += ".1";
    ASSERT_TRUE(fs::exists(old));
    EXPECT_FALSE(fs::exists(dir / "tovran.log.2"));
    EXPECT_LE(fs::file_size(file), engine::Log::kFileSizeLimit);
    EXPECT_LE(fs::file_size(old), engine::Log::kFileSizeLimit);
    EXPECT_GT(fs::file_size(old), engine::Log::kFileSizeLimit - 200);
    const std::vector<std::string> current = LinesOf(file);
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), "[warning] " + pad + std::to_string(lines - 1));
    // The old file ends where the current one begins.
    const std::vector<std::string> previous = LinesOf(old);
    const int first = lines - static_cast<int>(current.size());
    EXPECT_EQ(previous.back(), "[warning] " + pad + std::to_string(first - 1));
    EXPECT_EQ(current.front(), "[warning] " + pad + std::to_string(first));
}

// A line is wanted exactly where some place would take it: the console while
// enabled (from its minimum), the open file (from its minimum), a capture.
TEST_F(LogFileTest, ALineIsWantedOnlyWhereSomePlaceWouldTakeIt) {
    using engine::Log;
    using engine::LogLevel;
    EXPECT_FALSE(Log::Wants(LogLevel::Info));
    EXPECT_FALSE(Log::Wants(LogLevel::Warning));  // no file open
    Log::SetFile(file);
    EXPECT_FALSE(Log::Wants(LogLevel::Info));
    EXPECT_TRUE(Log::Wants(LogLevel::Warning));
    Log::SetFileMinimumLevel(LogLevel::Info);
    EXPECT_TRUE(Log::Wants(LogLevel::Info));
    Log::SetFileMinimumLevel(LogLevel::Warning);
    Log::SetFile({});
    Log::SetEnabled(true);
    EXPECT_TRUE(Log::Wants(LogLevel::Info));
    EXPECT_FALSE(Log::Wants(LogLevel::Debug));
    Log::SetEnabled(false);
    {
        engine::LogCapture capture;
        EXPECT_TRUE(Log::Wants(LogLevel::Debug));
    }
    EXPECT_FALSE(Log::Wants(LogLevel::Info));
}

// Every sink gets exactly the lines it takes however the sinks were set up
// before: a capture every line, the open file those from its minimum, and a
// line no sink takes is asked for by nobody.
TEST_F(LogFileTest, EachSinkGetsItsLinesWhateverChangedBefore) {
    using engine::Log;
    using engine::LogLevel;
    const LogLevel levels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error};
    struct Case {
        const char* what;
        bool file;
        LogLevel fileMinimum;
        bool capture;
        bool nestedCaptureBefore;  // a capture made and ended first
    };
    const Case cases[] = {
        {"nothing", false, LogLevel::Warning, false, false},
        {"the file", true, LogLevel::Warning, false, false},
        {"the file from errors", true, LogLevel::Error, false, false},
        {"the file from debug lines", true, LogLevel::Debug, false, false},
        {"a capture", false, LogLevel::Warning, true, false},
        {"a capture and the file", true, LogLevel::Info, true, false},
        {"after an ended capture", true, LogLevel::Warning, false, true},
        {"a capture after an ended one", false, LogLevel::Warning, true, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir / ("case" + std::to_string(round++) + ".log");
        if (c.nestedCaptureBefore) {
            engine::LogCapture ended;
            Log::Debug("taken by the ended capture only");
        }
        Log::SetFileMinimumLevel(c.fileMinimum);
        if (c.file) Log::SetFile(path);
        std::vector<std::string> captured;
        {
            std::optional<engine::LogCapture> capture;
            if (c.capture) capture.emplace();
            for (LogLevel level : levels) {
                const bool wanted = c.capture || (c.file && level >= c.fileMinimum);
                EXPECT_EQ(Log::Wants(level), wanted) << static_cast<int>(level);
                Log::Write(level, "line " + std::to_string(static_cast<int>(level)));
            }
            if (capture)
                for (const auto& line : capture->Lines()) captured.push_back(line.text);
        }
        Log::SetFile({});
        Log::SetFileMinimumLevel(LogLevel::Warning);
        std::vector<std::string> expectedCapture, expectedFile;
        for (LogLevel level : levels) {
            const std::string text = "line " + std::to_string(static_cast<int>(level));
            if (c.capture) expectedCapture.push_back(text);
            if (c.file && level >= c.fileMinimum) {
                const char* names[] = {"debug", "info", "warning", "error"};
                expectedFile.push_back(std::string("[") + names[static_cast<int>(level)] + "] " +
                                       text);
            }
        }
        EXPECT_EQ(captured, expectedCapture);
        EXPECT_EQ(c.file ? LinesOf(path) : std::vector<std::string>{}, expectedFile);
        EXPECT_FALSE(Log::Wants(LogLevel::Error));
    }
}

}  // namespace
