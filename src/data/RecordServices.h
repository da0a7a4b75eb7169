#pragma once
// What the records ask of the content registry, the localised texts, the run
// and the interface shell, gathered in one place. Texts, skills and the energy
// restriction come from the language manager and the registry; the layers
// above (backpack, camps, dialogues, the armour-pile button) install their
// answers when they start (Install). A question nobody answers gets a neutral
// answer: counts are 0, dialogues and widgets are absent. Tests install their
// own answers for every question.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Enums.h"
#include "engine/core/Ref.h"

namespace tovran {

class Skill;
class Unit;
class CardView;
using SkillPtr = std::shared_ptr<Skill>;
using UnitPtr = std::shared_ptr<Unit>;

class RecordServices {
public:
    struct Hooks {
        // The text of a key in the current language.
        std::function<std::string(const std::string& key)> getText;
        // A skill as the table holds it (never changed by readers).
        std::function<SkillPtr(int skillID)> getSkillByID;
        // Whether the card table restricts energy.
        std::function<bool()> isEnergyRestriction;
        // Owned copies of a card in the backpack.
        std::function<int(int itemID)> countBackpackCards;
        // Living units with a unit identifier.
        std::function<int(int unitID)> countAliveUnits;
        // The state of a dialogue, or nothing when there is no such dialogue.
        std::function<std::optional<int>(int dialogID)> getDialogState;
        // The card widget shown on the armour-pile button.
        std::function<engine::Ref<CardView>()> discardButtonCard;
    };

    static void Install(Hooks hooks);
    // The dialogue manager answers the dialogue states (null: nobody).
    static void SetDialogStateSource(std::function<std::optional<int>(int dialogID)> source);
    // Back to the neutral answers.
    static void Reset();

    static std::string GetText(const std::string& key);
    static SkillPtr GetSkillByID(int skillID);
    static bool IsEnergyRestriction();
    static int CountBackpackCards(int itemID);
    static int CountAliveUnits(int unitID);
    static std::optional<int> GetDialogState(int dialogID);
    static engine::Ref<CardView> DiscardButtonCard();

    // Number of targets the skill would choose for the unit (the card query of
    // the card manager); 0 without a card manager.
    static int SkillTargetCount(int skillID, const UnitPtr& unit);
    // One whole-number draw in [0, max) from the named stream.
    static int RandomRange0(int max, SeedKey seedKey);

private:
    static Hooks& hooks();
};

}  // namespace tovran
