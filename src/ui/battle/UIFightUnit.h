#pragma once
// The board widget of one unit: its cursor highlight, selectability, buff
// hints, speech bubble and the stack of cards lying under it. Its cursor
// picture marks it as a target of the card being aimed; the pointer over it
// makes it the card's target.
#include <deque>
#include <string>

#include "bridge/EventManager.h"
#include "bridge/Views.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"

namespace tovran {

class UIFightUnit : public UnitView,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler {
public:
    struct BuffHint {
        std::string text;
        std::string picture;
    };

    std::weak_ptr<Unit> unit;
    // Offset of the stack of cards under the unit, set when the board is built.
    float middleColOffset = 0;
    bool canSelect = false;
    bool shouldAttackOthers = false;
    // Pointer over the widget (set by the pointer handlers).
    bool pointerInside = false;
    // The cursor is shown lit (pointer over a selectable or acting unit).
    bool highlighted = false;
    // The cursor picture (template) and the colour SetHighlight gives it.
    engine::Ref<engine::Image> cursor;
    engine::Color cursorColor{0, 0, 0, 0};
    // Buff hints waiting to be shown, one after another.
    std::deque<BuffHint> buffHints;
    // Speech bubble texts waiting to be shown, and the one shown now.
    std::deque<std::string> dialogTexts;
    std::string shownDialog;
    bool isPlayerWidget = false;
    bool showLife = true;
    bool showAttack = true;
    // Cards laid under the unit by PutCardUnder.
    ItemList underCards;

    std::shared_ptr<Unit> GetUnit() const override { return unit.lock(); }
    void SetUnit(const std::shared_ptr<Unit>& shown) override { unit = shown; }
    void SetMiddleColOffset(float offset) override { middleColOffset = offset; }
    // Colours the cursor: pointer over it, a valid target, the player's own
    // unit at rest, or nothing.
    void SetHighlight() override;
    // The unit can be chosen as a target only while its health is above 0.
    void SetCanSelect(bool canSelectValue, bool shouldAttackOthersValue) override;
    void ShowBuffHint(const std::string& text, const std::string& picture) override;
    void PutCardUnder() override;
    void PlayerInit() override;
    void ShowDialog(const std::string& text, bool isGameOver);
    void HideDialog();
    // Removes the widget with its buff row and card stack.
    void Destroy() override;

    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
};

}  // namespace tovran
