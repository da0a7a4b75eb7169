#pragma once
// One page of a dialogue: its text and picture, how it plays and its choices.
#include <memory>
#include <string>
#include <vector>

#include "data/Choice.h"

namespace tovran {

class Content;
using ContentPtr = std::shared_ptr<Content>;

class Content {
public:
    int ID = -1;
    ConditionsPtr triggerConditions = std::make_shared<Conditions>();
    std::string str;   // text key
    std::string icon;  // picture
    bool isAutoPlay = false;
    float autoplayDuration = 2;  // seconds
    bool isRandomShow = false;
    bool isRandomCount = false;
    int randomCount = 0;
    std::vector<ChoicePtr> choices;

    // A deep copy: conditions cloned, each choice cloned.
    ContentPtr Clone() const;
};

}  // namespace tovran
