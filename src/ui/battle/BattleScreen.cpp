/*
 * Builds the battle canvas back to front: the background, the board, the battle panel, then the
 * run counters and the equipment row. Templates are registered before anything is instantiated
 * from them. CreateBattlePanel leaves the new panel in the interface manager, and the counters
 * pick it up from there. OnGameStart closes the sequence, once the manager holds the canvas.
 */
#include "ui/battle/BattleScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIEquipRow.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIRunCounters.h"
#include "ui/battle/UISceneBackground.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

struct ScreenTuning {
    engine::Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    engine::Vec2 backgroundSize{1280, 720};

    void Read(UITuning& t) {
        t.Read("referenceResolution", referenceResolution);
        t.Read("matchWidthOrHeight", matchWidthOrHeight);
        t.Read("backgroundSize", backgroundSize);
        t.Done();
    }
};

using UIParts::Filling;

}  // namespace

engine::GameObject* BattleScreen::Build() {
    ScreenTuning t;
    UITuning file = UITuning::Load("BattleScreen");
    t.Read(file);

    engine::Canvas* canvas =
        UIParts::ScreenCanvas("Canvas", t.referenceResolution, t.matchWidthOrHeight);
    engine::GameObject* root = canvas->gameObject();

    // Made first, so that everything added to the root later draws over it.
    engine::GameObject* background = Filling("Background", root);
    auto* picture = background->AddComponent<engine::Image>();
    // The picture lies behind the whole screen and must not take pointer events meant for the
    // board.
    picture->raycastTarget = false;
    picture->SetEnabled(false);  // until the scene has chosen its picture
    background->AddComponent<UISceneBackground>()->pictureSize = t.backgroundSize;

    // The board: the slot manager builds its cells in it, and every unit of
    // the battle gets its widget from the unit template.
    UnitTemplates::Register();
    UnitTemplates::BuildBoard(root, UnitTemplates::Tuning());

    // Has to run before CreateBattlePanel, which instantiates the panel by its template name and
    // needs the tunings loaded here.
    BattleTemplates::Register();
    PanelTemplates::Register();
    BattleTemplates::CreateBattlePanel(root);
    // Without a manager the board and the panel still stand, but the counters and the equipment
    // row are left out.
    if (UIManager* ui = UIManager::GetInstance()) {
        UIFightPanel* panel = ui->uiFightPanel.Get();
        UIRunCounters::Build(root, panel ? panel->gameObject() : nullptr);
        UIEquipRow::Build(root);
        ui->defaultCanvas.Reset(canvas);
        ui->canvas.Reset(canvas);
        ui->OnGameStart();
    }
    return root;
}

}  // namespace tovran
