// The interface manager's start-up: canvas factors, camera sizes, the portrait
// set-up, the battle header laid out after the frame, and the watch that lays
// everything out again when the screen turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Custom.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "run/Archive.h"
#include "run/ArchiveManager.h"
#include "run/SceneManager.h"
#include "support/EngineFixture.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/CanvasAutoMatch.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {
namespace {

using engine::Vec3;

// Allowed error for positions, sizes and angles; the expected values below are rounded to about
// three decimals.
constexpr float kTol = 0.01f;

// Builds the interface from bare objects, without templates or a battle, so each position expected
// below can be worked out from the sizes given in Build.
class ScreenLayoutTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Screen, input and event system are global and outlive a test, so they are reset on both
        // sides of it. The event system is installed last, into the engine that the base class has
        // just set up.
        engine::Screen::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::EventSystem::Install(engine());
    }
    void TearDown() override {
        // Reset before the base class takes down the engine it was installed into.
        engine::EventSystem::Reset();
        EngineFixture::TearDown();
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    // Only the canvas made with autoMatch carries the component that picks its own factor; the
    // other two keep the scaler's default until the manager changes it.
    static engine::Canvas* MakeCanvas(const std::string& name, bool autoMatch) {
        engine::GameObject* g = engine::RectTransform::CreateObject(name);
        auto* c = g->AddComponent<engine::Canvas>();
        g->AddComponent<engine::CanvasScaler>();
        if (autoMatch) g->AddComponent<CanvasAutoMatch>()->autoMatch = true;
        return c;
    }
    static engine::GameObject* Node(const std::string& name, engine::GameObject* parent,
                                    engine::Vec2 size) {
        engine::GameObject* g = engine::RectTransform::CreateObject(name, parent);
        // The header is laid out from these sizes, so changing one in Build moves the positions
        // expected further down.
        engine::RectTransform::Of(g)->SetSizeDelta(size);
        return g;
    }
    static engine::Camera* MakeCamera(const std::string& name, bool ortho,
                                      engine::GameObject* parent = nullptr) {
        auto* cam = engine::GameObject::Create(name, parent)->AddComponent<engine::Camera>();
        cam->orthographic = ortho;
        // The 60 set here is the value that landscape start-up leaves alone, so any other angle in
        // a test has been set by the manager.
        cam->fieldOfView = 60;
        cam->transform()->SetPosition({0, 0, -10});
        return cam;
    }

    // The scene's interface: three canvases, the cameras, the run header of
    // six cells (cell 3 holds the run-modifier counts) and the battle panel.
    void Build(int width, int height, bool mainMenu) {
        // The screen size is set before the manager exists, so its start-up sees the shape under
        // test and not a turn of the screen.
        engine::Screen::SetSize(width, height);
        ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        ui->isMain = mainMenu;
        ui->defaultCanvas = MakeCanvas("DefaultCanvas", false);
        ui->canvas = MakeCanvas("Canvas", true);
        ui->challengeCanvas = MakeCanvas("ChallengeCanvas", false);
        ui->mainCamera = MakeCamera("Main", true);
        ui->uiCamera = MakeCamera("UI", true);
        ui->cardCamera = MakeCamera("Cards", false);
        // Sits below the card camera, to show that a change of the field of view reaches child
        // cameras as well.
        cardChild = MakeCamera("CardsBelow", false, ui->cardCamera->gameObject());
        ui->effectCamera = MakeCamera("Effects", false);
        engine::GameObject* root = ui->canvas->gameObject();
        engine::GameObject* block = Node("PublicInfo", root, {600, 100});
        // The block's width of 600 is exactly six cells of 100, which is what lets the portrait
        // row fill it without gaps.
        ui->publicInfoT = block;
        for (int i = 0; i < 6; ++i)
            ui->publicInfos.emplace_back(Node("Info" + std::to_string(i), block, {100, 80}));
        // The same object as cell 3 and not a second one, so hiding or moving it affects the
        // header row.
        ui->attributeT = ui->publicInfos[3];
        ui->playerInfoT = Node("PlayerInfo", root, {300, 100});
        ui->topBlack = Node("TopBlack", root, {1080, 100});
        // Starts hidden, so finding it active later means that the portrait set-up has switched it
        // on.
        ui->topBlack->SetActive(false);

        engine::GameObject* panelObject = Node("FightPanel", root, {1920, 1080});
        panel = panelObject->AddComponent<UIFightPanel>();
        panel->handT = Node("Hand", panelObject, {1000, 200});
        panel->largeT = Node("Large", panelObject, {10, 10});
        panel->libraryCardBox = Node("Library", panelObject, {100, 150});
        panel->discardCardBox = Node("Discard", panelObject, {100, 150});
        panel->equipT = Node("Equips", panelObject, {400, 80});
        panel->verticalEquipT = Node("VerticalEquips", panelObject, {80, 400});
        engine::GameObject* passObject = Node("Pass", panelObject, {200, 80});
        UIButton* pass = passObject->AddComponent<UIButton>();
        // The button's background is a child object with an image of its own, as large as the
        // button.
        pass->background =
            Node("PassBackground", passObject, {200, 80})->AddComponent<engine::Image>();
        panel->pass = pass;
        ui->uiFightPanel = panel;
    }

    // The size in canvas units, current only after the canvas has been laid out.
    static engine::Vec2 Size(engine::Canvas* c) {
        return engine::RectTransform::Of(c->gameObject())->rect().size();
    }
    static float Match(engine::Canvas* c) {
        return c->gameObject()->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight;
    }
    static Vec3 Local(const engine::Ref<engine::GameObject>& g) {
        return g->transform()->localPosition();
    }
    static void ExpectNear(Vec3 got, Vec3 want) {
        EXPECT_NEAR(got.x, want.x, kTol);
        EXPECT_NEAR(got.y, want.y, kTol);
        EXPECT_NEAR(got.z, want.z, kTol);
    }
    // Landscape header: shown cells in a column from (-50, -40).
    void ExpectLandscapeHeader() {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            // A cell is 100x80, so the first centre lies half a cell in from the corner, at (-50,
            // -40), and each further one 80 lower; cell 5 ends up at -440.
            ExpectNear(Local(ui->publicInfos[static_cast<size_t>(i)]), {-50, -40 - 80.0f * i, 0});
        }
        ExpectNear(Local(ui->playerInfoT), {0, -249, 0});
        ExpectNear(Local(panel->libraryCardBox), {-410, -190, 0});
        ExpectNear(Local(panel->discardCardBox), {410, -190, 0});
    }
    // Portrait header: cells 0, 1 and the counts leftwards from the block's
    // right edge, cells 5, 4, 2 rightwards from its left edge.
    void ExpectPortraitHeader() {
        // From left to right the row reads 5, 4, 2, 3, 1, 0 at -550, -450, -350, -250, -150 and
        // -50. The two groups meet in the middle without overlapping, since six cells of 100 fill
        // the block.
        ExpectNear(Local(ui->publicInfos[0]), {-50, -40, 0});
        ExpectNear(Local(ui->publicInfos[1]), {-150, -40, 0});
        ExpectNear(Local(ui->publicInfos[3]), {-250, -40, 0});
        ExpectNear(Local(ui->publicInfos[5]), {50 - 600, -40, 0});
        ExpectNear(Local(ui->publicInfos[4]), {150 - 600, -40, 0});
        ExpectNear(Local(ui->publicInfos[2]), {250 - 600, -40, 0});
        ExpectNear(Local(ui->playerInfoT), {0, -310, 0});
        ExpectNear(Local(panel->libraryCardBox), {-280, -240, 0});
        ExpectNear(Local(panel->discardCardBox), {280, -240, 0});
    }

    UIManager* ui = nullptr;
    UIFightPanel* panel = nullptr;
    engine::Camera* cardChild = nullptr;
};

