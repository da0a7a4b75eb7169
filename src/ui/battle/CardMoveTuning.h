#pragma once
// The look and pacing of the battle screen's card moves (content/ui/CardMove.json):
// the gathering window, the pauses of the move sequences (multiplied by the
// card speed's time factor), where the curves bend, the scales at the ends of
// a flight, the rows cards are shown or destroyed on, the place of a card
// lying under a unit, and the dissolve of a destroyed card. Positions and
// distances are canvas units of the 1920x1080 reference. The flight speeds and
// curve steps are not tuned here: they are the card speed option's own values
// (CardSpeed).
#include "engine/core/Math.h"

namespace tovran {

class UITuning;

struct CardMoveTuning {
    // Moves arriving within this long join one gathering (game seconds, not scaled).
    float gatherTime = 0.15f;
    // Pauses between the cards of a group, before the time factor.
    float drawSpacing = 0.1f;
    float removeSpacing = 0.1f;
    float unitSpacing = 0.2f;
    float destroySpacing = 0.1f;
    float pileDestroySpacing = 0.2f;
    // Cards taken from under a unit start this far apart (not scaled).
    float fromUnitSpacing = 0.1f;
    // New cards are shown in their row this long before they fly; reward cards wait longer.
    float showTime = 0.5f;
    float rewardShowTime = 1.0f;
    // A destroyed card rests at its end point this long before it dissolves;
    // a played card waits playedDestroyPause.
    float destroyPause = 0.2f;
    float playedDestroyPause = 0.1f;
    // Cards leaving the played row fly curves of this many steps, whatever the card speed.
    int playedSteps = 10;
    // Scale of a card at a pile (flights start or end there at this scale).
    float pileScale = 0.7f;
    // Where the curves to each pile bend: an offset from the pile.
    engine::Vec2 libraryControl{160, 420};
    engine::Vec2 discardControl{-160, 420};
    // Rows: new cards stand rowSpacing apart around the played row; destroyed
    // cards spread destroySpread apart on the show line, or, from a pile,
    // pileDestroyStep apart at pileDestroyHeight x the show line.
    float rowSpacing = 40;
    float destroySpread = 20;
    float pileDestroyStep = 20;
    float pileDestroyHeight = 1.5f;
    // A card lying under a unit: its scale and its offset from the unit's centre.
    float underUnitScale = 0.4f;
    engine::Vec2 underUnitOffset{0, -60};
    // The dissolve: its length for the "destroy" and "fastdestory" triggers,
    // and the scale it grows to while it fades.
    float destroyTime = 0.5f;
    float fastDestroyTime = 0.3f;
    float dissolveScale = 1.2f;

    void Read(UITuning& tuning);
};

}  // namespace tovran
