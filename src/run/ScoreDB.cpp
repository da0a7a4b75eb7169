#include "run/ScoreDB.h"

namespace tovran {

OrderedJson ToJson(const ScoreDB& db) {
    OrderedJson out = OrderedJson::object();
    out["scores"] = ToJson(db.scores);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, ScoreDB& out) {
    JsonObject o(j, path);
    o.Get("scores", out.scores).Done();
}

std::string ScoreDB::ToJsonText() const {
    return SaveJson::Dump(ToJson(*this));
}

bool ScoreDB::LoadJsonText(const std::string& text) {
    return SaveJson::LoadRecord(text, "score table", *this);
}

}  // namespace tovran
