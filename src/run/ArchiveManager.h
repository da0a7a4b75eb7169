#pragma once
// The run: at start-up the archive of runs, the current run and the battle
// snapshot are read back; a new run is made from the chosen character,
// difficulty and modifiers, or a saved one is continued; after each battle
// and shop the run moves on (Fight -> Reward -> Shop -> Fight of the next
// scene, endless runs loop back to scene 0); a run ends in victory, defeat or
// surrender and then joins the history of runs (the newest 20 are kept).
// Difficulty unlocks, the best score per character and the score uploads are
// kept here too, as are the player's options and the per-turn battle
// snapshot.
//
// Ending a run is safe against a crash at any moment: the history entry is
// on storage before the run's own files are deleted, and a run found on start
// whose entry is already in the history is cleaned up instead of continued.
// Game over and game finish act once per run. A stored record that cannot be
// read is reported and left out whole (no run, no snapshot, a fresh archive),
// never loaded in part.
#include <map>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "data/Custom.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "run/AchieveObject.h"
#include "run/ArchiveDB.h"
#include "run/ArchiveObject.h"
#include "run/SceneObject.h"

namespace tovran {

class Item;
class Scene;
class Unit;

class ArchiveManager : public engine::Singleton<ArchiveManager> {
public:
    // The scene every battle of a run is played in.
    static constexpr const char* kBattleScene = "VuvorEred";
    // History entries kept.
    static constexpr size_t kMaxHistory = 20;

    ArchiveDB archiveDB;
    ArchivePtr currentArchive;
    // True in the main-menu scene (set by the scene's set-up before the
    // component first becomes active).
    bool isMainScene = false;
    AchieveObject achieveObject;
    ArchiveObject archiveObject;
    SceneObject sceneObject;
    // The modifiers chosen for the next run.
    std::vector<CustomPtr> customs;
    std::map<std::string, bool> hintStates;

    // Cached options (read once at creation).
    bool cardSpeed = false;
    bool cameraShake = true;
    bool descriptionFollow = false;
    bool hideKeyInfo = false;
    bool showKeyCode = false;
    int lastPlayerID = -1;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    ArchivePtr GetCurrentArchive() const { return currentArchive; }

    // ---- Loading and saving --------------------------------------------------
    void LoadArchive();
    void LoadArchiveObject();
    void LoadScore();
    // Saves the history; `text` is its text when the caller holds it as the
    // history now is (made when nothing has changed it since), else empty.
    void SaveArchive(std::string text = {});
    void SaveArchiveObject();
    // Takes the text over: the score table is saved every turn.
    void SaveScore(std::string json);

    // ---- Main menu and new runs ----------------------------------------------
    void CreateNewGameOption();
    void CreateChoosePlayer();
    // False (logged) when the character is not in the unit table.
    bool CreateNewArchive(ArchiveType archiveType, int unitID, int difficultyLevel,
                          const std::string& serverTime);
    std::vector<CustomPtr> GetChallengeCustoms(int unitID, bool lessNegative);
    static bool HaveMutexCustom(const std::vector<CustomPtr>& chosen, const CustomPtr& newCustom);
    void SetCustoms(const std::vector<CustomPtr>& chosen) { customs = chosen; }
    bool HaveCustom(int ID) const;
    void StartGame();
    // False (logged) when there is no run to continue or its character is unknown.
    bool ContinueGame();

    // ---- The run between battles -----------------------------------------------
    void KillAllUnit();
    void UpdateArchiveData();
    void SaveItems(const std::vector<std::shared_ptr<Item>>& items);
    void OnBattleEndEvent();
    void StartRewardEnd();
    void ShopFinish();
    void LoopEndless();
    int GetEndLessTimes() const { return currentArchive ? currentArchive->endlessIndex : 0; }

    // ---- The end of a run --------------------------------------------------------
    void OnGameFinishEvent();
    void OnGameOverEvent();
    void OnUnlockUnitEvent(int unitID) { AddUnlockUnitID(unitID); }
    // Giving up the current run.
    void RemoveCurrentArchive();
    // Puts the finished run into the history, which is saved; the text saved
    // (empty when the run was there already and nothing was saved).
    std::string DeleteArchiveInfo(const ArchivePtr& archive);
    void LoopArchives();

    // ---- Archive queries and carried rewards ------------------------------------
    void SetNextGameStartReward();
    void AddNextGameEffect(const EffectPtr& effect);
    void AddUnlockUnitID(int unitID);
    bool HaveUnlockUnitID(int unitID) const;
    // Finished runs, oldest first.
    std::vector<ArchivePtr> GetHistoryArchives() const;
    static std::vector<ArchivePtr> GetHistoryArchivesByGameOverState(
        const std::vector<ArchivePtr>& archives, GameOverState state);
    ArchivePtr GetArchiveByUnitID(int unitID) const;
    ArchivePtr GetArchiveByArchiveID(int ID) const;
    int GenerateNewID() const;
    GameOverState GetCurrentGameOverState() const;
    int GetCustomCount(CustomType customType) const;

