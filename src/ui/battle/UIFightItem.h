#pragma once
// The battle screen's widget of one card. It shows what its card record says;
// the drawing reads the shown values below.
#include <string>

#include "bridge/EventManager.h"
#include "bridge/Views.h"
#include "data/Enums.h"
#include "engine/core/Math.h"

namespace tovran {

class UIFightItem : public CardView {
public:
    // The card the widget shows.
    ItemPtr item;
    // The pile the card is aimed at while it is dragged (ToLibrary, ToDiscard),
    // None when none; the play hands it to the rules.
    AttributeType uiTargetPile = AttributeType::None;

    // What the widget shows, refreshed by UpdateInfo.
    std::string shownIcon;
    std::string shownName;
    engine::Color shownNameColor;
    std::string shownCost;
    bool costVisible = true;
    std::string shownDamage;
    // Whether the card can be used now; only cards in the hand are highlighted.
    bool highlight = false;
    bool interactive = true;

    // Switches pointer input; switching it off also removes the highlight.
    void SetInteractive(bool value) override;
    // Refreshes the widget from its card.
    void UpdateInfo() override;
    void SetItem(ItemPtr shown) override { item = std::move(shown); }
};

}  // namespace tovran
