#pragma once
// The holder of the current run, stored under "TOVRAN_Archive" in the "Game"
// file.
#include <string>

#include "run/Archive.h"

namespace tovran {

class ArchiveObject {
public:
    ArchivePtr archive = std::make_shared<Archive>();

    std::string ToJsonText() const;
    // Overwrites the record from saved text. Unreadable text: false, one log
    // line, the record unchanged. Backpack cards the check does not know are
    // left out, with one log line naming them; the rest of the run loads.
    bool LoadJsonText(const std::string& text, const CardCheck& knownCard);
};

OrderedJson ToJson(const ArchiveObject& object);
void ReadJson(const Json& j, JsonPath& path, ArchiveObject& out);

}  // namespace tovran
