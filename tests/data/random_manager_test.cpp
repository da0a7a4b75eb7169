/*
 * Checks that random draws are a function of root seed, key and number of earlier draws, so that a
 * run can be repeated or resumed from saved counters. Each seeded key has a stream of its own;
 * certain keys are unseeded, some of them only outside challenge runs. Most tests build managers
 * directly and compare two of them, or one before and after a step. The last tests cover the range
 * of new root seeds and the reduction of a hash to a given maximum.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "data/DataHooks.h"
#include "data/RandomManager.h"
#include "engine/core/Log.h"

namespace tovran {
namespace {

class RandomManagerTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps the challenge-run query that one test installs from reaching
    // the others.
    void SetUp() override { DataHooks::Reset(); }
    void TearDown() override { DataHooks::Reset(); }

    // Takes count draws in [0, max) for a positive max. Each call moves a seeded stream on, so a
    // second call on the same manager gives the following draws, not the same ones.
    static std::vector<int> Draws(RandomManager& random, int key, int count, int max = 100) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(random.RandomRange0(max, key));
        return out;
    }
};

// Worked through for Level: the hash of 0 is 0x6C0B8A1D, or 1812695581, which gives 81. The hash
// of 1 is 0xA2CA2CD7, read signed as -1563808553, which gives 53; read unsigned it would give 43.
TEST_F(RandomManagerTest, NthDrawOfAKeyIsTheHashOfN) {
    RandomManager random;
    random.SetChallengeRootSeed(12345);
    // xxHash32 of 0, 1, 2, ... under seed 12345 + 300, read signed, |r mod 100|.
    EXPECT_EQ(Draws(random, static_cast<int>(SeedKey::Level), 6),
              (std::vector<int>{81, 53, 25, 64, 94, 90}));
    // A skill's own key (identifier + 2000) is an ordinary seeded stream.
    EXPECT_EQ(Draws(random, 2005, 6, 7), (std::vector<int>{1, 0, 1, 2, 1, 2}));
}

TEST_F(RandomManagerTest, SameSeedGivesSameSequencesWhateverTheKeyOrder) {
    RandomManager a;
    RandomManager b;
    a.SetChallengeRootSeed(777);
    b.SetChallengeRootSeed(777);
    const int shop = static_cast<int>(SeedKey::Shop);
    const int reward = static_cast<int>(SeedKey::RewardCard);
    std::vector<int> aShop, aReward, bShop, bReward;
    for (int i = 0; i < 10; ++i) {
        aShop.push_back(a.RandomRange0(1000, shop));
        aReward.push_back(a.RandomRange0(1000, reward));
    }
    // The first manager alternates the two keys while this one finishes one key before the other.
    // Equal results show that a draw under one key does not move another key's stream.
    for (int i = 0; i < 10; ++i) bReward.push_back(b.RandomRange0(1000, reward));
    for (int i = 0; i < 10; ++i) bShop.push_back(b.RandomRange0(1000, shop));
    EXPECT_EQ(aShop, bShop);
    EXPECT_EQ(aReward, bReward);
    // A different root seed gives a different run.
    RandomManager c;
    c.SetChallengeRootSeed(778);
    EXPECT_NE(Draws(c, shop, 10, 1000), aShop);
}

TEST_F(RandomManagerTest, SavedCountersResumeExactlyInCreationOrder) {
    RandomManager run;
    run.SetChallengeRootSeed(-42);
    // Deliberately unsorted, so that saving in creation order can be told from saving in key
    // order.
    const int keys[] = {600, 100, 5300, 2031};
    for (int round = 0; round < 3; ++round)
        for (int k : keys) run.RandomRange0(100, k);
    // One more draw for 600 makes its count 4, against 3 for the others, so a counter saved under
    // the wrong key would show.
    run.RandomRange0(100, 600);
    const std::vector<RandomSeed> saved = run.GetRandomSeed();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0], (RandomSeed{600, 4}));
    EXPECT_EQ(saved[1], (RandomSeed{100, 3}));
    EXPECT_EQ(saved[2], (RandomSeed{5300, 3}));
    EXPECT_EQ(saved[3], (RandomSeed{2031, 3}));

    RandomManager restored;
    {
        engine::LogCapture log;
        restored.SetRandomSeed(run.GetRootSeed(), saved);
        EXPECT_TRUE(log.Contains("SetRandomSeed = -42"));
    }
    EXPECT_EQ(restored.GetRandomSeed(), saved);
    // Both managers move on together here. For key 600 four draws (n = 0 to 3) are used up, so
    // these five hash n = 4 to 8.
    for (int k : keys) EXPECT_EQ(Draws(restored, k, 5), Draws(run, k, 5)) << "key " << k;
    // A key the saved run never drew starts at its first draw in both.
    EXPECT_EQ(Draws(restored, 300, 3), Draws(run, 300, 3));
}

// The count of changes moves whenever the saved streams would differ: a draw
// from a stream, the first draw of a key and a restore. An unseeded draw
// leaves both as they were.
TEST_F(RandomManagerTest, TheCountOfChangesMovesWheneverTheSavedStreamsWould) {
    RandomManager random;
    random.SetChallengeRootSeed(9);
    const int level = static_cast<int>(SeedKey::Level);
    const int shop = static_cast<int>(SeedKey::Shop);
    std::vector<RandomSeed> seeds = random.GetRandomSeed();
    uint64_t changes = random.Changes();
    // Compares with the last snapshot and then takes a new one, so each step is judged alone and
    // not by changes made before it.
    auto expectMoved = [&](const char* step) {
        EXPECT_NE(random.GetRandomSeed(), seeds) << step;
        EXPECT_NE(random.Changes(), changes) << step;
        seeds = random.GetRandomSeed();
        changes = random.Changes();
    };
    random.RandomRange0(100, level);
    expectMoved("first draw of a key");
    random.RandomRange0(100, level);
    expectMoved("second draw");
    random.RandomRange0(100, shop);
    expectMoved("another key");
    // Before this the streams are level with 2 draws and shop with 1. The restore leaves only
    // level, at 7, so the saved state differs.
    random.SetRandomSeed(9, {RandomSeed{level, 7}});
    expectMoved("restore");
    random.RandomRange0(100, static_cast<int>(SeedKey::SkillFireEffect));
    EXPECT_EQ(random.GetRandomSeed(), seeds);
    EXPECT_EQ(random.Changes(), changes);
}

TEST_F(RandomManagerTest, SkillEffectsAndCardMovesAreUnseededOutsideChallengeRuns) {
    RandomManager random;
    random.SetChallengeRootSeed(1);
    for (SeedKey key : {SeedKey::SkillFireEffect, SeedKey::MoveCard, SeedKey::Music}) {
        const int k = static_cast<int>(key);
        // The widest range makes two equal runs of 12 unseeded draws practically impossible, so a
        // match would mean a repeating stream.
        const std::vector<int> first = Draws(random, k, 12, INT_MAX);
        const std::vector<int> second = Draws(random, k, 12, INT_MAX);
        EXPECT_NE(first, second) << k;
        EXPECT_FALSE(random.HasStream(k)) << k;
    }
    EXPECT_EQ(random.StreamCount(), 0u);

    // In a challenge run skill effects and card moves repeat; music never does.
    DataHooks::SetChallengeRunQuery([] { return true; });
    RandomManager a, b;
    a.SetChallengeRootSeed(9);
    b.SetChallengeRootSeed(9);
    for (SeedKey key : {SeedKey::SkillFireEffect, SeedKey::MoveCard}) {
        const int k = static_cast<int>(key);
        EXPECT_EQ(Draws(a, k, 12, INT_MAX), Draws(b, k, 12, INT_MAX)) << k;
        EXPECT_TRUE(a.HasStream(k));
    }
    const int music = static_cast<int>(SeedKey::Music);
    EXPECT_NE(Draws(a, music, 12, INT_MAX), Draws(b, music, 12, INT_MAX));
    EXPECT_FALSE(a.HasStream(music));
}

TEST_F(RandomManagerTest, RootSeedsSpanTheWholeRangeAskedFor) {
    RandomManager random;
    // Counts seeds that need more than 16 bits. A source limited to 65535 would pass the two range
    // checks but leave this at zero.
    int above16Bits = 0;
    for (int i = 0; i < 64; ++i) {
        // Creates a stream first, so that the zero stream count below shows that making a new root
        // seed drops the old streams.
        random.RandomRange0(10, 300);
        random.CreateRandomSeed();
        EXPECT_EQ(random.StreamCount(), 0u);
        EXPECT_GE(random.GetRootSeed(), 0);
        EXPECT_LT(random.GetRootSeed(), 2000000000);
        if (random.GetRootSeed() > 65535) ++above16Bits;
    }
    EXPECT_GT(above16Bits, 0);
    EXPECT_EQ(RandomManager::CreateRandomNumber(0), 0);
    // A maximum of zero or below is handed back unchanged, which differs from Reduce, where a
    // negative maximum stands for its absolute value.
    EXPECT_EQ(RandomManager::CreateRandomNumber(-5), -5);
    for (int i = 0; i < 100; ++i) {
        const int n = RandomManager::CreateRandomNumber(3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
    }
}

struct ReduceCase {
    uint32_t hash;
    int max;
    int expected;
};

// Reduce takes the hash as signed r and returns |r mod max|, or |r| when max is 0. For example
// 0x80000000 is -2147483648, whose remainder by 100 is -48, so the answer is 48. Where |r| does
// not fit in an int, INT_MAX stands in.
TEST_F(RandomManagerTest, DegenerateMaximaNeitherTrapNorDivideByZero) {
    const ReduceCase cases[] = {
        {0x80000000u, -1, 0},       // INT_MIN % -1 traps in 32-bit arithmetic
        {0x80000000u, 0, INT_MAX},  // |INT_MIN| is not representable
        {0xFFFFFFFFu, 0, 1},        // r = -1
        {12345u, 0, 12345},
        {0x80000000u, 100, 48},
        {0xFFFFFFF9u, 5, 2},  // r = -7: remainder -2, made positive
        {17u, -5, 2},         // negative max: [0, |max|)
        {0x80000000u, INT_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RandomManager::Reduce(c.hash, c.max), c.expected) << c.hash << " " << c.max;

    RandomManager random;
    random.SetChallengeRootSeed(5);
    for (int i = 0; i < 50; ++i) {
        // The same edge cases through the public draw, on seeded keys and on the unseeded Music
        // key, since both ways of drawing must keep them.
        EXPECT_EQ(random.RandomRange0(-1, 300), 0);
        EXPECT_GE(random.RandomRange0(0, 400), 0);
        EXPECT_GE(random.RandomRange0(0, static_cast<int>(SeedKey::Music)), 0);
        EXPECT_EQ(random.RandomRange0(-1, static_cast<int>(SeedKey::Music)), 0);
    }
}

}  // namespace
}  // namespace tovran
