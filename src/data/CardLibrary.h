/*
 * Groups picture names as plain strings without behaviour: card frames by type and by rarity, and
 * markers for units. Every name is empty until something outside the class fills it in.
 */
#pragma once
// The card-frame and unit-marker pictures, by name.
#include <string>

namespace tovran {

class CardLibrary {
public:
    std::string cardAttackType;
    std::string cardCurseType;
    std::string cardSkillType;
    std::string cardRarityNormal;
    std::string cardRarityAdvance;
    std::string cardRarityRare;
    std::string unitEventSprite;
    std::string unitEquipSprite;
    std::string unitAttackSprite;
    std::string unitShooterSprite;
    std::string unitHPSprite;
    std::string unitIronWallSprite;
    std::string unitRebirthSprite;
    std::string unitAgileSprite;
};

}  // namespace tovran
