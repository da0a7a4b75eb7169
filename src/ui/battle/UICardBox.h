#pragma once
// One pile drawn as a stack of card backs: as many backs as the pile has
// cards, up to a limit, each a step higher than the one below and leaning to
// the left (life pile) or to the right (armour pile), the top one drawn last.
// The stack follows the pile's count label, so every change of the count (a
// draw, a discard, a reshuffle) changes its height in the same frame. Backs
// are pooled: a stack that shrinks keeps its pictures for when it grows.
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tovran {

class UICardBox : public engine::Component {
public:
    std::string libraryCardSprite = "ui_card_back_life";
    std::string discardCardSprite = "ui_card_back_armour";
    engine::Vec2 cardSize{108, 150};
    // The step from one back to the next: up by `offset`, sideways by `lean`.
    float offset = 3;
    float lean = 1;
    int limit = 15;
    CardBoxType boxType{};
    // The pile's count label, which the stack follows.
    engine::Ref<engine::Text> countLabel;
    // The backs shown, bottom first, and the spare ones.
    std::vector<engine::Ref<engine::Image>> decks;
    std::vector<engine::Ref<engine::Image>> coveredCardsPool;
    // Backs made so far (shown or pooled).
    int createdCount = 0;
    // The pile's live top card, kept on the top back and drawn over the stack.
    engine::Ref<engine::GameObject> liveCard;

    // Shows a stack for a pile of `size` cards; below 1 the stack is hidden.
    void UpdateBox(int size, CardBoxType type);
    // A back from the pool, or a new one.
    engine::Image* PopOne();
    void ReturnToPool(engine::Image* picture);
    // The top back, or null for an empty stack.
    engine::Image* Top() const;
    // The count the stack shows now.
    int shownCount() const { return shownCount_; }
    // Lays the live top card on the top back; false with no back to lie on.
    bool PlaceLiveCard();

    void LateUpdate() override;

private:
    int shownCount_ = -1;
};

}  // namespace tovran
