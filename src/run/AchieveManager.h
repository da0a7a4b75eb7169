#pragma once
// Achievements over runs: a working copy of the achievement table fed by the
// game's events (units beaten, battles ended, stages cleared, characters
// played, difficulties cleared, challenge runs finished), merged at start-up
// with the saved progress and saved after each change. Listed achievements
// mark themselves reached; unlock records unlock cards and characters at the
// end of a won run. Only a plain player run (no modifiers) counts, and a
// challenge run counts its finish only.
//
// Inside a battle the progress is written with the battle's own snapshot (at
// each turn start of the player) and at the battle's end, and a save asked
// for in between waits for the next of these: a battle continued from its
// snapshot replays the kills made after it, so the stored progress must be
// that of the snapshot, neither counting those kills twice nor losing the
// ones before it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "bridge/EventManager.h"
#include "engine/core/Singleton.h"
#include "run/AchieveDB.h"
#include "run/AchieveDBData.h"
#include "run/UnlockInfo.h"

namespace tovran {

class ArchiveManager;

class AchieveManager : public engine::Singleton<AchieveManager> {
public:
    AchieveDBPtr achieveDB = std::make_shared<AchieveDB>();

    // Registers the achievement table's loader with the content registry; the
    // scene's set-up calls it before the registry loads.
    static void ProvideTable();
    // The cards unlocked so far, for the card pools; the scene's set-up adds it
    // to the battle hooks it installs.
    static void AddBattleHooks(BattleServices::Hooks& hooks);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Counts the kind on every record; true when a reached unlock record
    // raised its result, the one way a count reaches past the table.
    bool SetAchievement(AchieveType achieveType, int value, int ID);
    void ClearAchievement(ClearValueType clearValueType);
    void ClearAchievement(AchieveType achieveType);
    void NewGameClear();
    void SetTargetValue(AchieveType achieveType, int value);
    int GetValueByAchieveType(AchieveType achieveType) const;
    void SaveAchieve();
    void LoadAchieve(const AchieveDBDataPtr& achieveDBData);
    void UnlockCards();
    std::string GetUnlockCondition(int ID) const;
    AchievePtr GetAchieveByItemID(int itemID) const;
    std::vector<int> GetLockItemIDs() const;
    std::vector<UnlockInfoPtr> GetUnlockInfos(const ItemList& cards) const;
    // Opens the achievement panel with the listed achievements.
    void ShowAchieves() const;
    // Play-time counting is not kept: both do nothing.
    void StartTiming() {}
    void StopTiming() {}

    void OnGameFinishEvent();
    void OnGameOverEvent();
    // The battle ends (also called by the battle engine when the last enemy dies).
    void OnBattleEndEvent();

    // The saved form of the live table.
    AchieveDBDataPtr BuildSaveData() const;
    // A save was asked for inside a battle and waits for the snapshot.
    bool SavePending() const { return savePending_; }

private:
    void OnUnitDeathEvent(UnitPtr unit);
    void OnTurnStartEvent(UnitPtr unit);
    void OnTurnEndEvent(UnitPtr unit);
    void OnUnlockCardEvent(int itemID);

    // A plain player run, or a challenge run counting its finish.
    static bool RunCounts(AchieveType achieveType);
    static bool RunHasModifiers();
    static bool InBattle();
    void WriteAchieve();
    // Whether a write of the table's image just taken (image_) would leave
    // the archive's record and the stored text as the last write left them.
    bool WriteChangesNothing(const ArchiveManager& archive) const;
    // Whether the store holds the text the last write of any scene's
    // manager took, for the image just taken (image_).
    bool StoreHoldsThisWrite() const;

    bool savePending_ = false;
    // What the last write gave: the archive it went to, the record handed
    // over, the table's image it was built from and the text it stored
    // (shared with the store, which never changes a text it holds).
    // The player's every turn start writes, nearly always with nothing new.
    const ArchiveManager* writtenTo_ = nullptr;
    AchieveDBDataPtr writtenData_;
    std::vector<int32_t> writtenImage_;
    std::shared_ptr<const std::string> writtenText_;
    std::vector<int32_t> image_;  // reused for each write's image
};

}  // namespace tovran
