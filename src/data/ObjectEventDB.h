#pragma once
// The scene objects' events. Not part of the registry's load; kept for tools.
#include <memory>
#include <string>
#include <vector>

#include "data/ObjectEvent.h"

namespace tovran {

class ObjectEventDB {
public:
    std::vector<ObjectEventPtr> objectEvents;

    int GetIndexByID(int ID) const;  // 0 when absent
    std::vector<std::string> GetObjectEventNames() const;

    static std::shared_ptr<ObjectEventDB> LoadDB();
};
using ObjectEventDBPtr = std::shared_ptr<ObjectEventDB>;

}  // namespace tovran
