#include "run/Score.h"

namespace tovran {

OrderedJson ToJson(const Score& score) {
    OrderedJson out = OrderedJson::object();
    PutAchieveFields(out, score);
    out["scoreType"] = EnumToJson(score.scoreType);
    out["updateValueType"] = EnumToJson(score.updateValueType);
    out["calculateType"] = EnumToJson(score.calculateType);
    out["scoreMergeType"] = EnumToJson(score.scoreMergeType);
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
