#include "bridge/EventManager.h"

#include "bridge/UIActionInfo.h"

namespace tovran {

void EventManager::UIAction(UIActionPayload payload, float delayTime) {
    OnUIActionEvent.Raise(std::make_shared<UIActionInfo>(std::move(payload), delayTime));
}

void EventManager::ResetAll() {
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
