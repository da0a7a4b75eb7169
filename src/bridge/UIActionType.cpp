/*
 * Gives an action kind its name for diagnostic lines, from a table indexed by the enum's number.
 */
#include "bridge/UIActionType.h"

#include <array>

namespace tovran {

std::string_view ToString(UIActionType type) {
    // The order must follow the enum's numbers: ShowDamage is 3, so its name stands at index 3.
    // With too few names the array still compiles and ends in empty ones.
    static constexpr std::array<std::string_view, kUIActionTypeCount> kNames = {
        "SkillEffect", "SelfEffect",    "EquipEffect", "ShowDamage",  "UnitAttack",
        "UnitHP",      "UnitAttribute", "UnitBuffs",   "BuffTrigger", "BuffTimesTrigger",
        "MoveCard",    "ShowCard",      "SelectCard",  "DropOutUnit", "CardOption",
        "Dialog",      "AttackAction",  "UnderAttack", "UnitDeath",   "SummonAttack",
        "ActionDelay", "PlayerEnergy",  "ShowButton",  "EXP",         "LibraryTop",
        "PopCoin",     "PopEXP",        "SummonActive"};
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kUIActionTypeCount) return "Unknown";
    return kNames[static_cast<size_t>(i)];
}

}  // namespace tovran
