#pragma once
// The interface's sound effects by name. The sound manager of the scene
// installs the player; without one (headless, the simulator) nothing plays.
#include <functional>

namespace tovran {

enum class UISound {
    DrawCard,
    OpenUI,
    RewardCoin,
    RewardCard,
    DestoryCard,
    PickUpCard,
    PutDownCard,
    UnlockCard,
    KillDeath,
    MouseEnter,
    MouseDown,
    PassDown,
};

class UISounds {
public:
    static void SetPlayer(std::function<void(UISound)> player);
    static void Play(UISound sound);
};

}  // namespace tovran
