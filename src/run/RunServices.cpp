/*
 * Passes requests from the run to whichever manager or screen has installed a function for them.
 * One process-wide set of hooks holds the functions, and each call looks its hook up at that
 * moment, so an answer can be installed, replaced or removed between calls. An empty hook is
 * tested before use because calling an empty std::function throws. Loading a scene and the two
 * score uploads have a second route when their hook is empty.
 */
#include "run/RunServices.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "run/SocketManager.h"

namespace tovran {

// The set is built on the first call and lives until the program ends. The result is a reference,
// so a write through it changes the answers for every later caller.
RunServices::Hooks& RunServices::Get() {
    static Hooks hooks;
    return hooks;
}

// Replaces the whole set: a hook left empty in the argument also clears the one installed before.
// A manager that owns only some hooks should assign them through Get(). Don't call this from
// inside a running hook, as it would destroy the function being executed.
void RunServices::Install(Hooks hooks) {
    Get() = std::move(hooks);
}
void RunServices::Reset() {
    Get() = Hooks{};
}

void RunServices::CreateNewScore() {
    if (Get().createNewScore) Get().createNewScore();
}
void RunServices::LoadScore(const std::string& json) {
    if (Get().loadScore) Get().loadScore(json);
}
void RunServices::SaveScore() {
    if (Get().saveScore) Get().saveScore();
}
void RunServices::ScoreGameFinish() {
    if (Get().scoreGameFinish) Get().scoreGameFinish();
}
void RunServices::ScoreGameOver() {
    if (Get().scoreGameOver) Get().scoreGameOver();
}
void RunServices::ScoreSurrender() {
    if (Get().scoreSurrender) Get().scoreSurrender();
}
// An empty list can mean that no hook is installed or that the hook had no lines to give.
std::vector<ScorePtr> RunServices::LastScores() {
    return Get().lastScores ? Get().lastScores() : std::vector<ScorePtr>{};
}
void RunServices::LoadAchieve(const AchieveDBDataPtr& data) {
    if (Get().loadAchieve) Get().loadAchieve(data);
}
void RunServices::NewGameClear() {
    if (Get().newGameClear) Get().newGameClear();
}
void RunServices::AchieveGameFinish() {
    if (Get().achieveGameFinish) Get().achieveGameFinish();
}
void RunServices::AchieveGameOver() {
    if (Get().achieveGameOver) Get().achieveGameOver();
}
// The && skips the call when the hook is empty, so the result is then false and nothing is
// counted.
bool RunServices::CountAchieve(AchieveType type, int ID) {
    return Get().countAchieve && Get().countAchieve(type, ID);
}
void RunServices::SetItemEffects(const EffectList& itemEffects) {
    if (Get().setItemEffects) Get().setItemEffects(itemEffects);
}
void RunServices::SetCoin(int change) {
    if (Get().setCoin) Get().setCoin(change);
}
void RunServices::RemoveCardsByType(CardAbilityType type) {
    if (Get().removeCardsByType) Get().removeCardsByType(type);
}
void RunServices::ShowUnlockCards() {
    if (Get().showUnlockCards) Get().showUnlockCards();
}
// The panel has first claim and is then the one responsible for the load. Without it a registered
// scene is loaded at once and index goes unused; an unregistered name only logs a warning, and the
// current scene stays.
void RunServices::CreateLoadingPanel(const std::string& scene, int index) {
    if (Get().createLoadingPanel) {
        Get().createLoadingPanel(scene, index);
    } else if (engine::Scenes::IsRegistered(scene)) {
        engine::Scenes::Load(scene);
    } else {
        engine::Log::Warning("no loading panel and no scene \"" + scene + "\" to load");
    }
}
void RunServices::OpenContinueChoice() {
    if (Get().openContinueChoice) Get().openContinueChoice();
}
void RunServices::OpenChoosePlayer(const std::vector<UnitPtr>& players) {
    if (Get().openChoosePlayer) Get().openChoosePlayer(players);
}
void RunServices::OpenAchievePanel(const std::vector<std::shared_ptr<Achieve>>& achieves) {
    if (Get().openAchievePanel) Get().openAchievePanel(achieves);
}
// True says only that the hook was called, not that the player has seen or closed the panel.
bool RunServices::OpenUnlockPanel(const ItemList& cards) {
    if (!Get().openUnlockPanel) return false;
    Get().openUnlockPanel(cards);
    return true;
}
// An installed hook replaces the socket client instead of adding to it, so a score goes out by one
// route. With neither present it is dropped without a message.
void RunServices::SentScore(int score, const std::string& date) {
    if (Get().sentScore) {
        Get().sentScore(score, date);
    } else if (SocketManager* socket = SocketManager::GetInstance()) {
        socket->SentScore(score, date);
    }
}
void RunServices::SentStdScore(int score, const std::string& unitName) {
    if (Get().sentStdScore) {
        Get().sentStdScore(score, unitName);
    } else if (SocketManager* socket = SocketManager::GetInstance()) {
        socket->SentStdScore(score, unitName);
    }
}

void RunServices::ShopStart(const ItemList& items) {
    if (Get().shopStart) Get().shopStart(items);
}
void RunServices::BuyEnd(const ItemPtr& item) {
    if (Get().buyEnd) Get().buyEnd(item);
}
void RunServices::UpdateShopCardsCostColor() {
    if (Get().updateShopCardsCostColor) Get().updateShopCardsCostColor();
}
void RunServices::ShowRewardUIItem(const ItemPtr& card, const engine::Vec3& pos) {
    if (Get().showRewardUIItem) Get().showRewardUIItem(card, pos);
}
void RunServices::ShowShopOptionCard(const ItemPtr& card, CardOption option) {
    if (Get().showShopOptionCard) Get().showShopOptionCard(card, option);
}
void RunServices::ShowScore(const std::vector<ScorePtr>& scores, int totalPoint, bool won) {
    if (Get().showScore) Get().showScore(scores, totalPoint, won);
}
void RunServices::ShowHintInfo(const std::string& text) {
    if (Get().showHintInfo) Get().showHintInfo(text);
}

}  // namespace tovran
