#include "run/ArchiveObject.h"

#include "run/RecordText.h"

namespace tovran {

OrderedJson ToJson(const ArchiveObject& object) {
    OrderedJson out = OrderedJson::object();
    PutRecord(out, "archive", object.archive);
    return out;
}

void ReadJson(const Json& j, JsonPath& path, ArchiveObject& out) {
    JsonObject o(j, path);
    o.Get("archive", out.archive).Done();
}

// Written directly (see RecordText): the run is saved at every step of it.
std::string ArchiveObject::ToJsonText() const {
    return RecordText::OneRecordText("archive", archive, &RecordText::ArchiveText);
}

bool ArchiveObject::LoadJsonText(const std::string& text, const CardCheck& knownCard) {
    ArchiveObject loaded = *this;
    if (!SaveJson::LoadRecord(text, "run", loaded)) return false;
    std::vector<int> dropped;
    if (loaded.archive) loaded.archive->DropUnknownCards(knownCard, dropped);
    if (!dropped.empty()) {
        engine::Log::Error("saved run: left out backpack cards that no card table knows (" +
                           SaveJson::JoinIDs(dropped) + ")");
    }
    *this = std::move(loaded);
    return true;
}

}  // namespace tovran
