// Whole fixture battles played to their end by the harness's bot in
// fast-forward (frames stepped back to back, no waiting on a clock): the
// player, three enemies in rows 0 to 2, the deck with a summon card and a
// vanishing card. Reports battles and turns per second.
#include <benchmark/benchmark.h>

#include "battle/GameManager.h"
#include "engine/core/Log.h"
#include "support/BattleHarness.h"

namespace {

using tovran::test::BattleHarness;

void BM_BotBattleToTheEnd(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    int battles = 0;
    long turns = 0;
    long frames = 0;
    int seed = 1;
    for (auto _ : state) {
        BattleHarness h(seed++);
        h.checkFrames = state.range(0) != 0;
        h.BuildFixtureBattle({}, h.FullDeck());
        h.botEnabled = true;
        h.StartBattle();
        if (!h.RunUntil([&] { return h.BattleEnded() || h.GameOver(); }, 50000)) {
            state.SkipWithError("a battle did not end");
            break;
        }
        ++battles;
        turns += h.turnStarts;
        frames += h.framesRun;
    }
    state.counters["battles/s"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
    state.counters["turns/s"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["turns/battle"] = battles ? static_cast<double>(turns) / battles : 0;
    state.counters["frames/battle"] = battles ? static_cast<double>(frames) / battles : 0;
}

// The share of the above that is setting a battle up: a fresh engine, the
// content tables and the fixture units and deck, started but not played.
void BM_FixtureSetupOnly(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    int seed = 1;
    for (auto _ : state) {
        BattleHarness h(seed++);
        h.BuildFixtureBattle({}, h.FullDeck());
        h.StartBattle();
        benchmark::DoNotOptimize(h.game);
    }
}
BENCHMARK(BM_FixtureSetupOnly)->Unit(benchmark::kMillisecond);

// Argument: 1 with the per-frame invariant checks of the tests, 0 without.
BENCHMARK(BM_BotBattleToTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
