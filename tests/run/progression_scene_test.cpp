// The scene flow: the units drawn for a board row, the start of a scene by
// the run's state, and the challenge modifiers drawn from a pool too small.
#include <algorithm>

#include "ProgressionWorld.h"
#include "data/CustomDB.h"
#include "data/Scene.h"
#include "data/SceneDB.h"

namespace tovran::test {
namespace {

class ProgressionScene : public ProgressionWorld {
protected:
    static EffectPtr Entries(const std::vector<int>& unitIDs, int randomCount) {
        auto e = std::make_shared<Effect>();
        for (int id : unitIDs) e->status->AddData(DataType::Unit, id, 1);
        e->status->randomCount = randomCount;
        return e;
    }
    ScenePtr FirstScene() {
        return DataManager::GetInstance()->GetDB<SceneDB>()->GetSceneByOrder(0);
    }
};

TEST_F(ProgressionScene, ExtraEntriesOfARowComeBeforeTheFirstEffect) {
    StartRun();
    struct Case {
        int extra;
        int fromFirst;
    };
    for (const Case c : {Case{4, 0}, Case{2, 2}, Case{0, 4}}) {
        ScenePtr scene = FirstScene();
        scene->levels[0]->effects = {Entries({201}, 0), Entries({202, 203, 202, 203}, c.extra)};
        const std::vector<int> ids = scenes->GetSlotUnitID(0, 4);
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 201), c.fromFirst)
            << c.extra << " extra entries";
    }
}

TEST_F(ProgressionScene, ReopeningInTheShopOpensItWithoutABattle) {
    ArchivePtr run = StartRun();
    run->archiveState = ArchiveState::Shop;
    run->itemEffects.clear();
    FillLifePile({12001, 12002});
    cards->libraryCards.clear();
    int battles = 0;
    EventManager::OnBattleStartEvent.Join(this, 1, [&battles](int) { ++battles; });
    scenes->Start();
    EXPECT_EQ(shop->shopState, ShopState::Normal);
    EXPECT_EQ(battles, 0);
    EXPECT_EQ(cards->libraryCards.size(), 2u);  // the piles rebuilt from the backpack
}

TEST_F(ProgressionScene, ReopeningAtTheRewardsLeavesTheRunInContinueReward) {
    ArchivePtr run = StartRun();
    run->archiveState = ArchiveState::Reward;
    int battles = 0;
    EventManager::OnBattleStartEvent.Join(this, 1, [&battles](int) { ++battles; });
    scenes->Start();
    EXPECT_EQ(run->archiveState, ArchiveState::ContinueReward);
    EXPECT_EQ(battles, 0);
}

TEST_F(ProgressionScene, ChallengeModifiersStopWhenNoneFits) {
    auto table = DataManager::GetInstance()->GetDB<CustomDB>();
    // Every modifier excludes every other one.
    std::vector<int> all;
    for (const CustomPtr& c : table->customs) all.push_back(c->ID);
    for (const CustomPtr& c : table->customs) {
        c->allowChallenge = true;
        c->mutexUnitIDs.clear();
        c->mutexCustomIDs = all;
    }
    const std::vector<CustomPtr> chosen = archive->GetChallengeCustoms(kCharacter, false);
    EXPECT_EQ(chosen.size(), 1u);  // the first positive only
}

}  // namespace
}  // namespace tovran::test
