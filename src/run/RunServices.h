#pragma once
// What the run lifecycle asks of the managers around it that live in their
// own scenes and screens: the score table, achievement progress, the backpack,
// the loading panel, the menu panels and the leaderboard. Those managers
// install their answers when they start (Install); a question nobody answers
// gets a neutral answer (nothing kept, nothing shown, no score lines), which
// is also what tests start from. The two score uploads fall back to the
// leaderboard client when it exists.
#include <functional>
#include <string>
#include <vector>

#include "data/Effect.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "engine/core/Math.h"
#include "run/AchieveDBData.h"
#include "run/RunEnums.h"
#include "run/Score.h"

namespace tovran {

class Achieve;
class Unit;
using UnitPtr = std::shared_ptr<Unit>;

class RunServices {
public:
    struct Hooks {
        // ScoreManager: a new score table, loading the saved one (its JSON),
        // saving it, the statistics at game finish, game over and surrender,
        // and the score lines last computed.
        std::function<void()> createNewScore;
        std::function<void(const std::string& json)> loadScore;
        std::function<void()> saveScore;
        std::function<void()> scoreGameFinish;
        std::function<void()> scoreGameOver;
        std::function<void()> scoreSurrender;
        std::function<std::vector<ScorePtr>()> lastScores;
        // AchieveManager: LoadAchieve, NewGameClear, game finish, game over, and
        // counting an achievement kind for an identifier (true when the count
        // raised a reached record's result, which may change anything).
        std::function<void(const AchieveDBDataPtr& data)> loadAchieve;
        std::function<void()> newGameClear;
        std::function<void()> achieveGameFinish;
        std::function<void()> achieveGameOver;
        std::function<bool(AchieveType type, int ID)> countAchieve;
        // BackPackManager: SetItemEffects, SetCoin, RemoveCardsByType,
        // ShowUnlockCards.
        std::function<void(const EffectList& itemEffects)> setItemEffects;
        std::function<void(int change)> setCoin;
        std::function<void(CardAbilityType type)> removeCardsByType;
        std::function<void()> showUnlockCards;
        // The loading panel: CreateLoadingPanel (scene name, index).
        std::function<void(const std::string& scene, int index)> createLoadingPanel;
        // The main menu: the continue-or-new choice, and the character choice.
        std::function<void()> openContinueChoice;
        std::function<void(const std::vector<UnitPtr>& players)> openChoosePlayer;
        // The menu panels of the achievements and of the cards a run
        // unlocked (the interface manager).
        std::function<void(const std::vector<std::shared_ptr<Achieve>>& achieves)> openAchievePanel;
        std::function<void(const ItemList& cards)> openUnlockPanel;
        // Uploads of a challenge score (with its date) and of a standard score
        // (with the character).
        std::function<void(int score, const std::string& date)> sentScore;
        std::function<void(int score, const std::string& unitName)> sentStdScore;
        // The shop panel: opened with the stock (the shop's music starts with
        // it); the bought slot's new stock (none: the slot closes); prices
        // recoloured by the coins owned; a bought card flying from pos into
        // the life pile; a removed or upgraded card shown by the open card list.
        std::function<void(const ItemList& items)> shopStart;
        std::function<void(const ItemPtr& item)> buyEnd;
        std::function<void()> updateShopCardsCostColor;
        std::function<void(const ItemPtr& card, const engine::Vec3& pos)> showRewardUIItem;
        std::function<void(const ItemPtr& card, CardOption option)> showShopOptionCard;
        // The end of a run on screen: the score lines and the total of a won
        // or a lost run; and a short message to the player.
        std::function<void(const std::vector<ScorePtr>& scores, int totalPoint, bool won)>
            showScore;
        std::function<void(const std::string& text)> showHintInfo;
    };

    static void Install(Hooks hooks);
    // Back to the neutral answers.
    static void Reset();
    // The installed answers, for a manager that fills in only its own.
    static Hooks& Get();

    static void CreateNewScore();
    static void LoadScore(const std::string& json);
    static void SaveScore();
    static void ScoreGameFinish();
    static void ScoreGameOver();
    static void ScoreSurrender();
    static std::vector<ScorePtr> LastScores();
    static void LoadAchieve(const AchieveDBDataPtr& data);
    static void NewGameClear();
    static void AchieveGameFinish();
    static void AchieveGameOver();
    // False when nothing but the achievement progress can have changed.
    static bool CountAchieve(AchieveType type, int ID);
    static void SetItemEffects(const EffectList& itemEffects);
    static void SetCoin(int change);
    static void RemoveCardsByType(CardAbilityType type);
    static void ShowUnlockCards();
    // Without a loading panel the scene is loaded directly when it is known.
    static void CreateLoadingPanel(const std::string& scene, int index);
    static void OpenContinueChoice();
    static void OpenChoosePlayer(const std::vector<UnitPtr>& players);
    static void OpenAchievePanel(const std::vector<std::shared_ptr<Achieve>>& achieves);
    // False when no interface answers: the caller goes on without the panel.
    static bool OpenUnlockPanel(const ItemList& cards);
    static void SentScore(int score, const std::string& date);
    static void SentStdScore(int score, const std::string& unitName);
    static void ShopStart(const ItemList& items);
    static void BuyEnd(const ItemPtr& item);
    static void UpdateShopCardsCostColor();
    static void ShowRewardUIItem(const ItemPtr& card, const engine::Vec3& pos);
    static void ShowShopOptionCard(const ItemPtr& card, CardOption option);
    static void ShowScore(const std::vector<ScorePtr>& scores, int totalPoint, bool won);
    static void ShowHintInfo(const std::string& text);
};

}  // namespace tovran
