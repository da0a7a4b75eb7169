#pragma once
// Fixture skills that open each form of the skill card-choice window, and a
// deck the opening hand takes whole: the choosing card, a strike and three
// guards.
#include <vector>

#include "data/Item.h"
#include "support/BattleHarness.h"

namespace tovran::test {

constexpr int kHandChoice = 9040, kHandChoiceCard = 8040;
constexpr int kToMiddle = 9041, kNewToMiddle = 9042, kPickMiddle = 9043;
constexpr int kMiddleCard = 8041, kNewMiddleCard = 8042;

// The rest of a choice deck: a strike and three guards, so that two
// different cards can lie in the armour pile.
inline void AddStrikeAndGuards(BattleHarness& h, ItemList& deck) {
    using H = BattleHarness;
    deck.push_back(
        h.MakeCard(H::kStrikeCard, CardAbilityType::Attack, 1, {H::kStrike, H::kDiscardPlayed}));
    for (int i = 0; i < 3; ++i)
        deck.push_back(
            h.MakeCard(H::kGuardCard, CardAbilityType::Skill, 1, {H::kGuard, H::kDiscardPlayed}));
}

inline ItemList ChooseFormsDeck(BattleHarness& h, int choosing) {
    using AT = AttributeType;
    using H = BattleHarness;
    // One hand card to the armour pile.
    h.AddSkill(kHandChoice, UnitType::HandCard, SkillSelectType::Select,
               {{AT::ToDiscard, 1}, {AT::TargetCount, 1}});
    // Two armour-pile cards, or two new cards, to the middle row.
    h.AddSkill(kToMiddle, UnitType::DiscardCard, SkillSelectType::AutoTarget,
               {{AT::ToMiddleChoose, 1}, {AT::TargetCount, 2}});
    h.AddSkill(kNewToMiddle, UnitType::AvailableCards, SkillSelectType::AutoTarget,
               {{AT::ToMiddleChoose, 1}, {AT::TargetCount, 2}});
    // One of the middle row for the hand; the other goes to the life pile.
    h.AddSkill(kPickMiddle, UnitType::MiddleChooseCard, SkillSelectType::Select,
               {{AT::ToHand, 1},
                {AT::TargetCount, 1},
                {AT::DestinationOtherMiddleCards, static_cast<float>(AT::ToLibrary)}});
    // A played card's skills resolve from the last to the first.
    std::vector<int> skills = {kHandChoice, H::kDiscardPlayed};
    if (choosing == kMiddleCard) skills = {H::kDiscardPlayed, kPickMiddle, kToMiddle};
    if (choosing == kNewMiddleCard) skills = {H::kDiscardPlayed, kPickMiddle, kNewToMiddle};
    if (choosing == H::kSelectCard) skills = {H::kSelectFromDiscard, H::kDiscardPlayed};
    ItemList d{h.MakeCard(choosing, CardAbilityType::Skill, 0, skills)};
    AddStrikeAndGuards(h, d);
    return d;
}

}  // namespace tovran::test
