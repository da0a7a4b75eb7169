#include "run/ArchiveObject.h"

#include "run/ReadBack.h"
#include "run/RecordText.h"

namespace tovran {

namespace {

// The run this thread wrote last, with the length of its text: the run is
// saved at every step of it, and the next scene load reads that text back.
struct WrittenRun {
    ArchivePtr archive;
    size_t size = 0;
};

WrittenRun& LastWritten() {
    thread_local WrittenRun written;
    return written;
}

std::string TextOf(const ArchivePtr& archive) {
    return RecordText::OneRecordText("archive", archive, &RecordText::ArchiveText);
}

// The run that reading `text` gives, built from the run written last when
// the text is byte for byte the one a copy of it as read writes (see
// ReadBack); false when the text must be read. The run written last is let go
// either way: a run is read back once after it is written.
bool ReadWritten(const std::string& text, ArchiveObject& out) {
    WrittenRun& last = LastWritten();
    const ArchivePtr written = std::move(last.archive);
    last.archive = nullptr;
    if (!written || last.size != text.size()) return false;
    ArchivePtr copy = ReadBack::Run(*written);
    if (!copy || TextOf(copy) != text) return false;
    out.archive = std::move(copy);
    return true;
}

}  // namespace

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
    std::string text = TextOf(archive);
    WrittenRun& last = LastWritten();
    last.archive = archive;
    last.size = text.size();
    return text;
}

bool ArchiveObject::LoadJsonText(const std::string& text, const CardCheck& knownCard) {
    ArchiveObject loaded = *this;
    if (!ReadWritten(text, loaded) && !SaveJson::LoadRecord(text, "run", loaded)) return false;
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
