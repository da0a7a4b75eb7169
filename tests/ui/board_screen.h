#pragma once
// The fixture battle with the board and the battle panel on an offscreen
// canvas, every unit with its widget made from the template, as in a run.
// Shared by the board's screen tests.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "data/Buff.h"
#include "data/Unit.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/screen/BoardCells.h"
#include "support/screen/ScreenHarness.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIFightBoard.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UIFightUnitTuning.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran::test {

using Spec = BattleHarness::EnemySpec;

// The fixture battle with the board and the panel on an offscreen canvas
// (canvas units are pixels).
class BoardScreen {
public:
    explicit BoardScreen(std::vector<Spec> enemies = {}, int width = 480, int height = 270)
        : screen(width, height) {
        UITuning::SetDirectory(std::filesystem::path(TOVRAN_CONTENT_DIR) / "ui");
        engine::EventSystem::Install(battle().engine());
        BattleTemplates::Register();
        UnitTemplates::Register();
        board = UnitTemplates::BuildBoard(screen.canvas(), UnitTemplates::Tuning());
        panel = BattleTemplates::CreateBattlePanel(screen.canvas());
        battle().BuildFixtureBattle(std::move(enemies));
        PutCellsOnScreen();
        battle().StartBattle();
    }
    ~BoardScreen() { BattleTemplates::Unregister(); }

    BattleHarness& battle() { return screen.battle(); }
    UIManager* ui() { return UIManager::GetInstance(); }
    const UIFightUnitTuning& tune() const { return *UnitTemplates::Tuning(); }
    UIFightUnit* Widget(const UnitPtr& u) const { return u->uiFightUnit.As<UIFightUnit>().Get(); }

    // The player's turn with nothing left to show.
    bool Settle() {
        return battle().RunUntil(
            [this] {
                GameManager* g = battle().game;
                return g->gameState == GameState::UnitTurn && g->isPlayerTurn() &&
                       !g->AnyWaitHolds() && !ui()->HaveUIAction();
            },
            2000);
    }
    bool Idle(int frames = 600) {
        return battle().RunUntil([this] { return !ui()->HaveUIAction(); }, frames);
    }
    static engine::Vec2 Local(engine::GameObject* g) {
        return engine::RectTransform::Of(g)->anchoredPosition();
    }
    // The centre of an object's rectangle on the screen (canvas units are pixels).
    static engine::Vec2 Centre(engine::GameObject* g) {
        engine::Vec3 c[4];
        engine::RectTransform::Of(g)->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Real pointer input, one frame per step.
    void MoveTo(engine::Vec2 p) {
        engine::Input::QueuePointerMove(p);
        battle().Step();
    }
    void Click(engine::Vec2 p) {
        MoveTo(p);
        engine::Input::QueuePointerButton(engine::PointerButton::Left, true, p);
        battle().Step();
        engine::Input::QueuePointerButton(engine::PointerButton::Left, false, p);
        battle().Step();
    }

    BattleScreenHarness screen;
    UIFightBoard* board = nullptr;
    UIFightPanel* panel = nullptr;

private:
    // The harness makes bare cells; the board's own cells take their place
    // and every unit gets its widget from the template, as in a run.
    void PutCellsOnScreen() {
        PutBoardCellsOnScreen(battle(), board, {220, 175});
        for (const UnitPtr& e : battle().enemies) {
            BattleServices::CreateUIUnit(e, e->slot->gameObject());
            e->SetCanSelect(false, false);
        }
        BattleServices::CreateUIUnit(battle().player, nullptr);
        battle().player->uiFightUnit->PlayerInit();
    }
};

inline std::vector<Spec> TwoColumns() {
    return {
        {301, 0, 20, 1, 3, false, 0}, {302, 1, 20, 1, 2, false, 0}, {303, 1, 20, 1, 1, false, 1}};
}

inline BuffPtr ShownBuff(int id, int times, BuffType type) {
    auto b = std::make_shared<Buff>();
    b->ID = id;
    b->icon = "buff_" + std::to_string(id);
    b->times = times;
    b->type = type;
    b->isDisplay = true;
    return b;
}

}  // namespace tovran::test
