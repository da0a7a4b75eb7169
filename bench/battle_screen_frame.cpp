// The battle screen of a real run (character 65, seed 1, the shipped content)
// with ten cards in the hand, resting in the player's turn: the cost of one
// frame's update without drawing (the rules, the interface queue, the panel
// and its card widgets; target under 1 ms) and of a frame drawn by the
// software renderer at 1280x720 (target under 16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "presentation/GameScenes.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHand = 10;

class BattleOnScreen {
public:
    explicit BattleOnScreen(bool draw) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::Log::SetEnabled(false);
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tovran-bench-" + std::to_string(::getpid()) + (draw ? "-draw" : "-update"));
        std::filesystem::remove_all(dataDir_);
        engine::Paths::SetDataDir(dataDir_);
        tovran::DataManager::SetContentDir(TOVRAN_CONTENT_DIR);
        engine_ = std::make_unique<engine::Engine>();
        tovran::InstallGameScenes(true);
        if (draw) {
            target_ = engine::OffscreenTarget::Create(1280, 720, TOVRAN_CONTENT_DIR);
            if (target_) target_->Attach(*engine_);
        } else {
            engine::Screen::SetSize(1280, 720);
            engine::EventSystem::Install(*engine_);
            engine::RenderSystem::Install(*engine_, &nullRenderer_);
        }
        ready_ = (!draw || target_) && tovran::StartNewRun(65, 1, 1) && Settle() && FillHand() &&
                 Settle();
        // TOVRAN_BENCH_SCREENSHOT=FILE.png keeps a picture of the measured screen.
        if (const char* shot = std::getenv("TOVRAN_BENCH_SCREENSHOT"); shot && target_ && ready_)
            target_->SaveScreenshot(shot);
    }
    ~BattleOnScreen() {
        if (target_) target_->Detach();
        target_.reset();
        engine::EventSystem::Uninstall();
        engine::RenderSystem::Uninstall();
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
        engine::Log::SetEnabled(true);
    }
    bool ready() const { return ready_; }
    void Step() { engine_->Step(kFrame); }
    size_t HandWidgets() const {
        tovran::UIManager* ui = tovran::UIManager::GetInstance();
        return ui && ui->uiFightPanel ? ui->uiFightPanel->handUIItems.size() : 0;
    }

private:
    // Frames until the player's turn waits for input with the hand at rest.
    bool Settle() {
        for (int i = 0; i < 3000; ++i) {
            Step();
            tovran::GameManager* game = tovran::GameManager::GetInstance();
            tovran::UIManager* ui = tovran::UIManager::GetInstance();
            tovran::CardManager* cards = tovran::CardManager::GetInstance();
            if (!game || !ui || !cards || !ui->uiFightPanel) continue;
            if (game->gameState != tovran::GameState::UnitTurn || !game->isPlayerTurn() ||
                ui->HaveUIAction() || cards->handCards.empty() ||
                HandWidgets() != cards->handCards.size())
                continue;
            bool resting = true;
            for (const auto& w : ui->uiFightPanel->handUIItems)
                resting = resting && w && !w->IsMoveState();
            if (resting) return true;
        }
        return false;
    }
    // Draws cards from the life pile until the hand holds ten.
    bool FillHand() {
        tovran::CardManager* cards = tovran::CardManager::GetInstance();
        const size_t missing = kHand - std::min<size_t>(kHand, cards->handCards.size());
        if (cards->libraryCards.size() < missing) return false;
        tovran::ItemList drawn(cards->libraryCards.begin(),
                               cards->libraryCards.begin() + static_cast<long>(missing));
        cards->MoveCard(drawn, tovran::UnitType::LibraryCard, tovran::AttributeType::ToHand,
                        tovran::CardInsertOption::ToTheBottom, true);
        return true;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::OffscreenTarget> target_;
    engine::NullRenderer nullRenderer_;
    bool ready_ = false;
};

void Run(benchmark::State& state, bool draw) {
    BattleOnScreen screen(draw);
    if (!screen.ready()) {
        state.SkipWithError("the battle did not reach a resting player turn with ten cards");
        return;
    }
    for (auto _ : state) screen.Step();
    state.counters["hand"] = static_cast<double>(screen.HandWidgets());
}

void BM_BattleScreenUpdate(benchmark::State& state) {
    Run(state, false);
}
void BM_BattleScreenDrawn(benchmark::State& state) {
    Run(state, true);
}

BENCHMARK(BM_BattleScreenUpdate)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// Wall-clock time: the renderer draws in bands on other threads.
BENCHMARK(BM_BattleScreenDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
