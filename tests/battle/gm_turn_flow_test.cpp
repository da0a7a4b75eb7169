// The turn loop through the real managers: who acts, acting again, restarting
// and skipping a turn, passing a turn once, the end of a battle with and
// without a boss, game over, levels and repeatable battles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "bridge/UIActionInfo.h"
#include "data/Unit.h"
#include "engine/core/Time.h"
#include "gm_kit.h"

namespace tovran::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using AT = AttributeType;
// Handlers are joined under an owner pointer plus a tag, and leaving passes the same pair. Tests
// that join further handlers add an offset such as kTag + 1, which keeps their tags apart from the
// one AttackWatch uses with the same address.
constexpr int kTag = 0x544d;

// Object identifiers of enemies that attacked the player, with the frame.
struct AttackWatch {
    // Pairs of attacker object ID and frame count, appended as the events arrive, so later entries
    // never have an earlier position than older ones.
    std::vector<std::pair<int, int>> attacks;
    AttackWatch() {
        // The handler captures this, so a watch has to stay at one address from construction to
        // destruction. UI actions with another payload make As return null and are passed over.
        EventManager::OnUIActionEvent.Join(this, kTag, [this](UIActionInfoPtr info) {
            if (const auto* attack = info->As<AttackActionPayload>())
                attacks.emplace_back(attack->unitObjectID, engine::Time::frameCount);
        });
    }
    // Tests declare the watch after the harness, so it is destroyed first and its handler is gone
    // before the harness goes down.
    ~AttackWatch() { EventManager::OnUIActionEvent.Leave(this, kTag); }
    std::set<int> Attackers() const {
        std::set<int> s;
        for (auto& [id, frame] : attacks) s.insert(id);
        return s;
    }
    // Adds the comparison result, 0 or 1, so repeated attacks by one unit count separately, unlike
    // in Attackers.
    int CountOf(int id) const {
        int n = 0;
        for (auto& [a, frame] : attacks) n += a == id;
        return n;
    }
};

// Plays one round: the player passes its first turn, then every enemy has
// its turn until the player's second turn starts.
void PlayFirstRound(BattleHarness& h) {
    // Expects to be called during the player's first turn. ASSERT_TRUE needs a void function and
    // on failure returns from this helper alone, so the calling test still runs its remaining
    // checks.
    h.game->StartTurnPass();
    ASSERT_TRUE(h.RunUntil([&] { return h.playerTurns >= 2; }, 600)) << "turns " << h.turnStarts;
}

struct RowCase {
    bool middleRanged;
    // Indexes rather than object IDs, because the parameters are built before any battle exists;
    // the test translates them once the enemies are on the board.
    std::vector<int> attackingIndexes;  // into h.enemies
};

class GmTurnOrder : public ::testing::TestWithParam<RowCase> {};

TEST_P(GmTurnOrder, FrontRowActsRowOneOnlyWithRangedDamageDeeperRowsNever) {
    BattleHarness h;
    AttackWatch watch;
    const RowCase c = GetParam();
    // The three enemies stand in rows 0, 1 and 2. The middle one takes its ranged flag from the
    // case, so the two runs differ in that single value.
    StartAtPlayerTurn(h, [] {},
                      {{501, 0, 12, 3, 30, false},
                       {502, 1, 10, 2, 20, c.middleRanged},
                       {503, 2, 8, 4, 10, false}});
    PlayFirstRound(h);
    std::set<int> expected;
    for (int i : c.attackingIndexes) expected.insert(h.enemies[static_cast<size_t>(i)]->objectID);
    // Comparing sets makes this a check of who attacked, not of how often or in what order.
    EXPECT_EQ(watch.Attackers(), expected);
    // Every unit had its turn start, the player first.
    ASSERT_GE(h.turnOrder.size(), 5u);
    EXPECT_EQ(h.turnOrder.front(), h.player->objectID);
    // Positions 1 to 3 must hold the three enemies in any order. A unit appearing twice would
    // shrink the set and fail the check. The size assertion before it keeps these iterators in
    // range: player, three enemies, player again makes 5.
    EXPECT_EQ(
        std::set<int>(h.turnOrder.begin() + 1, h.turnOrder.begin() + 4),
        (std::set<int>{h.enemies[0]->objectID, h.enemies[1]->objectID, h.enemies[2]->objectID}));
    EXPECT_THAT(h.violations, IsEmpty());
}

// With a ranged middle enemy, indexes 0 and 1 attack; without it, just index 0. Index 2, in row 2,
// is expected in neither case.
INSTANTIATE_TEST_SUITE_P(Rows, GmTurnOrder,
                         ::testing::Values(RowCase{true, {0, 1}}, RowCase{false, {0}}));

