#include "run/AchieveObject.h"

#include <cstdint>
#include <string>
#include <vector>

#include "run/AchieveDBData.h"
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

namespace {

// Every number and flag the progress's text is made of, in the order
// RecordText writes them (AchieveDBDataText), with the lengths of the lists
// they are in: two records with the same image have the same text.
void ImageOf(const AchieveDBData* data, std::vector<int32_t>& image) {
    image.clear();
    if (!data) return;
    image.push_back(1);
    for (const AchieveDataPtr& achieve : data->achieveDatas) {
        if (!achieve) continue;
        image.insert(image.end(), {1, achieve->ID, achieve->unLock ? 1 : 0});
        for (const ConditionData& c : achieve->conditionDatas)
            image.insert(image.end(), {1, EnumToJson(c.achieveType), c.unitID, c.value, c.goValue});
        image.push_back(0);
    }
    image.push_back(0);
    image.push_back(static_cast<int32_t>(data->unlockItemIDs.size()));
    image.insert(image.end(), data->unlockItemIDs.begin(), data->unlockItemIDs.end());
}

// The progress written last with its text: it is saved at every turn of a
// battle, and mostly as it was.
struct KeptText {
    std::vector<int32_t> image;
    std::string text;
    bool kept = false;
};

}  // namespace

// Written directly (see RecordText): the progress is saved whenever a
// condition moves, and given the text of the last save again when its image
// is that save's.
std::string AchieveObject::ToJsonText() const {
    thread_local KeptText last;
    thread_local std::vector<int32_t> image;
    ImageOf(achieveDBData.get(), image);
    if (last.kept && last.image == image) return last.text;
    std::string text =
        RecordText::OneRecordText("achieveDBData", achieveDBData, &RecordText::AchieveDBDataText);
    std::swap(last.image, image);
    last.text = text;
    last.kept = true;
    return text;
}

bool AchieveObject::LoadJsonText(const std::string& text) {
    return SaveJson::LoadRecord(text, "achievement progress", *this);
}

}  // namespace tovran
