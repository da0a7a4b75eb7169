// The event card display on the fixture battle: new cards for the deck come
// to the middle of the screen side by side and go on to the deck button; a
// card removed from the life pile shows there and vanishes; a card replaced
// in the hand is redrawn as its new card and goes back to the hand; each
// batch reports one end per entry, so the queue goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/BattleHarness.h"
#include "support/BattlePanelScreen.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIEventCardDisplay.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIManager.h"

namespace tovran {
namespace {

using H = test::BattleHarness;

class EventCardTest : public testing::Test {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }
};

bool Quiet(const test::BattlePanelScreen& s) {
    GameManager* g = s.harness->game;
    return g->gameState == GameState::UnitTurn && g->isPlayerTurn() &&
           !UIManager::GetInstance()->HaveUIAction() && !s.moves->Busy();
}

ItemUIInfoPtr Entry(const ItemPtr& card, UnitType from, const ItemPtr& before = nullptr) {
    auto e = std::make_shared<ItemUIInfo>();
    e->item = card;
    e->beforeItem = before;
    e->cardFrom = from;
    e->unitObjectID = -1;
    return e;
}

TEST_F(EventCardTest, NewCardsLineUpCentredOneCardApartThenLeaveForTheDeck) {
    test::BattlePanelScreen s;
    ASSERT_TRUE(s.harness->RunUntil([&] { return Quiet(s); }, 3000));
    auto* display = s.panel->gameObject()->GetComponent<UIEventCardDisplay>();
    ASSERT_NE(display, nullptr);
    ItemUIInfoList entries;
    for (int i = 0; i < 3; ++i)
        entries.push_back(
            Entry(s.harness->MakeCard(H::kGuardCard, CardAbilityType::Skill, 1, {H::kGuard}),
                  UnitType::None));
    EventManager::ShowCard(entries, CardOption::Copy);
    // The queue hands the entries over as it goes on, a batch at a time;
    // the cards of a batch stand in the middle side by side, one card width
    // apart and centred, before they leave.
    const float width = s.panel->itemWidth * s.panel->transform()->lossyScale().x;
    const float centre = s.panel->transform()->position().x;
    std::vector<ItemPtr> seen;
    bool linedUp = false;
    ASSERT_TRUE(s.harness->RunUntil(
        [&] {
            const auto& shown = display->ShownCards();
            for (const auto& w : shown)
                if (w && std::find(seen.begin(), seen.end(), w->item) == seen.end())
                    seen.push_back(w->item);
            if (shown.size() >= 2 && std::all_of(shown.begin(), shown.end(), [](const auto& w) {
                    return w && !w->IsMoveState();
                })) {
                float sum = 0;
                for (const auto& w : shown) sum += w->transform()->position().x;
                const float gap = std::abs(shown[1]->transform()->position().x -
                                           shown[0]->transform()->position().x);
                if (std::abs(gap - width) < 0.5f &&
                    std::abs(sum / static_cast<float>(shown.size()) - centre) < 0.5f)
                    linedUp = true;
            }
            return seen.size() == 3 && Quiet(s) && !display->Showing();
        },
        2400))
        << seen.size() << " cards shown; showing " << display->Showing() << ", queue "
        << UIManager::GetInstance()->QueueLength() << ", actions "
        << UIManager::GetInstance()->HaveUIAction();
    EXPECT_TRUE(linedUp) << "the cards of a batch stood one card width apart, centred";
    EXPECT_TRUE(display->ShownCards().empty());
    for (const ItemUIInfoPtr& e : entries) EXPECT_EQ(e->item->uiFightItem.Get(), nullptr);
}

TEST_F(EventCardTest, ARemovedLifePileCardVanishesAndAReplacedHandCardComesBackAsTheNewCard) {
    {
        test::BattlePanelScreen s;
        ASSERT_TRUE(s.harness->RunUntil([&] { return Quiet(s); }, 3000));
        auto* display = s.panel->gameObject()->GetComponent<UIEventCardDisplay>();
        ASSERT_FALSE(s.harness->cards->libraryCards.empty());
        const ItemPtr gone = s.harness->cards->libraryCards.front();
        s.harness->cards->libraryCards.erase(s.harness->cards->libraryCards.begin());
        s.harness->cards->NotePileChange();
        EventManager::ShowCard({Entry(gone, UnitType::LibraryCard)}, CardOption::Remove);
        ASSERT_TRUE(s.harness->RunUntil([&] { return display->ShownCards().size() == 1; }, 300));
        engine::Ref<UIFightItem> widget = display->ShownCards().front();
        ASSERT_TRUE(s.harness->RunUntil([&] { return Quiet(s) && !display->Showing(); }, 1200));
        EXPECT_FALSE(widget) << "the removed card vanished in the middle";
    }
    {
        test::BattlePanelScreen s;
        ASSERT_TRUE(s.harness->RunUntil([&] { return Quiet(s); }, 3000));
        auto* display = s.panel->gameObject()->GetComponent<UIEventCardDisplay>();
        CardManager* cards = s.harness->cards;
        const ItemPtr old = cards->handCards.front();
        UIFightItem* widget = s.panel->GetHandUIItem(old).Get();
        ASSERT_NE(widget, nullptr);
        // The rules have put the new card in the old one's place.
        const ItemPtr fresh =
            s.harness->MakeCard(H::kDrawCard, CardAbilityType::Skill, 1, {H::kDrawOne});
        cards->handCards.front() = fresh;
        cards->NotePileChange();
        EventManager::ShowCard({Entry(fresh, UnitType::HandCard, old)}, CardOption::Replace);
        ASSERT_TRUE(s.harness->RunUntil([&] { return display->ShownCards().size() == 1; }, 300));
        EXPECT_EQ(display->ShownCards().front().Get(), widget) << "the hand card's own widget";
        ASSERT_TRUE(s.harness->RunUntil([&] { return Quiet(s) && !display->Showing(); }, 1200));
        EXPECT_EQ(widget->item, fresh) << "redrawn as the new card";
        EXPECT_EQ(s.panel->GetHandUIItem(fresh).Get(), widget) << "back in the hand";
        EXPECT_EQ(s.panel->handUIItems.size(), cards->handCards.size());
    }
}

}  // namespace
}  // namespace tovran
