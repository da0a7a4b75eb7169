#pragma once
// The battle panel: the hand, piles, board and the card widgets it makes.
#include <vector>

#include "bridge/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tovran {

class UIFightItem;
class UIButton;

class UIFightPanel : public engine::Component {
public:
    // True while the screen shows the player's turn.
    bool isPlayerTurn = false;

    // Parts of the panel that the screen layout places (template data): the
    // hand area, the raised-card anchor, the two pile stacks, the equipment
    // rows and the end-turn button.
    engine::Ref<engine::GameObject> handT;
    engine::Ref<engine::GameObject> largeT;
    engine::Ref<engine::GameObject> libraryCardBox;
    engine::Ref<engine::GameObject> discardCardBox;
    engine::Ref<engine::GameObject> equipT;
    engine::Ref<engine::GameObject> verticalEquipT;
    engine::Ref<UIButton> pass;

    // The widget of a card, placed at the position at normal scale under the
    // parent; a pooled widget of the same picture is reused when asked and free.
    engine::Ref<UIFightItem> CreateUIFightItem(const ItemPtr& item, int index,
                                               engine::Vec3 position, engine::GameObject* parent,
                                               bool usePool);
    // Hands a widget back to the pool.
    void ReturnToPool(const engine::Ref<UIFightItem>& widget);

private:
    std::vector<engine::Ref<UIFightItem>> pool_;
};

}  // namespace tovran
