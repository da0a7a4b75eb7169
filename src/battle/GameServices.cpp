/*
 * Forwards each request of the battle code to a replaceable function held in one process-wide set
 * of hooks. Every wrapper fetches the set through Get and tests its hook before calling, because
 * calling an empty std::function throws. Commands without a hook do nothing, while queries return
 * a fallback, so callers need no checks of their own.
 */
#include "battle/GameServices.h"

namespace tovran {

// The set is built on first use, so hooks can be installed during static initialisation too. The
// reference is mutable: one hook can be changed through it without replacing the others.
GameServices::Hooks& GameServices::Get() {
    static Hooks hooks;
    return hooks;
}

// Replaces the whole set rather than merging: a hook left empty in the new set is lost even if it
// was installed before.
void GameServices::Install(Hooks hooks) { Get() = std::move(hooks); }
void GameServices::Reset() { Get() = Hooks{}; }

void GameServices::SaveGameTurn() {
    if (Get().saveGameTurn) Get().saveGameTurn();
}
int GameServices::GetEndLessTimes() { return Get().getEndLessTimes ? Get().getEndLessTimes() : 0; }
void GameServices::KillAllUnit() {
    if (Get().killAllUnit) Get().killAllUnit();
}
void GameServices::AchieveBattleEnd() {
    if (Get().achieveBattleEnd) Get().achieveBattleEnd();
}
void GameServices::SetCoin(int change) {
    if (Get().setCoin) Get().setCoin(change);
}
ItemList GameServices::StartRewardCards(int count, float rarelyChance, float advancedChance) {
    return Get().startRewardCards ? Get().startRewardCards(count, rarelyChance, advancedChance)
                                  : ItemList{};
}
ItemList GameServices::StartRewardEquips(int count, float rarelyChance, float advancedChance) {
    return Get().startRewardEquips ? Get().startRewardEquips(count, rarelyChance, advancedChance)
                                   : ItemList{};
}
void GameServices::PlaySound(const std::string& clip, bool loop) {
    // An empty clip name is dropped here, so callers can pass a skill's audio unchecked.
    if (Get().playSound && !clip.empty()) Get().playSound(clip, loop);
}
float GameServices::EffectDelay(int effectID) {
    return Get().effectDelay ? Get().effectDelay(effectID) : 0.0f;
}
void GameServices::UIBattleStart() {
    if (Get().uiBattleStart) Get().uiBattleStart();
}
void GameServices::UITurnStart(const UnitPtr& unit) {
    if (Get().uiTurnStart) Get().uiTurnStart(unit);
}
void GameServices::UIDisableButtonPass() {
    if (Get().uiDisableButtonPass) Get().uiDisableButtonPass();
}
void GameServices::UITurnEndHint(bool hint) {
    if (Get().uiTurnEndHint) Get().uiTurnEndHint(hint);
}
void GameServices::UIShowCardsCount() {
    if (Get().uiShowCardsCount) Get().uiShowCardsCount();
}
void GameServices::UIPlayCardEffect(int effectID, const ItemPtr& card) {
    if (Get().uiPlayCardEffect) Get().uiPlayCardEffect(effectID, card);
}
void GameServices::ShowPlayerDialog(const std::string& text, bool isGameOver) {
    if (Get().showPlayerDialog) Get().showPlayerDialog(text, isGameOver);
}
void GameServices::HidePlayerDialog() {
    if (Get().hidePlayerDialog) Get().hidePlayerDialog();
}
std::string GameServices::GetText(const std::string& key) {
    // Without a hook the key itself comes back, so GetText("UI80") gives "UI80".
    return Get().getText ? Get().getText(key) : key;
}

void GameServices::SetDamageScore(int damage) {
    if (Get().setDamageScore) Get().setDamageScore(damage);
}

}  // namespace tovran
