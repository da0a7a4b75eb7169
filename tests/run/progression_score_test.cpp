// The score: levels from experience and the two passes of the statistics.
#include "ProgressionWorld.h"

namespace tovran::test {
namespace {

class ProgressionScore : public ProgressionWorld {
protected:
    // Appends a line to the current run's table and returns the same shared object, so a test can
    // read what the score manager later writes into it. The ID is the table's size plus one: after
    // a clear the first line gets 1, the next 2, and IDs stay distinct as long as lines are only
    // added.
    ScorePtr Line(ScoreType type, CalculateType calc, int value, int points,
                  ScoreMergeType merge = ScoreMergeType::None) {
        auto line = std::make_shared<Score>();
        line->ID = static_cast<int>(score->scoreDB.scores.size()) + 1;
        line->scoreType = type;
        line->calculateType = calc;
        line->value = value;
        line->scorePoint = points;
        line->scoreMergeType = merge;
        score->scoreDB.scores.push_back(line);
        return line;
    }
};

TEST_F(ProgressionScore, EveryNewRunStartsFromTheTablesTextReadBack) {
    const std::string table = DataManager::GetInstance()->GetDB<ScoreDB>()->ToJsonText();
    // The expected text is that of a table loaded from the text, not the raw table's own, so
    // anything the round trip alters is the same on both sides of the comparison.
    ScoreDB readBack;
    ASSERT_TRUE(readBack.LoadJsonText(table));
    ASSERT_FALSE(readBack.scores.empty());
    score->CreateNewScoreDB();
    EXPECT_EQ(score->scoreDB.ToJsonText(), readBack.ToJsonText());
    // Progress of one run is not in the next run's table.
    const ScorePtr first = score->scoreDB.scores.front();
    first->value = 77;
    // The table may have a first line without conditions; the value set above is then the only
    // progress to look for.
    if (!first->conditions.empty() && first->conditions.front())
        first->conditions.front()->value = 5;
    score->CreateNewScoreDB();
    EXPECT_EQ(score->scoreDB.ToJsonText(), readBack.ToJsonText());
    // A different object is required, not the old one with its values put back: whoever still
    // holds the earlier run's line must not see the new run through it.
    EXPECT_NE(score->scoreDB.scores.front(), first);
    // The content table must also be untouched, or the changes made to the first line would reach
    // every later run.
    EXPECT_EQ(DataManager::GetInstance()->GetDB<ScoreDB>()->ToJsonText(), table);
}

TEST_F(ProgressionScore, LevelsFromExperience) {
    struct Case {
        int exp, level;
    };
    // Level i to i + 1 costs min(i, 30); levels 1..30 cost 465 in all.
    for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{6, 4},
                         Case{464, 30}, Case{465, 31}, Case{494, 31}, Case{495, 32}})
        EXPECT_EQ(ScoreManager::GetPlayerLevel(c.exp), c.level) << "experience " << c.exp;
}

TEST_F(ProgressionScore, TotalPercentIsTakenOfTheFirstPass) {
    score->scoreDB.scores.clear();
    Line(ScoreType::KillUnitCount, CalculateType::Multiply, 25, 10);  // 250
    // Ten percent of the first pass's 250 is 25, which makes 275 in all. The percentage must wait
    // until the first pass is summed, and its own points are not part of what it is taken of.
    Line(ScoreType::TurnKillCount, CalculateType::TotalPercent, 1, 10);
    const std::vector<ScorePtr> lines = score->StatisticsScore(true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->scorePoint, 250);
    EXPECT_EQ(lines[1]->scorePoint, 25);
    EXPECT_EQ(score->totalPoint, 275);
}

