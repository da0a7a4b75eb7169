#pragma once
// The engine's log. Lines go to standard error while the log is enabled (the
// game switches it off in play, as diagnostics would flood a player's
// terminal); warnings and errors always also go to the log file in the data
// folder, so a player's report can carry them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    // A warning or an info line whose text `message()` builds, out of line
    // and only when the line is written: the rare lines of hot code then
    // take none of the room the compiler leaves that code for inlining.
    // A warning is called on a rare path only, so the call itself is cold.
    // An info line may stand on the common path, and a call to a cold
    // function there would make the compiler take the whole path for a rare
    // one; so only the building behind the check is cold.
    template <class Message>
    [[gnu::cold, gnu::noinline]] static void WarningOf(const Message& message) {
        Warning(message());
    }
    template <class Message>
    static void InfoOf(const Message& message) {
        if (Wants(LogLevel::Info)) [[unlikely]]
            InfoBuilt(message);
    }

    // Whether a line of the level would now reach the console, the file or a
    // capture: a caller may leave a costly line unbuilt when none would take it.
    static bool Wants(LogLevel level);
    // Switches the console lines on or off; the file keeps warnings and errors.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Lowest level written to the console while enabled.
    static void SetMinimumLevel(LogLevel level);
    // File that receives warnings and errors; empty path closes it. A warning
    // or error repeated word for word is written kRepeatsWritten times; the
    // copies after that are counted, and one line gives the count when the
    // file is closed or changed. A file that grows past kFileSizeLimit bytes
    // is renamed to NAME.1 (replacing the older one) and a new one begun.
    static void SetFile(const std::filesystem::path& path);
    static constexpr int kRepeatsWritten = 3;
    static constexpr std::uintmax_t kFileSizeLimit = 1024 * 1024;
    // Lowest level written to the file (Warning unless changed); a scripted
    // run also keeps its info lines there, to show what was played.
    static void SetFileMinimumLevel(LogLevel level);

private:
    template <class Message>
    [[gnu::cold, gnu::noinline]] static void InfoBuilt(const Message& message) {
        Info(message());
    }
};

// Records every line written while it lives (whatever the enabled flag says),
// for tests that assert on what the log reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    // True when some line contains the fragment.
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel atLeast) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<Line> lines_;
    LogCapture* previous_ = nullptr;
};

}  // namespace engine
