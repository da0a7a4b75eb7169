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
        Open('[');
        for (const ScorePtr& score : db.scores)
            if (score) {
                Item();
                Line(*score);
            }
        Close(']');
        Close('}');
    }

private:
    void Line(const Score& score) {
        Open('{');
        Key("name");
        String(score.name);
        Key("ID");
        Int(score.ID);
        Key("icon");
        String(score.icon);
        Key("lockIcon");
        String(score.lockIcon);
        Key("desc");
        String(score.desc);
        Key("steamID");
        String(score.steamID);
        Key("conditions");
        Open('[');
        for (const AchieveConditionPtr& c : score.conditions)
            if (c) {
                Item();
                Condition(*c);
            }
        Close(']');
        if (score.result) {
            Key("result");
            StatusText(*score.result);
        }
        Key("isAchievement");
        Bool(score.isAchievement);
        Key("unlockUnit");
        Bool(score.unlockUnit);
        Key("unLock");
        Bool(score.unLock);
        Key("scoreType");
        Int(EnumToJson(score.scoreType));
        Key("updateValueType");
        Int(EnumToJson(score.updateValueType));
        Key("calculateType");
        Int(EnumToJson(score.calculateType));
        Key("scoreMergeType");
        Int(EnumToJson(score.scoreMergeType));
        Key("value");
        Int(score.value);
        Key("scorePoint");
        Int(score.scorePoint);
        Close('}');
    }
    void Condition(const AchieveCondition& c) {
        Open('{');
        Key("achieveType");
        Int(EnumToJson(c.achieveType));
        Key("victoryType");
        Int(EnumToJson(c.victoryType));
        Key("clearanceType");
        Int(EnumToJson(c.clearanceType));
        Key("valueOperation");
        Int(EnumToJson(c.valueOperation));
        Key("unitID");
        Int(c.unitID);
        Key("value");
        Int(c.value);
        Key("goValue");
        Int(c.goValue);
        Key("updateValueType");
        Int(EnumToJson(c.updateValueType));
        Key("clearValueType");
        Int(EnumToJson(c.clearValueType));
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
