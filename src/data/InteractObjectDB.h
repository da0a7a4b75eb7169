#pragma once
// The interactable scene objects.
#include <memory>
#include <string>
#include <vector>

#include "data/InteractObjectRecord.h"

namespace tovran {

class InteractObjectDB {
public:
    std::vector<InteractObjectRecordPtr> interactObjects;

    InteractObjectRecordPtr GetInteractObjectByID(int ID) const;
    int GetIndexByInteractObjectID(int ID) const;  // -1 when absent
    std::vector<std::string> GetInteractObjectNames() const;
    InteractObjectRecordPtr GetInteractObjectByIndex(int index) const;

    static std::shared_ptr<InteractObjectDB> LoadDB();
    // The template's list alone (empty when it cannot be loaded).
    static std::vector<InteractObjectRecordPtr> Load();
};
using InteractObjectDBPtr = std::shared_ptr<InteractObjectDB>;

}  // namespace tovran
