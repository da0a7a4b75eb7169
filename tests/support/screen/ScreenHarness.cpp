/*
 * Draws a battle into an offscreen picture and judges pictures against stored ones. The harness
 * clears the engine's static state, makes the battle, then attaches a render target to its engine,
 * so stepping the battle also draws. A test puts widgets on the canvas, calls Draw and hands the
 * surface to CompareWithGolden, which works on RGBA copies and reports through its result instead
 * of failing the test itself. OpenAtPlayerTurn is an optional step in between that plays the
 * fixture battle up to the player's turn.
 */
#include "support/screen/ScreenHarness.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "battle/GameManager.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Gives an owned copy and leaves the source to its owner; null in gives null out. The RGBA32
// format keeps the bytes in the order red, green, blue, alpha on any machine, which the channel
// indexes below rely on.
SurfacePtr Rgba(SDL_Surface* s) {
    return SurfacePtr(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                      &SDL_FreeSurface);
}

// Rows are pitch bytes apart, which can be more than the width times 4.
Uint8* Pixel(SDL_Surface* s, int x, int y) {
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

// Writes the drawn picture and the diff into golden-failures/ of the build
// folder; the message names them.
std::string WriteFailurePictures(SDL_Surface* actual, SDL_Surface* diff, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(TOVRAN_BINARY_DIR) / "golden-failures";
    std::error_code ec;
    // Errors aren't thrown: if the folder can't be made, the saves fail and the message names no
    // picture.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path drawn = dir / (name + ".actual.png");
    const std::filesystem::path marked = dir / (name + ".diff.png");
    std::ostringstream os;
    if (IMG_SavePNG(actual, drawn.string().c_str()) == 0)
        os << "; drawn picture: " << drawn.string();
    if (diff && IMG_SavePNG(diff, marked.string().c_str()) == 0)
        os << "; diff: " << marked.string();
    return os.str();
}

}  // namespace

GoldenResult CompareWithGolden(SDL_Surface* actual, const std::string& name,
                               const GoldenTolerance& tolerance, bool writeFailurePictures) {
    GoldenResult r;
    const std::filesystem::path golden =
        std::filesystem::path(TOVRAN_FIXTURES_DIR) / "golden" / (name + ".png");
    SurfacePtr drawn = Rgba(actual);
    if (!drawn) {
        r.message = "no picture was drawn";
        return r;
    }
    // An empty value counts as unset. In this mode nothing is compared, so ok only says that the
    // file was written.
    if (const char* update = std::getenv("TOVRAN_UPDATE_GOLDEN"); update && *update) {
        r.updated = IMG_SavePNG(drawn.get(), golden.string().c_str()) == 0;
        r.ok = r.updated;
        r.message = (r.updated ? "wrote " : "could not write ") + golden.string();
        return r;
    }
    SurfacePtr loaded(IMG_Load(golden.string().c_str()), &SDL_FreeSurface);
    SurfacePtr stored = Rgba(loaded.get());
    if (!stored) {
        r.message = "no stored picture " + golden.string() + " (TOVRAN_UPDATE_GOLDEN=1 writes it)" +
                    WriteFailurePictures(drawn.get(), nullptr, name);
        return r;
    }
    if (stored->w != drawn->w || stored->h != drawn->h) {
        std::ostringstream os;
        os << "size " << drawn->w << "x" << drawn->h << " differs from the stored " << stored->w
           << "x" << stored->h << WriteFailurePictures(drawn.get(), nullptr, name);
        r.message = os.str();
        return r;
    }
    SurfacePtr diff = Rgba(stored.get());
    long long bad = 0;
    for (int y = 0; y < drawn->h; ++y)
        for (int x = 0; x < drawn->w; ++x) {
            const Uint8* a = Pixel(drawn.get(), x, y);
            const Uint8* b = Pixel(stored.get(), x, y);
            int worst = 0;
            // The largest difference among red, green and blue decides; alpha is ignored. With a
            // tolerance of 40, differences of 40, 0 and 41 make a mismatch, while 40, 0 and 0
            // don't.
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
            Uint8* d = Pixel(diff.get(), x, y);
            if (worst > tolerance.channel) {
                ++bad;
                d[0] = 255, d[1] = 0, d[2] = 0;
            } else {
                for (int k = 0; k < 3; ++k) d[k] = static_cast<Uint8>(b[k] / 3);
            }
            d[3] = 255;
        }
    // At 1920x1080 there are 2073600 pixels, so the default fraction of 0.002 lets 4147 mismatches
    // pass and fails at 4148.
    r.mismatchFraction = static_cast<double>(bad) / (static_cast<double>(drawn->w) * drawn->h);
    r.ok = r.mismatchFraction <= tolerance.fraction;
    if (!r.ok) {
        std::ostringstream os;
        os << bad << " of " << drawn->w * drawn->h << " pixels differ from " << golden.string();
        if (writeFailurePictures) os << WriteFailurePictures(drawn.get(), diff.get(), name);
        r.message = os.str();
    }
    return r;
}

BattleScreenHarness::BattleScreenHarness(int width, int height, int seed) {
    // The dummy driver: no display and no GL stack behind it.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    battle_ = std::make_unique<BattleHarness>(seed);
    target_ = engine::OffscreenTarget::Create(width, height, TOVRAN_CONTENT_DIR);
    // Without a target, surface() returns null and a compare reports that no picture was drawn.
    if (target_) target_->Attach(battle_->engine());
    canvas_ = engine::RectTransform::CreateObject("Screen");
    canvas_->AddComponent<engine::Canvas>();
}

BattleScreenHarness::~BattleScreenHarness() {
    // The target is detached while the engine it was attached to still exists.
    if (target_) target_->Detach();
    target_.reset();
    battle_.reset();
    engine::EventSystem::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
}

// Call this once per harness, as it adds a scaler and starts the battle.
bool BattleScreenHarness::OpenAtPlayerTurn() {
    const bool portrait = engine::Screen::height() > engine::Screen::width();
    auto* scaler = canvas_->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = portrait ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080};
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    scaler->matchWidthOrHeight = 0.5f;
    battle_->BuildFixtureBattle();
    battle_->StartBattle();
    UIManager* ui = UIManager::GetInstance();
    if (!ui) return false;
    ui->canvas.Reset(canvas_->GetComponent<engine::Canvas>());
    if (portrait) ui->deviceOrientation = 5;
    const bool ready = battle_->RunUntil(
        [&] {
            // Waiting for pending interface actions too keeps the picture from showing the turn's
            // start half played.
            return battle_->game->gameState == GameState::UnitTurn &&
                   battle_->game->isPlayerTurn() && !ui->HaveUIAction();
        },
        2000);
    // Drawn even when the wait ran out, so there is a picture to look at.
    Draw(1);
    return ready;
}

SDL_Surface* BattleScreenHarness::Draw(int frames) {
    battle_->Step(frames);
    return surface();
}

SDL_Surface* BattleScreenHarness::surface() const {
    return target_ ? target_->surface() : nullptr;
}

}  // namespace tovran::test
