#pragma once
// The screen layout of a scene: the cameras, the canvases and their match
// factors, the run header, the portrait or landscape arrangement (followed
// as the device turns) and the hardware cursor. It only places and sizes
// what the scene builders hand it; it owns no object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace tovran {

class UIFightPanel;

class UIScreenLayout {
public:
    // Timed steps run as sequences of the owner and stop with it.
    explicit UIScreenLayout(engine::Component& owner) : owner_(owner) {}
    virtual ~UIScreenLayout() = default;
    UIScreenLayout(const UIScreenLayout&) = delete;
    UIScreenLayout& operator=(const UIScreenLayout&) = delete;

    int deviceOrientation = 3;  // layout orientation code: 3 landscape, 5 portrait
    // The cameras: the world, the cards (it and every camera beneath it), the
    // interface, the background, the effects and the loading screen. The
    // interface, background and loading cameras may be absent.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> cardCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> backgroundCamera;
    engine::Ref<engine::Camera> effectCamera;
    engine::Ref<engine::Camera> loadingCamera;
    // The reference canvas (its height and scale size the cameras), the main
    // interface canvas and the challenge canvas.
    engine::Ref<engine::Canvas> defaultCanvas;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Canvas> challengeCanvas;
    engine::Ref<engine::GameObject> fightPanel;  // the battle panel's object
    engine::Ref<engine::GameObject> effectPanel;
    engine::Ref<engine::GameObject> topBlack;  // bar over the portrait battle screen
    // The run header: information cells (item 0 gives the cell size), their
    // block, the player block, the run-modifier counts and the coin icon.
    std::vector<engine::Ref<engine::GameObject>> publicInfos;
    engine::Ref<engine::GameObject> publicInfoT;
    engine::Ref<engine::GameObject> playerInfoT;
    engine::Ref<engine::GameObject> attributeT;
    engine::Ref<engine::GameObject> coinI;
    engine::Ref<engine::Text> positiveT;
    engine::Ref<engine::Text> negativeT;
    engine::Ref<engine::Text> neutralT;
    engine::Ref<engine::Text> difficultyT;
    engine::Ref<engine::Text> levelT;
    // Cursor pictures (sprite names): the one in use, released and pressed.
    std::string cursorTexture;
    std::string cursorUpTexture;
    std::string cursorDownTexture;
    int cursorMode = 0;
    float phoneOffset = 80;        // shift for screens wider than 2:1
    float matchWidthOrHeight = 0;  // the last match factor given to `canvas`

    // The hardware cursor: the current picture, or the platform's own.
    void ShowCursor(bool isShow);
    float GetScreenWidthScale() const;
    float GetScreenHeightScale() const;
    float GetCanvasWidth() const;
    float GetCanvasHeight() const;

protected:
    // Canvas factors, cameras, the run header and the cursor.
    void LayOutScreen();
    // The portrait layout, the header once the frame is drawn, then the
    // orientation watch.
    void FollowOrientation();
    // Pressed and released cursor pictures; once a frame.
    void UpdateCursor();

    // The main menu has no run header and no battle screen.
    virtual bool IsMainMenu() const = 0;
    // The battle panel whose parts the layout moves; null without one.
    virtual UIFightPanel* LaidOutFightPanel() const = 0;
    // The open panels lay themselves out for the new orientation; called once
    // the turned frame has been drawn.
    virtual void LayOutOpenPanels() {}

private:
    void SizeCameras();
    void FillRunHeader();
    // Matches the canvases to a portrait screen of that tallness and, in the
    // game, the card cameras and the top bar; false in the main menu, where
    // nothing else is laid out.
    bool MatchPortrait(float tallness);
    void SetUpPortrait();
    void SetCardFieldOfView(float fieldOfView);
    void SwitchToLandscape();
    void SwitchToPortrait();
    void LayOutHeader();
    engine::Sequence SetDeviceOrientationStateDelay();
    engine::Sequence DeviceOrientationDealy();
    void WatchOrientation();

    engine::Component& owner_;
};

}  // namespace tovran
