#pragma once
// The kinds of user-interface action the battle engine raises. The numbers are
// part of the wire between the rules and the screen (and of saved logs), so
// they are fixed.
#include <string_view>

namespace tovran {

enum class UIActionType : int {
    SkillEffect = 0,
    SelfEffect = 1,
    EquipEffect = 2,
    ShowDamage = 3,
    UnitAttack = 4,
    UnitHP = 5,
    UnitAttribute = 6,
    UnitBuffs = 7,
    BuffTrigger = 8,
    BuffTimesTrigger = 9,
    MoveCard = 10,
    ShowCard = 11,
    SelectCard = 12,
    DropOutUnit = 13,
    CardOption = 14,
    Dialog = 15,
    AttackAction = 16,
    UnderAttack = 17,
    UnitDeath = 18,
    SummonAttack = 19,
    ActionDelay = 20,
    PlayerEnergy = 21,
    ShowButton = 22,
    EXP = 23,
    LibraryTop = 24,
    PopCoin = 25,
    PopEXP = 26,
    SummonActive = 27,
};

inline constexpr int kUIActionTypeCount = 28;

// The member name, for diagnostic lines; "UIActionType(n)" style is not needed
// because every value in use has a name, so unknown values give "Unknown".
std::string_view ToString(UIActionType type);

}  // namespace tovran
