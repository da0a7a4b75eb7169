/*
 * Wraps interface payloads in shared UIActionInfo records, raises them on OnUIActionEvent, and
 * clears the hub's handler lists. Both UIAction overloads end in the same raise and differ only in
 * how the payload enters the record. The events are static members of EventManager, so the whole
 * process shares one set of lists and a reset here reaches every user of them. With no handler
 * joined a raise returns at once and the new record is simply released.
 */
#include "bridge/EventManager.h"

#include "bridge/UIActionInfo.h"
#include "engine/core/RecordBlocks.h"

namespace tovran {

// The rules raise an action for nearly every visible step and the queue drops
// it once played: the records come from the pooled storage, as statuses do.
void EventManager::UIAction(UIActionPayload payload, float delayTime) {
    // The record reads its action type from the variant's index: a payload holding a
    // SkillEffectPayload, alternative 0, becomes UIActionType(0).
    OnUIActionEvent.Raise(engine::MakeInBlocks<UIActionInfo>(std::move(payload), delayTime));
}

// A caller passing a payload struct gets this overload, an exact match; a UIActionPayload fails
// the constraint and takes the one above. The body is visible only in this source, so a struct
// without an instantiation below compiles at the caller but does not link.
template <UIActionPayloadStruct P>
void EventManager::UIAction(P payload, float delayTime) {
    OnUIActionEvent.Raise(engine::MakeInBlocks<UIActionInfo>(std::move(payload), delayTime));
}

// Every payload struct has its raise made here, once.
template void EventManager::UIAction<SkillEffectPayload>(SkillEffectPayload, float);
template void EventManager::UIAction<SelfEffectPayload>(SelfEffectPayload, float);
template void EventManager::UIAction<EquipEffectPayload>(EquipEffectPayload, float);
template void EventManager::UIAction<ShowDamagePayload>(ShowDamagePayload, float);
template void EventManager::UIAction<UnitAttackPayload>(UnitAttackPayload, float);
template void EventManager::UIAction<UnitHPPayload>(UnitHPPayload, float);
template void EventManager::UIAction<UnitAttributePayload>(UnitAttributePayload, float);
template void EventManager::UIAction<UnitBuffsPayload>(UnitBuffsPayload, float);
template void EventManager::UIAction<BuffTriggerPayload>(BuffTriggerPayload, float);
template void EventManager::UIAction<BuffTimesTriggerPayload>(BuffTimesTriggerPayload, float);
template void EventManager::UIAction<MoveCardPayload>(MoveCardPayload, float);
template void EventManager::UIAction<ShowCardPayload>(ShowCardPayload, float);
template void EventManager::UIAction<SelectCardPayload>(SelectCardPayload, float);
template void EventManager::UIAction<DropOutUnitPayload>(DropOutUnitPayload, float);
template void EventManager::UIAction<CardOptionPayload>(CardOptionPayload, float);
template void EventManager::UIAction<DialogPayload>(DialogPayload, float);
template void EventManager::UIAction<AttackActionPayload>(AttackActionPayload, float);
template void EventManager::UIAction<UnderAttackPayload>(UnderAttackPayload, float);
template void EventManager::UIAction<UnitDeathPayload>(UnitDeathPayload, float);
template void EventManager::UIAction<SummonAttackPayload>(SummonAttackPayload, float);
template void EventManager::UIAction<ActionDelayPayload>(ActionDelayPayload, float);
template void EventManager::UIAction<PlayerEnergyPayload>(PlayerEnergyPayload, float);
template void EventManager::UIAction<ShowButtonPayload>(ShowButtonPayload, float);
template void EventManager::UIAction<EXPPayload>(EXPPayload, float);
template void EventManager::UIAction<LibraryTopPayload>(LibraryTopPayload, float);
template void EventManager::UIAction<PopCoinPayload>(PopCoinPayload, float);
template void EventManager::UIAction<PopEXPPayload>(PopEXPPayload, float);
// A struct added to the variant needs a line here too; the static_assert on kUIActionTypeCount
// does not check this list.
template void EventManager::UIAction<SummonActivePayload>(SummonActivePayload, float);

// The list is kept by hand: an event declared in the header but not added here would keep its
// handlers through a reset.
void EventManager::ResetAll() {
    // Reset drops only the hub's reference, so a raise under way still calls the rest of its
    // handlers. A later Leave finds no list and does nothing, and a component that stays enabled
    // has to join again to be called.
    OnReloadDBEvent.Reset();
    OnAnyKeyDownEvent.Reset();
    OnKeyDownEvent.Reset();
    OnKeyUpEvent.Reset();
    OnShowKeyCodeEvent.Reset();
    OnItemQuantityChangeEvent.Reset();
    OnUnitDeathEvent.Reset();
    OnPlayerDeathEvent.Reset();
    OnDialogEvent.Reset();
    OnResultEvent.Reset();
    OnStatusEvent.Reset();
    OnInteractKeyEvent.Reset();
    OnObjectEvent.Reset();
    OnInteractObjectEvent.Reset();
    OnBattleStartEvent.Reset();
    OnBattleEndEvent.Reset();
    OnTurnStartEvent.Reset();
    OnTurnEndEvent.Reset();
    OnUIActionEvent.Reset();
    OnPlayCardEvent.Reset();
    OnSelectCardOptionEvent.Reset();
    OnCardSelectedOptionEvent.Reset();
    OnSelectCardEvent.Reset();
    OnCardSelectedEvent.Reset();
    OnCardOptionsEvent.Reset();
    OnCardOptionsChosenEvent.Reset();
    OnMoveCardEvent.Reset();
    OnShowCardEvent.Reset();
    OnGameFinishEvent.Reset();
    OnGameOverEvent.Reset();
    OnUnlockCardEvent.Reset();
    OnUnlockUnitEvent.Reset();
    OnPlayTempCardEvent.Reset();
    OnLanguageSelectedEvent.Reset();
    OnCardSpeedSelectedEvent.Reset();
    OnInteractableEvent.Reset();
    OnHintEvent.Reset();
    OnSocketMessageSeedReceived.Reset();
    OnSocketMessageNameReceived.Reset();
    OnSocketMessageCheckNameFinish.Reset();
    OnSocketMessageRankReceived.Reset();
    OnSocketMessageMyScoreReceived.Reset();
    OnSocketMessageLeaderboardReceived.Reset();
    OnSocketMessageMyStdScoreReceived.Reset();
    OnSocketMessageStdLeaderboardReceived.Reset();
    OnEmptyStackEvent.Reset();
    OnUIPlayerSelectedEvent.Reset();
}

}  // namespace tovran