// One start-up per screen shape. Orientation 3 is landscape and 5 portrait, and a square screen
// counts as portrait. The rows for 1920x1080 and 1280x720 differ only in uiHalfHeight, which is
// half the height in pixels, 540 and 360; the main camera follows the canvas, which is 1920x1080
// units in both.
TEST_F(ScreenLayoutTest, GameSceneStartUpForEachScreen) {
    struct Case {
        int w, h;
        int orientation;
        float canvasMatch;  // what the start-up leaves on the main canvas
        engine::Vec2 canvasSize;
        float mainHalfHeight, uiHalfHeight;
        float cardFieldOfView;  // landscape keeps the edited 60
        float panelLift;
    };
    const std::vector<Case> cases = {
        {1920, 1080, 3, 1, {1920, 1080}, 5.4f, 540, 60, 0},
        {1280, 720, 3, 1, {1920, 1080}, 5.4f, 360, 60, 0},
        {1920, 1200, 3, 0, {1920, 1200}, 6.0f, 600, 60, 0},  // 16:10 follows the width
        {720, 1280, 5, 0.60007f, {1080, 1920}, 9.6f, 640, 91.992f, 179.954f},
        {1000, 1000, 5, 0.71576f, {1271.9f, 1271.9f}, 8.41f, 500, 90, 130},  // square: portrait
        {1000, 1333, 5, 0.7f, {1321.2f, 1761.1f}, 7.691f, 666.5f, 90, 130},  // the last flat lift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Build(c.w, c.h, false);
        ui->OnGameStart();
        EXPECT_EQ(ui->GetDeviceOrientation(), c.orientation);
        EXPECT_NEAR(Match(ui->canvas.Get()), c.canvasMatch, 1e-4f);
        EXPECT_NEAR(ui->matchWidthOrHeight, c.canvasMatch, 1e-4f);
        // In portrait the factor is capped at 0.45, and all portrait rows lie above that. In
        // landscape the start-up leaves this canvas as it was made.
        EXPECT_NEAR(Match(ui->challengeCanvas.Get()),
                    c.orientation == 5 ? std::min(c.canvasMatch, 0.45f) : 0.5f,  // as edited
                    1e-4f);
        // Laid out by hand, because no frame has run yet and the size would not reflect the new
        // factor.
        ui->canvas->Layout();
        EXPECT_NEAR(Size(ui->canvas.Get()).x, c.canvasSize.x, 0.5f);
        EXPECT_NEAR(Size(ui->canvas.Get()).y, c.canvasSize.y, 0.5f);
        // Despite the name, the manager's width and height are in screen pixels: at 1280x720 they
        // give 1280 and 720, while the canvas itself measures 1920x1080 units.
        EXPECT_NEAR(ui->GetCanvasWidth(), static_cast<float>(c.w), 0.5f);
        EXPECT_NEAR(ui->GetCanvasHeight(), static_cast<float>(c.h), 0.5f);
        EXPECT_NEAR(ui->mainCamera->orthographicSize, c.mainHalfHeight, kTol);
        EXPECT_NEAR(ui->uiCamera->orthographicSize, c.uiHalfHeight, kTol);
        // The interface camera moves to the middle of the screen in pixels but keeps the depth it
        // was created with.
        EXPECT_NEAR(ui->uiCamera->transform()->position().x, c.w / 2.0f, kTol);
        EXPECT_NEAR(ui->uiCamera->transform()->position().z, -10, kTol);
        EXPECT_NEAR(ui->effectCamera->fieldOfView, c.cardFieldOfView, kTol);
        EXPECT_NEAR(ui->cardCamera->fieldOfView, c.cardFieldOfView, kTol);
        // Never assigned to the manager, so it can only have been reached through the card camera.
        EXPECT_NEAR(cardChild->fieldOfView, c.cardFieldOfView, kTol);
        EXPECT_EQ(ui->topBlack->activeSelf(), c.orientation == 5);
        EXPECT_NEAR(panel->transform()->localPosition().y, c.panelLift, kTol);
        EXPECT_NEAR(Local(panel->handT).y, c.panelLift, kTol);

        ExpectNear(Local(ui->publicInfos[1]), {0, 0, 0});  // not before the frame is drawn
        Step();  // the header is laid out once the frame has been drawn
        if (c.orientation == 3) {
            ExpectLandscapeHeader();
        } else {
            ExpectPortraitHeader();
            const float tall = static_cast<float>(c.h) / static_cast<float>(c.w);
            // 1333 / 1000 gives the same float as the literal 1.333f, so the strict comparison
            // keeps that screen on the flat side, with a button height of 0 and a strip of 350.
            // 1280 / 720 is about 1.778 and takes the other values.
            const float passY = tall > 1.333f ? 24.977f : 0;
            EXPECT_NEAR(panel->pass->transform()->position().x, c.w / 2.0f, kTol);
            EXPECT_NEAR(panel->pass->transform()->position().y, passY, kTol);
            EXPECT_NEAR(engine::RectTransform::Of(ui->topBlack.Get())->rect().height,
                        tall > 1.333f ? 409.876f : 350, kTol);
        }
        // Everything is removed before the next shape is built, so that only one manager and one
        // set of canvases exist at a time. The references are still read through ui after its
        // Destroy, which relies on the removal happening in the Step below.
        engine::Destroy(ui->gameObject());
        for (engine::Canvas* cv :
             {ui->defaultCanvas.Get(), ui->canvas.Get(), ui->challengeCanvas.Get()})
            engine::Destroy(cv->gameObject());
        for (engine::Camera* cam : {ui->mainCamera.Get(), ui->uiCamera.Get(), ui->cardCamera.Get(),
                                    ui->effectCamera.Get()})
            engine::Destroy(cam->gameObject());
        Step();
    }
}

