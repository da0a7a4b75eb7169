#pragma once
// What reading a record's saved text back gives, made from the record itself
// instead of from the text. The run and its score table are read back at
// every scene load, nearly always with the very text this process wrote for
// them a moment before; building the record again from the one that was
// written costs a fraction of reading its text.
//
// A record read from its text is all new (no part of it shared with another
// record), holds only what its text holds (owner references, the memo of
// combined values and every other field that is not saved start as a fresh
// record has them) and gives a part its text leaves out the part a fresh
// record has. The copy is made the same way, field by saved field onto fresh
// records. A record holding something its text would not give back as it
// is (a text outside plain printable ASCII, a number that is not finite, an
// enumeration number that names no value) has no copy: it must be read from
// its text. Whoever takes a copy still compares the copy's own text with the
// saved text, so a saved field the copy misses is never taken for the record.
#include <memory>
#include <string>
#include <vector>

#include "run/Archive.h"
#include "run/Score.h"

namespace tovran {

class ReadBack {
public:
    // The run as reading its text gives it; null when it has no copy.
    static ArchivePtr Run(const Archive& archive);
    // The score lines as reading their list gives them (absent lines left
    // out); false, with `out` unspecified, when a line has no copy.
    static bool ScoreLines(const std::vector<ScorePtr>& lines, std::vector<ScorePtr>& out);
    // The same, taking over the lines themselves where nothing else holds
    // them or their conditions: every field of a line and a condition is
    // saved, so such a line is what reading it gives once its result, whose
    // status keeps more than its text, is a copy. `lines` is left empty.
    static bool TakeScoreLines(std::vector<ScorePtr>& lines, std::vector<ScorePtr>& out);

private:
    // Cleared by the first value that would not come back as it is.
    bool ok_ = true;

    template <class E>
    E Enum(E value);
    float Number(float value);
    std::string Text(const std::string& value);
    template <class Ptr>
    std::vector<Ptr> CopiesOf(const std::vector<Ptr>& list);

    DataPtr CopyOf(const Data& data);
    StatusPtr CopyOf(const Status& status);
    ConditionsPtr CopyOf(const Conditions& conditions);
    ConditionPtr CopyOf(const Condition& condition);
    EffectPtr CopyOf(const Effect& effect);
    CustomPtr CopyOf(const Custom& custom);
    AchieveConditionPtr CopyOf(const AchieveCondition& condition);
    ScorePtr CopyOf(const Score& score);
    // A line nothing else holds, made what reading its text gives (see
    // TakeScoreLines); null when another handle holds it or a condition.
    ScorePtr Taken(ScorePtr& score);
    ArchivePtr CopyOf(const Archive& archive);
};

}  // namespace tovran
