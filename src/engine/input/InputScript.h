#pragma once
// A script of input steps, read from plain text: one step per line, `#` starts
// a comment, blank lines are ignored. Tests and people use it to drive the
// running game to any screen through the same pointer and key path as a
// hand on the mouse, the screen or the keyboard.
//
//   move TARGET                 pointer to TARGET
//   press [TARGET]              left button down (at TARGET, else where the pointer is)
//   release [TARGET]            left button up
//   click TARGET                press and release on TARGET
//   drag TARGET TARGET [SECS]   press on the first, move in steps, release on the second
//   right-press, right-release, right-click, right-drag: the same with the right button
//   key KEY                     press and release a key
//   wait SECS                   let SECS seconds of frames pass
//   wait-idle [SECS]            wait until the game is idle (at most SECS, 10 by default)
//   screenshot FILE             write the current frame as a PNG
//   expect-object NAME          fail unless NAME is in the scene and active
//   quit                        end the game
//   hints auto|manual           before each pointer step and while waiting
//                               for idle, the game's open hints are clicked
//                               away (auto, the default) or left to the
//                               script (manual)
//
// TARGET is either two numbers `X Y`, a point of the reference canvas
// (1920x1080 in landscape, 1080x1920 in portrait, x from the left edge, y from
// the top edge, as in a screenshot), or an object's name: a name, or a path of
// names joined by `/` (the first found anywhere in the scene, each next one a
// child of the one before); its rectangle's centre is the point. Words with
// spaces go in double quotes; a quoted word is always a name. KEY is a single
// character (`a`, `7`, `/`), a key name (`return`, `escape`, `space`, `up`,
// `f1`, `keypad-enter`, ...) or a key code of two or more digits.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Input.h"

namespace engine {

// Where a pointer step acts: a canvas point or a named object.
struct ScriptTarget {
    bool given = false;  // false: where the pointer is now (press and release only)
    std::string name;    // empty: the canvas point
    Vec2 point;          // reference-canvas units, y down from the top edge
};

struct ScriptStep {
    enum class Kind {
        Move,
        Press,
        Release,
        Click,
        Drag,
        Key,
        Wait,
        WaitIdle,
        Screenshot,
        ExpectObject,
        Quit,
        Hints
    };
    Kind kind = Kind::Move;
    int line = 0;
    PointerButton button = PointerButton::Left;
    ScriptTarget from, to;  // `to` for drags only
    int key = 0;
    float seconds = 0;  // wait, wait-idle's timeout, a drag's duration
    std::string text;   // screenshot file, expected object, hints mode
};

struct ScriptError {
    int line = 0;
    std::string message;
};

class InputScript {
public:
    static constexpr float kDefaultDragSeconds = 0.3f;
    static constexpr float kDefaultIdleTimeout = 10.0f;

    // Reads a script. Bad lines become errors (and no steps); the rest still parse.
    static InputScript Parse(std::string_view text, std::string source = "input");
    // Reads a script file; an unreadable file is one error on line 0.
    static InputScript Load(const std::string& path);

    // The game's key code for a key name, a single character or a code; 0 when unknown.
    static int KeyFromName(std::string_view name);

    std::string source;  // the file name, for messages
    std::vector<ScriptStep> steps;
    std::vector<ScriptError> errors;
};

}  // namespace engine