TEST(GmTurnFlow, ActAgainFiresTheSkillsThreeTimesOneFrameApartBeforeTheTurnPasses) {
    BattleHarness h;
    AttackWatch watch;
    // ActAgain counts the extra firings, so 2 leads to 1 + 2 = 3 attacks.
    StartAtPlayerTurn(h, [&] { h.enemies[0]->SetBasicAttribute(AT::ActAgain, 2); });
    const UnitPtr enemy = h.enemies[0];
    // Firings queued by the enemy, per frame of its turn.
    std::vector<int> queuedAt;
    // Stays -1 until the enemy's first turn end. If that event never came, the later comparison
    // with the last attack frame would fail, as no frame is that low.
    int turnEndFrame = -1;
    EventManager::OnTurnEndEvent.Join(&watch, kTag + 5, [&](UnitPtr u) {
        if (u == enemy && turnEndFrame < 0) turnEndFrame = engine::Time::frameCount;
    });
    h.game->StartTurnPass();
    size_t seen = 0;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // Runs on each poll. A frame is recorded when the pool has grown since the previous
            // poll and holds an entry from the enemy; the break keeps it to one record per poll.
            // Sizes 0, 1, 2, 2 would give two records.
            for (const auto& info : h.game->skillInfos)
                if (info && info->attacker == enemy && h.game->skillInfos.size() > seen) {
                    queuedAt.push_back(engine::Time::frameCount);
                    break;
                }
            // Updated even when the pool shrinks, so growth after it has been emptied is noticed
            // again.
            seen = h.game->skillInfos.size();
            return h.playerTurns >= 2;
        },
        600));
    EventManager::OnTurnEndEvent.Leave(&watch, kTag + 5);
    std::vector<int> frames;
    // The other enemy may attack in the same round, so its entries are filtered out before
    // counting.
    for (auto& [a, frame] : watch.attacks)
        if (a == enemy->objectID) frames.push_back(frame);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_LE(frames.back(), turnEndFrame) << "all three resolve before the turn ends";
    // The first firing resolves at once; the other two were queued one frame
    // apart and resolve when the turn passes.
    ASSERT_EQ(queuedAt.size(), 2u);
    EXPECT_EQ(queuedAt[1] - queuedAt[0], 1);
}

TEST(GmTurnFlow, TurnRestartGivesTheSameUnitAnotherTurnWithoutMarkingItActed) {
    BattleHarness h;
    AttackWatch watch;
    StartAtPlayerTurn(h, [&] { h.enemies[0]->SetBasicAttribute(AT::TurnRestart, 1); });
    const UnitPtr enemy = h.enemies[0];
    int starts = 0;
    // Starts at a value the check rejects, so a second turn start that never happens cannot pass
    // as Acted being 0.
    float actedAtRestart = -1;
    EventManager::OnTurnStartEvent.Join(&watch, kTag + 1, [&](UnitPtr u) {
        if (u != enemy) return;
        if (++starts == 2) {
            actedAtRestart = enemy->GetBasicAttribute(AT::Acted);
            // Cleared during the second start so that this turn is not restarted too and the count
            // stays at 2.
            enemy->SetBasicAttribute(AT::TurnRestart, 0);
        }
    });
    PlayFirstRound(h);
    EventManager::OnTurnStartEvent.Leave(&watch, kTag + 1);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(actedAtRestart, 0);
    EXPECT_EQ(watch.CountOf(enemy->objectID), 2);
    // The two turns follow each other.
    auto first = std::find(h.turnOrder.begin(), h.turnOrder.end(), enemy->objectID);
    ASSERT_NE(first, h.turnOrder.end());
    ASSERT_NE(first + 1, h.turnOrder.end());
    EXPECT_EQ(*(first + 1), enemy->objectID);
}

