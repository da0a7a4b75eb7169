/*
 * Wraps an input script player around one run of the game, from loading the script to settling the
 * exit code. With an empty path player_ stays null, and the other methods test it first. A capture
 * method is set before the frame loop, BeforeFrame goes ahead of each engine step, and ExitCode is
 * asked last. The pointer guard shares hintPhase_ and hintPoint_ between calls, so one click can
 * span two of them.
 */
#include "app/ScriptedInput.h"

#include <cstdio>

#include "engine/core/IdleChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/Input.h"
#include "ui/panels/UIMask.h"

namespace tovran {

ScriptedInput::ScriptedInput(const std::string& path) {
    if (path.empty()) return;
    engine::InputScript script = engine::InputScript::Load(path);
    for (const engine::ScriptError& e : script.errors) {
        if (e.line == 0) readable_ = false;
        engine::Log::Error(path + (e.line > 0 ? ":" + std::to_string(e.line) : "") + ": " +
                           e.message);
    }
    player_ = std::make_unique<engine::InputScriptPlayer>(std::move(script));
    player_->SetPointerGuard([this] { return ClickHintAway(); });
    idleCheck_ =
        engine::IdleChecks::Add("scene load", [] { return !engine::Scenes::LoadPending(); });
}

ScriptedInput::~ScriptedInput() {
    if (idleCheck_) engine::IdleChecks::Remove(idleCheck_);
}

void ScriptedInput::UseWindow(engine::SdlWindow& window) {
    // The window answers through done at a later frame, so it must outlive the captures asked of
    // it.
    if (player_)
        player_->SetCapture([&window](const std::string& file, std::function<void(bool)> done) {
            window.CaptureNextFrame(file, std::move(done));
        });
}

void ScriptedInput::UseOffscreen(engine::OffscreenTarget& target) {
    // The offscreen picture holds the frame just drawn.
    if (player_)
        player_->SetCapture([&target](const std::string& file, std::function<void(bool)> done) {
            done(target.SaveScreenshot(file));
        });
}

bool ScriptedInput::ClickHintAway() {
    // A click is a press in one frame and a release in the next.
    if (hintPhase_ == 1) {
        // The release reuses the point saved at the press, without looking the hint up again.
        engine::Input::QueuePointerButton(engine::PointerButton::Left, false, hintPoint_);
        hintPhase_ = 0;
        return true;
    }
    std::string error;
    engine::GameObject* hint = engine::InputScriptPlayer::FindObject("Hint", error);
    UIMask* mask = hint ? hint->GetComponent<UIMask>() : nullptr;
    if (!mask || !engine::InputScriptPlayer::ObjectPoint("Hint", hintPoint_, error)) return false;
    engine::Log::Info("input script: clicked the tutorial hint " + mask->currentKey +
                      " away before line " + std::to_string(player_->currentLine()));
    engine::Input::QueuePointerMove(hintPoint_);
    engine::Input::QueuePointerButton(engine::PointerButton::Left, true, hintPoint_);
    hintPhase_ = 1;
    return true;
}

bool ScriptedInput::BeforeFrame() {
    // False also means no script, so a caller with its own frame count checks active() or falls
    // back to that count.
    return player_ && player_->BeforeFrame();
}

int ScriptedInput::ExitCode(int rc) const {
    // A run that already failed keeps its code: rc 2 stays 2 even with failed steps.
    if (!player_ || rc != 0) return rc;
    if (!player_->finished()) {
        engine::Log::Error("input script stopped before its end, at line " +
                           std::to_string(player_->currentLine()));
        return 1;
    }
    if (player_->failures() > 0) {
        std::fprintf(stderr, "tovran: %d input script step(s) failed (see above)\n",
                     player_->failures());
        return 1;
    }
    return 0;
}

}  // namespace tovran
