#pragma once
// The simulator's player. In the main menu it starts a new run of the
// character, at the difficulty and with the run modifiers given; in a battle it plays the first
// usable hand card at the front enemy until none is left and then ends its turn (and the turn of an
// enemy that content gives no control of its own); in the shop it buys the cheapest item it can
// afford, at most twice, and leaves; a dialogue is finished one frame after it opens.
#include <vector>

namespace tovran::sim {

class SimBot {
public:
    int character = 106;
    int difficulty = 1;
    std::vector<int> customs;
    bool runStarted = false;
    // The new run was refused (an unknown character or modifier).
    bool runRefused = false;
    int cardsPlayed = 0;
    int itemsBought = 0;

    // Called before every frame.
    void Step();

private:
    void Battle();
    void Shop();
    int shopFrames_ = 0;
    int shopBuys_ = 0;
    bool leftShop_ = false;
    const void* shopSeen_ = nullptr;
};

}  // namespace tovran::sim
