#pragma once
// Enumerations of the saved run records, the score lines and the achievement
// progress. They are saved as numbers; the numbers are fixed.
#include <string_view>

namespace tovran {

enum class ArchiveType : int {
    Player = 0,
    Challenge = 1,
};

enum class GameOverState : int {
    Win = 0,
    Fail = 1,
    None = 2,  // the run is in progress
};

enum class ArchiveState : int {
    Fight = 0,
    Reward = 1,
    ContinueReward = 2,
    Shop = 3,
};

enum class AchieveType : int {
    Clearance = 0,
    BattleVictory = 1,
    BattleEnd = 2,
    CardCount = 3,
    Difficulty = 4,
    Player = 5,
    ChallengeFinish = 6,
    SceneFinish = 7,
};

enum class VictoryType : int {
    None = 0,
    Amount = 1,
    SpecifiedOpponent = 2,
};

enum class ClearanceType : int {
    None = 0,
    AssignedDifficulty = 1,
};

// When a condition's progress is reset.
enum class ClearValueType : int {
    None = 0,
    TurnEnd = 1,
    BattleEnd = 2,
    GameOver = 3,
    Finish = 4,
};

enum class UpdateValueType : int {
    Accumulate = 0,
    GreaterCover = 1,
    Overlay = 2,
};

enum class ScoreType : int {
    UseCondition = 10,
    PlayerLevel = 20,
    EquipCount = 30,
    CurseCount = 40,
    NoRarelyCard = 50,
    NoSameCard = 60,
    TurnKillCount = 70,
    DamagePoint = 80,
    DifficultyLevel = 90,
    KillUnitCount = 100,
    CoinCount = 110,
};

enum class CalculateType : int {
    Once = 0,
    Multiply = 1,
    Divide = 2,
    TotalPercent = 3,
};

enum class ScoreMergeType : int {
    None = 0,
    BossVictory = 1,
    EliteVictory = 2,
    CardCount = 3,
    KillDeath = 4,
};

// Names of the values as written in code; empty for a number that names no
// value (a saved record holding one is refused).
std::string_view EnumName(ArchiveType value);
std::string_view EnumName(GameOverState value);
std::string_view EnumName(ArchiveState value);
std::string_view EnumName(AchieveType value);
std::string_view EnumName(VictoryType value);
std::string_view EnumName(ClearanceType value);
std::string_view EnumName(ClearValueType value);
std::string_view EnumName(UpdateValueType value);
std::string_view EnumName(ScoreType value);
std::string_view EnumName(CalculateType value);
std::string_view EnumName(ScoreMergeType value);

}  // namespace tovran
