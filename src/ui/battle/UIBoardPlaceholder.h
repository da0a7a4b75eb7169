#pragma once
// A stand-in look for the battle board until its real screen arrives: every
// unit on a slot is a plain rectangle placed by its slot's column and row, and
// the player (who stands on no slot) a rectangle of its own colour beside the
// board. It draws no text, so its picture is the same on every machine. Put
// it on an object under a canvas; it keeps one child image per unit and
// follows the board every frame. With unitWidgets on (the game scene) each
// rectangle shows the unit's picture and is the unit's board widget: a
// pointer target with a cursor frame, so cards can be aimed at it.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tovran {

class Unit;

class UIBoardPlaceholder : public engine::Component {
public:
    // Canvas units: the centre of cell (0, 0), the step from one column and
    // one row to the next, a unit's rectangle, and the player's centre.
    engine::Vec2 origin{-10, -45};
    engine::Vec2 pitch{50, 45};
    engine::Vec2 unitSize{36, 32};
    engine::Vec2 playerPosition{-70, 0};
    engine::Color enemyColor{0.85f, 0.2f, 0.15f, 1};
    engine::Color playerColor{0.2f, 0.45f, 0.95f, 1};
    // On a portrait screen (when set): cell (0, 0) and the player's centre.
    bool portraitLayout = false;
    engine::Vec2 portraitOrigin{-10, -45};
    engine::Vec2 portraitPlayerPosition{-70, 0};
    bool unitWidgets = false;
    // The cursor frame around a unit widget: its picture and its size.
    std::string cursorSprite;
    engine::Vec2 cursorSize{40, 36};

    void LateUpdate() override;

    // The rectangle drawn for a unit (by object identifier), or null.
    engine::GameObject* UnitImage(int objectID) const;

private:
    engine::GameObject* ImageFor(const std::shared_ptr<Unit>& unit, engine::Vec2 position,
                                 engine::Color color, const std::string& slotName);
    void AddWidget(engine::GameObject* object, const std::shared_ptr<Unit>& unit);
    std::map<int, engine::Ref<engine::GameObject>> images_;
};

}  // namespace tovran
