// A battle frame with 20 cards in flight: the fixture battle on the battle
// screen (panel, hand, piles, board of unit widgets), settled in the player's
// turn, then 20 cards sent from the life pile to the armour pile at once. The
// game clock is slowed once they are in the air, so every measured frame
// steps and draws all 20 flights. Reports the frame update alone (no
// drawing) and the frame drawn by the software renderer at 1280x720.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenTarget.h"
#include "support/BattlePanelScreen.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/shell/UIManager.h"

namespace {

using tovran::test::BattlePanelScreen;

constexpr int kFlights = 20;

// The screen with kFlights cards in the air; null when it could not be set.
std::unique_ptr<BattlePanelScreen> FlightsInTheAir(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    auto screen = std::make_unique<BattlePanelScreen>();
    tovran::test::BattleHarness& h = *screen->harness;
    auto settled = [&] {
        return h.game->isPlayerTurn() && !tovran::UIManager::GetInstance()->HaveUIAction() &&
               !screen->moves->Busy();
    };
    if (!h.RunUntil(settled, 3000)) {
        state.SkipWithError("the battle did not settle");
        return nullptr;
    }
    const tovran::ItemList& pile = h.cards->libraryCards;
    for (int i = 0; i < kFlights; ++i)
        screen->moves->OnMoveCardEvent(pile[static_cast<size_t>(i) % pile.size()],
                                       tovran::UnitType::LibraryCard,
                                       tovran::AttributeType::ToDiscard, nullptr, false);
    if (!h.RunUntil([&] { return screen->moves->FlightsInAir() == kFlights; }, 120)) {
        state.SkipWithError("the cards did not take off");
        return nullptr;
    }
    engine::Time::timeScale = 1e-4f;
    return screen;
}

void Report(benchmark::State& state, const BattlePanelScreen& screen) {
    state.counters["in flight"] = screen.moves->FlightsInAir();
    engine::Time::timeScale = 1;
}

void BM_FrameUpdateWithCardsInFlight(benchmark::State& state) {
    std::unique_ptr<BattlePanelScreen> screen = FlightsInTheAir(state);
    if (!screen) return;
    for (auto _ : state) screen->harness->engine().Step(1.0f / 60);
    Report(state, *screen);
}
BENCHMARK(BM_FrameUpdateWithCardsInFlight)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_RenderFrameWithCardsInFlight(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::unique_ptr<BattlePanelScreen> screen = FlightsInTheAir(state);
    if (!screen) return;
    auto target = engine::OffscreenTarget::Create(1280, 720, TOVRAN_CONTENT_DIR);
    if (!target) {
        state.SkipWithError("no offscreen target");
        return;
    }
    target->Attach(screen->harness->engine());
    screen->harness->engine().Step(1.0f / 60);
    for (auto _ : state) screen->harness->engine().Step(1.0f / 60);
    Report(state, *screen);
    target->Detach();
}
// Wall-clock time: the renderer's bands run on other threads.
BENCHMARK(BM_RenderFrameWithCardsInFlight)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
