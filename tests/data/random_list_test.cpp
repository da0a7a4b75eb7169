/*
 * Checks picking from lists by seeded random streams: one element, several with or without
 * repeats, and the same picks again for the same root seed. ListRandomUtility draws from the
 * process's RandomManager under the key it is given, so the tests judge it by its picks and by the
 * state of that manager's streams. The fixture starts the engine, then fetches the manager and
 * seeds it, so each test begins from a known root seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "data/DataHooks.h"
#include "data/ListRandomUtility.h"
#include "data/RandomManager.h"
#include "engine/core/Engine.h"

namespace tovran {
namespace {

class RandomList : public ::testing::Test {
protected:
    void SetUp() override {
        DataHooks::Reset();
        engine_ = std::make_unique<engine::Engine>();
        random_ = RandomManager::GetInstance();
        ASSERT_NE(random_, nullptr);
        random_->SetChallengeRootSeed(2024);
    }
    void TearDown() override {
        engine_.reset();
        DataHooks::Reset();
    }
    std::unique_ptr<engine::Engine> engine_;
    // Borrowed from GetInstance and not deleted here; tests use it only while the engine is up.
    RandomManager* random_ = nullptr;
};

TEST_F(RandomList, OneManagerServesTheWholeProcess) {
    EXPECT_EQ(RandomManager::GetInstance(), random_);
    // A second manager removes itself and leaves the first one's streams alone.
    engine::GameObject* other = engine::GameObject::Create("Another");
    other->AddComponent<RandomManager>();
    EXPECT_EQ(RandomManager::GetInstance(), random_);
    EXPECT_EQ(random_->GetRootSeed(), 2024);
}

TEST_F(RandomList, SinglePicksFollowTheStream) {
    const std::vector<int> empty;
    EXPECT_EQ(ListRandomUtility::GetRandom(empty, SeedKey::Event), 0);
    // An empty list must answer without drawing: a stray draw would create the stream and shift
    // the later picks under this key.
    EXPECT_FALSE(random_->HasStream(static_cast<int>(SeedKey::Event)));
    std::vector<std::shared_ptr<int>> none;
    EXPECT_EQ(ListRandomUtility::GetRandom(none, SeedKey::Event), nullptr);

    const std::vector<int> list{10, 20, 30, 40, 50};
    // A separate manager with the same root seed predicts each index. Both Event streams start at
    // their first draw, because the empty lists above used none up.
    RandomManager reference;
    reference.SetChallengeRootSeed(2024);
    for (int i = 0; i < 20; ++i) {
        const int expected = list[reference.RandomRange0(5, static_cast<int>(SeedKey::Event))];
        EXPECT_EQ(ListRandomUtility::GetRandom(list, SeedKey::Event), expected);
    }
}

TEST_F(RandomList, ManyPicksWithoutRepeatsNeverStall) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    // Fewer than the list: distinct elements in the order drawn.
    auto three = ListRandomUtility::GetRandom(list, 3, SeedKey::RewardCard, false);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    // As many as the list (or more): the list itself, in order, no draw.
    const int before = random_->GetRandomSeed().front().buf;
    EXPECT_EQ(ListRandomUtility::GetRandom(list, 6, SeedKey::RewardCard, false), list);
    EXPECT_EQ(ListRandomUtility::GetRandom(list, 9, SeedKey::RewardCard, false), list);
    EXPECT_EQ(random_->GetRandomSeed().front().buf, before);
    // With repeats allowed, exactly count draws.
    EXPECT_EQ(ListRandomUtility::GetRandom(list, 9, SeedKey::RewardCard, true).size(), 9u);
    EXPECT_TRUE(ListRandomUtility::GetRandom(list, 0, SeedKey::RewardCard, false).empty());
    EXPECT_TRUE(
        ListRandomUtility::GetRandom(std::vector<int>{}, 3, SeedKey::RewardCard, false).empty());

    // A list holding fewer distinct elements than asked for stops at what it has.
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    // Five entries but two distinct ones. Asking for 4 stays below the list's size, so the
    // whole-list answer does not apply, and waiting for four distinct picks would not end.
    const std::vector<std::shared_ptr<int>> repeated{a, a, a, b, a};
    auto picked = ListRandomUtility::GetRandom(repeated, 4, SeedKey::RewardCard, false);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_NE(picked[0], picked[1]);
    const std::vector<int> sameValue{7, 7, 7, 7};
    EXPECT_EQ(ListRandomUtility::GetRandom(sameValue, 3, SeedKey::RewardCard, false),
              (std::vector<int>{7}));
}

TEST_F(RandomList, SeededPicksRepeatForTheSameSeed) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto first = ListRandomUtility::GetRandom(list, 5, SeedKey::Shop, false);
    // Seeding again puts the Shop stream back at its first draw; without it the second pick would
    // go on from where the first stopped.
    random_->SetChallengeRootSeed(2024);
    EXPECT_EQ(ListRandomUtility::GetRandom(list, 5, SeedKey::Shop, false), first);
}

}  // namespace
}  // namespace tovran
