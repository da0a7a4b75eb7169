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

namespace {

// The score table is saved every turn: its text is made directly (see
// RecordText), field for field as ToJson(ScoreDB) puts them.
class ScoreText : public RecordText {
public:
    using RecordText::RecordText;

    void Table(const ScoreDB& db) {
        Open('{');
        Key("scores");
        Records(db.scores, [this](const Score& score) { Line(score); });
        Close('}');
    }

private:
    void Line(const Score& score) {
        Open('{');
        StringField("name", score.name);
        IntField("ID", score.ID);
        StringField("icon", score.icon);
        StringField("lockIcon", score.lockIcon);
        StringField("desc", score.desc);
        StringField("steamID", score.steamID);
        Key("conditions");
        Records(score.conditions, [this](const AchieveCondition& c) { Condition(c); });
        StatusField("result", score.result);
        BoolField("isAchievement", score.isAchievement);
        BoolField("unlockUnit", score.unlockUnit);
        BoolField("unLock", score.unLock);
        EnumField("scoreType", score.scoreType);
        EnumField("updateValueType", score.updateValueType);
        EnumField("calculateType", score.calculateType);
        EnumField("scoreMergeType", score.scoreMergeType);
        IntField("value", score.value);
        IntField("scorePoint", score.scorePoint);
        Close('}');
    }
    void Condition(const AchieveCondition& c) {
        Open('{');
        EnumField("achieveType", c.achieveType);
        EnumField("victoryType", c.victoryType);
        EnumField("clearanceType", c.clearanceType);
        EnumField("valueOperation", c.valueOperation);
        IntField("unitID", c.unitID);
        IntField("value", c.value);
        IntField("goValue", c.goValue);
        EnumField("updateValueType", c.updateValueType);
        EnumField("clearValueType", c.clearValueType);
        Close('}');
    }
};

}  // namespace

std::string ScoreDB::ToJsonText() const {
    std::string text;
    text.reserve(16384);
    ScoreText(text).Table(*this);
    return text;
}

bool ScoreDB::LoadJsonText(const std::string& text) {
    return SaveJson::LoadRecord(text, "score table", *this);
}

}  // namespace tovran