TEST(GmTurnFlow, CannotActEndsTheTurnAtOnceMarkedActed) {
    BattleHarness h;
    AttackWatch watch;
    StartAtPlayerTurn(h, [&] { h.enemies[0]->SetBasicAttribute(AT::CannotAct, 1); });
    int ends = 0;
    EventManager::OnTurnEndEvent.Join(&watch, kTag + 2, [&](UnitPtr u) {
        if (u == h.enemies[0]) {
            ++ends;
            // Checked inside the handler because the value at the moment the turn ends is what
            // matters; the count of ends afterwards proves the handler ran.
            EXPECT_EQ(u->GetBasicAttribute(AT::Acted), 1);
        }
    });
    PlayFirstRound(h);
    EventManager::OnTurnEndEvent.Leave(&watch, kTag + 2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(watch.Attackers(), (std::set<int>{h.enemies[1]->objectID}));
}

TEST(GmTurnFlow, ASecondTurnPassWhileOneRunsIsIgnored) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    int playerEnds = 0;
    EventManager::OnTurnEndEvent.Join(&h, kTag + 3,
                                      [&](UnitPtr u) { playerEnds += u == h.player; });
    h.game->StartTurnPass();
    // Repeats the pass within the same frame; the call after Step(1) tries it again one step
    // later, while the first is still under way.
    h.game->StartTurnPass();
    h.Step(1);
    h.game->StartTurnPass();
    ASSERT_TRUE(h.RunUntil([&] { return h.playerTurns >= 2; }, 600));
    EventManager::OnTurnEndEvent.Leave(&h, kTag + 3);
    EXPECT_EQ(playerEnds, 1);
    EXPECT_EQ(h.game->curTurn, 2);
}

class GmBattleEnd : public ::testing::TestWithParam<bool> {};

// Both enemies die during the player's first turn. With a boss the battle
// ends at once; without one it ends when the turn loop finds nobody to act,
// and the player gets no turn against the empty board. Either way through
// the same end: state, result attribute, one BattleEnd. (The board brings a
// boss in when a column empties with no other back row standing: the second
// column's back-row enemy keeps it from coming.)
TEST_P(GmBattleEnd, LastEnemyDeathEndsTheBattleThroughOneEnd) {
    const bool hasBoss = GetParam();
    BattleHarness h;
    StartAtPlayerTurn(h, [&] { h.slots->hasBoss = hasBoss; },
                      {{501, 0, 12, 3, 30, false, 0}, {503, 2, 8, 4, 10, false, 1}});
    int battleEnds = 0;
    EventManager::OnBattleEndEvent.Join(&h, kTag + 4, [&] { ++battleEnds; });
    constexpr int kWipe = 9201;
    // A target count of 9 is more than the two enemies present, so one firing can reach both.
    h.AddSkill(kWipe, UnitType::Enemy, SkillSelectType::AutoTarget,
               {{AT::Damage, 100}, {AT::TargetCount, 9}, {AT::TargetPosRow, 3}});
    h.game->FireSkill(h.player, SkillData(kWipe), nullptr, nullptr, true);
    h.game->CheckSkillPool();
    ASSERT_TRUE(h.RunUntil([&] { return h.unitDeaths == 2; }, 600));
    EXPECT_EQ(h.slots->hasBoss, hasBoss);
    // Leaves time for the battle to end by itself, which separates the cases: with a boss it
    // already has, without one it waits for the player to pass.
    h.Step(30);
    if (hasBoss) {
        EXPECT_EQ(h.game->gameState, GameState::BattleEnd);
    } else {
        EXPECT_EQ(h.game->gameState, GameState::UnitTurn) << "the player's turn runs on";
        h.game->StartTurnPass();
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.BattleEnded(); }, 600));
    // Extra steps after the end let a second BattleEnd event or another player turn show up in the
    // counts below.
    h.Step(10);
    EventManager::OnBattleEndEvent.Leave(&h, kTag + 4);
    EXPECT_EQ(h.game->gameState, GameState::BattleEnd);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::GameState), 4);
    EXPECT_EQ(battleEnds, 1);
    EXPECT_EQ(h.playerTurns, 1);
    EXPECT_FALSE(h.GameOver());
    EXPECT_EQ(h.deathObjectIDs.size(), 2u);
    EXPECT_THAT(h.violations, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boss, GmBattleEnd, ::testing::Bool());

TEST(GmTurnFlow, GameOverIsRaisedTwoPointTwoSecondsOfGameTimeAfterThePlayerDies) {
    BattleHarness h;
    StartAtPlayerTurn(h);
    const double diedAt = engine::Time::time;
    h.game->KillPlayerByEmptyPiles();
    EXPECT_EQ(h.game->gameState, GameState::BattleEnd);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::GameState), 4);
    ASSERT_TRUE(h.RunUntil([&] { return h.GameOver(); }, 400));
    // The small tolerance absorbs rounding in the time difference. The upper bound allows two
    // frames at 60 per second, so the delay must lie between about 2.2 and 2.233 seconds.
    EXPECT_GE(h.gameOverTime - diedAt, 2.2 - 1e-4);
    EXPECT_LT(h.gameOverTime - diedAt, 2.2 + 2.0 / 60.0);
    // Turn events after the end do nothing.
    const int turns = h.turnStarts;
    // Sends a turn end and a request for the next unit by hand; the turn start count must not
    // move.
    EventManager::TurnEnd(h.player);
    h.game->NextUnit();
    h.Step(5);
    EXPECT_EQ(h.turnStarts, turns);
    EXPECT_EQ(h.unitDeaths, 1);
}

