#pragma once
// An event of a scene object: the animation trigger it plays.
#include <memory>
#include <string>

namespace tovran {

class ObjectEvent;
using ObjectEventPtr = std::shared_ptr<ObjectEvent>;

class ObjectEvent {
public:
    std::string name;
    int ID = 0;
    std::string trigger;  // animation trigger

    ObjectEventPtr Clone() const { return std::make_shared<ObjectEvent>(*this); }
};

}  // namespace tovran
