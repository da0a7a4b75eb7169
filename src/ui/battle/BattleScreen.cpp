#include "ui/battle/BattleScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/BattleTemplates.h"
#include "ui/battle/UIBoardPlaceholder.h"
#include "ui/battle/UISceneBackground.h"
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
    engine::Vec2 boardOrigin{200, -40};
    engine::Vec2 boardPitch{220, 175};
    engine::Vec2 unitSize{150, 150};
    engine::Vec2 playerPosition{-560, 60};
    engine::Vec2 portraitBoardOrigin{0, 0};
    engine::Vec2 portraitPlayerPosition{-300, -200};
    engine::Color enemyColor{0.85f, 0.2f, 0.15f, 1};
    engine::Color playerColor{0.2f, 0.45f, 0.95f, 1};
    std::string cursorSprite;
    engine::Vec2 cursorSize{172, 172};

    void Read(UITuning& t) {
        t.Read("referenceResolution", referenceResolution);
        t.Read("matchWidthOrHeight", matchWidthOrHeight);
        t.Read("backgroundSize", backgroundSize);
        t.Read("boardOrigin", boardOrigin);
        t.Read("boardPitch", boardPitch);
        t.Read("unitSize", unitSize);
        t.Read("playerPosition", playerPosition);
        t.Read("portraitBoardOrigin", portraitBoardOrigin);
        t.Read("portraitPlayerPosition", portraitPlayerPosition);
        t.Read("enemyColor", enemyColor);
        t.Read("playerColor", playerColor);
        t.Read("cursorSprite", cursorSprite);
        t.Read("cursorSize", cursorSize);
        t.Done();
    }
};

using UIParts::Filling;

}  // namespace

engine::GameObject* BattleScreen::Build() {
    ScreenTuning t;
    UITuning file = UITuning::Load("BattleScreen");
    t.Read(file);

    engine::GameObject* root = engine::RectTransform::CreateObject("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = t.referenceResolution;
    scaler->matchWidthOrHeight = t.matchWidthOrHeight;

    engine::GameObject* background = Filling("Background", root);
    auto* picture = background->AddComponent<engine::Image>();
    picture->raycastTarget = false;
    picture->SetEnabled(false);  // until the scene has chosen its picture
    background->AddComponent<UISceneBackground>()->pictureSize = t.backgroundSize;

    auto* board = Filling("Board", root)->AddComponent<UIBoardPlaceholder>();
    board->origin = t.boardOrigin;
    board->pitch = t.boardPitch;
    board->unitSize = t.unitSize;
    board->playerPosition = t.playerPosition;
    board->portraitLayout = true;
    board->portraitOrigin = t.portraitBoardOrigin;
    board->portraitPlayerPosition = t.portraitPlayerPosition;
    board->enemyColor = t.enemyColor;
    board->playerColor = t.playerColor;
    board->cursorSprite = t.cursorSprite;
    board->cursorSize = t.cursorSize;
    board->unitWidgets = true;

    BattleTemplates::Register();
    PanelTemplates::Register();
    BattleTemplates::CreateBattlePanel(root);
    if (UIManager* ui = UIManager::GetInstance()) {
        ui->defaultCanvas.Reset(canvas);
        ui->canvas.Reset(canvas);
        ui->OnGameStart();
    }
    return root;
}

}  // namespace tovran
