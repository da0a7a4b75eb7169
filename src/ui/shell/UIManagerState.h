#pragma once
// Whether the interface is in play or hands the screen to a scene change.

namespace tovran {

enum class UIManagerState : int {
    Game = 0,
    Loading = 1,
};

}  // namespace tovran