struct LevelCase {
    int total;
    int level;
    int remain;
    int maxExp;
};

class GmLevelCurve : public ::testing::TestWithParam<LevelCase> {};

TEST_P(GmLevelCurve, LevelFromTotalExperience) {
    const LevelCase c = GetParam();
    BattleHarness h;
    h.BuildFixtureBattle();
    h.game->SetPlayerEXP(c.total, false);
    EXPECT_EQ(h.game->playerLevel, c.level);
    EXPECT_EQ(h.game->remainExp, c.remain);
    EXPECT_EQ(h.game->maxExp, c.maxExp);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::Level), c.level);
    const auto exp = Actions(h, UIActionType::EXP);
    ASSERT_FALSE(exp.empty());
    EXPECT_EQ(exp.back().a, c.level);
    EXPECT_EQ(exp.back().s1, std::to_string(c.maxExp));
    EXPECT_EQ(exp.back().s2, std::to_string(c.remain));
}

// Leaving level n costs n experience, capped at 30. Levels 1 to 28 cost 406 together, so a total
// of 434 is level 29 with 28 left. Level 31 is reached at 465, and 500 leaves 35: 30 buys level 32
// and 5 remain.
INSTANTIATE_TEST_SUITE_P(Curve, GmLevelCurve,
                         ::testing::Values(LevelCase{0, 1, 0, 1}, LevelCase{1, 2, 0, 2},
                                           LevelCase{3, 3, 0, 3}, LevelCase{434, 29, 28, 29},
                                           LevelCase{435, 30, 0, 30}, LevelCase{465, 31, 0, 30},
                                           LevelCase{500, 32, 5, 30}));

TEST(GmTurnFlow, LevelUpTriggersOncePerLevelGained) {
    BattleHarness h;
    h.BuildFixtureBattle();
    AddMarkerSkill(h, 9202, 42);
    h.player->effects.push_back(
        EffectWith(TriggerTime::When(UnitType::Self, TriggerState::LevelUp), {SkillData(9202)}));
    // Reaches level 2 with the flag false, and this gain must fire no marker, or three would be
    // resolved at the end. The next call goes through levels 3 and 4 (1 + 2 + 3 = 6) and yields
    // the two expected.
    h.game->SetPlayerEXP(1, false);
    h.game->SetPlayerEXP(6, true);  // level 2 to level 4
    h.game->CheckSkillPool();
    EXPECT_EQ(h.game->playerLevel, 4);
    EXPECT_THAT(ResolvedEffects(h), ElementsAre(42, 42));
}

TEST(GmTurnFlow, AWalkStoppedAtItsStepCapShowsTheCostOfTheLevelItReached) {
    BattleHarness h;
    h.BuildFixtureBattle();
    h.game->SetPlayerEXP(3, false);  // level 3, next step costs 3
    // Fits in a 32-bit int, but at 30 per level it would take over 66 million levels, far past the
    // cap on steps. Level and remainder then keep their earlier values while maxExp becomes 30, so
    // it no longer matches level 3.
    h.game->SetPlayerEXP(2000000000, false);
    EXPECT_EQ(h.game->playerLevel, 3);  // level and remainder stay
    EXPECT_EQ(h.game->remainExp, 0);
    EXPECT_EQ(h.game->maxExp, 30);
    const auto exp = Actions(h, UIActionType::EXP);
    ASSERT_FALSE(exp.empty());
    EXPECT_EQ(exp.back().a, 3);
    EXPECT_EQ(exp.back().s1, "30");
}

std::vector<std::string> BotBattleLog(int seed) {
    BattleHarness h(seed);
    h.BuildFixtureBattle({}, h.FullDeck());
    h.botEnabled = true;
    h.StartBattle();
    // The function returns a value, which rules out ASSERT macros here; a battle that runs into
    // the limit is reported and its log is still returned.
    EXPECT_TRUE(h.RunUntil([&] { return h.BattleEnded() || h.GameOver(); }, 20000));
    EXPECT_THAT(h.violations, IsEmpty());
    return h.uiLog;
}

TEST(GmTurnFlow, TheSameSeedGivesTheSameInterfaceActions) {
    const std::vector<std::string> first = BotBattleLog(4242);
    const std::vector<std::string> second = BotBattleLog(4242);
    // Guards against two empty or very short logs passing as equal.
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace tovran::test
