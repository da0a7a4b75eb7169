#pragma once
// The object templates of the battle board, registered by name with the
// battle screen's others: "UIFightUnit" (a unit's board widget, under its
// cell, or in the player's area when made without a parent), "Slot" (one
// board cell with its picture), and the board itself and the piles' stacks
// and buttons, which the battle screen and the panel template build. The look
// is read from content/ui/UIFightUnit.json and content/ui/UICardBox.json. The
// list of the cards under a unit ("UIUnderCardPanel") is registered with them.
#include <memory>

#include "bridge/EventManager.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tovran {

struct UIFightUnitTuning;
class UIFightBoard;
class UIPileButton;

// The piles' stacks and pop-ups.
struct UICardBoxTuning {
    std::string librarySprite = "ui_card_back_life";
    std::string discardSprite = "ui_card_back_armour";
    engine::Vec2 cardSize{108, 150};
    engine::Vec2 stackPosition{0, 2};
    float offset = 3;
    float lean = 1;
    int limit = 15;
    std::string popupSprite = "ui_panel";
    engine::Vec2 popupSize{420, 220};
    int titleFontSize = 30;
    int descFontSize = 24;
    engine::Color textColor{0.17f, 0.13f, 0.2f, 1};
    // Where each pile's pop-up opens, from the pile's centre.
    engine::Vec2 libraryInfoOffset{80, 90};
    engine::Vec2 discardInfoOffset{-80, 90};
};

class UnitTemplates {
public:
    // Reads the unit tuning and registers "UIFightUnit" and "Slot"; the
    // battle screen does so, so that every unit of a battle has its widget.
    static void Register();
    // Reads the piles' tuning (the panel template's stacks use it).
    static void LoadPileTuning();
    static void Unregister();
    static std::shared_ptr<const UIFightUnitTuning> Tuning();
    static std::shared_ptr<const UICardBoxTuning> PileTuning();

    static engine::GameObject* BuildUnit(engine::GameObject* parent,
                                         std::shared_ptr<const UIFightUnitTuning> tuning);
    static engine::GameObject* BuildSlot(engine::GameObject* parent,
                                         std::shared_ptr<const UIFightUnitTuning> tuning);
    // The board under the canvas; it becomes the slot manager's cell parent
    // with the cells' size and gaps.
    static UIFightBoard* BuildBoard(engine::GameObject* canvas,
                                    std::shared_ptr<const UIFightUnitTuning> tuning);
    // The stack of card backs and the button of one pile, on the pile's
    // object, following its count label.
    static UIPileButton* AddPile(engine::GameObject* pile, CardBoxType type,
                                 engine::Text* countLabel,
                                 std::shared_ptr<const UICardBoxTuning> tuning);
};

}  // namespace tovran
