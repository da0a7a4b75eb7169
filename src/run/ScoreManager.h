#pragma once
// The run's score: the run's copy of the score table is counted up from the
// battle's events (kills, kills in one turn, damage, coins), saved with the
// run, and at the end of a run turned into the score lines shown to the player
// and a total, which the run stores and sends.
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "engine/core/Singleton.h"
#include "run/ScoreDB.h"

namespace tovran {

class ScoreManager : public engine::Singleton<ScoreManager> {
public:
    // Levels past this many are not searched (the answer is then 1).
    static constexpr int kMaxLevelSearch = 99999;

    ScoreDB scoreDB;
    int totalPoint = 0;
    // Kills in the current player turn.
    int killUnitCount = 0;
    // The lines of the last statistics.
    std::vector<ScorePtr> scores;

    // Registers the score table's loader with the content registry; the
    // scene's set-up calls it before the registry loads.
    static void ProvideTable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetScoreValue(ScoreType scoreType, int value);
    void SetConditionValue(AchieveType achieveType, int value);
    void SetTargetValue(AchieveType achieveType, int value);
    void ClearConditionValue(ClearValueType clearValueType);
    void ClearConditionValue(AchieveType achieveType);
    void SaveScore();
    void LoadScore(const std::string& json);
    void CreateNewScoreDB();
    // The score lines of the run as it stands; also stores the total with the run.
    std::vector<ScorePtr> StatisticsScore(bool giveUp);
    void OnGameFinish();
    void OnGameOver();
    void ShowScore();
    static int GetPlayerLevel(int totalEXP);
    // The first computed line of that merge kind (never for None and CardCount).
    static ScorePtr GetMergeScore(const std::vector<ScorePtr>& lines,
                                  ScoreMergeType scoreMergeType);

    void OnTurnStartEvent(UnitPtr unit);
    void OnTurnEndEvent(UnitPtr unit);
    void OnBattleEndEvent();
    void OnUnitDeathEvent(UnitPtr unit);
    void OnGameVictory() {}

private:
    static bool IsPlayer(const UnitPtr& unit);
    // The victory or the defeat screen with the last lines and total.
    void ShowScorePanel(bool won);
};

}  // namespace tovran
