#pragma once
// What the rules may ask of the widgets that show their records. A card, a
// unit and a piece of equipment each point at their widget through one of
// these views; the battle screen's widgets implement them. Headless there is
// no widget and the references stay empty.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace tovran {

class Item;
class Unit;

// The widget of one card.
class CardView : public engine::Component {
public:
    // Switches pointer input; switching it off also removes the highlight.
    virtual void SetInteractive(bool value) = 0;
    // Refreshes the widget from its card.
    virtual void UpdateInfo() = 0;
    // Shows another card (a card replaced in place keeps its widget).
    virtual void SetItem(std::shared_ptr<Item> item) = 0;
};

// The board widget of one unit.
class UnitView : public engine::Component {
public:
    using Maker = std::function<UnitView*(engine::GameObject* object)>;
    // The interface registers how a unit widget is added to an object that a
    // screen template made without one; without it no widget is added.
    static void SetMaker(Maker maker);
    static UnitView* Make(engine::GameObject* object);

    virtual std::shared_ptr<Unit> GetUnit() const = 0;
    virtual void SetUnit(const std::shared_ptr<Unit>& unit) = 0;
    virtual void SetHighlight() = 0;
    // The unit can be chosen as a target only while its health is above 0.
    virtual void SetCanSelect(bool canSelectValue, bool shouldAttackOthersValue) = 0;
    virtual void ShowBuffHint(const std::string& text, const std::string& picture) = 0;
    virtual void PutCardUnder() = 0;
    virtual void PlayerInit() = 0;
    // Offset of the stack of cards under the unit, set when the board is built.
    virtual void SetMiddleColOffset(float offset) = 0;
    // Removes the widget with its buff row and card stack.
    virtual void Destroy() = 0;
};

// The icon of one piece of equipment.
class EquipView : public engine::Component {
public:
    // Flashes once, unless hidden or already flashing.
    virtual void Trigger() = 0;
    virtual void UpdateTimes(const std::string& text) = 0;
};

}  // namespace tovran
