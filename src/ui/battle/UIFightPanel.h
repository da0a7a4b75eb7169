#pragma once
// The battle panel: the hand, piles, board and the card widgets it makes.
#include <vector>

#include "battle/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tovran {

class UIFightItem;

class UIFightPanel : public engine::Component {
public:
    // True while the screen shows the player's turn.
    bool isPlayerTurn = false;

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
