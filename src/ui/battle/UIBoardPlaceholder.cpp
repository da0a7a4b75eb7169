/*
 * Keeps one rectangle on the board for each unit in a slot and for the player. LateUpdate walks
 * the slots, then the player, and collects the ids it has shown; ImageFor makes or reuses the
 * object stored in images_ under the unit's objectID. Entries whose id was not shown in that pass
 * are destroyed and dropped at its end, so with neither slots nor a player the map empties.
 */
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
#include "engine/ui/Screen.h"
#include "ui/battle/UIFightUnit.h"

namespace tovran {

// Null means either no entry or an entry whose object is gone; ImageFor answers both by making a
// new object and overwriting the entry.
engine::GameObject* UIBoardPlaceholder::UnitImage(int objectID) const {
    auto it = images_.find(objectID);
    return it == images_.end() ? nullptr : it->second.Get();
}

// Runs once per object, from ImageFor, which must have added the Image first: it is used here
// without a null check.
void UIBoardPlaceholder::AddWidget(engine::GameObject* object, const UnitPtr& unit) {
    object->GetComponent<engine::Image>()->sprite = unit->icon;
    object->GetComponent<engine::Image>()->raycastTarget = true;
    engine::GameObject* frame = engine::RectTransform::CreateObject("Cursor", object);
    engine::RectTransform::Of(frame)->SetSizeDelta(cursorSize);
    auto* cursor = frame->AddComponent<engine::Image>();
    cursor->sprite = cursorSprite;
    // The frame is a child drawn over the unit, so it must let the pointer through to the unit's
    // own image.
    cursor->raycastTarget = false;
    auto* widget = object->AddComponent<UIFightUnit>();
    widget->cursor.Reset(cursor);
    widget->unit = unit;
    GameManager* game = GameManager::GetInstance();
    widget->isPlayerWidget = game && game->player == unit;
    // A unit that already has its widget (a real board) keeps it.
    if (!unit->uiFightUnit) unit->uiFightUnit.Reset(widget);
    widget->SetCanSelect(false, false);
}

engine::GameObject* UIBoardPlaceholder::ImageFor(const UnitPtr& unit, engine::Vec2 position,
                                                 engine::Color color, const std::string& slotName) {
    const int objectID = unit->objectID;
    engine::GameObject* object = UnitImage(objectID);
    if (!object) {
        object =
            engine::RectTransform::CreateObject("Unit" + std::to_string(objectID), gameObject());
        object->AddComponent<engine::Image>();
        // Stored by id, so a unit that changes slot keeps its object and is only renamed and moved
        // below. The unitWidgets flag counts at this moment only; switching it later does not
        // alter objects already made.
        images_[objectID] = object;
        if (unitWidgets) AddWidget(object, unit);
    }
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    // Input scripts name a board unit by its slot (Board/Slot0_1: column 0,
    // row 1) and the player as Board/Player.
    object->name = slotName;
    rect->SetSizeDelta(unitSize);
    rect->SetAnchoredPosition(position);
    // The unit's picture is drawn as it is; the colour marks the camp without one.
    engine::Image* image = object->GetComponent<engine::Image>();
    // The sprite is set in AddWidget, so objects made without widgets show the camp colour.
    image->color = image->sprite.empty() ? color : engine::Color::White();
    return object;
}

void UIBoardPlaceholder::LateUpdate() {
    std::set<int> shown;
    const bool portrait = portraitLayout && !engine::Screen::IsLandscape();
    // These locals hide the members of the same name, and are chosen anew each frame, so a turned
    // screen moves the existing rectangles.
    const engine::Vec2 origin = portrait ? portraitOrigin : this->origin;
    const engine::Vec2 playerPosition = portrait ? portraitPlayerPosition : this->playerPosition;
    if (SlotManager* slots = SlotManager::GetInstance()) {
        for (const auto& [col, rows] : slots->colSlots)
            for (const auto& [row, slot] : rows) {
                if (!slot || !slot->unit) continue;
                // Column 2, row 1 stands at the origin plus twice pitch.x across and once pitch.y
                // along the other axis.
                const engine::Vec2 at{origin.x + pitch.x * static_cast<float>(col),
                                      origin.y + pitch.y * static_cast<float>(row)};
                ImageFor(slot->unit, at, enemyColor,
                         "Slot" + std::to_string(col) + "_" + std::to_string(row));
                shown.insert(slot->unit->objectID);
            }
    }
    GameManager* game = GameManager::GetInstance();
    // A player already standing in a slot is skipped, or this call would move and rename the
    // rectangle just placed there.
    if (game && game->player && !shown.count(game->player->objectID)) {
        ImageFor(game->player, playerPosition, playerColor, "Player");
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
