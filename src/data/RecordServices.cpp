/*
 * Answers the records' questions, mostly by one pattern: an installed hook is asked first, and
 * without one a fallback answers. Texts fall back to the language manager, skills and the energy
 * restriction to the registry's tables, the rest to zero or nothing. Target counts and random
 * draws consult no hook and go directly to the battle query and the random manager.
 */
#include "data/RecordServices.h"

#include <utility>

#include "bridge/Views.h"
#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/ItemDB.h"
#include "data/LanguageManager.h"
#include "data/RandomManager.h"
#include "data/SkillDB.h"

namespace tovran {

// Made on first use, so hooks can be installed even while other statics are being initialised.
RecordServices::Hooks& RecordServices::hooks() {
    static Hooks h;
    return h;
}

// Replaces the whole set, so a dialogue source given earlier through SetDialogStateSource is lost
// unless h carries it too.
void RecordServices::Install(Hooks h) {
    hooks() = std::move(h);
}
void RecordServices::Reset() {
    hooks() = Hooks{};
}

std::string RecordServices::GetText(const std::string& key) {
    if (hooks().getText) return hooks().getText(key);
    return LanguageManager::GetValue(key);
}

SkillPtr RecordServices::GetSkillByID(int skillID) {
    if (hooks().getSkillByID) return hooks().getSkillByID(skillID);
    DataManager* registry = DataManager::GetInstance();
    if (!registry || !registry->HasDB<SkillDB>()) return nullptr;
    auto table = registry->GetDB<SkillDB>();
    return table ? table->GetSkillByID(skillID) : nullptr;
}

bool RecordServices::IsEnergyRestriction() {
    if (hooks().isEnergyRestriction) return hooks().isEnergyRestriction();
    DataManager* registry = DataManager::GetInstance();
    // Without a card table energy counts as restricted.
    if (!registry || !registry->HasDB<ItemDB>()) return true;
    auto table = registry->GetDB<ItemDB>();
    return table ? table->isEnergyRestriction : true;
}

int RecordServices::CountBackpackCards(int itemID) {
    return hooks().countBackpackCards ? hooks().countBackpackCards(itemID) : 0;
}

int RecordServices::CountAliveUnits(int unitID) {
    return hooks().countAliveUnits ? hooks().countAliveUnits(unitID) : 0;
}

void RecordServices::SetDialogStateSource(std::function<std::optional<int>(int dialogID)> source) {
    hooks().getDialogState = std::move(source);
}

std::optional<int> RecordServices::GetDialogState(int dialogID) {
    return hooks().getDialogState ? hooks().getDialogState(dialogID) : std::nullopt;
}

engine::Ref<CardView> RecordServices::DiscardButtonCard() {
    return hooks().discardButtonCard ? hooks().discardButtonCard() : engine::Ref<CardView>{};
}

int RecordServices::SkillTargetCount(int skillID, const UnitPtr& unit) {
    BattleQuery& battle = DataHooks::Battle();
    if (!battle.Cards()) return 0;
    return static_cast<int>(battle.GetSkillTarget(skillID, unit).size());
}

int RecordServices::RandomRange0(int max, SeedKey seedKey) {
    RandomManager* random = RandomManager::GetInstance();
    // A draw made this way belongs to no seeded stream, so the run's seed does not repeat it.
    if (!random) return RandomManager::CreateRandomNumber(max);
    return random->RandomRange0(max, seedKey);
}

}  // namespace tovran
