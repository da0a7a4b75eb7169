#pragma once
// The --input script of one run of the game: loads it and reports its bad
// lines before the run starts, tells the game when it is idle (no scene
// switch on the way; the interface adds its own checks to IdleChecks), gives
// the script the run's way of taking a picture, and plays it before every
// frame.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {
class OffscreenTarget;
class SdlWindow;
}  // namespace engine

namespace tovran {

class ScriptedInput {
public:
    // Empty path: no script, and every call below does nothing.
    explicit ScriptedInput(const std::string& path);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    bool active() const { return player_ != nullptr; }
    // False when the file could not be read (already reported).
    bool readable() const { return readable_; }

    // Screenshot steps read the window's next frame, or the offscreen picture.
    void UseWindow(engine::SdlWindow& window);
    void UseOffscreen(engine::OffscreenTarget& target);

    // Plays the steps due before the next frame; false once the script has ended.
    bool BeforeFrame();
    // The run's exit code: 1 instead of 0 when a step failed or the run
    // stopped before the script's end.
    int ExitCode(int rc) const;

private:
    // Before a pointer step and while waiting for idle (unless the script
    // says `hints manual`): an open
    // tutorial hint is clicked away by real input, one click per hint of a
    // chain, each written to the log.
    bool ClickHintAway();

    std::unique_ptr<engine::InputScriptPlayer> player_;
    int hintPhase_ = 0;
    engine::Vec2 hintPoint_{};
    bool readable_ = true;
    int idleCheck_ = 0;
};

}  // namespace tovran
