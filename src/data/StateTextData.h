#pragma once
// A keyword placeholder: the keyword's localised name in its colour, and the
// explanation the screens' keyword pop-ups show.
#include <memory>
#include <string>

namespace tovran {

class StateTextData {
public:
    int ID = 0;
    std::string key;    // the placeholder, braces included
    std::string state;  // text key of the keyword's name
    std::string color;
    std::string size;
    std::string desc;    // text key of the keyword's explanation
    bool isShow = true;  // collected for the pop-ups
};
using StateTextDataPtr = std::shared_ptr<StateTextData>;

}  // namespace tovran
