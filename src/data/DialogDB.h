#pragma once
// The dialogues and events.
#include <memory>
#include <string>
#include <vector>

#include "data/Dialog.h"

namespace tovran {

class DialogDB {
public:
    std::vector<DialogPtr> dialogs;

    DialogPtr GetDialogByID(int ID) const;
    int GetIndexByDialogID(int ID) const;             // 0 when absent
    std::vector<std::string> GetDialogNames() const;  // titles
    DialogPtr GetDialogByIndex(int index) const;
    // A deep copy: every dialogue cloned.
    std::shared_ptr<DialogDB> Copy() const;

    static std::shared_ptr<DialogDB> LoadDB();
};
using DialogDBPtr = std::shared_ptr<DialogDB>;

}  // namespace tovran
