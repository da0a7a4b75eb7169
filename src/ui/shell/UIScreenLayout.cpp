/*
 * Sizes the cameras from the reference canvas, sets the canvas match factors and arranges the run
 * header and battle parts for landscape or portrait. LayOutScreen makes the first pass;
 * FollowOrientation then starts one sequence that places the header at the end of the frame and
 * another that keeps comparing the screen with the layout in force. That layout is recorded in
 * deviceOrientation, which has to be set before the header is placed, since the header code
 * chooses its arrangement by it. In the main menu the header and battle steps are left out.
 */
#include "ui/shell/UIScreenLayout.h"

#include <algorithm>
#include <cmath>

#include "data/Custom.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "run/Archive.h"
#include "run/ArchiveManager.h"
#include "run/SceneManager.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/CanvasAutoMatch.h"
#include "ui/shell/UIButton.h"

namespace tovran {

namespace {

constexpr float kMinMainHalfHeight = 5.4f;
constexpr float kLandscapeFieldOfView = 70;
constexpr float kMinPortraitFieldOfView = 90;
constexpr float kTallPhone = 1.333f;  // height / width above which the quadratics apply
constexpr float kChallengeMaxMatch = 0.45f;

float ScreenW() {
    return static_cast<float>(engine::Screen::width());
}
float ScreenH() {
    return static_cast<float>(engine::Screen::height());
}
// Screen height over width (how tall a portrait screen is).
float Tallness() {
    // A width of 0 gives 1, which avoids a division by zero.
    return ScreenW() > 0 ? ScreenH() / ScreenW() : 1.0f;
}
// A height of 0 counts as landscape, again to avoid dividing by zero.
bool ScreenIsPortrait() {
    return ScreenH() > 0 && ScreenW() / ScreenH() <= 1;
}

// Falls as the screen gets taller: about 1.03 at tallness 1 and 0.54 at tallness 2.
float MainMenuPortraitMatch(float e) {
    return 0.29151124f * e * e - 1.3563297f * e + 2.0900042f;
}
// The game scene has its own curve: about 0.72 at tallness 1 and 0.52 at tallness 2.
float GamePortraitMatch(float e) {
    return -0.22799288f * e * e + 0.48456675f * e + 0.45919058f;
}
// The lower bound holds for the less tall screens: tallness 1.5 gives about 81.6 and is raised to
// 90, while tallness 2 gives about 99.7 and is kept.
float PortraitFieldOfView(float e) {
    return std::max(-5.4681153f * e * e + 55.213554f * e + 11.116567f, kMinPortraitFieldOfView);
}
// The curve meets the constant at kTallPhone, so the lift does not jump there. It is 130 up to
// that point and about 235.7 at tallness 2. Changing the limit or a coefficient alone would break
// this join.
float PortraitPanelLift(float e) {
    if (e <= kTallPhone) return 130;
    return 207.43356f * e * e + 130 - 532.96625f * e + 341.8576f;
}
// Joined in the same way: the curve is about 0 at kTallPhone and reaches about 52.8 at tallness 2.
float PortraitPassHeight(float e) {
    if (e <= kTallPhone) return 0;
    return 103.71678f * e * e - 266.48312f * e + 170.9288f;
}
// The bar is at least 210 + 140 = 350 high. Tallness 1.5 still gives 350, and tallness 2 gives
// about 398.7 + 140 = 538.7.
float TopBlackHeight(float e) {
    return std::max(94.57285f * e * e + 222.63777f * e - 424.82162f, 210.0f) + 140;
}

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? engine::RectTransform::Of(object.Get()) : nullptr;
}

// Adds to the present position, so repeated calls add up. SetLocal below writes a fixed position
// and can be repeated freely.
void MoveLocal(engine::GameObject* object, engine::Vec3 delta) {
    if (!object) return;
    engine::Transform* t = object->transform();
    t->SetLocalPosition(t->localPosition() + delta);
}

void SetLocal(const engine::Ref<engine::GameObject>& object, engine::Vec3 position) {
    if (engine::GameObject* o = object.Get()) o->transform()->SetLocalPosition(position);
}

// Applies the screen-shape rule to a canvas (its own CanvasAutoMatch when it
// has one); returns the factor.
float MatchCanvas(engine::Canvas* canvas) {
    if (!canvas) return CanvasAutoMatch::MatchFor(ScreenW(), ScreenH());
    if (auto* auto_ = canvas->gameObject()->GetComponent<CanvasAutoMatch>())
        return auto_->CanvasMatch();
    // A canvas without the component gets the same rule applied from outside.
    const float match = CanvasAutoMatch::MatchFor(ScreenW(), ScreenH());
    CanvasAutoMatch::SetMatch(canvas, match);
    return match;
}

}  // namespace

