#include "ui/battle/UIBoardPlaceholder.h"

#include <set>
#include <string>

#include "battle/GameManager.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tovran {

engine::GameObject* UIBoardPlaceholder::UnitImage(int objectID) const {
    auto it = images_.find(objectID);
    return it == images_.end() ? nullptr : it->second.Get();
}

engine::GameObject* UIBoardPlaceholder::ImageFor(int objectID, engine::Vec2 position,
                                                 engine::Color color) {
    engine::GameObject* object = UnitImage(objectID);
    if (!object) {
        object =
            engine::RectTransform::CreateObject("Unit" + std::to_string(objectID), gameObject());
        object->AddComponent<engine::Image>();
        images_[objectID] = object;
    }
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    rect->SetSizeDelta(unitSize);
    rect->SetAnchoredPosition(position);
    object->GetComponent<engine::Image>()->color = color;
    return object;
}

void UIBoardPlaceholder::LateUpdate() {
    std::set<int> shown;
    if (SlotManager* slots = SlotManager::GetInstance()) {
        for (const auto& [col, rows] : slots->colSlots)
            for (const auto& [row, slot] : rows) {
                if (!slot || !slot->unit) continue;
                const engine::Vec2 at{origin.x + pitch.x * static_cast<float>(col),
                                      origin.y + pitch.y * static_cast<float>(row)};
                ImageFor(slot->unit->objectID, at, enemyColor);
                shown.insert(slot->unit->objectID);
            }
    }
    GameManager* game = GameManager::GetInstance();
    if (game && game->player && !shown.count(game->player->objectID)) {
        ImageFor(game->player->objectID, playerPosition, playerColor);
        shown.insert(game->player->objectID);
    }
    // Units that left the board take their rectangles with them.
    for (auto it = images_.begin(); it != images_.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        if (engine::GameObject* gone = it->second.Get()) engine::Destroy(gone);
        it = images_.erase(it);
    }
}

}  // namespace tovran
