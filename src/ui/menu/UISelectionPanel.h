#pragma once
// The selection menu of the main menu, in one of two forms: the mode
// selection (a normal run or the daily challenge) and the look-over menu (the
// card catalogue, the equipment catalogue, the unit catalogue and the help
// pages). Each button opens its panel and closes the menu; the labels'
// backgrounds all take the width of the longest label, and the menu comes
// into view once that is laid out.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/menu/UIBase.h"

namespace tovran {

class UIButton;

enum class SelectionPanelType : int {
    LookOver = 0,
    ModeSelection = 1,
    Library = 2,
    Discard = 3,
};

class UISelectionPanel : public UIBase {
public:
    SelectionPanelType selectionPanelType = SelectionPanelType::LookOver;
    engine::Ref<engine::GameObject> rectTransform;  // the panel's root
    engine::Ref<UIButton> playerButton, roguelikeButton;
    engine::Ref<UIButton> cardGroupButton, equipButton, monsterButton, helpButton;
    engine::Ref<engine::Text> playerText, roguelikeText;
    engine::Ref<engine::Text> cardGroupText, equipText, monsterText, helpText;
    std::vector<engine::Ref<engine::Image>> textGrounds;
    // Centre distance of two stacked buttons, and what the longest label
    // adds to its width for the labels' backgrounds.
    float buttonSpacing = 120;
    float labelMargin = 200;

    void Init(SelectionPanelType type);
    // The top button: the normal run, or the card catalogue.
    void LeftAction();
    // The bottom button: the challenge, or the help pages.
    void RightAction();
    void OpenEquipment();
    void OpenMonsters();

private:
    engine::Sequence SetTextGroundSize();
    std::vector<UIButton*> ShownButtons() const;
    std::vector<engine::Text*> ShownLabels() const;
};

}  // namespace tovran
