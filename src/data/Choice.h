#pragma once
// One answer of a dialogue page: its text, when it is offered and what it does.
#include <memory>
#include <string>

#include "data/Conditions.h"
#include "data/Status.h"

namespace tovran {

class Choice;
using ChoicePtr = std::shared_ptr<Choice>;

class Choice {
public:
    int ID = -1;
    std::string str;  // text key
    bool isFixed = false;
    bool notSatisfiedHide = false;
    bool useSkillDesc = false;
    int skillID = -1;
    ConditionsPtr conditions = std::make_shared<Conditions>();
    StatusPtr results = std::make_shared<Status>();
    StatusPtr hints = std::make_shared<Status>();

    // A deep copy: conditions and statuses cloned, texts shared.
    ChoicePtr Clone() const;
};

}  // namespace tovran
