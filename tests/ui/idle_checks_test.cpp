// What input scripts wait for on the battle screen: a card list or the reward
// row opened by the rules waits for the player's choice, as a dialogue or the
// player's turn does, so the game counts as idle while it stands open; it is
// busy while the choice is still on its way to the screen, and idle again once
// the choice is made and the queue has gone on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "bridge/EventManager.h"
#include "data/Item.h"
#include "engine/core/IdleChecks.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "support/BattleHarness.h"
#include "support/BattlePanelScreen.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {
namespace {

std::string BusyNames() {
    std::string names;
    for (const std::string& n : engine::IdleChecks::Busy()) names += n + "; ";
    return names;
}

struct ChoiceCase {
    const char* name;
    CardOption option;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleChoiceTest : public testing::TestWithParam<ChoiceCase> {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        PanelTemplates::Register();
    }
    void TearDown() override {
        PanelTemplates::Unregister();
        engine::Log::SetEnabled(true);
    }
};

TEST_P(IdleChoiceTest, AChoiceOpenForThePlayerIsIdleAndItsEndLeavesTheGameIdle) {
    const ChoiceCase& c = GetParam();
    test::BattlePanelScreen s;
    UIManager* ui = UIManager::GetInstance();
    ASSERT_TRUE(ui);
    ui->canvas.Reset(s.canvas->GetComponent<engine::Canvas>());
    test::BattleHarness& h = *s.harness;
    ASSERT_TRUE(h.RunUntil([] { return engine::IdleChecks::IsIdle(); }, 3000)) << BusyNames();
    ASSERT_TRUE(h.game->isPlayerTurn());

    ItemList offered(h.cards->handCards.begin(),
                     h.cards->handCards.begin() + std::min<size_t>(3, h.cards->handCards.size()));
    ASSERT_FALSE(offered.empty());
    EventManager::SelectCardOption(offered, 1, c.option);
    EXPECT_FALSE(engine::IdleChecks::IsIdle()) << "the choice is on its way to the screen";

    const auto open = [&] {
        if (c.option == CardOption::Reward) {
            const UIChoose* row = ui->chooseRewardPanel.Get();
            return row && row->opened;
        }
        const UIItemPanel* list = ui->uiItemPanel.Get();
        return list && list->cardOption == c.option;
    };
    ASSERT_TRUE(h.RunUntil([&] { return engine::IdleChecks::IsIdle(); }, 600)) << BusyNames();
    EXPECT_TRUE(open()) << "idle only once the choice stands open for the player";
    h.Step(30);
    EXPECT_TRUE(open()) << "nothing closes the choice but the player";
    EXPECT_TRUE(engine::IdleChecks::IsIdle()) << BusyNames();
    EXPECT_TRUE(ui->HaveUIAction()) << "the queue still waits for the answer";

    // The player answers: the list's return, the row's skip.
    if (c.option == CardOption::Reward)
        ui->chooseRewardPanel->jumpButton->button->onClick.Invoke();
    else
        ui->uiItemPanel->Return();
    ASSERT_TRUE(h.RunUntil([&] { return !ui->HaveUIAction(); }, 600));
    h.Step();
    EXPECT_FALSE(open());
    EXPECT_TRUE(h.RunUntil([] { return engine::IdleChecks::IsIdle(); }, 600)) << BusyNames();
}

INSTANTIATE_TEST_SUITE_P(Choices, IdleChoiceTest,
                         testing::Values(ChoiceCase{"CardList", CardOption::Copy},
                                         ChoiceCase{"RewardRow", CardOption::Reward}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovran
