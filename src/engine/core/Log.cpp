#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    LogLevel minimum = LogLevel::Info;
    LogLevel fileMinimum = LogLevel::Warning;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;
    // How often each warning or error line was asked for since the file was
    // opened, in order of first appearance. Bounded: past the bound new lines
    // are written without being counted.
    std::map<std::string, int> repeats;
    std::vector<std::string> repeatOrder;
    LogCapture* capture = nullptr;
};
constexpr size_t kCountedLines = 1024;

// The lowest level any sink now takes (past Error: none), set under the lock
// whenever a sink comes, goes or changes its level. Asking, and writing a
// line no sink takes, read only this: the rules ask at every move of a
// battle, and taking the lock each time showed in profiles.
constexpr int kNoLevel = static_cast<int>(LogLevel::Error) + 1;
std::atomic<int> lowestTaken{static_cast<int>(LogLevel::Info)};

void NoteSinks(const LogState& s) {
    int lowest = kNoLevel;
    if (s.capture) lowest = static_cast<int>(LogLevel::Debug);
    if (s.enabled) lowest = std::min(lowest, static_cast<int>(s.minimum));
    if (s.file.is_open()) lowest = std::min(lowest, static_cast<int>(s.fileMinimum));
    lowestTaken.store(lowest, std::memory_order_relaxed);
}

bool NoSinkTakes(LogLevel level) {
    return static_cast<int>(level) < lowestTaken.load(std::memory_order_relaxed);
}

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Appends one line; a file past its size limit is set aside as NAME.1 first.
void WriteToFile(LogState& s, const std::string& line) {
    if (s.fileBytes + line.size() + 1 > Log::kFileSizeLimit && s.fileBytes > 0) {
        s.file.close();
        std::error_code ec;
        std::filesystem::path old = s.path;
        old += ".1";
        std::filesystem::rename(s.path, old, ec);
        s.file.open(s.path, ec ? std::ios::app : std::ios::trunc);
        s.fileBytes = ec ? s.fileBytes : 0;
        NoteSinks(s);
        if (!s.file.is_open()) return;
    }
    s.file << line << '\n';
    s.file.flush();
    s.fileBytes += line.size() + 1;
}

// One line per warning or error that was asked for more often than written.
void WriteRepeatCounts(LogState& s) {
    for (const std::string& line : s.repeatOrder) {
        const int times = s.repeats[line];
        if (times > Log::kRepeatsWritten)
            WriteToFile(s, line + " (repeated " + std::to_string(times) + " times in all)");
    }
    s.repeats.clear();
    s.repeatOrder.clear();
}

}  // namespace

bool Log::Wants(LogLevel level) {
    return !NoSinkTakes(level);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (NoSinkTakes(level)) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.capture) s.capture->lines_.push_back({level, std::string(message)});
    if (s.enabled && level >= s.minimum) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (level >= s.fileMinimum && s.file.is_open()) {
        std::string line = std::string("[") + LevelName(level) + "] ";
        line.append(message);
        auto it = s.repeats.find(line);
        if (it == s.repeats.end() && s.repeats.size() < kCountedLines) {
            it = s.repeats.emplace(line, 0).first;
            s.repeatOrder.push_back(line);
        }
        if (it != s.repeats.end() && ++it->second > Log::kRepeatsWritten) return;
        WriteToFile(s, line);
    }
}

void Log::SetFileMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().fileMinimum = level;
    NoteSinks(State());
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
    NoteSinks(State());
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
    NoteSinks(State());
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) {
        WriteRepeatCounts(s);
        s.file.close();
    }
    s.repeats.clear();
    s.repeatOrder.clear();
    s.path = path;
    s.fileBytes = 0;
    if (!path.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        s.fileBytes = ec ? 0 : size;
        s.file.open(path, std::ios::app);
    }
    NoteSinks(s);
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    previous_ = State().capture;
    State().capture = this;
    NoteSinks(State());
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    State().capture = previous_;
    NoteSinks(State());
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel atLeast) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.level >= atLeast) ++n;
    return n;
}

}  // namespace engine
