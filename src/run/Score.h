#pragma once
// One score line: what it counts (on top of the achievement record it is
// built on, whose conditions decide when a UseCondition line counts), how its
// points are computed, and its count and points. Saved with the achievement
// record's fields first, then its own.
#include <memory>
#include <vector>

#include "run/Achieve.h"

namespace tovran {

class Score;
using ScorePtr = std::shared_ptr<Score>;

class Score : public Achieve {
public:
    ScoreType scoreType = ScoreType::UseCondition;
    UpdateValueType updateValueType = UpdateValueType::Accumulate;
    CalculateType calculateType = CalculateType::Multiply;
    ScoreMergeType scoreMergeType = ScoreMergeType::None;
    // The count.
    int value = 0;
    // Points per unit of value in the table; the points earned in a computed line.
    int scorePoint = 0;

    // Accumulate adds, GreaterCover takes a larger count, Overlay replaces.
    void UpdateValue(int v);
    // The same texts, identifier, kinds, count and points, with clones of the
    // conditions.
    ScorePtr Clone() const;
};

OrderedJson ToJson(const Score& score);
void ReadJson(const Json& j, JsonPath& path, Score& out);

}  // namespace tovran
