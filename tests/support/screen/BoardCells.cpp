/*
 * Swaps the harness's bare cells for template-built ones on the given board, carrying coordinates
 * and units over, and leaves the slot manager pointing at the new cells.
 */
#include "support/screen/BoardCells.h"

#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/BattleHarness.h"
#include "ui/battle/UIFightBoard.h"
#include "ui/battle/UnitTemplates.h"

namespace tovran::test {

void PutBoardCellsOnScreen(BattleHarness& battle, UIFightBoard* board, engine::Vec2 pitch) {
    for (const auto& [col, rows] : battle.slots->colSlots)
        for (const auto& [row, ref] : rows) {
            Slot* old = ref.Get();
            engine::GameObject* cell =
                UnitTemplates::BuildSlot(board->gameObject(), UnitTemplates::Tuning());
            // With a pitch of 220 by 175, column 2 and row 1 land at (440, 175).
            engine::RectTransform::Of(cell)->SetAnchoredPosition(
                {pitch.x * static_cast<float>(col), pitch.y * static_cast<float>(row)});
            Slot* slot = cell->GetComponent<Slot>();
            slot->coord = old->coord;
            slot->unit = old->unit;
            // The unit points back at its cell, so it must be turned to the new one before the old
            // is destroyed.
            if (slot->unit) slot->unit->slot = slot;
            // The key is the one being visited, so no key is added under the running loops.
            battle.slots->colSlots.Set(col, row, slot);
            engine::Destroy(old->gameObject());
        }
}

}  // namespace tovran::test
