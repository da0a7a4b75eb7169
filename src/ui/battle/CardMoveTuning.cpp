/*
 * Fills the card move settings from a UITuning source, one named value after another, and closes
 * the reading with Done once the last value has been asked for.
 */
#include "ui/battle/CardMoveTuning.h"

#include "ui/shell/UITuning.h"

namespace tovran {

// Each key is spelled like the member it fills, so renaming either side means changing the string
// here and the key in the content file together. The member's own type (float, int or Vec2) picks
// the kind of value read.
void CardMoveTuning::Read(UITuning& t) {
    t.Read("gatherTime", gatherTime);
    t.Read("drawSpacing", drawSpacing);
    t.Read("removeSpacing", removeSpacing);
    t.Read("unitSpacing", unitSpacing);
    t.Read("destroySpacing", destroySpacing);
    t.Read("pileDestroySpacing", pileDestroySpacing);
    t.Read("fromUnitSpacing", fromUnitSpacing);
    t.Read("showTime", showTime);
    t.Read("rewardShowTime", rewardShowTime);
    t.Read("destroyPause", destroyPause);
    t.Read("playedDestroyPause", playedDestroyPause);
    t.Read("playedSteps", playedSteps);
    t.Read("pileScale", pileScale);
    t.Read("libraryControl", libraryControl);
    t.Read("discardControl", discardControl);
    t.Read("rowSpacing", rowSpacing);
    t.Read("destroySpread", destroySpread);
    t.Read("pileDestroyStep", pileDestroyStep);
    t.Read("pileDestroyHeight", pileDestroyHeight);
    t.Read("underUnitScale", underUnitScale);
    t.Read("underUnitOffset", underUnitOffset);
    t.Read("destroyTime", destroyTime);
    t.Read("fastDestroyTime", fastDestroyTime);
    t.Read("dissolveScale", dissolveScale);
    t.Done();
}

}  // namespace tovran
