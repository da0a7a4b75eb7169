#pragma once
// An information pop-up: a column of text boxes, the description box first
// and then one box per keyword its text uses (unless the player hid them).
// Beside its object in landscape when descriptions follow their object,
// centred on the screen otherwise; either way the whole column is kept
// inside the canvas, so a card at any edge explains itself on screen.
#include <string>
#include <vector>

#include "data/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tovran {

class UIInfo;
struct UIInfoTuning;

class UIInfoPanel : public engine::Component {
public:
    engine::Ref<UIInfo> descInfo;
    std::vector<engine::Ref<UIInfo>> keyWordInfos;

    // A card's pop-up under `parent` (the canvas): beside rightT, or leftT
    // when it would not fit on the right; centred when `centred`.
    static UIInfoPanel* PopItemInfo(engine::GameObject* parent, const ItemPtr& item,
                                    engine::GameObject* leftT, engine::GameObject* rightT,
                                    bool showBasic, bool centred, bool hideKeywords);
    // A pop-up of a title, a description and keyword boxes: for units, buttons and piles.
    static UIInfoPanel* PopInfo(engine::GameObject* parent, const std::string& title,
                                const std::string& desc, const std::vector<std::string>& keywords,
                                engine::GameObject* leftT, engine::GameObject* rightT, bool centred,
                                bool hideKeywords);

    // Stacks the boxes downwards from the container's origin, then moves the
    // container so that the column lies inside the canvas (less the margin).
    void SortInfos(float gap, float margin);
    // Every box of the column, description first.
    std::vector<UIInfo*> Boxes() const;
};

}  // namespace tovran
