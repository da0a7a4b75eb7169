#pragma once
// The battle's register of units: it makes every unit copy that enters the
// battle (the player's character and each enemy), numbers them with object
// identifiers 1, 2, ... that are never reused within a battle, keeps the list
// of all units, removes units (with the summoned units that die with them) and
// answers who acts next.
#include <cstdint>
#include <vector>

#include "bridge/EventManager.h"
#include "data/TriggerTime.h"
#include "engine/core/Singleton.h"

namespace tovran {

class Unit;
using UnitList = std::vector<UnitPtr>;
enum class UnitState : int;

class CampManager : public engine::Singleton<CampManager> {
public:
    // The last object identifier given out; the first unit made gets 1.
    int objectID = 0;
    UnitPtr player;
    // Every unit made and not removed, in order of making.
    UnitList allUnits;

    void SetObjectID(int value) { objectID = value; }
    int GetObjectID() const { return objectID; }
    int GetNewObjectID() { return ++objectID; }

    // Builds the player's character from the current run.
    void CreatePlayer();
    // Makes a battle copy of the unit table's unit (or of `clone` when given).
    // `parent` is the unit that summons it, or null; a copy that dies with its
    // parent keeps it, so that removing the summoner takes the copy along.
    UnitPtr SummonUnit(int unitID, const UnitPtr& parent, const UnitPtr& clone);
    // Kills the alive children that die with the unit, sets the unit's state,
    // takes it out of the list and off its board slot.
    void RemoveUnit(const UnitPtr& unit, UnitState unitState);

    // The unit that acts next in this round, or null.
    UnitPtr GetNextUnit();
    // Starts a round and returns its first unit, or null.
    UnitPtr NewRound();
    // Marks every alive unit as not having acted.
    void ClearActed();

    UnitList GetAllAliveUnits() const;
    // Whether an alive unit other than `unit` is in the list, without making
    // the list of them.
    bool AnyAliveBesides(const Unit* unit) const;
    UnitList GetAliveUnitsByID(int unitID) const;
    // Dead units stay findable until removed.
    UnitPtr GetUnitByObjectID(int objectID) const;
    void UpdateAllUnitStatus();
    // Fires the moment on the units of rows 0 to 2 and the player (fastest
    // first), then on the cards, then runs the skill queue.
    void TriggerAllUnit(const StatusPtr& targetStatus, const TriggerTime& triggerTime);
    // The same, for a moment fired on each card of a move in turn. A sweep in
    // which no unit, no card and no queued firing acted leaves the board and
    // the piles as it found them: its units stay listed until DropListed, and
    // the next sweep takes them over when `afterQuiet` says that it follows
    // such a sweep with nothing acting in between (at the same moment, no card
    // has anything to do either). At the same moment, after a quiet sweep
    // that drew no chance and used up no condition, with none drawn or used
    // up since, the sweep would find the same nothing again and is passed
    // over. Returns whether this sweep was such a one.
    bool TriggerAllUnitInTurn(const StatusPtr& targetStatus, const TriggerTime& triggerTime,
                              bool afterQuiet);
    // Lets go of the units a quiet sweep left listed.
    void DropListed();

private:
    // Appends the board's units of rows 0 to 2 followed by the player's
    // character.
    void UnitsInPlay(UnitList& units) const;
    // The same units in the order of their places, which the speed order
    // mostly keeps: the player's character first, then rows 0 to 2 each from
    // the first column to the last.
    void UnitsInPlayByPlace(UnitList& units) const;
    // Sorts into turn order: the player first, then row by row from the front
    // and, within a row, by column. Equal places keep the order of making.
    static void SortByPosition(UnitList& units);
    // Sorts fastest first; equal speeds fall back to turn order. False, with
    // the list in no useful order, when a speed is not a number or two units
    // are alike in speed, place and object identifier.
    // `unplaced`, when given, is set on reading a place that is not a
    // number, with which the order also depends on the order listed.
    static bool SortBySpeed(UnitList& units, bool* unplaced = nullptr);
    bool Sweep(const StatusPtr& targetStatus, const TriggerTime& triggerTime, bool afterQuiet,
               bool keep);

    // The storage of the last list of units a moment was fired on (or the
    // next unit to act was looked for in), kept for the next: moments fire on
    // every card moved. A moment fired while another fires takes a list of
    // its own.
    UnitList spareInPlay_;
    // The kept list holds the units of the last sweep, in its order, and that
    // sweep was quiet at this moment.
    bool listedQuiet_ = false;
    TriggerTime listedMoment_{};
    // The seeded streams' and the conditions' counts before that sweep.
    uint64_t idleDraws_ = 0;
    uint64_t idleUsedUp_ = 0;
};

}  // namespace tovran
