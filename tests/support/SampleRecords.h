#pragma once
// Parts of the saved records that several record tests fill the same way:
// the run's plain fields, a run modifier and a score line, each with every
// field a test of saving or reading back needs set. The tests add what is
// their own (awkward texts, shared parts, live owners) on top.
#include <functional>

#include "data/Data.h"
#include "data/Effect.h"
#include "run/Archive.h"
#include "run/Score.h"

namespace tovran::test {

// A run in a challenge, failed at its fourth scene, with its numbers set.
ArchivePtr SampleRun();
// A run modifier whose player effect `effect` makes (with the value 1).
CustomPtr SampleCustom(const std::function<EffectPtr(float)>& effect);
// An effect with a chance, a trigger time, a popup and a trigger condition on
// `conditionData`, whose status holds `entry` and is random and exclusive.
EffectPtr SampleEffect(DataPtr conditionData, DataPtr entry);
// An achievement's score line with one condition and one unlock.
ScorePtr SampleScore();

}  // namespace tovran::test
