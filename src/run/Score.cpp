/*
 * Counts up, copies and converts to and from JSON one score line, with the shared achievement
 * helpers handling the inherited fields ahead of the line's own.
 */
#include "run/Score.h"

namespace tovran {

void Score::UpdateValue(int v) {
    switch (updateValueType) {
        case UpdateValueType::Accumulate:
            value += v;
            break;
        case UpdateValueType::GreaterCover:
            // Keeps the best count so far: at 3, a 2 leaves 3 and a 5 makes it 5.
            if (v > value) value = v;
            break;
        case UpdateValueType::Overlay:
            value = v;
            break;
    }
}

// Achievement fields not named here, such as icon, result and unLock, stay at the defaults of a
// new Score, and null conditions are dropped.
ScorePtr Score::Clone() const {
    auto copy = std::make_shared<Score>();
    copy->name = name;
    copy->desc = desc;
    copy->ID = ID;
    copy->scoreType = scoreType;
    copy->updateValueType = updateValueType;
    copy->calculateType = calculateType;
    copy->scoreMergeType = scoreMergeType;
    copy->value = value;
    copy->scorePoint = scorePoint;
    for (const AchieveConditionPtr& c : conditions)
        if (c) copy->conditions.push_back(c->Clone());
    return copy;
}

OrderedJson ToJson(const Score& score) {
    OrderedJson out = OrderedJson::object();
    PutAchieveFields(out, score);
    out["scoreType"] = EnumToJson(score.scoreType);
    out["updateValueType"] = EnumToJson(score.updateValueType);
    out["calculateType"] = EnumToJson(score.calculateType);
    out["scoreMergeType"] = EnumToJson(score.scoreMergeType);
    // These two stay last: TextOf in ScoreDB.cpp reuses a line's kept text up to the value and
    // writes only them anew.
    out["value"] = score.value;
    out["scorePoint"] = score.scorePoint;
    return out;
}

void ReadJson(const Json& j, JsonPath& path, Score& out) {
    JsonObject o(j, path);
    GetAchieveFields(o, out);
    o.Get("scoreType", out.scoreType)
        .Get("updateValueType", out.updateValueType)
        .Get("calculateType", out.calculateType)
        .Get("scoreMergeType", out.scoreMergeType)
        .Get("value", out.value)
        .Get("scorePoint", out.scorePoint)
        .Done();
}

}  // namespace tovran
