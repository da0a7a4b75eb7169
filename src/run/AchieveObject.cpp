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

KeptText& LastKept() {
    thread_local KeptText last;
    return last;
}

// The progress an image describes, as reading its text gives it: all new
// records, absent entries left out. Null when the image has a kind of
// condition that names no value (reading its text refuses it) or is not one
// ImageOf makes.
AchieveDBDataPtr FromImage(const std::vector<int32_t>& image) {
    size_t at = 0;
    auto next = [&](int32_t& value) {
        if (at >= image.size()) return false;
        value = image[at++];
        return true;
    };
    int32_t tag = 0;
    if (!next(tag) || tag != 1) return nullptr;
    auto data = std::make_shared<AchieveDBData>();
    while (next(tag) && tag == 1) {
        auto achieve = std::make_shared<AchieveData>();
        int32_t unLock = 0;
        if (!next(achieve->ID) || !next(unLock)) return nullptr;
        achieve->unLock = unLock != 0;
        while (next(tag) && tag == 1) {
            ConditionData c;
            int32_t type = 0;
            if (!next(type) || !next(c.unitID) || !next(c.value) || !next(c.goValue))
                return nullptr;
            c.achieveType = static_cast<AchieveType>(type);
            if (EnumName(c.achieveType).empty()) return nullptr;
            achieve->conditionDatas.push_back(c);
        }
        if (tag != 0) return nullptr;
        data->achieveDatas.push_back(std::move(achieve));
    }
    int32_t count = 0;
    if (tag != 0 || !next(count) || count < 0 || image.size() - at != static_cast<size_t>(count))
        return nullptr;
    data->unlockItemIDs.assign(image.begin() + static_cast<std::ptrdiff_t>(at), image.end());
    return data;
}

}  // namespace

// Written directly (see RecordText): the progress is saved whenever a
// condition moves, and given the text of the last save again when its image
// is that save's.
std::string AchieveObject::ToJsonText() const {
    KeptText& last = LastKept();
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

// The progress is read back at every scene load, nearly always with the text
// this thread saved last: it is built again from that save's image instead.
bool AchieveObject::LoadJsonText(const std::string& text) {
    const KeptText& last = LastKept();
    if (last.kept && last.text == text) {
        if (AchieveDBDataPtr data = FromImage(last.image)) {
            achieveDBData = std::move(data);
            return true;
        }
    }
    return SaveJson::LoadRecord(text, "achievement progress", *this);
}

}  // namespace tovran
