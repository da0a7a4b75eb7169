#pragma once
// Turns pointer input into widget events. At the input phase of each frame it
// applies the queued platform events one by one (a press and a release within
// one frame still click), raycasts the interface (topmost raycast target
// under the pointer) and sends enter, leave, down, up, click, begin-drag,
// drag, end-drag and scroll, each with its button. After the queue it
// raycasts once more, so objects that moved under a still pointer get their
// enter and leave, also while a button is held. A press that moves further
// than `dragThreshold` pixels becomes a drag and no longer clicks.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"

namespace engine {

class Engine;
class Graphic;

class EventSystem {
public:
    static inline float dragThreshold = 10;

    // Adds the input-phase hook to an engine. `pump`, when given, runs first in
    // the hook (the platform's event pump queues its events there).
    static void Install(Engine& engine, std::function<void()> pump = {});
    static void Uninstall();

    // One input phase: begins the polled frame, applies the queue, refreshes hover.
    static void ProcessFrame();

    // Topmost raycast target under a screen point, or null.
    static Graphic* RaycastTop(Vec2 screen);
    // Every raycast target under a point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vec2 screen);

    // The object whose hierarchy the pointer is over (null when none).
    static GameObject* hoveredObject();
    static bool IsPointerOverObject();
    // The object receiving key text (an input field), if any.
    static GameObject* selectedObject();
    static void SetSelectedObject(GameObject* object);

    static void Reset();
};

}  // namespace engine
