/*
 * Builds filled-in records for tests that save and read them back. Each function makes a fresh
 * object and sets fixed values on it. The effect sample takes its data entries from the caller,
 * and the run modifier takes a function that makes its effect.
 */
#include "support/SampleRecords.h"

#include <memory>

#include "data/Condition.h"
#include "data/Custom.h"
#include "run/AchieveCondition.h"

namespace tovran::test {

// The numbers differ from one another, so two fields swapped in saving or loading show up. The
// scene index counts from zero.
ArchivePtr SampleRun() {
    auto archive = std::make_shared<Archive>();
    archive->ID = 42;
    archive->archiveType = ArchiveType::Challenge;
    archive->unitID = 65;
    archive->gameOverState = GameOverState::Fail;
    archive->sceneIndex = 3;
    archive->archiveState = ArchiveState::ContinueReward;
    archive->lastGameBossIndex = 2;
    archive->endlessIndex = 1;
    archive->hardLevel = 4;
    return archive;
}

// The function is called once, during this call, and must not be empty: calling an empty
// std::function throws.
CustomPtr SampleCustom(const std::function<EffectPtr(float)>& effect) {
    auto custom = std::make_shared<Custom>();
    custom->ID = 1636;
    custom->name = "CustomEndless";
    custom->customType = CustomType::Neutral;
    custom->mutexCustomIDs = {1, 2};
    custom->mutexUnitIDs = {86};
    custom->allowChallenge = false;
    custom->playerEffects.push_back(effect(1.0f));
    return custom;
}

EffectPtr SampleEffect(DataPtr conditionData, DataPtr entry) {
    auto effect = std::make_shared<Effect>();
    // 37.5 has an exact binary form, so a float read back can be compared for equality.
    effect->chance = 37.5f;
    effect->chanceAttributeType = AttributeType::Coin;
    effect->triggerTime = TriggerTime(UnitType::HandCard, TriggerState::TurnStart);
    effect->popup = "PopupGold";
    auto condition = std::make_shared<Condition>();
    condition->valueOperation = ValueOperation::GreaterThanOrEqualTo;
    // Both arguments are moved on into the effect, one into its condition and one into its status.
    condition->data = std::move(conditionData);
    effect->triggerConditions->isOnlySelfCondition = false;
    effect->triggerConditions->conditionOperation = ConditionOperation::Or;
    effect->triggerConditions->AddCondition(condition);
    effect->status->AddData(std::move(entry));
    effect->status->effectiveType = EffectiveType::RandomEffective;
    effect->status->randomCount = 2;
    effect->status->removeOthers = true;
    return effect;
}

ScorePtr SampleScore() {
    auto score = std::make_shared<Score>();
    score->name = "ScoreKill";
    score->ID = 7;
    score->desc = "ScoreKillDesc";
    auto condition = std::make_shared<AchieveCondition>();
    condition->achieveType = AchieveType::SceneFinish;
    condition->valueOperation = ValueOperation::EqualTo;
    condition->unitID = 65;
    condition->value = 4;
    condition->goValue = 9;
    condition->updateValueType = UpdateValueType::GreaterCover;
    condition->clearValueType = ClearValueType::BattleEnd;
    score->conditions.push_back(condition);
    score->result->AddData(DataType::UnlockItem, 10090, 0);
    score->isAchievement = true;
    score->scoreType = ScoreType::KillUnitCount;
    // Differs from the condition's update type above, so a reader that mixes up the two is caught.
    score->updateValueType = UpdateValueType::Overlay;
    score->calculateType = CalculateType::TotalPercent;
    score->scoreMergeType = ScoreMergeType::BossVictory;
    score->value = 11;
    score->scorePoint = 250;
    return score;
}

}  // namespace tovran::test
