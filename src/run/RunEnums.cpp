/*
 * Turns the enum values of the run records into their text names through one overloaded function,
 * so the argument's type picks the switch that runs. The switches share no state, and a number
 * that matches no case leaves the switch and reaches the final return, which gives an empty view.
 * The names are string literals, so a returned view stays valid for the whole program. The enums
 * are based on int, so a cast from a saved number can hold a value without a name, and the empty
 * result is how a caller notices it.
 */
#include "run/RunEnums.h"

namespace tovran {

// With no default label, a compiler that checks enum switches can point out a newly added value
// that has no name here. A cast of 2 matches neither case and gives the empty view.
std::string_view EnumName(ArchiveType value) {
    switch (value) {
        case ArchiveType::Player:
            return "Player";
        case ArchiveType::Challenge:
            return "Challenge";
    }
    return {};
}

// Zero is Win here, not None: a zeroed or default-cast value reads as "Win", and a run in progress
// has to hold 2 to read as "None".
std::string_view EnumName(GameOverState value) {
    switch (value) {
        case GameOverState::Win:
            return "Win";
        case GameOverState::Fail:
            return "Fail";
        case GameOverState::None:
            return "None";
    }
    // A default-made view has a null data pointer as well as size zero, so test it with empty()
    // and don't hand data() to code expecting a C string.
    return {};
}

std::string_view EnumName(ArchiveState value) {
    switch (value) {
        case ArchiveState::Fight:
            return "Fight";
        case ArchiveState::Reward:
            return "Reward";
        case ArchiveState::ContinueReward:
            return "ContinueReward";
        case ArchiveState::Shop:
            return "Shop";
    }
    return {};
}

// Some texts recur in other overloads, such as "Player" for ArchiveType and "CardCount" for
// ScoreMergeType, so a name identifies a value only together with its enum type.
std::string_view EnumName(AchieveType value) {
    switch (value) {
        case AchieveType::Clearance:
            return "Clearance";
        case AchieveType::BattleVictory:
            return "BattleVictory";
        case AchieveType::BattleEnd:
            return "BattleEnd";
        case AchieveType::CardCount:
            return "CardCount";
        case AchieveType::Difficulty:
            return "Difficulty";
        case AchieveType::Player:
            return "Player";
        case AchieveType::ChallengeFinish:
            return "ChallengeFinish";
        case AchieveType::SceneFinish:
            return "SceneFinish";
    }
    return {};
}

std::string_view EnumName(VictoryType value) {
    switch (value) {
        case VictoryType::None:
            return "None";
        case VictoryType::Amount:
            return "Amount";
        case VictoryType::SpecifiedOpponent:
            return "SpecifiedOpponent";
    }
    return {};
}

std::string_view EnumName(ClearanceType value) {
    switch (value) {
        case ClearanceType::None:
            return "None";
        case ClearanceType::AssignedDifficulty:
            return "AssignedDifficulty";
    }
    return {};
}

std::string_view EnumName(ClearValueType value) {
    switch (value) {
        case ClearValueType::None:
            return "None";
        case ClearValueType::TurnEnd:
            return "TurnEnd";
        case ClearValueType::BattleEnd:
            return "BattleEnd";
        case ClearValueType::GameOver:
            return "GameOver";
        case ClearValueType::Finish:
            return "Finish";
    }
    return {};
}

std::string_view EnumName(UpdateValueType value) {
    switch (value) {
        case UpdateValueType::Accumulate:
            return "Accumulate";
        case UpdateValueType::GreaterCover:
            return "GreaterCover";
        case UpdateValueType::Overlay:
            return "Overlay";
    }
    return {};
}

// These numbers go up in tens from 10 to 110, so zero names nothing: a cast of 0 or 15 gives the
// empty view, while 20 gives "PlayerLevel".
std::string_view EnumName(ScoreType value) {
    switch (value) {
        case ScoreType::UseCondition:
            return "UseCondition";
        case ScoreType::PlayerLevel:
            return "PlayerLevel";
        case ScoreType::EquipCount:
            return "EquipCount";
        case ScoreType::CurseCount:
            return "CurseCount";
        case ScoreType::NoRarelyCard:
            return "NoRarelyCard";
        case ScoreType::NoSameCard:
            return "NoSameCard";
        case ScoreType::TurnKillCount:
            return "TurnKillCount";
        case ScoreType::DamagePoint:
            return "DamagePoint";
        case ScoreType::DifficultyLevel:
            return "DifficultyLevel";
        case ScoreType::KillUnitCount:
            return "KillUnitCount";
        case ScoreType::CoinCount:
            return "CoinCount";
    }
    return {};
}

std::string_view EnumName(CalculateType value) {
    switch (value) {
        case CalculateType::Once:
            return "Once";
        case CalculateType::Multiply:
            return "Multiply";
        case CalculateType::Divide:
            return "Divide";
        case CalculateType::TotalPercent:
            return "TotalPercent";
    }
    return {};
}

// Zero has a name here, so a zero value gives "None" and passes an emptiness check; 5 is the first
// number past the end that fails it.
std::string_view EnumName(ScoreMergeType value) {
    switch (value) {
        case ScoreMergeType::None:
            return "None";
        case ScoreMergeType::BossVictory:
            return "BossVictory";
        case ScoreMergeType::EliteVictory:
            return "EliteVictory";
        case ScoreMergeType::CardCount:
            return "CardCount";
        case ScoreMergeType::KillDeath:
            return "KillDeath";
    }
    return {};
}

}  // namespace tovran