TEST_F(ScreenLayoutTest, TurningTheScreenLaysOutAgainAfterTheFrame) {
    Build(1280, 720, false);
    // Created before the start-up so that the switch has a map to inform; portraitShown records
    // what it was told.
    auto* scenes = engine::GameObject::Create("SceneManager")->AddComponent<SceneManager>();
    ui->OnGameStart();
    Step(2);
    ExpectLandscapeHeader();

    engine::Screen::SetSize(720, 1280);
    // The first frame after the turn notices it and sets factors, cameras and the black strip. The
    // header follows one frame later, which is why it is checked only after another Step.
    Step();
    EXPECT_EQ(ui->GetDeviceOrientation(), 5);
    EXPECT_NEAR(Match(ui->canvas.Get()), 0.60007f, 1e-4f);
    EXPECT_NEAR(Match(ui->challengeCanvas.Get()), 0.45f, 1e-4f);
    EXPECT_NEAR(ui->effectCamera->fieldOfView, 91.992f, kTol);
    EXPECT_NEAR(cardChild->fieldOfView, 91.992f, kTol);
    EXPECT_TRUE(ui->topBlack->activeSelf());
    EXPECT_NEAR(ui->mainCamera->orthographicSize, 9.6f, kTol);
    EXPECT_TRUE(scenes->portraitShown);  // the map shows its portrait background
    Step();
    ExpectPortraitHeader();

    engine::Screen::SetSize(1920, 1080);
    // Two frames at once cover both parts of the switch: the factors first, then the header.
    Step(2);
    EXPECT_EQ(ui->GetDeviceOrientation(), 3);
    EXPECT_NEAR(Match(ui->canvas.Get()), 1, 1e-4f);
    // Turning back does not restore the start-up state: this factor was 0.5 after a landscape
    // start and is 1 after a switch, just as the camera angle becomes 70 instead of 60.
    EXPECT_NEAR(Match(ui->challengeCanvas.Get()), 1, 1e-4f);
    EXPECT_NEAR(ui->effectCamera->fieldOfView, 70, kTol);  // after a switch, always 70
    EXPECT_NEAR(cardChild->fieldOfView, 70, kTol);
    EXPECT_FALSE(ui->topBlack->activeSelf());
    EXPECT_NEAR(ui->mainCamera->orthographicSize, 5.4f, kTol);
    EXPECT_FALSE(scenes->portraitShown);
    ExpectLandscapeHeader();
    // Each switch ran once: a steady screen changes nothing more.
    ui->effectCamera->fieldOfView = 33;
    // 33 is a value the manager would not set itself; if the watch ran again on an unchanged
    // screen, it would be overwritten with 70.
    Step(3);
    EXPECT_NEAR(ui->effectCamera->fieldOfView, 33, kTol);
    // The window keeps its mode: no resolution is asked for a screen that fits.
    EXPECT_FALSE(engine::Screen::TakeResolutionRequest().pending);
}

