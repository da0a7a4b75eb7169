#pragma once
// Plays an input script into the running game. Pointer and key steps queue
// platform input events (Input::Queue...), so they reach widgets through the
// event system exactly as a mouse, a finger or a keyboard would; nothing is
// called on a widget. The frame loop calls BeforeFrame() before every engine
// step: each input step spreads over frames as a hand would (a click presses
// in one frame and releases in the next, a drag moves in several steps over
// its duration), and the step after it sees the frame its events made.
//
// A step that cannot be done (an unknown or hidden object, a screenshot that
// cannot be written, a wait for idle that times out) logs one line naming the
// script's file and line, counts as a failure and is skipped; the script goes
// on. Parse errors count as failures too.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/InputScript.h"

namespace engine {

class GameObject;

class InputScriptPlayer {
public:
    // Writes the current frame to a PNG and calls `done` with the outcome,
    // now or after a later frame (a window reads its pixels while it draws).
    using Capture = std::function<void(const std::string& path, std::function<void(bool ok)> done)>;

    explicit InputScriptPlayer(InputScript script);

    // Without a capture (a run with no picture) screenshot steps are skipped
    // with a log line and do not fail.
    void SetCapture(Capture capture) { capture_ = std::move(capture); }

    // Runs before each pointer step and in each frame of a wait for idle
    // while the script's hints mode is auto (the default; `hints manual`
    // turns it off, `hints auto` on again).
    // True: the guard made input of its own this frame (clicking a hint
    // away, say), and the step waits for the next frame to ask again. Once
    // the guard has made input, a pointer step waits for idle (see
    // IdleChecks) before it plays, as the game may go on from where the hint
    // held it.
    using PointerGuard = std::function<bool()>;
    void SetPointerGuard(PointerGuard guard) { guard_ = std::move(guard); }
    bool autoHints() const { return autoHints_; }

    // Runs the steps due before the next frame. False once the script has
    // ended: every step done, or a quit step (which also asks the running
    // engine to quit).
    bool BeforeFrame();

    // Every step played, or a quit step reached.
    bool finished() const { return quit_ || next_ >= script_.steps.size(); }
    // Failed steps so far, parse errors included.
    int failures() const { return failures_; }
    // The line of the step being played (0 when finished).
    int currentLine() const;

    // The screen pixel (y up, as Input takes it) of a reference-canvas point
    // (y down) on the current screen.
    static Vec2 CanvasToScreen(Vec2 canvas);
    // The object a name or a slash path names in the current scene (or among
    // the objects that survive scene changes), preferring an active one; null
    // with a reason when there is none, or only inactive ones.
    static GameObject* FindObject(const std::string& path, std::string& error);
    // The screen pixel of an object's rectangle centre; false with a reason
    // when it is absent, inactive, has no rectangle or lies off screen.
    static bool ObjectPoint(const std::string& path, Vec2& screen, std::string& error);

private:
    enum class Status { Done, Yield };
    Status Play(const ScriptStep& step);
    Status PlayPointer(const ScriptStep& step);
    Status PlayDrag(const ScriptStep& step);
    Status PlayScreenshot(const ScriptStep& step);
    bool Resolve(const ScriptStep& step, const ScriptTarget& target, Vec2& screen);
    void Fail(const ScriptStep& step, const std::string& message);

    InputScript script_;
    Capture capture_;
    PointerGuard guard_;
    bool autoHints_ = true;
    // When the guard last made input of its own before the pointer step due
    // (-1: not for this step). The step then waits for idle, at most this long.
    double guardedAt_ = -1;
    static constexpr double kIdleAfterGuardSeconds = 10;
    size_t next_ = 0;
    int failures_ = 0;
    bool quit_ = false;

    // The state of the step in progress, cleared when it is done.
    int phase_ = 0;
    double started_ = 0;
    Vec2 from_, to_;
    struct Shot {
        bool done = false;
        bool ok = false;
    };
    std::shared_ptr<Shot> shot_;
};

}  // namespace engine
