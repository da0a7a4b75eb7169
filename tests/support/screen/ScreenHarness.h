#pragma once
// Pictures of screens in tests: the battle harness drawn offscreen by the
// software renderer, and a compare against a small stored picture.
//
// The stored pictures live in tests/fixtures/golden. After an intended change
// of a screen's look, write them again with
//   TOVRAN_UPDATE_GOLDEN=1 build/debug/tests/ui_tests --gtest_filter='*Picture*'
// and look at them before committing. A failed compare writes the picture
// drawn and a diff (mismatching pixels red over a dimmed copy of the stored
// picture) into golden-failures/ of the build folder and names both files.
#include <memory>
#include <string>

#include "support/BattleHarness.h"

struct SDL_Surface;

namespace engine {
class GameObject;
class OffscreenTarget;
}  // namespace engine

namespace tovran::test {

struct GoldenTolerance {
    // A pixel mismatches when some channel is off by more than this.
    int channel = 40;
    // The compare fails when more than this fraction of pixels mismatch.
    double fraction = 0.002;
};

struct GoldenResult {
    bool ok = false;
    bool updated = false;  // the stored picture was (re)written instead
    double mismatchFraction = 0;
    std::string message;  // what failed, and where the failure pictures are
};

// Compares a drawn picture with tests/fixtures/golden/<name>.png (written
// instead when TOVRAN_UPDATE_GOLDEN is set). writeFailurePictures off: a
// mismatch the test expects leaves no pictures behind.
GoldenResult CompareWithGolden(SDL_Surface* actual, const std::string& name,
                               const GoldenTolerance& tolerance = {},
                               bool writeFailurePictures = true);

// The fixture battle of the battle harness, drawn offscreen: an overlay
// canvas ("Screen") holds what a test puts on screen; Draw() steps a frame
// and leaves the picture in surface(). Sets the dummy video driver, so no
// display is needed.
class BattleScreenHarness {
public:
    BattleScreenHarness(int width, int height, int seed = 777);
    ~BattleScreenHarness();
    BattleScreenHarness(const BattleScreenHarness&) = delete;
    BattleScreenHarness& operator=(const BattleScreenHarness&) = delete;

    BattleHarness& battle() { return *battle_; }
    engine::GameObject* canvas() const { return canvas_; }
    // Whether the offscreen renderer could be made (else a log line says why).
    bool ready() const { return target_ != nullptr; }
    // The overlay canvas scaled from the reference size of the screen's
    // shape, the fixture battle played to the player's turn with the
    // interface manager on that canvas (in portrait orientation on a tall
    // screen), and a frame drawn. False when the turn never came.
    bool OpenAtPlayerTurn();
    // Steps frames (the battle's rules and the drawing) and returns the last picture.
    SDL_Surface* Draw(int frames = 1);
    SDL_Surface* surface() const;

private:
    std::unique_ptr<BattleHarness> battle_;
    std::unique_ptr<engine::OffscreenTarget> target_;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace tovran::test