// With isMain set, a turn changes the orientation and the two factors but leaves cameras, black
// strip and header alone. The factors are the same as in the game scene, 0.60007 and 0.45, then 1
// and 1.
TEST_F(ScreenLayoutTest, MainMenuTurnOnlyChangesCanvasFactors) {
    Build(1920, 1080, true);
    ui->OnGameStart();
    Step();
    // Remembers whatever position the start-up gave the cell, so the test asks only that the turn
    // does not move it.
    const Vec3 cell = Local(ui->publicInfos[1]);
    engine::Screen::SetSize(720, 1280);
    Step(2);
    EXPECT_EQ(ui->GetDeviceOrientation(), 5);
    EXPECT_NEAR(Match(ui->canvas.Get()), 0.60007f, 1e-4f);
    EXPECT_NEAR(Match(ui->challengeCanvas.Get()), 0.45f, 1e-4f);
    EXPECT_NEAR(ui->effectCamera->fieldOfView, 60, kTol);
    EXPECT_FALSE(ui->topBlack->activeSelf());
    ExpectNear(Local(ui->publicInfos[1]), cell);
    engine::Screen::SetSize(1280, 720);
    Step(2);
    EXPECT_EQ(ui->GetDeviceOrientation(), 3);
    EXPECT_NEAR(Match(ui->canvas.Get()), 1, 1e-4f);
    EXPECT_NEAR(Match(ui->challengeCanvas.Get()), 1, 1e-4f);
}

