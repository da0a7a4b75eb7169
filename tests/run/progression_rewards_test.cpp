// Rewards and result events: the rarity bands, coin gains, the seeded order
// of reward draws, bounded draws from small pools, and the random removal.
#include <algorithm>

#include "ProgressionWorld.h"
#include "engine/core/Log.h"

namespace tovran::test {
namespace {

using AT = AttributeType;

class ProgressionRewards : public ProgressionWorld {};

TEST_F(ProgressionRewards, RarityBandsFollowTheRoll) {
    struct Case {
        int r;
        float rare, advanced;
        CardRareType band;
    };
    const Case cases[] = {
        {30, 30, 50, CardRareType::Rarely},
        {31, 30, 50, CardRareType::Advanced},
        {80, 30, 50, CardRareType::Advanced},
        {81, 30, 50, CardRareType::Normal},
        // Doubled rare chance: the advanced band starts later and is as wide.
        {60, 60, 50, CardRareType::Rarely},
        {61, 60, 50, CardRareType::Advanced},
        {110, 60, 50, CardRareType::Advanced},
        {1, 0, 0, CardRareType::Normal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackPackManager::RareBand(c.r, c.rare, c.advanced), c.band)
            << "r " << c.r << " rare " << c.rare;
}

TEST_F(ProgressionRewards, CoinGainsAreScaledAndTruncated) {
    SetPlayer(AT::RewardGoldDiscount, 150);
    bag->SetCoin(7);
    EXPECT_EQ(bag->GetCoin(), 10.0f);  // 7 x 150 / 100 = 10.5
    bag->SetCoin(-4);
    EXPECT_EQ(bag->GetCoin(), 6.0f);  // losses are not scaled
    SetPlayer(AT::CannotGainGold, 1);
    bag->SetCoin(20);
    EXPECT_EQ(bag->GetCoin(), 6.0f);
    bag->SetCoin(-6);
    EXPECT_EQ(bag->GetCoin(), 0.0f);
}

TEST_F(ProgressionRewards, RandomRemovalTakesTwoPerFullTen) {
    struct Case {
        int cards, removed;
    };
    for (const Case c : {Case{9, 0}, Case{19, 2}, Case{20, 4}}) {
        cards->libraryCards.clear();
        bag->ItemEffects().clear();
        FillLifePile(std::vector<int>(static_cast<size_t>(c.cards), 12001));
        EventManager::ResultEvent(ResultEventType::RandomRemove2CardsEvery10, 0);
        EXPECT_EQ(static_cast<int>(cards->libraryCards.size()), c.cards - c.removed)
            << c.cards << " cards";
    }
}

// The level-up number is drawn for every reward card whatever the flags, so
// the picks and the draws after them do not depend on them.
TEST_F(ProgressionRewards, RewardCardsDrawTheLevelUpNumberAlways) {
    Reseed();
    const ItemList plain = bag->StartRewardCards(2, 0, 0, false, CardRareType::Normal);
    const int after = Draw(SeedKey::RewardCard);
    Reseed();
    const ItemList levelled = bag->StartRewardCards(2, 0, 0, true, CardRareType::Normal);
    EXPECT_EQ(Draw(SeedKey::RewardCard), after);
    ASSERT_EQ(plain.size(), levelled.size());
    ASSERT_EQ(plain.size(), 2u);
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i]->ID, levelled[i]->ID);
        EXPECT_EQ(levelled[i]->GetBasicAttribute(AT::CardLevel), 1.0f);
        ASSERT_NE(levelled[i]->backpackEffect, nullptr);
        EXPECT_EQ(levelled[i]->backpackEffect->status->GetItemID(), levelled[i]->ID);
    }
}

