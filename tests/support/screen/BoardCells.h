#pragma once
// The battle harness makes bare board cells; a screen test puts the board's
// own cells (from the "Slot" template) in their place under the board, each
// holding the unit that stood there, so unit widgets stand where a run puts
// them. Cells are placed `pitch` apart by column and row.
#include "engine/core/Math.h"

namespace tovran {
class UIFightBoard;
}

namespace tovran::test {

class BattleHarness;

void PutBoardCellsOnScreen(BattleHarness& battle, UIFightBoard* board, engine::Vec2 pitch);

}  // namespace tovran::test
