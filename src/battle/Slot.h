#pragma once
// One cell of the battle board: its column and row and the unit standing there.
#include "bridge/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tovran {

class Slot : public engine::Component {
public:
    struct Coord {
        int x = 0;  // column
        int y = 0;  // row
    };

    // The cell's picture, hidden when the cell is cleared; empty headless.
    engine::Ref<engine::GameObject> background;
    Coord coord;
    UnitPtr unit;

    void Init(const UnitPtr& u) { unit = u; }
    // Shows or hides the cell's picture, when it has one.
    void ShowBackground(bool show);
};

}  // namespace tovran
