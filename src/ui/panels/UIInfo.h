#pragma once
// One text box of an information pop-up: a title and a description on a
// plate, sized to the text it holds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace tovran {

class UIInfo : public engine::Component {
public:
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Text> descT;
    float padding = 14;
    float gap = 6;

    // Sets both texts and gives the box the height they need; an empty title
    // leaves its line out. Returns that height.
    float Init(const std::string& name, const std::string& desc);
    float Height() const;
};

}  // namespace tovran
