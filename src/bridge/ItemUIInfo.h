#pragma once
// The display entry of one card in a list of cards: the card, the card it
// stood in for (before a replacement or level-up), the pile it lies in, the
// unit it lies under and where on the screen it is. Created empty and filled
// by whoever builds the list.
#include <memory>

#include "bridge/EventManager.h"
#include "engine/core/Math.h"

namespace tovran {

struct ItemUIInfo {
    ItemPtr item;
    ItemPtr beforeItem;
    UnitType cardFrom{};   // None; HandCard, LibraryCard, DiscardCard, EnemyCard, PlayerCard
    int unitObjectID = 0;  // the unit the card lies under, or -1
    engine::Vec3 pos;      // screen position
    int count = 0;         // merged equal cards
};

using ItemUIInfoPtr = std::shared_ptr<ItemUIInfo>;

}  // namespace tovran
