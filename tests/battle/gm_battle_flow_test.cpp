// The battle's main road through the real managers: start, turns in order,
// cards played by the bot, attacks, deaths and the end of the battle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "engine/core/Time.h"
#include "support/BattleHarness.h"

namespace tovran::test {
namespace {

using ::testing::IsEmpty;
using AT = AttributeType;

TEST(GmBattleFlow, BotPlaysFixtureBattleToVictoryWithoutViolations) {
    BattleHarness h;
    h.BuildFixtureBattle({}, h.FullDeck());
    h.botEnabled = true;
    h.StartBattle();
    ASSERT_TRUE(h.RunUntil([&] { return h.BattleEnded() || h.GameOver(); }, 20000))
        << "battle did not end; turns " << h.turnStarts;
    EXPECT_TRUE(h.BattleEnded());
    EXPECT_FALSE(h.GameOver());
    EXPECT_EQ(h.game->gameState, GameState::BattleEnd);
    EXPECT_EQ(h.player->GetBasicAttribute(AT::GameState), 4);
    EXPECT_GT(h.cardsPlayed, 0);
    EXPECT_EQ(h.unitDeaths, 3);
    EXPECT_THAT(h.violations, IsEmpty());
    // Each enemy died once.
    std::vector<int> ids = h.deathObjectIDs;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    // The vanishing card went back to the life pile once and was destroyed there.
    for (const ItemPtr& c : h.deck) {
        if (c->ID != BattleHarness::kVanishCard) continue;
        EXPECT_EQ(c->GetBasicAttribute(AT::CurCardPosition),
                  static_cast<float>(TargetPileType::Destroy));
    }
}

TEST(GmBattleFlow, TurnStartDrawsAndRefillsThroughContentOnly) {
    BattleHarness h;
    h.BuildFixtureBattle();
    h.StartBattle();
    ASSERT_TRUE(h.RunUntil([&] { return h.game->gameState == GameState::UnitTurn; }, 200));
    EXPECT_EQ(h.game->selectedUnit, h.player);
    EXPECT_EQ(h.cards->handCards.size(), 5u);
    EXPECT_EQ(h.cards->libraryCards.size(), 5u);
    EXPECT_EQ(h.player->GetAttribute(AT::Energy), 3);
    EXPECT_EQ(h.game->curTurn, 1);
}

TEST(GmBattleFlow, WithoutTurnStartContentNoCardIsDrawnAndNoEnergyGiven) {
    BattleHarness h;
    h.BuildFixtureBattle();
    h.player->effects.clear();
    h.StartBattle();
    ASSERT_TRUE(h.RunUntil([&] { return h.game->gameState == GameState::UnitTurn; }, 200));
    EXPECT_TRUE(h.cards->handCards.empty());
    EXPECT_EQ(h.cards->libraryCards.size(), 10u);
    EXPECT_EQ(h.player->GetAttribute(AT::Energy), 0);
}

}  // namespace
}  // namespace tovran::test
