#pragma once
// The game's command line. Each flag is one row of the option table in
// CommandLine.cpp (name, value, help text, what it sets), so adding a flag is
// adding a row and a field here.
#include <string>
#include <vector>

namespace tovran {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = 0;  // 0: run until the game ends
    std::string dataDir;
    int width = 0, height = 0;  // --size WxH; 0: the default size
    bool portrait = false;
    std::string screenshot;  // --screenshot FILE.png
    std::string scene;       // --scene NAME; empty: "Main"
    std::string font;        // --font FILE; empty: TOVRAN_FONT, else the system fonts
    std::string server;      // --server URL; empty: TOVRAN_SERVER, else the default
    std::string input;       // --input FILE: an input script to play
    std::string actionLog;   // --action-log FILE: one line per interface action
    // --new-run CHARACTER: a new run of that character, straight in the game
    // scene (0: none); --seed N seeds every random stream of it (-1: unseeded).
    int newRun = 0;
    int seed = -1;
    int difficulty = 1;

    // What was wrong with the arguments; empty when they parsed.
    std::string error;

    static CommandLine Parse(int argc, const char* const* argv);
    static CommandLine Parse(const std::vector<std::string>& args);
    // The --help text.
    static std::string Usage();
};

}  // namespace tovran
