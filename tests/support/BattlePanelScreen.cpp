/*
 * Puts a started battle behind a battle panel and a board of units, and takes it down again. The
 * constructor clears the engine's static screen, input and event state before the harness brings
 * up its engine, then creates the canvas, board and panel ahead of the battle, so they are in
 * place when it starts. The destructor undoes this in the other direction.
 */
#include "support/BattlePanelScreen.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIBoardPlaceholder.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {

BattlePanelScreen::BattlePanelScreen(int seed) {
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    harness = std::make_unique<BattleHarness>(seed);
    // Installing needs the harness's engine, so it comes after the harness is made.
    engine::EventSystem::Install(harness->engine());
    UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
    BattleTemplates::Register();
    canvas = engine::RectTransform::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    // The board as the game scene lays it out, each unit with its widget.
    engine::GameObject* boardObject = engine::RectTransform::CreateObject("Board", canvas);
    auto* rt = engine::RectTransform::Of(boardObject);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* board = boardObject->AddComponent<UIBoardPlaceholder>();
    board->origin = {200, -40};
    board->pitch = {220, 175};
    board->unitSize = {150, 150};
    board->playerPosition = {-560, 60};
    board->unitWidgets = true;
    panel = BattleTemplates::CreateBattlePanel(canvas);
    // Without a panel the move pipeline is null as well.
    moves = panel ? panel->cardMoves.Get() : nullptr;
    harness->BuildFixtureBattle({}, harness->FullDeck());
    harness->StartBattle();
}

BattlePanelScreen::~BattlePanelScreen() {
    BattleTemplates::Unregister();
    // The harness goes before the static state is cleared, so its teardown doesn't find that state
    // already reset.
    harness.reset();
    engine::EventSystem::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
}

}  // namespace tovran::test
