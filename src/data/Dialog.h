#pragma once
// One dialogue or event: when it triggers, its pages and its results.
#include <memory>
#include <string>
#include <vector>

#include "data/Content.h"
#include "data/Enums.h"

namespace tovran {

class Dialog;
using DialogPtr = std::shared_ptr<Dialog>;

class Dialog {
public:
    int ID = -1;
    DialogType dialogType = DialogType::Event;
    DialogState state = DialogState::Start;
    std::string filter;
    std::string title;
    bool isRandom = false;
    ConditionsPtr triggerConditions = std::make_shared<Conditions>();
    std::vector<ContentPtr> contents;
    StatusPtr results = std::make_shared<Status>();

    // A deep copy: a run changes its copy, never the table's record.
    DialogPtr Clone() const;
};

}  // namespace tovran
