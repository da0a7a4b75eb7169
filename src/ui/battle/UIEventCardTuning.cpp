/*
 * Reads the event card pacing, each value under its field's own name, and calls Done after the
 * last one.
 */
#include "ui/battle/UIEventCardTuning.h"

#include "ui/shell/UITuning.h"

namespace tovran {

void UIEventCardTuning::Read(UITuning& t) {
    t.Read("gatherTime", gatherTime);
    t.Read("moveSpeed", moveSpeed);
    t.Read("showTime", showTime);
    t.Read("changeTime", changeTime);
    t.Read("vanishTime", vanishTime);
    t.Read("changeEffect", changeEffect);
    t.Done();
}

}  // namespace tovran
