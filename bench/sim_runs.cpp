// Whole seeded runs of tovran-sim played on one core, in this process, on the
// shipped content: from the main menu through every scene to the run's end,
// with the simulator's per-frame checks. One benchmark per character; the
// counters are runs, turns and battles per second and the average time of a
// frame. The argument is the character.
#include <benchmark/benchmark.h>

#include "SimRun.h"
#include "data/TableLoader.h"
#include "engine/core/Log.h"

namespace {

void BM_WholeRuns(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    tovran::sim::RunOptions options;
    options.contentDir = TOVRAN_CONTENT_DIR;
    options.character = static_cast<int>(state.range(0));
    // As the simulator does: the content is read once and then taken as fixed.
    tovran::sim::ReadContent(options.contentDir);
    tovran::TableLoader::SetFilesFixed(true);
    int seed = 1;
    long runs = 0, turns = 0, battles = 0, frames = 0;
    for (auto _ : state) {
        options.seed = seed++;
        const tovran::sim::RunResult r = tovran::sim::PlayRun(options);
        if (!r.passed) {
            state.SkipWithError(("seed " + std::to_string(r.seed) + ": " + r.result).c_str());
            break;
        }
        ++runs;
        turns += r.turns;
        battles += r.battles;
        frames += r.frames;
    }
    using C = benchmark::Counter;
    state.counters["runs/s"] = C(static_cast<double>(runs), C::kIsRate);
    state.counters["turns/s"] = C(static_cast<double>(turns), C::kIsRate);
    state.counters["battles/s"] = C(static_cast<double>(battles), C::kIsRate);
    // The average cost of one frame of a run with the real content: the
    // rules, the bot, the checks and the saves (a frame's budget is 1 ms).
    state.counters["frame"] = C(static_cast<double>(frames), C::kIsRate | C::kInvert);
    state.counters["frames/run"] = runs ? static_cast<double>(frames) / runs : 0;
    state.counters["turns/run"] = runs ? static_cast<double>(turns) / runs : 0;
}

// The same seeds in every measurement: runs differ a lot in length.
BENCHMARK(BM_WholeRuns)->Arg(65)->Arg(86)->Arg(109)->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace
