#include "battle/BattleServices.h"

#include "data/Scene.h"
#include "data/Unit.h"
#include "engine/core/Templates.h"
#include "ui/battle/UIFightUnit.h"

namespace tovran {

BattleServices::Hooks& BattleServices::hooks() {
    static Hooks h;
    return h;
}

void BattleServices::Install(Hooks h) {
    hooks() = std::move(h);
}
void BattleServices::Reset() {
    hooks() = Hooks{};
}

ItemList BattleServices::GetBackpackCards() {
    return hooks().getBackpackCards ? hooks().getBackpackCards() : ItemList{};
}
BattleServices::RunRecord BattleServices::GetRun() {
    return hooks().getRun ? hooks().getRun() : RunRecord{};
}
BattleServices::Snapshot BattleServices::GetSnapshot() {
    return hooks().getSnapshot ? hooks().getSnapshot() : Snapshot{};
}
std::optional<BattleServices::SavedSlot> BattleServices::GetSlotData(int col, int row) {
    return hooks().getSlotData ? hooks().getSlotData(col, row) : std::nullopt;
}
std::shared_ptr<Scene> BattleServices::GetCurrentScene() {
    return hooks().getCurrentScene ? hooks().getCurrentScene() : nullptr;
}
std::vector<int> BattleServices::GetSlotUnitIDs(int row, int maxCol) {
    return hooks().getSlotUnitIDs ? hooks().getSlotUnitIDs(row, maxCol) : std::vector<int>{};
}
int BattleServices::GetRandomBossID() {
    return hooks().getRandomBossID ? hooks().getRandomBossID() : -1;
}
void BattleServices::PlayBossBackgroundMusic() {
    if (hooks().playBossBackgroundMusic) hooks().playBossBackgroundMusic();
}
void BattleServices::SetNextGameStartReward() {
    if (hooks().setNextGameStartReward) hooks().setNextGameStartReward();
}
std::vector<int> BattleServices::GetUnlockedItemIDs() {
    return hooks().getUnlockedItemIDs ? hooks().getUnlockedItemIDs() : std::vector<int>{};
}
void BattleServices::ShowSkillPointCount(int skillPoints) {
    if (hooks().showSkillPointCount) hooks().showSkillPointCount(skillPoints);
}
void BattleServices::UpdateEquips() {
    if (hooks().updateEquips) hooks().updateEquips();
}

engine::Ref<UIFightUnit> BattleServices::CreateUIUnit(const UnitPtr& unit,
                                                      engine::GameObject* parent) {
    if (!unit) return {};
    engine::GameObject* object = engine::Instantiate("UIFightUnit", parent);
    if (!object) return {};
    UIFightUnit* widget = object->GetComponent<UIFightUnit>();
    if (!widget) widget = object->AddComponent<UIFightUnit>();
    widget->unit = unit;
    unit->uiFightUnit = widget;
    return widget;
}

}  // namespace tovran
