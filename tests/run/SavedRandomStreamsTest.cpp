// The random streams through the saved run: a run saved after some draws and
// restored from its text draws exactly what it would have drawn next.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataHooks.h"
#include "data/Enums.h"
#include "data/RandomManager.h"
#include "run/ArchiveObject.h"
#include "support/EngineFixture.h"

namespace tovran {
namespace {

class SavedRandomStreamsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DataHooks::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        DataHooks::Reset();
    }
};

const std::vector<SeedKey> kKeys = {SeedKey::None, SeedKey::Level, SeedKey::Shop,
                                    SeedKey::CriticalHit, SeedKey::ChallengeMode};

std::vector<int> Draws(RandomManager& random, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(random.RandomRange0(1000000, kKeys[i % 5]));
    return out;
}

TEST_F(SavedRandomStreamsTest, ARestoredRunDrawsTheSameNextHundredNumbers) {
    RandomManager* random = RandomManager::GetInstance();
    ASSERT_NE(random, nullptr);
    random->SetChallengeRootSeed(-123456789);
    Draws(*random, 37);
    // A stream with a large count, as after a long endless run.
    random->SetRandomSeed(random->GetRootSeed(),
                          {{static_cast<int>(SeedKey::None), 2147483000}, {300, 5}});
    Draws(*random, 13);

    ArchiveObject saved;
    saved.archive->seed = random->GetRootSeed();
    saved.archive->randomSeeds = random->GetRandomSeed();
    const std::string text = saved.ToJsonText();
    const std::vector<int> expected = Draws(*random, 100);

    random->CreateRandomSeed();  // the next session starts elsewhere
    Draws(*random, 7);
    ArchiveObject loaded;
    ASSERT_TRUE(loaded.LoadJsonText(text, {}));
    random->SetRandomSeed(loaded.archive->seed, loaded.archive->randomSeeds);
    EXPECT_EQ(random->GetRandomSeed(), saved.archive->randomSeeds);
    EXPECT_EQ(Draws(*random, 100), expected);
}

}  // namespace
}  // namespace tovran
