#pragma once
// The board of slots on which the enemies of a battle stand, in columns and
// rows; row 0 is the front row. A unit's basic PosRow and PosCol always equal
// its slot's row and column, and Unit.slot points back at the slot. When a
// unit dies the units behind it are pulled forward, a death replacement takes
// its place, or the scene's boss comes in once a column runs dry.
#include <string>
#include <vector>

#include "battle/Slot.h"
#include "battle/SlotColumns.h"
#include "bridge/EventManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace tovran {

class Slot;
class Unit;
using UnitList = std::vector<UnitPtr>;

class SlotManager : public engine::Singleton<SlotManager> {
public:
    SlotManager();
    // Template of one board cell, set by the scene. When the battle screen has
    // not registered it (headless) a bare cell without a picture is made.
    std::string slotPrefab = "Slot";
    // Where the cells are placed; the scene root when empty.
    engine::Ref<engine::GameObject> slotParent;
    // Gaps between cells and the cell's size, from the scene's settings.
    float spaceX = 0;
    float spaceY = 0;
    float cellWidth = 0;
    float cellHeight = 0;
    // The boss has appeared in this battle.
    bool hasBoss = false;
    // Column -> row -> slot.
    SlotColumns colSlots;

    void OnEnable() override;
    void OnDisable() override;

    // Builds the board of the current scene, new or restored.
    void GenerateSlot();
    // The slot, or null when the column or row is missing.
    Slot* GetSlot(int col, int row) const;
    std::vector<Slot*> GetAllSlots() const;
    Slot* GetSlotByUnit(const UnitPtr& unit) const;
    // The living units of a row (basic HealthPoint above 0), from the last
    // column to the first.
    UnitList GetUnits(int row) const;
    // The same units appended to `out`.
    void AppendUnits(int row, UnitList& out) const;
    // The same units in the same order, each handed to `visit`.
    void VisitUnits(int row, void (*visit)(void*, const UnitPtr&), void* with) const {
        ForEachLivingUnit(row, [visit, with](const UnitPtr& unit) { visit(with, unit); });
    }
    // The living units of the row that pass `keep`, in the same order, each
    // handed to `visit`; `keep` is asked first.
    void VisitUnitsWhere(int row, bool (*keep)(const Unit&), void (*visit)(void*, const UnitPtr&),
                         void* with) const {
        for (const engine::Ref<Slot>& cell : colSlots.Row(row)) {
            const Slot* slot = cell.Get();
            if (!slot) continue;
            const UnitPtr& unit = slot->unit;
            if (unit && keep(*unit) && unit->GetBasicAttribute(AttributeType::HealthPoint) > 0)
                visit(with, unit);
        }
    }
    // The walk VisitUnits makes, written here so that it is made where it is
    // asked for: a row is walked on every rebuild of every unit.
    template <class F>
    void ForEachLivingUnit(int row, F&& visit) const {
        for (const engine::Ref<Slot>& cell : colSlots.Row(row)) {
            const Slot* slot = cell.Get();
            if (!slot) continue;
            const UnitPtr& unit = slot->unit;
            if (unit && unit->GetBasicAttribute(AttributeType::HealthPoint) > 0) visit(unit);
        }
    }
    // The units of rows 0 to lastRow appended to `out`, row after row, as
    // AppendUnits gives each.
    void AppendUnitsOfRows(int lastRow, UnitList& out) const;
    // The same units with each row from the first column to the last.
    void AppendUnitsOfRowsFromTheFirstColumn(int lastRow, UnitList& out) const;
    // The slot of smallest row, then lowest column, whose unit has the basic
    // attribute above 0.
    Slot* GetFirstSlotByType(AttributeType attributeType) const;
    // A free slot for a new unit, or null.
    Slot* GetEmptySlot(bool avoidBehindBoss, bool mustBehindBoss) const;
    // Moves the unit one row back; nothing when that slot is missing or taken.
    void MoveBackward(const UnitPtr& unit);
    // Swaps the unit with the one behind it; nothing without one.
    void SwapPosition(const UnitPtr& unit);
    void OnUnitDeathEvent(UnitPtr killedUnit);

    // Shows the restored cards under the board's units.
    void ArchivePutUnderCards();

    // A slot a new unit may take: it holds no unit, or one that is dead.
    static bool IsFree(const Slot* slot);
    // Stands the unit in the slot: the slot's unit, the unit's slot and its
    // PosRow and PosCol follow, and the slot it leaves is emptied. A slot held
    // by another living unit is refused (false, one log line): that unit would
    // be left standing nowhere.
    static bool PlaceUnit(Slot* slot, const UnitPtr& unit);

private:
    // Summons a unit into a slot with its widget and binds it there.
    UnitPtr SummonInto(Slot* slot, int unitID);
    int LastRow(int col) const;
};

}  // namespace tovran
