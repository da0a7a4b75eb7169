#pragma once
// Brings key presses from the platform to the game: every press becomes the
// event hub's AnyKeyDown and then KeyDown, every release its KeyUp, in the
// order the keys arrived. One of these lives in each scene that takes keys.
// KeyDown carries the code the handlers compare: a key the player bound to a
// hotkey arrives as that hotkey's default key (InputManager::HandlerKeyOf).
#include "engine/core/Component.h"

namespace tovran {

class KeyEventSource : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace tovran
