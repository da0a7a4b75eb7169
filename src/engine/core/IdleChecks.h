#pragma once
// Answers "is the game idle?": nothing queued to show, no scene switch on the
// way. Parts of the game that can be busy (a scene load, the interface's
// action queue) each register a check; the game is idle when every check says
// so. Input scripts wait on this before they look at a screen, so a step
// never lands on a screen that is still changing.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class IdleChecks {
public:
    // True when the part is idle.
    using Check = std::function<bool()>;
    // Adds a check under a name (shown when a wait for idle times out);
    // returns an id for Remove.
    static int Add(std::string name, Check check);
    static void Remove(int id);
    // True when every registered check is idle (also with none registered).
    static bool IsIdle();
    // The names of the checks that are busy now.
    static std::vector<std::string> Busy();
    static void Reset();
};

}  // namespace engine
