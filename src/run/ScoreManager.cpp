/*
 * Turns battle events into counts on the lines of scoreDB, and at the end of a run turns those
 * counts into points. Events and the hooks set in Awake lead to SetScoreValue, which feeds lines
 * by score type, or SetConditionValue, which feeds conditions and counts a line when they are met.
 * StatisticsScore adds the facts known only at the end, then computes clones of the lines and the
 * total. CreateNewScoreDB or LoadScore has to fill scoreDB first, since events that find no
 * matching line are lost.
 */
#include "run/ScoreManager.h"

#include <cmath>
#include <map>
#include <set>

#include "battle/GameManager.h"
#include "battle/GameServices.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/RecordPool.h"
#include "data/Scene.h"
#include "data/SceneDB.h"
#include "data/TableLoader.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/RunHelpers.h"
#include "run/RunServices.h"

namespace tovran {

namespace {
using run::Truncated;
// Names the battle end handler, which is joined as a lambda; OnEnable and OnDisable must pass the
// same tag or the handler stays joined.
constexpr int kTag = 0x5343;

// The index is a place in the scene order, not a scene ID. Null when there is no registry or it
// holds no SceneDB.
ScenePtr SceneAt(int index) {
    DataManager* registry = DataManager::GetInstance();
    if (!registry || !registry->HasDB<SceneDB>()) return nullptr;
    return registry->GetDB<SceneDB>()->GetSceneByOrder(index);
}
}  // namespace

void ScoreManager::ProvideTable() {
    // A run's score table is made from a copy of it.
    DataManager::ProvideTable<ScoreDB>("ScoreDB", [] {
        // A run's counts go into the lines CreateNewScoreDB copies, not into this table.
        return DataManager::Shared<ScoreDB>("ScoreDB",
                                            [] { return TableLoader::Load<ScoreDB>("ScoreDB"); });
    });
}

// The hooks capture nothing and look the manager up at each call, so they do nothing once no
// instance exists instead of using a dead one.
void ScoreManager::Awake() {
    Singleton<ScoreManager>::Awake();
    GameServices::Get().setDamageScore = [](int damage) {
        if (ScoreManager* m = GetInstance()) m->SetScoreValue(ScoreType::DamagePoint, damage);
    };
    RunServices::Hooks& run = RunServices::Get();
    run.createNewScore = [] {
        if (ScoreManager* m = GetInstance()) m->CreateNewScoreDB();
    };
    run.loadScore = [](const std::string& json) {
        if (ScoreManager* m = GetInstance()) m->LoadScore(json);
    };
    run.saveScore = [] {
        if (ScoreManager* m = GetInstance()) m->SaveScore();
    };
    run.scoreGameFinish = [] {
        if (ScoreManager* m = GetInstance()) m->OnGameFinish();
    };
    run.scoreGameOver = [] {
        if (ScoreManager* m = GetInstance()) m->OnGameOver();
    };
    run.scoreSurrender = [] {
        // Surrender computes the lines but shows no panel; giveUp also skips the archive update.
        if (ScoreManager* m = GetInstance()) m->scores = m->StatisticsScore(true);
    };
    run.lastScores = [] {
        ScoreManager* m = GetInstance();
        // The list is copied but its lines are shared, so a change to a line shows in both.
        return m ? m->scores : std::vector<ScorePtr>{};
    };
}

void ScoreManager::OnEnable() {
    EventManager::OnTurnStartEvent.Join(this, &ScoreManager::OnTurnStartEvent);
    EventManager::OnTurnEndEvent.Join(this, &ScoreManager::OnTurnEndEvent);
    EventManager::OnBattleEndEvent.Join(this, kTag, [this] { OnBattleEndEvent(); });
    EventManager::OnUnitDeathEvent.Join(this, &ScoreManager::OnUnitDeathEvent);
}

void ScoreManager::OnDisable() {
    EventManager::OnTurnStartEvent.Leave(this, &ScoreManager::OnTurnStartEvent);
    EventManager::OnTurnEndEvent.Leave(this, &ScoreManager::OnTurnEndEvent);
    EventManager::OnBattleEndEvent.Leave(this, kTag);
    EventManager::OnUnitDeathEvent.Leave(this, &ScoreManager::OnUnitDeathEvent);
}

// Compares by identity, so another unit with the same data is not the player. False without a unit
// or a GameManager.
bool ScoreManager::IsPlayer(const UnitPtr& unit) {
    GameManager* game = GameManager::GetInstance();
    return unit && game && unit == game->player;
}

// ---- Counting ----------------------------------------------------------------------

void ScoreManager::OnTurnStartEvent(UnitPtr unit) {
    // Drops deaths that came after the player's last turn end, so they don't count towards the new
    // turn. They are already in KillUnitCount.
    if (IsPlayer(unit)) killUnitCount = 0;
}

void ScoreManager::OnTurnEndEvent(UnitPtr unit) {
    if (!IsPlayer(unit)) return;
    // Reported before the reset. Turns of 2, 4 and 3 kills leave 4 on a GreaterCover line and 9 on
    // an Accumulate line.
    SetScoreValue(ScoreType::TurnKillCount, killUnitCount);
    killUnitCount = 0;
    ClearConditionValue(ClearValueType::TurnEnd);
}

void ScoreManager::OnBattleEndEvent() {
    // Counts the kills of a turn the battle cut short. After a normal turn end with no deaths
    // since, this passes 0, which adds nothing to an Accumulate line.
    SetScoreValue(ScoreType::TurnKillCount, killUnitCount);
    killUnitCount = 0;
    ClearConditionValue(ClearValueType::TurnEnd);
    ClearConditionValue(ClearValueType::BattleEnd);
    // Saved after both clears, so the stored table carries no turn or battle progress into the
    // next battle.
    SaveScore();
}

void ScoreManager::OnUnitDeathEvent(UnitPtr unit) {
    // Deaths in camp 100 are ignored. Any other death counts, whoever caused it, since only the
    // dead unit is looked at.
    if (!unit || Truncated(unit->GetBasicAttribute(AttributeType::CampID)) == 100) return;
    ++killUnitCount;
    SetScoreValue(ScoreType::KillUnitCount, 1);
}

void ScoreManager::SetScoreValue(ScoreType scoreType, int value) {
    for (const ScorePtr& line : scoreDB.scores)
        if (line && line->scoreType == scoreType) line->UpdateValue(value);
}

void ScoreManager::SetConditionValue(AchieveType achieveType, int value) {
    for (const ScorePtr& line : scoreDB.scores) {
        if (!line || !line->HaveCondition(achieveType)) continue;
        line->SetAchievement(achieveType, value, 0, false);
        // Only UseCondition lines count by being finished; lines of other types just take the
        // condition's value. The clear follows the count because the finish check reads the
        // conditions, and it lets the line be earned again.
        if (line->scoreType == ScoreType::UseCondition && line->AchievementFinish()) {
            line->UpdateValue(1);
            line->ClearAchievement(ClearValueType::Finish);
        }
    }
}

// Changes targets without testing for a finish: a line whose new target is already met counts at
// the next SetConditionValue for one of its conditions.
void ScoreManager::SetTargetValue(AchieveType achieveType, int value) {
    for (const ScorePtr& line : scoreDB.scores)
        if (line) line->SetTargetValue(achieveType, value);
}

void ScoreManager::ClearConditionValue(ClearValueType clearValueType) {
    for (const ScorePtr& line : scoreDB.scores)
        if (line) line->ClearAchievement(clearValueType);
}

void ScoreManager::ClearConditionValue(AchieveType achieveType) {
    for (const ScorePtr& line : scoreDB.scores)
        if (line) line->ClearAchievement(achieveType);
}

// ---- Storage -------------------------------------------------------------------------

void ScoreManager::SaveScore() {
    // The text is not even made when there is no archive manager. Making it also keeps the lines
    // for ScoreDB's quick read-back on this thread.
    if (ArchiveManager* archive = ArchiveManager::GetInstance())
        archive->SaveScore(scoreDB.ToJsonText());
}

void ScoreManager::LoadScore(const std::string& json) {
    if (!scoreDB.LoadJsonText(json))
        engine::Log::Warning("LoadScore: the saved score table is kept as it was");
    // Runs even when reading failed. Progress that spans one turn or battle starts over, also when
    // the text was saved in the middle of one.
    ClearConditionValue(ClearValueType::BattleEnd);
    ClearConditionValue(ClearValueType::TurnEnd);
}

void ScoreManager::CreateNewScoreDB() {
    DataManager* registry = DataManager::GetInstance();
    ScoreDB fresh;
    if (registry && registry->HasDB<ScoreDB>()) {
        // Every run starts from the same table: the text read last is kept
        // with the table it gave, which is handed out as whole copies while
        // the text is the same, instead of reading it again.
        struct Read {
            std::string text;
            ScoreDB table;
            bool ok = false;
        };
        // Never deleted, so it lasts across runs and scenes and is not torn down at exit.
        static auto* last = new Read();
        std::string text = registry->GetDB<ScoreDB>()->ToJsonText();
        // A failed read is tried again next time, even for the same text.
        if (!last->ok || last->text != text) {
            ScoreDB read;
            last->ok = read.LoadJsonText(text);
            last->text = std::move(text);
            last->table = std::move(read);
        }
        if (last->ok) {
            fresh.scores.reserve(last->table.scores.size());
            for (const ScorePtr& line : last->table.scores) {
                // Copies the whole line, where Clone would lose fields such as icon and result.
                // Null lines keep their place.
                ScorePtr copy = line ? MakePooled<Score>(*line) : nullptr;
                // A plain copy still points at the kept table's conditions; without this step a
                // run's progress would leak into the next run's table.
                if (copy) copy->OwnParts();
                fresh.scores.push_back(std::move(copy));
            }
        }
    } else {
        engine::Log::Warning(
            "CreateNewScoreDB: no score table in this scene; the run scores nothing");
    }
    // Replaces the old table and saves at once, even when the new one is empty, so the previous
    // run's counts don't linger in the archive.
    scoreDB = std::move(fresh);
    SaveScore();
}

// ---- Statistics ----------------------------------------------------------------------

int ScoreManager::GetPlayerLevel(int totalEXP) {
    // Going from level i to i + 1 costs i points, and 30 from level 30 on. With 5 points, 1 and 2
    // are paid, 2 are left and the next step costs 3, so the level is 3.
    if (totalEXP <= 0) return 1;
    int level = 1;
    long long left = totalEXP;
    for (int i = 1; i <= kMaxLevelSearch; ++i) {
        const int cost = std::min(i, 30);
        if (cost > left) return level;
        left -= cost;
        ++level;
    }
    // Reached from 2,999,535 points up: 435 for the first 29 steps and 30 for each of the other
    // 99,970.
    return 1;
}

ScorePtr ScoreManager::GetMergeScore(const std::vector<ScorePtr>& lines, ScoreMergeType type) {
    // Null tells the caller to add a line of its own, so lines of these two kinds stay separate.
    if (type == ScoreMergeType::None || type == ScoreMergeType::CardCount) return nullptr;
    for (const ScorePtr& line : lines)
        if (line && line->scoreMergeType == type) return line;
    return nullptr;
}

// Feeds the end-of-run facts into scoreDB, computes the ordinary lines, then the percentage lines.
// A second call would feed the same facts again and raise Accumulate lines twice.
std::vector<ScorePtr> ScoreManager::StatisticsScore(bool giveUp) {
    totalPoint = 0;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (!giveUp && archive) archive->UpdateArchiveData();
    ArchivePtr run = archive ? archive->currentArchive : nullptr;

    const bool won = run && run->gameOverState == GameOverState::Win;
    if (run) {
        // A win, or a run not in a fight, credits the scene at sceneIndex. A run that stops in a
        // fight credits the one before: index 3 gives the scene at 2, and index 0 gives none.
        if (won || run->archiveState != ArchiveState::Fight) {
            if (ScenePtr scene = SceneAt(run->sceneIndex))
                SetConditionValue(AchieveType::BattleEnd, scene->ID);
        } else if (run->sceneIndex > 0) {
            if (ScenePtr scene = SceneAt(run->sceneIndex - 1))
                SetConditionValue(AchieveType::BattleEnd, scene->ID);
        }
        const int exp = run->playerStatus
                            ? Truncated(run->playerStatus->GetAttribute(AttributeType::ExpGained))
                            : 0;
        SetScoreValue(ScoreType::PlayerLevel, GetPlayerLevel(exp));
        SetScoreValue(ScoreType::DifficultyLevel, run->hardLevel);
    }

    int equipment = 0, cards = 0, rarely = 0, curses = 0;
    bool repeated = false;
    std::set<int> seen;
    if (BackPackManager* backpack = BackPackManager::GetInstance()) {
        for (const std::shared_ptr<const Item>& card : backpack->GetBackpackCatalogueCards()) {
            if (!card) continue;
            // Equipment leaves the loop here, so rare or repeated equipment doesn't spoil
            // NoRarelyCard or NoSameCard.
            if (card->cardAbilityType == CardAbilityType::Equip) {
                ++equipment;
                continue;
            }
            ++cards;
            if (card->cardRareType == CardRareType::Rarely) ++rarely;
            if (card->cardAbilityType == CardAbilityType::Curse) ++curses;
            if (!seen.insert(card->ID).second) repeated = true;
        }
    }
    SetScoreValue(ScoreType::CurseCount, curses);
    SetScoreValue(ScoreType::EquipCount, equipment);
    // Card conditions and both bonuses need a win, while curses and equipment count either way. An
    // empty backpack earns both bonuses.
    if (won) {
        SetConditionValue(AchieveType::CardCount, cards);
        if (rarely == 0) SetScoreValue(ScoreType::NoRarelyCard, 1);
        if (!repeated) SetScoreValue(ScoreType::NoSameCard, 1);
    }

    std::vector<ScorePtr> lines;
    for (const ScorePtr& line : scoreDB.scores) {
        if (!line || line->value < 1) continue;
        int points = 0;
        switch (line->calculateType) {
            case CalculateType::Once:
                // Writes to the table's own line, so the count stays 1 there too, not just in the
                // clone.
                line->value = 1;
                points = line->scorePoint;
                break;
            case CalculateType::Multiply:
                points = line->value * line->scorePoint;
                break;
            case CalculateType::Divide:
                // Whole division: 7 with a scorePoint of 2 gives 3. A scorePoint of 0 gives no
                // points instead of dividing by zero, and -1 gives -7.
                points = line->scorePoint == 0    ? 0
                         : line->scorePoint == -1 ? -line->value
                                                  : line->value / line->scorePoint;
                break;
            case CalculateType::TotalPercent:
                // Moves on to the next line; percentages wait for the second loop because they
                // need the finished total.
                continue;
        }
        totalPoint += points;
        // A line of a merge kind already listed is added to that earlier clone, which keeps its
        // own name and text. The table's lines are not changed by this.
        if (ScorePtr merged = GetMergeScore(lines, line->scoreMergeType)) {
            merged->scorePoint += points;
            merged->value += line->value;
        } else {
            ScorePtr computed = line->Clone();
            // From here scorePoint holds the points earned, no longer the rate per unit.
            computed->scorePoint = points;
            lines.push_back(computed);
        }
    }
    int percentPoints = 0;
    for (const ScorePtr& line : scoreDB.scores) {
        if (!line || line->calculateType != CalculateType::TotalPercent || line->value <= 0)
            continue;
        ScorePtr computed = line->Clone();
        // With a total of 200, a value of 5 and a scorePoint of 10 make 50 percent, so 100 points.
        // The sum is kept apart so percentages don't build on each other: two such lines end at
        // 400, not 450.
        computed->scorePoint = Truncated(static_cast<float>(line->value * line->scorePoint) /
                                         100.0f * static_cast<float>(totalPoint));
        percentPoints += computed->scorePoint;
        lines.push_back(computed);
    }
    totalPoint += percentPoints;
    if (archive) archive->SetScore(totalPoint);
    return lines;
}

// Only computes; ShowScore later shows these stored lines without computing them again, so this
// has to run first.
void ScoreManager::OnGameFinish() {
    scores = StatisticsScore(false);
}

void ScoreManager::OnGameOver() {
    scores = StatisticsScore(false);
    ShowScorePanel(false);
}

void ScoreManager::ShowScore() {
    ShowScorePanel(true);
}

void ScoreManager::ShowScorePanel(bool won) {
    // The score screens belong to the interface shell; without it the lines
    // and the total stay here for the run's history.
    engine::Log::InfoOf([&] {
        return "score " + std::to_string(totalPoint) + " in " + std::to_string(scores.size()) +
               " lines";
    });
    RunServices::ShowScore(scores, totalPoint, won);
}

}  // namespace tovran