    // ---- Difficulty per character and scores -------------------------------------
    static int GetUnlockHardLevel(const std::string& unitName);
    static void SetUnlockHardLevel(int level, const std::string& unitName);
    static int GetSelectedHardLevel(const std::string& unitName);
    static void SetSelectedHardLevel(int level, const std::string& unitName);
    void SetScore(int scorePoint);
    static int GetMaxScore(const std::string& unitName);
    static std::string GetGameName();
    static void SetGameName(const std::string& gameName);

    // ---- Achievement storage -------------------------------------------------------
    // Stores the achievement record after the holder filled or rebuilt it.
    void CreateNewAchieve(const AchieveDBDataPtr& achieveDBData);
    void SaveAchieve(const AchieveDBDataPtr& achieveDBData);

    // ---- Battle snapshot -----------------------------------------------------------
    void SaveGameTurn();
    void LoadGameTurn();
    static void SaveCardDatas(ItemDataList& cardDatas,
                              const std::vector<std::shared_ptr<Item>>& cards);
    static ItemDataPtr StructToItemData(const std::shared_ptr<Item>& card);

    // ---- Options -----------------------------------------------------------------
    bool GetCardSpeedUp() const { return cardSpeed; }
    void SetCardSpeedUp(bool speedUp);
    bool GetCameraShake() const { return cameraShake; }
    void SetCameraShake(bool open);
    bool GetDesFollow() const { return descriptionFollow; }
    void SetDesFollow(bool isFollow);
    bool GetHideKeyInfo() const { return hideKeyInfo; }
    void SetHideKeyInfo(bool isHide);
    bool GetShowKeyCode() const { return showKeyCode; }
    void SetShowKeyCode(bool show);
    int GetLastPlayerID() const { return lastPlayerID; }
    void SetLastPlayerID(int id);
    static bool GetSaveMode();
    static void SetSaveMode(bool saveMode);
    bool LoadHintState(const std::string& key) const;
    void SaveHintState(const std::string& key, int state);

    // Answers of the run and the snapshot for the battle managers: the run
    // record, the whole snapshot (player, piles, summon cards, board cells
    // with the cards under their units), one cell by place, and the start
    // reward. The scene's set-up adds them to the hooks it installs. The
    // battle engine's own questions (snapshot, endless loops, all enemies
    // dead) are installed at enable.
    static void AddBattleHooks(BattleServices::Hooks& hooks);

private:
    engine::Sequence RewardEnd();
    void ReadOptions();
    // Whether the stored history holds exactly what was last saved (it is on
    // storage, not only in memory). `saved`, when given, is the history's
    // text as it was just saved, with nothing changed since.
    bool ArchiveIsDurable(const std::string* saved = nullptr) const;
    // Deletes the run's own files once its history entry is durable; else
    // keeps them and tries again on the next frames.
    void DeleteRunFilesWhenDurable(const std::string* saved = nullptr);
    void DeleteRunFiles();
    // The history already holds this run.
    bool IsArchived(const ArchivePtr& archive) const;
    // Rebuilds the backpack of a given-up run from the snapshot's cards.
    void RebuildItemsFromSnapshot();
    void AppendCustomEffects(const std::vector<CustomPtr>& chosen);
    static void AppendBackpackEntry(EffectList& itemEffects, int itemID, int cardLevel,
                                    int maxCardLevel);

    // Neighbours of the run, reached in one place each.
    static std::shared_ptr<Unit> FindUnit(int unitID);
    static std::shared_ptr<Item> FindCard(int itemID);  // the scene's card table
    int SceneCount() const;
    std::shared_ptr<Scene> CurrentScene() const;
    static int DifficultyCount();
    static std::shared_ptr<Unit> BattlePlayer();
    static bool HaveUIAction();
    static void ShowDiamonds(int diamonds);
    static void TellUnlockUnit(int unitID);
    // Whether an effect names a card of the backpack's tables.
    static bool NamesCard(const EffectPtr& effect);

    bool IsLastScene() const;
    bool EndlessModeOn() const;

    // The run whose score was uploaded, so that no run sends its score twice.
    // Held weakly: a later run may be given the same address once this one is
    // gone, and must still send its own score.
    std::weak_ptr<Archive> scoreSentFor_;
    // The run's files wait for the history entry to reach storage.
    bool runFilesPendingDelete_ = false;
};

}  // namespace tovran
