/*
 * Looks a unit up by object ID in the current camp manager and applies what its shown death,
 * damage or summoning changes. The three entry points share one lookup, which gives null when
 * there is no camp manager or no such unit, and each then changes nothing. No state is kept here
 * between calls.
 */
#include "battle/BattleActionRules.h"

#include "battle/CampManager.h"
#include "battle/GameServices.h"
#include "battle/Slot.h"
#include "bridge/EventManager.h"
#include "data/AttributeType.h"
#include "data/Enums.h"
#include "data/Unit.h"

namespace tovran {

namespace {
constexpr int kPlayerCampID = 100;

UnitPtr FindUnit(int objectID) {
    CampManager* camp = CampManager::GetInstance();
    return camp ? camp->GetUnitByObjectID(objectID) : nullptr;
}
}  // namespace

bool BattleActionRules::UnitDeathShown(int unitObjectID) {
    UnitPtr unit = FindUnit(unitObjectID);
    if (!unit) return false;
    // The slot is taken before the unit leaves the camp: leaving clears it.
    const engine::Ref<Slot> slot = unit->slot;
    // Raised before the removal below, while the unit still belongs to its camp.
    EventManager::UnitDeath(unit);
    if (CampManager* camp = CampManager::GetInstance()) camp->RemoveUnit(unit, UnitState::None);
    // Without a slot the background and hint are skipped, yet the result is still true.
    if (Slot* s = slot.Get()) {
        if (engine::GameObject* background = s->background.Get()) background->SetActive(false);
        EventManager::ShowHint("Hint11", s->coord.x);
    }
    return true;
}

void BattleActionRules::DamageShown(int unitObjectID, int damage) {
    UnitPtr unit = FindUnit(unitObjectID);
    if (!unit) return;
    const int campID = static_cast<int>(unit->GetBasicAttribute(AttributeType::CampID));
    if (campID == kPlayerCampID) return;
    GameServices::SetDamageScore(damage);
}

void BattleActionRules::SummonShown(int unitObjectID) {
    if (UnitPtr unit = FindUnit(unitObjectID)) unit->UpdateStatus();
}

}  // namespace tovran
