// The parts of the interface manager beside the queue's order rules: who
// plays an action (the handler registry) and the panel stack.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "uiaction_fixture.h"

namespace tovran::uitest {
namespace {

using T = UIActionType;

// An action queued with kUIWaitForHandler must not hold the queue when its type has no handler, or
// everything behind it would wait for good.
TEST_F(UIActionTest, WithoutHandlersEveryTypeEndsAndTheQueueGoesOn) {
    UIActionHandlers::LeaveAll(ui);
    for (int t = 0; t < kUIActionTypeCount; ++t) {
        EXPECT_FALSE(UIActionHandlers::Has(static_cast<T>(t)));
        Add(static_cast<T>(t), kUIWaitForHandler);
    }
    // This last action stands behind all the waiting ones, so the queue drains only if each of
    // them ended by itself.
    Add(T::UnitBuffs, 0);
    Frames();
    EXPECT_TRUE(ui->started.empty());  // nobody played anything
    ExpectDrained();
}

TEST_F(UIActionTest, LatestHandlerPlaysTypedAndLeavingRestoresTheOneBefore) {
    UIActionHandlers::LeaveAll(ui);
    int first = 0, second = 0;
    std::vector<int> shownHP;
    // The typed Join files the handler under the payload's own type, here the same T::UnitHP that
    // the second one names outright. The pointer passed with a handler is its owner, and Leave
    // uses it to find the entry.
    UIActionHandlers::Join<UnitHPPayload>(&first,
                                          [&](const UnitHPPayload& hp, const UIActionInfoPtr&) {
                                              shownHP.push_back(hp.healthPoint);
                                              ++first;
                                              // False says the handler did not take the action
                                              // over, so the queue goes on without waiting for a
                                              // report.
                                              return false;
                                          });
    UIActionHandlers::Join(T::UnitHP, &second, [&](const UIActionInfoPtr&) {
        ++second;
        return false;
    });
    EventManager::UIAction(UnitHPPayload{4, 17});
    Frames();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    UIActionHandlers::Leave(T::UnitHP, &second);
    EventManager::UIAction(UnitHPPayload{4, 12});
    Frames();
    EXPECT_EQ(second, 1);
    // Only 12 arrives here: 17 went to the second handler alone, because the latest one to join
    // plays instead of the earlier one, not along with it.
    EXPECT_EQ(shownHP, std::vector<int>{12});
    ExpectDrained();
}

// A handler that plays reports through its token; the queue waits for it.
TEST_F(UIActionTest, HandlerThatTakesTheActionOverHoldsTheQueueUntilItReports) {
    UIActionHandlers::LeaveAll(ui);
    auto* widget = engine::GameObject::Create("Widget")->AddComponent<FakeWidget>();
    UIActionHandlers::Join<PopCoinPayload>(widget,
                                           [widget](const PopCoinPayload&, const UIActionInfoPtr&) {
                                               widget->Play(4, Report::PlayNext);
                                               return true;
                                           });
    ui->ShowCoin(40, 5);
    // Queued behind the coins, this action is a marker: while it is still present, the coin action
    // holds the queue.
    Add(T::UnitHP, 0);
    Frames();
    EXPECT_EQ(ui->pauseActionCount, 1);
    int waited = 0;
    // The limit of 20 turns a report that never comes into a failed count below rather than an
    // endless loop.
    while (ui->HaveAction(T::UnitHP) && waited < 20) {
        Frames();
        ++waited;
    }
    EXPECT_EQ(waited, 4);  // the widget's four frames
    ExpectDrained();
}

TEST_F(UIActionTest, PanelsOpenAndCloseAtTheNextStepAndAModalOneIsAPopWindow) {
    engine::GameObject* list = engine::GameObject::Create("DeckList");
    engine::GameObject* choose = engine::GameObject::Create("Choose");
    ui->OpenPanel(list, false);
    EXPECT_EQ(ui->TopPanel(), nullptr);  // not before the next step
    Frames();
    EXPECT_TRUE(ui->IsTopPanel(list));
    EXPECT_FALSE(ui->HavePopWindow());

    ui->OpenPanel(choose, true);
    EXPECT_FALSE(ui->HavePopWindow());
    Frames();
    EXPECT_TRUE(ui->IsTopPanel(choose));  // the top panel gets the input
    EXPECT_FALSE(ui->IsTopPanel(list));
    EXPECT_TRUE(ui->HavePopWindow());
    EXPECT_EQ(ui->PanelCount(), 2u);

    ui->ClosePanel(choose);
    EXPECT_TRUE(ui->HavePopWindow());
    Frames();
    EXPECT_FALSE(ui->HavePopWindow());
    EXPECT_TRUE(ui->IsTopPanel(list));

    // Reopening moves a panel to the top; a destroyed panel drops out.
    ui->OpenPanel(choose, true);
    ui->OpenPanel(list, false);
    Frames();
    EXPECT_TRUE(ui->IsTopPanel(list));
    // The list is on top and not modal, yet the answer is true: a modal panel below the top counts
    // too.
    EXPECT_TRUE(ui->HavePopWindow());
    engine::Destroy(choose);
    Frames(2);
    EXPECT_FALSE(ui->HavePopWindow());
    EXPECT_FALSE(ui->IsPanelOpen(choose));
    EXPECT_EQ(ui->PanelCount(), 1u);
}

}  // namespace
}  // namespace tovran::uitest
