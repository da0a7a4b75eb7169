#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    LogLevel minimum = LogLevel::Info;
    LogLevel fileMinimum = LogLevel::Warning;
    std::ofstream file;
    LogCapture* capture = nullptr;
};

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

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.capture) s.capture->lines_.push_back({level, std::string(message)});
    if (s.enabled && level >= s.minimum) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (level >= s.fileMinimum && s.file.is_open()) {
        s.file << '[' << LevelName(level) << "] " << message << '\n';
        s.file.flush();
    }
}

void Log::SetFileMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().fileMinimum = level;
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    previous_ = State().capture;
    State().capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    State().capture = previous_;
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