void UIScreenLayout::LayOutScreen() {
    // 1. Canvas factors.
    MatchCanvas(defaultCanvas.Get());
    if (engine::Canvas* c = canvas.Get()) {
        if (auto* auto_ = c->gameObject()->GetComponent<CanvasAutoMatch>())
            matchWidthOrHeight = auto_->CanvasMatch();
    }
    // 2. Cameras.
    SizeCameras();
    // 3. The run header of the game scene.
    if (!IsMainMenu()) {
        if (engine::GameObject* effects = effectPanel.Get()) effects->SetActive(false);
        FillRunHeader();
    }
    ShowCursor(true);
}

void UIScreenLayout::FollowOrientation() {
    // Portrait screens (a square one counts as portrait).
    if (ScreenIsPortrait()) SetUpPortrait();
    // The header once the frame is drawn; then follow the orientation.
    if (!IsMainMenu())
        owner_.StartSequence("SetDeviceOrientationStateDelay", SetDeviceOrientationStateDelay());
    owner_.StartSequence("DeviceOrientationDealy", DeviceOrientationDealy());
}

// Reads the reference canvas's height and scale, so that canvas must have its match factor before
// this is called. Both LayOutScreen and the orientation switches keep to this order.
void UIScreenLayout::SizeCameras() {
    engine::Canvas* reference = defaultCanvas.Get();
    engine::RectTransform* rt =
        reference ? engine::RectTransform::Of(reference->gameObject()) : nullptr;
    if (!rt) {
        engine::Log::Warning("UIManager: no reference canvas; cameras keep their sizes");
        return;
    }
    // Brings the canvas's rectangle up to date before its height is read.
    reference->Layout();
    const float hD = rt->rect().height;
    const float sD = rt->localScale().y;
    // A canvas 1600 high gives 1600 / 200 = 8; one 1080 high gives 5.4, and lower ones are held at
    // that minimum.
    const float mainHalf = std::max(hD / 200, kMinMainHalfHeight);
    if (engine::Camera* cam = mainCamera.Get()) cam->orthographicSize = mainHalf;
    if (engine::Camera* cam = loadingCamera.Get()) cam->orthographicSize = mainHalf;
    const engine::Vec3 canvasPos = rt->position();
    for (engine::Camera* cam : {uiCamera.Get(), backgroundCamera.Get()}) {
        if (!cam) continue;
        // This is half the canvas's scaled height, which is what an orthographic size measures, so
        // the view spans the canvas from bottom to top. Height 1080 at scale 1 gives 540.
        cam->orthographicSize = hD * sD / 200 * 100;
        const engine::Vec3 own = cam->transform()->position();
        // Centres the camera on the canvas but keeps its own depth.
        cam->transform()->SetPosition({canvasPos.x, canvasPos.y, own.z});
    }
}

void UIScreenLayout::FillRunHeader() {
    ArchiveManager* archives = ArchiveManager::GetInstance();
    ArchivePtr run = archives ? archives->GetCurrentArchive() : nullptr;
    // Without a current run the labels keep the text they have.
    if (!run) return;
    auto show = [](const engine::Ref<engine::Text>& label, int value) {
        if (engine::Text* t = label.Get()) t->text = std::to_string(value);
    };
    if (!run->customs.empty()) {
        show(positiveT, run->GetCustomCount(CustomType::Positive));
        show(negativeT, run->GetCustomCount(CustomType::Negative));
        show(neutralT, run->GetCustomCount(CustomType::Neutral));
        if (engine::GameObject* block = attributeT.Get()) block->SetActive(true);
    } else if (engine::GameObject* block = attributeT.Get()) {
        // Without modifiers the coin takes the modifiers' place.
        if (engine::GameObject* coin = coinI.Get())
            coin->transform()->SetLocalPosition(block->transform()->localPosition());
        block->SetActive(false);
    }
    show(difficultyT, run->hardLevel);
    // The scene index counts from 0, so the first scene is shown as 1.
    show(levelT, run->sceneIndex + 1);
}

