#pragma once
// The game rules that take effect at the moment the interface plays an
// action rather than when the battle raises it: a dead unit leaves its camp
// when its death is shown, shown damage on an enemy feeds the score, and a
// summoned unit refreshes its status when it appears. The interface queue
// calls these from its dispatch, drawn or headless, so seeded runs take the
// same path with or without a screen.
namespace tovran {

class BattleActionRules {
public:
    // Raises UnitDeath, takes the unit out of its camp, hides its slot's
    // background and shows the slot's hint. False when the unit is unknown
    // (nothing to remove).
    static bool UnitDeathShown(int unitObjectID);
    // Damage shown on a unit outside the player's camp counts for the score.
    static void DamageShown(int unitObjectID, int damage);
    // The summoned unit's status is refreshed once its widget is on the board.
    static void SummonShown(int unitObjectID);
};

}  // namespace tovran