// The draws say what they drew in info lines, word for word, to a log that
// takes them: one rarity roll per pick, the level-up chance once, the
// equipment's chances once.
TEST_F(ProgressionRewards, RewardDrawsSayWhatTheyDrew) {
    auto linesStarting = [](const engine::LogCapture& log, std::string_view start) {
        std::vector<std::string> found;
        for (const engine::LogCapture::Line& line : log.Lines())
            if (line.level == engine::LogLevel::Info && line.text.starts_with(start))
                found.push_back(line.text);
        return found;
    };
    engine::LogCapture log;
    const ItemList picks = bag->StartRewardCards(3, 30, 50, false, CardRareType::Normal);
    ASSERT_EQ(picks.size(), 3u);
    const std::vector<std::string> rolls =
        linesStarting(log, "card rarity roll: rarely 30.000000, advanced 50.000000, pool ");
    EXPECT_EQ(rolls.size(), 3u);
    for (const std::string& roll : rolls) {
        const std::string pool = roll.substr(roll.rfind(' ') + 1);
        ASSERT_FALSE(pool.empty());
        EXPECT_TRUE(std::all_of(pool.begin(), pool.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) << roll;
    }
    EXPECT_EQ(linesStarting(log, "reward level-up chance ").size(), 1u);
    log.Clear();
    bag->StartRewardEquips(2, 30, 50);
    EXPECT_EQ(
        linesStarting(log, "equipment reward chances: rarely 30.000000, advanced 50.000000"),
        std::vector<std::string>{"equipment reward chances: rarely 30.000000, advanced 50.000000"});
}

TEST_F(ProgressionRewards, RewardCardsFromSmallPoolsStopWithWhatTheyHave) {
    // Ten picks from the normal pool, which holds fewer cards and only one
    // ownerless card may be among them.
    const ItemList picks = bag->StartRewardCards(10, 0, 0, false, CardRareType::Normal);
    const size_t pool = cards->allNonEquipNormalCards.size();
    EXPECT_LE(picks.size(), pool);
    EXPECT_GE(picks.size(), 1u);
    std::set<int> ids;
    int ownerless = 0;
    for (const ItemPtr& c : picks) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(ids.insert(c->ID).second) << "card " << c->ID << " offered twice";
        if (c->owner == CharacterClassType::General) ++ownerless;
    }
    EXPECT_LE(ownerless, 1);
}

TEST_F(ProgressionRewards, RewardEquipmentFallsBackToTheStandInCard) {
    const ItemList picks = bag->StartRewardEquips(5, 0, 0);
    ASSERT_EQ(picks.size(), 5u);
    // The normal equipment pool holds one card; the rest are the stand-in.
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_EQ(picks[i]->ID, 10090);
}

TEST_F(ProgressionRewards, MovingNoCoinsToTheNextRunDoesNothing) {
    StartRun();
    EventManager::ResultEvent(ResultEventType::MoveAllCoinToNextGame, 0);
    EXPECT_TRUE(archive->archiveDB.nextGameEffects.empty());
    SetPlayer(AT::Coin, 12);
    EventManager::ResultEvent(ResultEventType::MoveAllCoinToNextGame, 0);
    ASSERT_EQ(archive->archiveDB.nextGameEffects.size(), 1u);
    EXPECT_EQ(archive->archiveDB.nextGameEffects[0]->status->GetAttribute(AT::Coin), 12.0f);
    EXPECT_EQ(bag->GetCoin(), 0.0f);
}

TEST_F(ProgressionRewards, RandomEquipmentOfferCostsMoreEachTime) {
    SetPlayer(AT::EventRandomEquipCoin, 2);
    SetPlayer(AT::EventRandomEquipChance, 10);
    SetPlayer(AT::Coin, 1000);
    int dialogs = 0;
    EventManager::OnDialogEvent.Join(this, 1,
                                     [&dialogs](int id, DialogState) { dialogs += id == 11; });
    const float before = bag->GetCoin();
    EventManager::ResultEvent(ResultEventType::ChanceRewardRandomAdvancedEquip, 0);
    EXPECT_EQ(before - bag->GetCoin(), 2.0f);
    if (dialogs == 1) {
        EXPECT_EQ(player->GetBasicAttribute(AT::EventRandomEquipCoin), 4.0f);
        EXPECT_EQ(player->GetBasicAttribute(AT::EventRandomEquipChance), 20.0f);
    } else {
        EXPECT_EQ(player->GetBasicAttribute(AT::EventRandomEquipCoin), 2.0f);
    }
}

}  // namespace
}  // namespace tovran::test
