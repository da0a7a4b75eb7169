#pragma once
// Playing a card: pay its energy, take it out of the hand, queue its skills
// (or, on a countered play, only the counter skill), fire the card-play
// moments and prepare the free copy of an attack card under double attack.
#include "bridge/EventManager.h"

namespace tovran {

class GameManager;

class CardPlay {
public:
    static constexpr int kCommandLastSkillA = 275;
    static constexpr int kCommandLastSkillB = 342;

    CardPlay(GameManager& game, ItemPtr card, UnitPtr target);
    // True when a temporary copy is due and must be played.
    bool Run();

private:
    int PayEnergy();
    bool FireCommandSkills();
    void FireItemSkills();
    void CountAndTrigger();

    GameManager& game_;
    ItemPtr card_;
    UnitPtr target_;
    bool isTempCopy_ = false;
};

}  // namespace tovran
