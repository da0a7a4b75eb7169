// The battle screen of a real run (character 65, seed 1, the shipped content)
// with ten cards in the hand, resting in the player's turn: the cost of one
// frame's update without drawing (the rules, the interface queue, the panel
// and its card widgets; target under 1 ms) and of a frame drawn by the
// software renderer (target under 16.7 ms), at 1280x720 and at 720x1280.
//
// The busiest cases keep the same screen at its fullest: the enemies' board
// filled, the hand full, and cards in flight between the piles and damage
// numbers floating over every unit at every measured frame (a new wave takes
// off whenever the last one has landed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/DataManager.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "presentation/GameScenes.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/shell/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHand = 10;
// Cards sent flying in one wave of the busiest case.
constexpr int kWave = 20;

class BattleOnScreen {
public:
    BattleOnScreen(bool draw, int width, int height, bool busiest) : busiest_(busiest) {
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
            target_ = engine::OffscreenTarget::Create(width, height, TOVRAN_CONTENT_DIR);
            if (target_) target_->Attach(*engine_);
        } else {
            engine::Screen::SetSize(width, height);
            engine::EventSystem::Install(*engine_);
            engine::RenderSystem::Install(*engine_, &nullRenderer_);
        }
        ready_ = (!draw || target_) && tovran::StartNewRun(65, 1, 1) && Settle() && FillHand() &&
                 Settle() && (!busiest_ || (FillBoard() && Settle()));
        if (ready_ && busiest_) {
            // Frames until the first wave is well in the air.
            Wave();
            for (int i = 0; i < 20; ++i) Step();
        }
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
    void Step() {
        if (busiest_ && Pipeline() && !Pipeline()->Busy()) Wave();
        engine_->Step(kFrame);
    }
    int Flights() const { return Pipeline() ? Pipeline()->FlightsInAir() : 0; }
    int Cells() const { return cells_; }
    size_t Units() const {
        tovran::SlotManager* slots = tovran::SlotManager::GetInstance();
        size_t n = 0;
        if (slots)
            for (tovran::Slot* slot : slots->GetAllSlots()) n += slot && slot->unit ? 1 : 0;
        return n;
    }
    size_t HandWidgets() const {
        tovran::UIManager* ui = tovran::UIManager::GetInstance();
        return ui && ui->uiFightPanel ? ui->uiFightPanel->handUIItems.size() : 0;
    }

private:
    static tovran::CardMovePipeline* Pipeline() {
        tovran::UIManager* ui = tovran::UIManager::GetInstance();
        return ui && ui->uiFightPanel ? ui->uiFightPanel->cardMoves.Get() : nullptr;
    }
    // Every free cell of the enemies' board takes a unit like the first one.
    bool FillBoard() {
        tovran::SlotManager* slots = tovran::SlotManager::GetInstance();
        if (!slots) return false;
        int unitID = -1;
        for (tovran::Slot* slot : slots->GetAllSlots())
            if (slot && slot->unit && unitID < 0) unitID = slot->unit->ID;
        if (unitID < 0) return false;
        tovran::CampManager* camp = tovran::CampManager::GetInstance();
        if (!camp) return false;
        // As the board summons into a cell: the unit, its widget, its place.
        for (tovran::Slot* slot : slots->GetAllSlots()) {
            ++cells_;
            if (!slot || !tovran::SlotManager::IsFree(slot)) continue;
            tovran::UnitPtr unit = camp->SummonUnit(unitID, nullptr, nullptr);
            if (!unit) return false;
            tovran::BattleServices::CreateUIUnit(unit, slot->gameObject());
            tovran::SlotManager::PlaceUnit(slot, unit);
        }
        return true;
    }
    // A wave of cards from the life pile to the armour pile (the pictures
    // only: the rules' piles stay as they are) and a damage number over
    // every unit.
    void Wave() {
        tovran::CardManager* cards = tovran::CardManager::GetInstance();
        tovran::CardMovePipeline* moves = Pipeline();
        if (!cards || !moves || cards->libraryCards.empty()) return;
        const tovran::ItemList& pile = cards->libraryCards;
        for (int i = 0; i < kWave; ++i)
            moves->OnMoveCardEvent(pile[(wave_ * kWave + static_cast<size_t>(i)) % pile.size()],
                                   tovran::UnitType::LibraryCard, tovran::AttributeType::ToDiscard,
                                   nullptr, false);
        ++wave_;
        tovran::UIManager* ui = tovran::UIManager::GetInstance();
        tovran::SlotManager* slots = tovran::SlotManager::GetInstance();
        if (!ui || !slots) return;
        for (tovran::Slot* slot : slots->GetAllSlots()) {
            engine::Ref<tovran::UIFightUnit> widget;
            if (slot && slot->unit && ui->TryGetUIObject(slot->unit->objectID, widget) && widget)
                widget->ShowDamage(std::to_string(3 + static_cast<int>(wave_ % 17)), "red");
        }
        engine::Ref<tovran::UIFightUnit> hero;
        tovran::GameManager* game = tovran::GameManager::GetInstance();
        if (game && game->player && ui->TryGetUIObject(game->player->objectID, hero) && hero)
            hero->ShowDamage("5", "red");
    }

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
    bool busiest_ = false;
    size_t wave_ = 0;
    int cells_ = 0;
};

// Arguments: width, height, busiest (0 or 1).
void Run(benchmark::State& state, bool draw) {
    const bool busiest = state.range(2) != 0;
    BattleOnScreen screen(draw, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                          busiest);
    if (!screen.ready()) {
        state.SkipWithError(busiest
                                ? "the battle did not reach a full board with ten cards"
                                : "the battle did not reach a resting player turn with ten cards");
        return;
    }
    int flights = 0;
    int frames = 0;
    for (auto _ : state) {
        screen.Step();
        flights += screen.Flights();
        ++frames;
    }
    state.counters["hand"] = static_cast<double>(screen.HandWidgets());
    state.counters["units"] = static_cast<double>(screen.Units());
    if (busiest) {
        state.counters["cells"] = screen.Cells();
        state.counters["in flight"] = frames ? static_cast<double>(flights) / frames : 0;
    }
}

void BM_BattleScreenUpdate(benchmark::State& state) {
    Run(state, false);
}
void BM_BattleScreenDrawn(benchmark::State& state) {
    Run(state, true);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "busiest"});
    for (int busiest : {0, 1}) {
        b->Args({1280, 720, busiest});
        b->Args({720, 1280, busiest});
    }
}

BENCHMARK(BM_BattleScreenUpdate)->Apply(Sizes)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// Wall-clock time: the renderer draws in bands on other threads.
BENCHMARK(BM_BattleScreenDrawn)
    ->Apply(Sizes)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
