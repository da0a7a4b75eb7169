#pragma once
// Where the equipment icons stand in their row: in landscape a column (two
// when one does not hold them) at the screen's side, in portrait rows filled
// from the left in a block under the board; icons shrink when the area cannot
// hold them at full size. Pure arithmetic, so it can be checked without a
// screen. Positions are local to the row's area: x from its left edge in
// landscape and from its centre in portrait, y down from its top.
#include <vector>

#include "engine/core/Math.h"

namespace tovran {

class EquipRowLayout {
public:
    struct Input {
        int count = 0;
        bool portrait = false;
        engine::Vec2 area;      // the row area's width and height
        engine::Vec2 iconSize;  // the icon template's size
        float spacing = 10;     // added to the icon size between icons
        float margin = 10;      // from the area's top (and left, in portrait)
        float columnX = 20;     // the first landscape column's x
    };
    struct Place {
        engine::Vec2 position;
        float scale = 1;
    };
    static std::vector<Place> Compute(const Input& in);
    // The number of landscape columns: 2 when the icons do not fit one column.
    static int MaxColumns(const Input& in);

private:
    static std::vector<Place> Portrait(const Input& in);
    static std::vector<Place> Landscape(const Input& in);
};

}  // namespace tovran