void UIScreenLayout::SetCardFieldOfView(float fieldOfView) {
    if (engine::Camera* cam = effectCamera.Get()) cam->fieldOfView = fieldOfView;
    if (engine::Camera* cards = cardCamera.Get()) {
        for (engine::Camera* cam :
             cards->gameObject()->GetComponentsInChildren<engine::Camera>(true))
            cam->fieldOfView = fieldOfView;
    }
}

// Shared by the first layout and by later turns to portrait. The canvas factors are set in the
// main menu too; the false returned there tells the caller to stop before the header and battle
// steps.
bool UIScreenLayout::MatchPortrait(float tallness) {
    const float m = IsMainMenu() ? MainMenuPortraitMatch(tallness) : GamePortraitMatch(tallness);
    CanvasAutoMatch::SetMatch(canvas.Get(), m);
    matchWidthOrHeight = m;
    // At tallness 2 in the game m is about 0.52 and is cut to 0.45 here; at tallness 2.5 it is
    // about 0.25 and passes unchanged.
    CanvasAutoMatch::SetMatch(challengeCanvas.Get(), std::min(m, kChallengeMaxMatch));
    if (IsMainMenu()) return false;
    SetCardFieldOfView(PortraitFieldOfView(tallness));
    if (engine::GameObject* bar = topBlack.Get()) bar->SetActive(true);
    return true;
}

void UIScreenLayout::SetUpPortrait() {
    deviceOrientation = engine::Screen::kPortrait;
    const float e = Tallness();
    if (!MatchPortrait(e)) return;
    // A panel that places its own parts lifts itself on each orientation
    // change; moving it here as well would lift it twice.
    if (UIFightPanel* panel = LaidOutFightPanel(); panel && !panel->placesOwnParts) {
        const engine::Vec3 lift{0, PortraitPanelLift(e), 0};
        MoveLocal(panel->gameObject(), lift);
        // The lift is relative, so running this block again would raise the parts further.
        MoveLocal(panel->handT.Get(), lift);
        MoveLocal(panel->largeT.Get(), lift);
    }
}

engine::Sequence UIScreenLayout::SetDeviceOrientationStateDelay() {
    // The header is placed from measured cell and block sizes, so it waits until the frame's
    // layout is done.
    co_await engine::WaitEndOfFrame{};
    LayOutHeader();
}