TEST_F(ProgressionScore, FirstPassRulesAndMerges) {
    score->scoreDB.scores.clear();
    // Divide takes the value over the points in whole numbers: 7 / -1 is -7 and 9 / 2 is 4. A
    // divisor of 0 must yield 0 points, and the line is still listed.
    Line(ScoreType::KillUnitCount, CalculateType::Divide, 7, -1);    // -7
    Line(ScoreType::KillUnitCount, CalculateType::Divide, 7, 0);     // 0
    Line(ScoreType::DamagePoint, CalculateType::Divide, 9, 2);       // 4
    Line(ScoreType::CoinCount, CalculateType::Once, 5, 40);          // 40, value 1
    Line(ScoreType::TurnKillCount, CalculateType::Multiply, 0, 99);  // not listed
    Line(ScoreType::DamagePoint, CalculateType::Multiply, 2, 10,
         ScoreMergeType::BossVictory);  // 20
    Line(ScoreType::DamagePoint, CalculateType::Multiply, 3, 10,
         ScoreMergeType::BossVictory);                                                       // 30
    Line(ScoreType::DamagePoint, CalculateType::Multiply, 1, 5, ScoreMergeType::CardCount);  // 5
    Line(ScoreType::DamagePoint, CalculateType::Multiply, 1, 6, ScoreMergeType::CardCount);  // 6
    const std::vector<ScorePtr> lines = score->StatisticsScore(true);
    // Nine lines go in. The one with value 0 is dropped and the two BossVictory lines become one,
    // which leaves seven. The CardCount lines share a merge type as well but stay apart.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]->scorePoint, -7);
    EXPECT_EQ(lines[1]->scorePoint, 0);
    EXPECT_EQ(lines[2]->scorePoint, 4);
    EXPECT_EQ(lines[3]->scorePoint, 40);
    EXPECT_EQ(lines[3]->value, 1);
    EXPECT_EQ(lines[4]->scorePoint, 50);  // both boss lines as one
    EXPECT_EQ(lines[4]->value, 5);
    EXPECT_EQ(lines[5]->scorePoint, 5);
    EXPECT_EQ(lines[6]->scorePoint, 6);
    EXPECT_EQ(score->totalPoint, -7 + 0 + 4 + 40 + 50 + 11);
}

// The backpack at the end of a won run is counted by its cards' kinds,
// rarities and identities.
struct BackpackCase {
    // The pile is given as card IDs. The noSame and noRare fields are 1 when the backpack earns
    // that line and 0 when it does not; lines is how many lines the statistics list.
    std::vector<int> pile;
    int equipment, noSame, noRare;
    size_t lines;
    int total;
};

class ProgressionBackpackScore : public ProgressionScore,
                                 public ::testing::WithParamInterface<BackpackCase> {};

TEST_P(ProgressionBackpackScore, AWonRunCountsItsBackpackCards) {
    const BackpackCase& c = GetParam();
    // The run has to be marked as won before the statistics are taken, since the backpack lines
    // are expected for a won run.
    StartRun()->gameOverState = GameOverState::Win;
    score->scoreDB.scores.clear();
    ScorePtr equipment = Line(ScoreType::EquipCount, CalculateType::Multiply, 0, 3);
    ScorePtr noSame = Line(ScoreType::NoSameCard, CalculateType::Once, 0, 10);
    ScorePtr noRare = Line(ScoreType::NoRarelyCard, CalculateType::Once, 0, 20);
    FillLifePile(c.pile);
    // Passing false has the statistics work out the values, which start at 0 here; the tests above
    // pass true and have their own values used as they stand. The results are read through the
    // pointers from Line, so they must be written into the table's own objects.
    const std::vector<ScorePtr> lines = score->StatisticsScore(false);
    EXPECT_EQ(equipment->value, c.equipment);
    EXPECT_EQ(noSame->value, c.noSame);
    EXPECT_EQ(noRare->value, c.noRare);
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(score->totalPoint, c.total);
}

// In the first pile 12001 occurs twice and 12005 is rare, so both Once lines stay at 0 and drop
// out, leaving 2 * 3 = 6. The second pile earns all three lines, 33 points in all.
INSTANTIATE_TEST_SUITE_P(Piles, ProgressionBackpackScore,
                         ::testing::Values(
                             // Two pieces of equipment, an attack twice and a rare attack.
                             BackpackCase{{10090, 12006, 12001, 12001, 12005}, 2, 0, 0, 1, 2 * 3},
                             // One piece of equipment and two different plain attacks.
                             BackpackCase{{10090, 12001, 12002}, 1, 1, 1, 3, 3 + 10 + 20}));

TEST_F(ProgressionScore, KillsAndCoinsAreCounted) {
    score->scoreDB.scores.clear();
    // Both lines must be in the table before the events are raised, because the counts are added
    // to lines already there.
    ScorePtr kills = Line(ScoreType::KillUnitCount, CalculateType::Multiply, 0, 1);
    ScorePtr coins = Line(ScoreType::CoinCount, CalculateType::Multiply, 0, 1);
    auto enemy = std::make_shared<Unit>();
    enemy->SetBasicAttribute(AttributeType::CampID, 200);
    EventManager::UnitDeath(enemy);
    EventManager::UnitDeath(player);  // the player's own death is no kill
    // The attribute is set and applied before the coins change, so that the 12 coins are expected
    // to count as 12.
    player->SetBasicAttribute(AttributeType::RewardGoldDiscount, 100);
    player->UpdateStatus();
    bag->SetCoin(12);
    EXPECT_EQ(kills->value, 1);
    EXPECT_EQ(coins->value, 12);
}

}  // namespace
}  // namespace tovran::test
