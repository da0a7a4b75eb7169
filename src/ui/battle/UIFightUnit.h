#pragma once
// The board widget of one unit: its cursor highlight, selectability, buff
// hints, speech bubble and the stack of cards lying under it.
#include <deque>
#include <string>

#include "battle/EventManager.h"
#include "engine/core/Component.h"

namespace tovran {

class UIFightUnit : public engine::Component {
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

    void SetHighlight();
    // The unit can be chosen as a target only while its health is above 0.
    void SetCanSelect(bool canSelectValue, bool shouldAttackOthersValue);
    void ShowBuffHint(const std::string& text, const std::string& picture);
    void PutCardUnder();
    void PlayerInit();
    void ShowDialog(const std::string& text, bool isGameOver);
    void HideDialog();
    // Removes the widget with its buff row and card stack.
    void Destroy();
};

}  // namespace tovran