// Places the header cells, and the battle panel's parts if the layout is in charge of them, for
// the orientation in deviceOrientation. The first cell's size is the step for all rows and
// columns; without a first cell the step is 0.
void UIScreenLayout::LayOutHeader() {
    float w0 = 0, h0 = 0;
    if (engine::RectTransform* first = publicInfos.empty() ? nullptr : RectOf(publicInfos[0])) {
        w0 = first->rect().width;
        h0 = first->rect().height;
    }
    auto item = [&](size_t i) -> engine::GameObject* {
        // An index past the end gives null, so a shorter list just leaves its places out.
        return i < publicInfos.size() ? publicInfos[i].Get() : nullptr;
    };
    UIFightPanel* panel = LaidOutFightPanel();
    // Dropping the pointer skips every battle step below, for both orientations, while the header
    // is still arranged.
    if (panel && panel->placesOwnParts) panel = nullptr;
    UIButton* pass = panel ? panel->pass.Get() : nullptr;
    engine::RectTransform* passBackground =
        pass && pass->background ? engine::RectTransform::Of(pass->background->gameObject())
                                 : nullptr;
    const bool portrait = deviceOrientation == 5 || deviceOrientation == 6;
    if (portrait) {
        const float e = Tallness();
        // Items 0 and 1 (then the modifier counts) in a row leftwards.
        float x = -0.5f * w0;
        // With cells 100 wide the first stands at -50 and the second at -150, and the modifier
        // counts follow at -250. A hidden cell is passed over without moving x, so it leaves no
        // gap.
        for (size_t i = 0; i < 2; ++i) {
            engine::GameObject* cell = item(i);
            if (!cell || !cell->activeSelf()) continue;
            cell->transform()->SetLocalPosition({x, -0.5f * h0, 0});
            x -= w0;
        }
        if (engine::GameObject* block = attributeT.Get(); block && block->activeSelf())
            block->transform()->SetLocalPosition({x, -0.5f * h0, 0});
        float blockWidth = 0;
        if (engine::RectTransform* block = RectOf(publicInfoT)) {
            blockWidth = block->rect().width;
            block->SetInsetAndSizeFromParentEdge(engine::RectEdge::Right, 10, blockWidth);
        }
        // Items 5, 4, 3, 2 in a row rightwards.
        x = 0.5f * w0 - blockWidth;
        for (size_t i : {5u, 4u, 3u, 2u}) {
            engine::GameObject* cell = item(i);
            if (!cell || cell == attributeT.Get()) continue;
            cell->transform()->SetLocalPosition({x, -0.5f * h0, 0});
            x += w0;
        }
        SetLocal(playerInfoT, {0, -310, 0});
        if (passBackground) {
            passBackground->SetAnchors({0.5f, 0}, {0.5f, 0});
            passBackground->SetPivot({0.5f, 0});
        }
        if (pass) {
            const float depth = panel->transform()->position().z;
            // Centred on the screen's width, at the depth of the battle panel.
            pass->transform()->SetPosition({ScreenW() / 2, PortraitPassHeight(e), depth});
        }
        if (panel) {
            SetLocal(panel->libraryCardBox, {-280, -240, 0});
            SetLocal(panel->discardCardBox, {280, -240, 0});
            if (engine::RectTransform* equips = RectOf(panel->verticalEquipT))
                equips->SetInsetAndSizeFromParentEdge(engine::RectEdge::Top, 115,
                                                      equips->rect().height);
        }
        if (engine::RectTransform* bar = RectOf(topBlack))
            bar->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, TopBlackHeight(e));
        return;
    }
    // Landscape: the shown items in a column downwards.
    float y = -0.5f * h0;
    for (auto& ref : publicInfos) {
        engine::GameObject* cell = ref.Get();
        if (!cell || !cell->activeSelf()) continue;
        cell->transform()->SetLocalPosition({-0.5f * w0, y, 0});
        y -= h0;
    }
    SetLocal(playerInfoT, {0, -249, 0});
    engine::RectTransform* equips = panel ? RectOf(panel->equipT) : nullptr;
    if (panel) {
        SetLocal(panel->libraryCardBox, {-410, -190, 0});
        SetLocal(panel->discardCardBox, {410, -190, 0});
        if (equips)
            equips->SetInsetAndSizeFromParentEdge(engine::RectEdge::Left, 0, equips->rect().width);
    }
    if (passBackground) {
        passBackground->SetInsetAndSizeFromParentEdge(engine::RectEdge::Right, -909,
                                                      passBackground->rect().width);
        passBackground->SetInsetAndSizeFromParentEdge(engine::RectEdge::Bottom, -390,
                                                      passBackground->rect().height);
    }
    const engine::Rect safe = engine::Screen::safeArea();
    // A safe area of 2400 by 1080 passes, as 2400 is more than 2160; one of 1920 by 1080 does not.
    if (safe.width > 2 * safe.height) {
        // Screens wider than 2:1 have rounded corners and notches at the sides.
        if (pass) {
            engine::Vec3 p = pass->transform()->position();
            pass->transform()->SetPosition({p.x - phoneOffset, p.y, p.z});
        }
        MoveLocal(publicInfoT.Get(), {-phoneOffset, 0, 0});
        // The strip was put back to the left edge above, so this shift starts from there each time
        // and does not add up over repeated turns.
        if (equips) {
            engine::Vec3 p = equips->position();
            equips->SetPosition({p.x + phoneOffset, p.y, p.z});
        }
    }
}

// Has no end of its own and runs until the owner stops it. Each pass checks the screen first and
// then waits for the end of the frame.
engine::Sequence UIScreenLayout::DeviceOrientationDealy() {
    while (true) {
        WatchOrientation();
        co_await engine::WaitEndOfFrame{};
    }
}