TEST_F(ScreenLayoutTest, RunHeaderShowsModifierCountsOrGivesTheirPlaceToTheCoin) {
    for (bool withModifiers : {true, false}) {
        SCOPED_TRACE(withModifiers ? "modifiers" : "none");
        Build(1920, 1080, false);
        auto* archives = engine::GameObject::Create("Archive")->AddComponent<ArchiveManager>();
        auto run = std::make_shared<Archive>();
        run->hardLevel = 4;
        run->sceneIndex = 2;
        if (withModifiers) {
            // One positive, two negative and one neutral, so a mix-up between the negative count
            // and another one shows.
            for (CustomType type : {CustomType::Positive, CustomType::Negative,
                                    CustomType::Negative, CustomType::Neutral}) {
                auto custom = std::make_shared<Custom>();
                custom->customType = type;
                run->customs.push_back(custom);
            }
        }
        // The run has to be in place before OnGameStart, which fills the labels from it.
        archives->currentArchive = run;
        auto label = [&](const char* name) {
            return engine::GameObject::Create(name)->AddComponent<engine::Text>();
        };
        ui->positiveT = label("Positive");
        ui->negativeT = label("Negative");
        ui->neutralT = label("Neutral");
        ui->difficultyT = label("Difficulty");
        ui->levelT = label("Level");
        // Placed under the same parent as the cells, so that its local position can be compared
        // directly with that of the counts.
        ui->coinI = Node("Coin", ui->publicInfoT.Get(), {50, 50});
        // A position that no layout here produces, so finding the coin there proves that it was
        // copied from the counts.
        ui->attributeT->transform()->SetLocalPosition({-7, -9, 0});
        ui->OnGameStart();
        EXPECT_EQ(ui->difficultyT->text, "4");
        // The scene index counts from 0 and the label from 1, so index 2 reads "3"; the difficulty
        // is shown as it is.
        EXPECT_EQ(ui->levelT->text, "3");
        if (withModifiers) {
            EXPECT_EQ(ui->positiveT->text, "1");
            EXPECT_EQ(ui->negativeT->text, "2");
            EXPECT_EQ(ui->neutralT->text, "1");
            EXPECT_TRUE(ui->attributeT->activeSelf());
        } else {
            EXPECT_EQ(ui->positiveT->text, "");
            EXPECT_FALSE(ui->attributeT->activeSelf());
            // Checked before any Step, because the layout after the frame would place the header
            // anew.
            ExpectNear(ui->coinI->transform()->localPosition(), {-7, -9, 0});
        }
        // The archive goes too, so the second pass does not find the run with modifiers from the
        // first.
        engine::Destroy(archives->gameObject());
        engine::Destroy(ui->gameObject());
        for (engine::Canvas* cv :
             {ui->defaultCanvas.Get(), ui->canvas.Get(), ui->challengeCanvas.Get()})
            engine::Destroy(cv->gameObject());
        Step();
    }
}

