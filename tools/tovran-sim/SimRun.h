#pragma once
// One whole seeded run, played in this process from the main menu to the end
// of the run: a new run of the character is made, every scene is started by
// the real scene flow, battles are played by the bot, rewards are taken, the
// shop is visited and dialogues are answered. The battle's place rules are
// checked after every frame; a run that breaks one, or does not end within
// the frame limit, fails.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tovran::sim {

struct RunOptions {
    int seed = 1;
    int character = 106;
    int difficulty = 1;
    // Run modifiers (CustomDB identifiers) the run is made with.
    std::vector<int> customs;
    std::string contentDir;
    int maxFrames = 200000;
    // Diagnostic lines to standard error (the game manager switches them off).
    bool log = false;
    // The interface action log (one line per action the rules raise) and the
    // input script of the bot's decisions, when not empty.
    std::string actionLog;
    std::string script;
};

struct RunResult {
    int seed = 0;
    int character = 0;
    // "win", "lose", or what stopped the run ("frame-limit", "invariant", ...).
    std::string result;
    int scenes = 0;
    int battles = 0;
    int turns = 0;
    int score = 0;
    int frames = 0;
    long long microseconds = 0;
    bool passed = false;
    // The first problem found, for a failed run.
    std::string reason;
    // Decisions of the bot the written script cannot make by pointer.
    int unscriptable = 0;
};

RunResult PlayRun(const RunOptions& options);

// The save folder of the run of this seed played by that process: the run
// makes it and removes it at its end; whoever sees the process die removes
// it in its place.
std::filesystem::path RunDataDir(long pid, int seed);

// Reads every content table of the folder, so that the runs of this process
// and of the processes forked from it find them parsed.
void ReadContent(const std::string& contentDir);

// The run's JSON line (the reason only for a failed run).
std::string ToJsonLine(const RunResult& result);

}  // namespace tovran::sim