void UIScreenLayout::WatchOrientation() {
    // The platform's turned screen: ask for the resolution that matches it.
    // Sizes that already match are not asked for again, and the full-screen
    // choice stays the player's (a desktop window must stay a window).
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const bool platformPortrait = !engine::Screen::IsLandscape();
    // For a portrait platform and a screen of 1920 by 1080 this asks for 1080 by 1920: the same
    // two sizes, exchanged.
    const int wantW = platformPortrait ? std::min(w, h) : std::max(w, h);
    const int wantH = platformPortrait ? std::max(w, h) : std::min(w, h);
    if (wantW != w || wantH != h)
        engine::Screen::SetResolution(wantW, wantH, engine::Screen::fullScreen());

    // The layout follows the measured screen size, not the platform's flag, so it changes in the
    // pass that first sees the turned size.
    const bool portrait = ScreenIsPortrait();
    const bool laidPortrait = deviceOrientation == 5 || deviceOrientation == 6;
    // Each switch updates deviceOrientation, so the next pass finds both sides equal and one turn
    // causes one switch.
    if (!portrait && laidPortrait) {
        SwitchToLandscape();
    } else if (portrait && !laidPortrait) {
        SwitchToPortrait();
    }
}

// The orientation is recorded first, since the header sequence started at the end reads it. The
// reference canvas is matched before SizeCameras measures it.
void UIScreenLayout::SwitchToLandscape() {
    deviceOrientation = engine::Screen::kLandscape;
    MatchCanvas(defaultCanvas.Get());
    if (IsMainMenu()) {
        if (engine::Canvas* c = canvas.Get()) {
            if (auto* auto_ = c->gameObject()->GetComponent<CanvasAutoMatch>())
                matchWidthOrHeight = auto_->CanvasMatch();
        }
        CanvasAutoMatch::SetMatch(challengeCanvas.Get(), 1);
        return;  // no menu panel that lays itself out is open yet
    }
    SizeCameras();
    if (SceneManager* scenes = SceneManager::GetInstance()) scenes->SetBackground();
    CanvasAutoMatch::SetMatch(canvas.Get(), 1);
    CanvasAutoMatch::SetMatch(challengeCanvas.Get(), 1);
    // Kept in step with the factor just given to the canvas.
    matchWidthOrHeight = 1;
    MatchCanvas(defaultCanvas.Get());
    SetCardFieldOfView(kLandscapeFieldOfView);
    if (engine::GameObject* bar = topBlack.Get()) bar->SetActive(false);
    owner_.StartSequence("SetDeviceOrientationStateDelay", SetDeviceOrientationStateDelay());
}

void UIScreenLayout::SwitchToPortrait() {
    deviceOrientation = engine::Screen::kPortrait;
    MatchCanvas(defaultCanvas.Get());
    const float e = Tallness();
    if (!IsMainMenu()) {
        SizeCameras();
        if (SceneManager* scenes = SceneManager::GetInstance()) scenes->SetBackground();
    }
    // In the main menu the work ends here, as there is no header to place.
    if (!MatchPortrait(e)) return;
    owner_.StartSequence("SetDeviceOrientationStateDelay", SetDeviceOrientationStateDelay());
}

void UIScreenLayout::ShowCursor(bool isShow) {
    if (isShow)
        engine::Input::SetCursor(cursorTexture, {0, 0});
    else
        engine::Input::SetCursor("", {0, 0});
}

// A press changes the picture for the left button only, a release for left or right. If both fall
// in one frame, the release is handled last and its picture stays.
void UIScreenLayout::UpdateCursor() {
    if (engine::Input::GetMouseButtonDown(engine::PointerButton::Left)) {
        cursorTexture = cursorDownTexture;
        ShowCursor(true);
    }
    if (engine::Input::GetMouseButtonUp(engine::PointerButton::Left) ||
        engine::Input::GetMouseButtonUp(engine::PointerButton::Right)) {
        cursorTexture = cursorUpTexture;
        ShowCursor(true);
    }
}

// Without a canvas the scale is 1, which leaves a product unchanged.
float UIScreenLayout::GetScreenWidthScale() const {
    return canvas ? canvas->transform()->localScale().x : 1.0f;
}

float UIScreenLayout::GetScreenHeightScale() const {
    return canvas ? canvas->transform()->localScale().y : 1.0f;
}

// The canvas's own width times its scale: 1920 at scale 0.5 gives 960. Without a canvas it is 0,
// so a caller that divides by it must check first.
float UIScreenLayout::GetCanvasWidth() const {
    engine::RectTransform* rt = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    return rt ? rt->rect().width * rt->localScale().x : 0.0f;
}

float UIScreenLayout::GetCanvasHeight() const {
    engine::RectTransform* rt = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    return rt ? rt->rect().height * rt->localScale().y : 0.0f;
}

}  // namespace tovran
