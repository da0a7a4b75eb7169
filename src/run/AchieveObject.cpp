#include "run/AchieveObject.h"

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

std::string AchieveObject::ToJsonText() const {
    return SaveJson::Dump(ToJson(*this));
}

bool AchieveObject::LoadJsonText(const std::string& text) {
    return SaveJson::LoadRecord(text, "achievement progress", *this);
}

}  // namespace tovran
