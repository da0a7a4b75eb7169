/*
 * Finds the data folder, creates it when missing and remembers the answer. DataDir resolves on the
 * first call and then returns the stored path; SetDataDir drops that path, so the next call
 * resolves again. Both work on one shared state under its mutex.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/FileCalls.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct PathState {
    std::mutex mutex;
    fs::path overridden;
    fs::path resolved;
};

PathState& State() {
    // Built on first use, so it is ready even for calls made during static initialization.
    static PathState state;
    return state;
}

// Treats a variable set to empty text as unset.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

fs::path Resolve(const fs::path& overridden) {
    if (!overridden.empty()) return overridden;
    if (const char* dir = Env("TOVRAN_DATA_DIR")) return dir;
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "tovran";
    if (const char* home = Env("HOME")) return fs::path(home) / ".local" / "share" / "tovran";
    Log::Warning("no HOME or XDG_DATA_HOME: keeping data in ./tovran-data");
    return fs::current_path() / "tovran-data";
}

}  // namespace

fs::path Paths::DataDir() {
    PathState& s = State();
    // Held through resolving and creating, so threads asking at once do this work once. The mutex
    // is not recursive: nothing called below may re-enter Paths.
    std::lock_guard lock(s.mutex);
    if (s.resolved.empty()) {
        fs::path dir = Resolve(s.overridden);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            std::string error;
            if (!CreateFolders(dir, error)) {
                Log::Error("cannot create the data folder: " + error);
            } else {
                // The player's own files: private, as the base-directory rules ask.
                fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
            }
        }
        // Kept even when creation failed, so the error is not logged on each call.
        s.resolved = dir;
    }
    return s.resolved;
}

void Paths::SetDataDir(const fs::path& dir) {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    s.overridden = dir;
    s.resolved.clear();
}

}  // namespace engine
