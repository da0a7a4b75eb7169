#include "run/AchieveObject.h"

#include "run/RecordText.h"

namespace tovran {

OrderedJson ToJson(const AchieveObject& object) {
    OrderedJson out = OrderedJson::object();
    PutRecord(out, "achieveDBData", object.achieveDBData);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, AchieveObject& out) {
    JsonObject o(j, path);
    o.Get("achieveDBData", out.achieveDBData).Done();
}

// Written directly (see RecordText): the progress is saved whenever a
// condition moves.
std::string AchieveObject::ToJsonText() const {
    return RecordText::OneRecordText("achieveDBData", achieveDBData,
                                     &RecordText::AchieveDBDataText);
}

bool AchieveObject::LoadJsonText(const std::string& text) {
    return SaveJson::LoadRecord(text, "achievement progress", *this);
}

}  // namespace tovran