// 16:9 and wider follow the height with 1, 16:10 follows the width with 0, and square or taller
// screens get 0.23. This is the canvas component's own choice; in portrait the manager's start-up
// then leaves another factor, 0.60007 for 720x1280.
TEST_F(ScreenLayoutTest, CanvasMatchByScreenShape) {
    struct Case {
        float w, h, match;
    };
    for (const Case& c : std::vector<Case>{{1920, 1080, 1},
                                           {2400, 1080, 1},
                                           {1920, 1200, 0},
                                           {1000, 1000, 0.23f},
                                           {720, 1280, 0.23f}})
        EXPECT_FLOAT_EQ(CanvasAutoMatch::MatchFor(c.w, c.h), c.match) << c.w << "x" << c.h;
}

// 2400 / 1080 is about 2.22 and so beyond two to one, which shifts the whole block 80 inwards; the
// orientation is still plain landscape.
TEST_F(ScreenLayoutTest, ScreensWiderThanTwoToOneKeepTheHeaderOffTheEdges) {
    Build(2400, 1080, false);
    ui->OnGameStart();
    Step();
    EXPECT_NEAR(Local(ui->publicInfoT).x, -80, kTol);
    EXPECT_EQ(ui->GetDeviceOrientation(), 3);
}

TEST_F(ScreenLayoutTest, CursorFollowsTheLeftButton) {
    Build(1280, 720, false);
    // The current and the released picture start out the same, so the start-up can show the cursor
    // before any button has been touched.
    ui->cursorTexture = ui->cursorUpTexture = "cursor_up";
    ui->cursorDownTexture = "cursor_down";
    ui->OnGameStart();
    EXPECT_EQ(engine::Input::cursorSprite(), "cursor_up");
    // Button changes are queued and take effect in the next frame, hence a Step before each check.
    engine::Input::QueuePointerButton(engine::PointerButton::Left, true, {10, 10});
    Step();
    EXPECT_EQ(engine::Input::cursorSprite(), "cursor_down");
    engine::Input::QueuePointerButton(engine::PointerButton::Left, false, {10, 10});
    Step();
    EXPECT_EQ(engine::Input::cursorSprite(), "cursor_up");
    // Hiding, in contrast, works at once and needs no frame.
    ui->ShowCursor(false);
    EXPECT_EQ(engine::Input::cursorSprite(), "");
}

}  // namespace
}  // namespace tovran
