// The scene flow: the units drawn for a board row, the start of a scene by
// the run's state, and the challenge modifiers drawn from a pool too small.
#include <algorithm>

#include "ProgressionWorld.h"
#include "bridge/ItemUIInfo.h"
#include "data/BuffDB.h"
#include "data/CustomDB.h"
#include "data/Scene.h"
#include "data/SceneDB.h"
#include "data/UnitDB.h"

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
    // ID 201 is listed in the first effect alone, so counting it shows how many of the four drawn
    // entries came from there. With 4 extra entries none do, with 2 the split is two and two, and
    // with 0 all four are 201.
    for (const Case c : {Case{4, 0}, Case{2, 2}, Case{0, 4}}) {
        ScenePtr scene = FirstScene();
        scene->levels[0]->effects = {Entries({201}, 0), Entries({202, 203, 202, 203}, c.extra)};
        const std::vector<int> ids = scenes->GetSlotUnitID(0, 4);
        ASSERT_EQ(ids.size(), 4u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 201), c.fromFirst)
            << c.extra << " extra entries";
    }
}

TEST_F(ProgressionScene, WhatABattleChangesOnItsCardsAndUnitsIsNotInTheNextScenesTables) {
    StartRun();
    ASSERT_FALSE(cards->allAvailableCards.empty());
    const ItemPtr card = cards->allAvailableCards.front();
    // IDs are kept as plain numbers because the records themselves are looked up again after the
    // tables have been loaded anew.
    const int cardID = card->ID;
    const UnitPtr unitRecord = DataManager::GetInstance()->GetDB<UnitDB>()->units.front();
    ASSERT_NE(unitRecord, nullptr);
    const int unitID = unitRecord->ID;
    struct Seen {
        float level, damage, health;
        std::string desc;
        size_t effects, buffs;
        // The floats are compared exactly. That holds because both sides are read from the same
        // content and are not the result of a calculation.
        bool operator==(const Seen&) const = default;
    };
    // Fetches the manager and both records anew at each call. Pointers kept from the first call
    // would still show the old records after Clear, and the comparison would prove nothing.
    auto seen = [&] {
        DataManager* registry = DataManager::GetInstance();
        const ItemPtr c = registry->GetDB<ItemDB>()->GetItemByID(cardID);
        const UnitPtr u = registry->GetDB<UnitDB>()->GetUnitByID(unitID);
        return Seen{c->GetBasicAttribute(AttributeType::CardLevel),
                    c->GetBasicAttribute(AttributeType::Damage),
                    u->GetBasicAttribute(AttributeType::HealthPoint),
                    c->desc,
                    c->effects.size() + u->effects.size(),
                    c->buffs.size() + u->buffs.size()};
    };
    const Seen before = seen();

    // The battle's card is levelled up and rewritten; a summoned unit is hurt.
    auto info = std::make_shared<ItemUIInfo>();
    info->item = card;
    bag->LevelUpCard(info);
    card->SetBasicAttribute(AttributeType::Damage, 99);
    card->desc = "changed in battle";
    card->effects.clear();
    // The table must hold at least one buff for front() to be valid; an entry that is null is
    // skipped and the other changes still stand.
    if (BuffPtr buff = DataManager::GetInstance()->GetDB<BuffDB>()->buffs.front())
        card->AddBuff(buff, player->GetStatus());
    const UnitPtr summoned = camp->SummonUnit(unitID, nullptr, nullptr);
    ASSERT_NE(summoned, nullptr);
    summoned->SetBasicAttribute(AttributeType::HealthPoint, 1);
    summoned->effects.clear();
    summoned->UpdateStatus();

    // The next scene's content load.
    DataManager::GetInstance()->Clear();
    // Stops here if the content did not come back, since seen() dereferences both records without
    // a check.
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    const Seen after = seen();
    EXPECT_TRUE(after == before) << "level " << after.level << ", damage " << after.damage
                                 << ", health " << after.health << ", \"" << after.desc << "\"";
    // The battle's card must still carry its rewritten text. Without this, the equality above
    // could also hold because the changes had been undone or had never been made.
    EXPECT_NE(card->desc, after.desc);
}

TEST_F(ProgressionScene, ReopeningInTheShopOpensItWithoutABattle) {
    ArchivePtr run = StartRun();
    run->archiveState = ArchiveState::Shop;
    run->itemEffects.clear();
    FillLifePile({12001, 12002});
    // The library is emptied so that the two cards found at the end can only have been put there
    // during Start.
    cards->libraryCards.clear();
    int battles = 0;
    // Joined before Start, as a battle begun inside that call would otherwise go uncounted.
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
    // Start itself moves the state on from Reward, and it does so without raising a battle start.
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
        // The list holds every ID, the modifier's own included, so whichever one is chosen first
        // rules out the whole table. The selection then has to end with what it has instead of
        // drawing on for a modifier that fits.
        c->mutexCustomIDs = all;
    }
    const std::vector<CustomPtr> chosen = archive->GetChallengeCustoms(kCharacter, false);
    EXPECT_EQ(chosen.size(), 1u);  // the first positive only
}

}  // namespace
}  // namespace tovran::test
