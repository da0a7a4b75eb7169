#pragma once
// The authored form of one interactable scene object: the object template it
// is made from (interactName), its identifier and placement, the statuses it
// raises on contact and on click, and its events. The scene builds the live
// object from it.
#include <memory>
#include <string>
#include <vector>

#include "data/ObjectEvent.h"
#include "data/Status.h"
#include "engine/core/Math.h"

namespace tovran {

class InteractObjectRecord {
public:
    std::string interactName;
    int ID = 0;
    engine::Vec3 position;
    StatusPtr status = std::make_shared<Status>();
    StatusPtr clickStatus = std::make_shared<Status>();
    ObjectEventPtr openEvent;
    ObjectEventPtr closeEvent;
    std::vector<ObjectEventPtr> objectEvents;
};
using InteractObjectRecordPtr = std::shared_ptr<InteractObjectRecord>;

}  // namespace tovran
