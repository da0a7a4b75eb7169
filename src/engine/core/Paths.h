#pragma once
// Where the game keeps the player's files (saves, the log). Resolved once, in
// this order: SetDataDir() (the --data-dir flag), TOVRAN_DATA_DIR,
// $XDG_DATA_HOME/tovran, ~/.local/share/tovran. The folder is created when it
// is first asked for, durably (its parent synced).
#include <filesystem>

namespace engine {

class Paths {
public:
    static std::filesystem::path DataDir();
    // Overrides the folder; an empty path goes back to the environment.
    static void SetDataDir(const std::filesystem::path& dir);
};

}  // namespace engine
