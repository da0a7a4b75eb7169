#include "run/ScoreDB.h"

#include "run/RecordText.h"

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

// The score table is saved every turn: its text is made directly (see
// RecordText), field for field as ToJson(ScoreDB) puts them.
std::string ScoreDB::ToJsonText() const {
    std::string text;
    text.reserve(16384);
    RecordText writer(text);
    writer.Open('{');
    writer.Key("scores");
    writer.Records(scores, [&writer](const Score& score) { writer.ScoreLineText(score); });
    writer.Close('}');
    writer.Finish();
    return text;
}

bool ScoreDB::LoadJsonText(const std::string& text) {
    return SaveJson::LoadRecord(text, "score table", *this);
}

}  // namespace tovran
