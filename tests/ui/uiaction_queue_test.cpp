// The action queue: order, counters, delays, and the stalls it must not have.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/Slot.h"
#include "bridge/ItemUIInfo.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "data/Skill.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/shell/UIActionQueue.h"
#include "uiaction_fixture.h"

namespace tovran::uitest {
namespace {

using T = UIActionType;
// Marks an action that ends when its handler reports, rather than after a number of seconds.
// Records raised with it answer true to WaitsForHandler().
constexpr float kWait = kUIWaitForHandler;

TEST_F(UIActionTest, NothingIsQueuedInTheMainMenu) {
    // The flag must be set before the raises, since it is checked when an action is added. Both
    // ways in are tried, the event and the direct ShowCoin call, and the two frames after them
    // would let a deferred start show itself.
    ui->isMain = true;
    EventManager::UIAction(UnitHPPayload{1, 3});
    ui->ShowCoin(10, 5);
    EXPECT_TRUE(ui->actionInfos.empty());
    Frames(2);
    EXPECT_TRUE(ui->started.empty());
    ExpectDrained();
}

// Adding to an idle queue only schedules a start. One step then starts UnitHP, and because a zero
// delay does not pause, UnitAttack follows in the same step. No handler is scripted, so both are
// over at once and the counters return to zero.
TEST_F(UIActionTest, IdleQueueStartsAfterTheFrameAndDelayZeroCascades) {
    EventManager::UIAction(UnitHPPayload{1, 3});
    EventManager::UIAction(UnitAttackPayload{1, 2});
    ASSERT_EQ(QueuedTypes(), (std::vector<T>{T::UnitHP, T::UnitAttack}));
    EXPECT_TRUE(ui->HaveAction(T::UnitHP));
    EXPECT_TRUE(ui->started.empty());  // not before the frame has been drawn
    Frames();
    ASSERT_EQ(ui->started.size(), 2u);
    EXPECT_EQ(ui->started[0]->actionType, T::UnitHP);
    ASSERT_NE(ui->started[0]->As<UnitHPPayload>(), nullptr);
    EXPECT_EQ(ui->started[0]->As<UnitHPPayload>()->healthPoint, 3);
    EXPECT_EQ(ui->started[1]->actionType, T::UnitAttack);
    // Equal frame numbers prove the cascade: had the second action needed a step of its own, its
    // number would be one higher.
    EXPECT_EQ(ui->startedFrame[0], ui->startedFrame[1]);
    EXPECT_FALSE(ui->HaveAction(T::UnitHP));
    ExpectDrained();
}

TEST_F(UIActionTest, AWaitingActionOfEitherOfTwoTypesIsSeenAndAStartedOneIsNot) {
    EventManager::UIAction(UnitHPPayload{1, 3});
    EventManager::UIAction(UnitAttackPayload{1, 2});
    // Compares the two-type question with two one-type questions over the full square of types,
    // including a type paired with itself. It runs once with two actions waiting and once with the
    // queue empty, so a stale answer left behind by a start would show.
    auto expectEveryPairAsAskedOneByOne = [&] {
        for (int a = 0; a < kUIActionTypeCount; ++a)
            for (int b = 0; b < kUIActionTypeCount; ++b) {
                const T first = static_cast<T>(a), second = static_cast<T>(b);
                EXPECT_EQ(ui->HaveActionOf(first, second),
                          ui->HaveAction(first) || ui->HaveAction(second))
                    << a << " " << b;
            }
    };
    EXPECT_TRUE(ui->HaveActionOf(T::Dialog, T::UnitAttack));
    EXPECT_TRUE(ui->HaveActionOf(T::UnitHP, T::SelectCard));
    EXPECT_FALSE(ui->HaveActionOf(T::SelectCard, T::Dialog));
    expectEveryPairAsAskedOneByOne();
    Frames();
    EXPECT_FALSE(ui->HaveActionOf(T::UnitHP, T::UnitAttack));
    expectEveryPairAsAskedOneByOne();
    ExpectDrained();
}

TEST_F(UIActionTest, WaitingActionsAreSeenThroughAddsInsertsStartsAndAClear) {
    const ItemPtr card = std::make_shared<Item>();
    // Every question about waiting actions answers as a look at the queue.
    auto queued = [&](T type) {
        // The reference answer is a plain scan of the queue, independent of whatever HaveAction
        // uses to reach its own. The two must agree after each change to the queue.
        return std::any_of(ui->actionInfos.begin(), ui->actionInfos.end(),
                           [&](const UIActionInfoPtr& i) { return i->actionType == type; });
    };
    auto expectAnswersOfTheQueue = [&](const char* when) {
        for (int a = 0; a < kUIActionTypeCount; ++a) {
            const T type = static_cast<T>(a);
            EXPECT_EQ(ui->HaveAction(type), queued(type)) << when << " " << a;
            EXPECT_EQ(ui->HaveActionOf(type, T::Dialog), queued(type) || queued(T::Dialog))
                << when << " " << a;
        }
        // A move counts only while it waits and only for the very same card object, as the
        // pointers are compared. As<MoveCardPayload>() gives null for records of other types, so
        // it is tested before the card is read.
        const bool moving = std::any_of(ui->actionInfos.begin(), ui->actionInfos.end(),
                                        [&](const UIActionInfoPtr& i) {
                                            const auto* move = i->As<MoveCardPayload>();
                                            return move && move->card == card;
                                        });
        EXPECT_EQ(ui->IsMoveActionContainsCard(card), moving) << when;
    };
    // Mixes appends with inserts. The three appended actions give PopCoin, MoveCard, Dialog;
    // ShowCard then goes in behind the coin pop, and the card option goes in at the same place,
    // ahead of ShowCard: PopCoin, CardOption, ShowCard, MoveCard, Dialog.
    auto queueSome = [&] {
        Add(T::PopCoin, 0);
        Add(MoveCardPayload{1, 2, UnitType{}, AttributeType{}, card}, 0);
        Add(T::Dialog, 0);
        Add(T::ShowCard, 0);  // goes right after the coin pop
        EventManager::SelectCardOption({}, 1, CardOption::Remove);
    };
    ui->pauseActionCount = 1;  // a pausing action is playing: nothing starts
    queueSome();
    expectAnswersOfTheQueue("queued");
    // Clearing must also drop what the queue knows about waiting types. Otherwise HaveAction would
    // go on answering true for an empty queue, or the second filling would start from wrong
    // figures.
    ui->ClearActions();
    EXPECT_TRUE(ui->actionInfos.empty());
    expectAnswersOfTheQueue("cleared");
    queueSome();
    expectAnswersOfTheQueue("queued again");
    // The pausing action ends: the rest start one by one.
    ui->PlayNextUIAction(1, false);
    expectAnswersOfTheQueue("started");
    // Each round reports one end and so lets the queue move on if something is still holding it.
    // The limit of ten keeps a stalled queue from looping forever; whatever is left would then
    // fail the comparison with the started actions.
    for (int i = 0; i < 10 && !ui->actionInfos.empty(); ++i) {
        ui->PlayNextUIAction(1, false);
        expectAnswersOfTheQueue("played on");
    }
    Frames(2);
    expectAnswersOfTheQueue("drained");
}

// The position is searched from the last coin pop: with pops at 0 and 2, the new action lands at
// 3. With no pop in the queue it goes to the very front, ahead of actions that were added earlier.
// Other types are appended.
TEST_F(UIActionTest, CardOptionsAndShownCardsGoRightAfterTheLastCoinPop) {
    struct Case {
        std::vector<T> queued;
        T added;
        std::vector<T> expected;
    };
    const std::vector<Case> cases = {
        {{T::MoveCard, T::PopCoin, T::UnitHP},
         T::CardOption,
         {T::MoveCard, T::PopCoin, T::CardOption, T::UnitHP}},
        {{T::MoveCard, T::UnitHP}, T::CardOption, {T::CardOption, T::MoveCard, T::UnitHP}},
        {{T::PopCoin, T::UnitHP, T::PopCoin, T::EXP},
         T::ShowCard,
         {T::PopCoin, T::UnitHP, T::PopCoin, T::ShowCard, T::EXP}},
        {{T::MoveCard, T::PopCoin}, T::UnitHP, {T::MoveCard, T::PopCoin, T::UnitHP}},
    };
    for (const Case& c : cases) {
        ui->ClearActions();
        // Set again for each case, after the clear, so that the adds find a pausing action in
        // progress. No frame is stepped either, so the queue can be compared exactly as the adds
        // left it.
        ui->pauseActionCount = 1;  // a pausing action is playing: nothing starts
        for (T t : c.queued) Add(t, 0);
        // The card option is raised through its event, which covers the listener that builds the
        // payload as well as the placement. The other types are added straight to the queue.
        if (c.added == T::CardOption) {
            EventManager::SelectCardOption({}, 2, CardOption::Remove);
        } else {
            Add(c.added, 0);
        }
        EXPECT_EQ(QueuedTypes(), c.expected);
    }
    // The card option carries the count and the option, and waits for its
    // panel.
    ui->ClearActions();
    EventManager::SelectCardOption({}, 2, CardOption::Remove);
    ASSERT_EQ(ui->actionInfos.size(), 1u);
    const auto* option = ui->actionInfos[0]->As<CardOptionPayload>();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->count, 2);
    EXPECT_EQ(option->option, CardOption::Remove);
    EXPECT_TRUE(ui->actionInfos[0]->WaitsForHandler());
}

TEST_F(UIActionTest, CardOptionInTheShopOpensAtOnceUnlessItIsAReward) {
    // Read through the fixture's IsShopOpen override. With the shop open a removal bypasses the
    // queue altogether, while a reward still takes its turn among the waiting actions.
    ui->shopOpen = true;
    EventManager::SelectCardOption({}, 1, CardOption::Remove);
    EXPECT_TRUE(ui->actionInfos.empty());
    EventManager::SelectCardOption({}, 1, CardOption::Reward);
    EXPECT_EQ(QueuedTypes(), std::vector<T>{T::CardOption});
}

// The first two moves get delay 0 and are counted as non-pausing, the third waits for the handler
// and is counted as pausing. So all three start in one step and share one batch, while the marker
// behind them is held back.
TEST_F(UIActionTest, MoveOfThreeCardsStartsTogetherAndPausesOnTheLast) {
    ui->handlers[T::MoveCard] = {.frames = 3, .batch = true};
    auto a = std::make_shared<Item>(), b = std::make_shared<Item>(), c = std::make_shared<Item>();
    auto from = std::make_shared<Unit>();
    from->objectID = 4;
    EventManager::MoveCard({a, b, c}, UnitType::HandCard, AttributeType::ToDiscard, from, nullptr);
    auto marker = Add(T::UnitHP, 0);
    ASSERT_EQ(ui->actionInfos.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        const auto& info = ui->actionInfos[static_cast<size_t>(i)];
        const auto* move = info->As<MoveCardPayload>();
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->fromObjectID, 4);
        // No target unit was given, and a missing unit is carried as the identifier -1.
        EXPECT_EQ(move->toObjectID, -1);
        EXPECT_EQ(move->cardFrom, UnitType::HandCard);
        EXPECT_EQ(move->destination, AttributeType::ToDiscard);
        EXPECT_EQ(info->delayTime, i == 2 ? kUIWaitForHandler : 0.0f);
    }
    // Asked before and after the start, because the question concerns waiting moves: once the
    // card's move has started, the answer turns false although its widget is still playing.
    EXPECT_TRUE(ui->IsMoveActionContainsCard(b));
    Frames();
    ASSERT_EQ(ui->started.size(), 3u);
    EXPECT_EQ(ui->started[0]->As<MoveCardPayload>()->card, a);
    EXPECT_EQ(ui->started[2]->As<MoveCardPayload>()->card, c);
    // Two non-pausing ends and one pausing end are owed. After three frames the batch reports its
    // count of 3 in one call, which takes 2 from the first counter and 1 from the second, and the
    // marker can start.
    EXPECT_EQ(ui->noPauseActionCount, 2);
    EXPECT_EQ(ui->pauseActionCount, 1);
    EXPECT_FALSE(ui->IsMoveActionContainsCard(b));
    EXPECT_EQ(FramesUntilStarted(marker), 3);  // the pipeline's three ends release it
    ExpectDrained();
}

// With no coin pop waiting, each shown card goes to the front. The list is therefore queued from
// its last entry to its first, which leaves the queue in list order, with the waiting delay on the
// first entry.
TEST_F(UIActionTest, ShownCardsPlayInListOrderInTwoBatches) {
    ui->handlers[T::ShowCard] = {.frames = 2, .batch = true};
    ItemUIInfoList entries;
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_shared<ItemUIInfo>();
        e->item = std::make_shared<Item>();
        e->cardFrom = UnitType::LibraryCard;
        e->unitObjectID = 10 + i;
        entries.push_back(e);
    }
    EventManager::ShowCard(entries, CardOption::Battle);
    ASSERT_EQ(ui->actionInfos.size(), 3u);
    auto shown = [&](size_t i) { return ui->started[i]->As<ShowCardPayload>()->card; };
    for (size_t i = 0; i < 3; ++i) {
        const auto* card = ui->actionInfos[i]->As<ShowCardPayload>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->card, entries[i]->item);
        EXPECT_EQ(card->unitObjectID, entries[i]->unitObjectID);
        EXPECT_EQ(card->cardFrom, UnitType::LibraryCard);
        EXPECT_EQ(card->option, CardOption::Battle);
        EXPECT_EQ(ui->actionInfos[i]->delayTime, i == 0 ? kUIWaitForHandler : 0.0f);
    }
    Frames();
    // The third entry (queued first) starts through its deferred start; its
    // dispatch plays the head, the first entry, which joins the batch.
    ASSERT_EQ(ui->started.size(), 2u);
    EXPECT_EQ(shown(0), entries[2]->item);
    EXPECT_EQ(shown(1), entries[0]->item);
    // The first entry pauses the queue, so the second entry stays behind and cannot join the batch
    // that is still open.
    ASSERT_EQ(ui->actionInfos.size(), 1u);
    Frames(1);
    EXPECT_EQ(ui->started.size(), 2u);  // the batch is still showing
    // The batch closes itself before it reports its two ends. The second entry, started by that
    // report, therefore finds no open batch and begins a new one, which needs another two frames.
    Frames(1);
    ASSERT_EQ(ui->started.size(), 3u);
    EXPECT_EQ(shown(2), entries[1]->item);
    Frames(2);
    ExpectDrained();
}

// Ends are taken from the non-pausing counter until it is empty, and the rest from the pausing
// one. With 1 and 2 running, three ends take 1 and then 2; with 3 and 1 running, a single end
// leaves 2 and 1. A negative count changes nothing.
TEST_F(UIActionTest, EndsComeFromTheNonPausingCountFirstAndNeverGoBelowZero) {
    struct Case {
        int n, p, count, expectN, expectP;
    };
    const std::vector<Case> cases = {
        {2, 1, 3, 0, 0},
        {1, 2, 3, 0, 0},
        {3, 1, 1, 2, 1},
        {0, 2, 1, 0, 1},
        {0, 0, 0, 0, 0},
        {2, 2, -1, 2, 2},
        {0, 1, 2, 0, 0},  // one end too many: dropped, not a
                          // negative count
        {1, 0, 4, 0, 0},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        ui->noPauseActionCount = c.n;
        ui->pauseActionCount = c.p;
        // Raised before each case, so that a lowered flag can only come from the call. It falls
        // even for a count of zero when no pausing action is running, and stays up in the case 0,
        // 2, 1, where one pausing action remains.
        ui->pauseNextAction = true;
        ui->UpdateUIActionCount(c.count, false);
        EXPECT_EQ(ui->noPauseActionCount, c.expectN) << c.n << " " << c.p << " " << c.count;
        EXPECT_EQ(ui->pauseActionCount, c.expectP) << c.n << " " << c.p << " " << c.count;
        // A deferred start may go on as soon as no pausing action is left.
        EXPECT_EQ(ui->pauseNextAction, c.expectP > 0) << c.n << " " << c.p << " " << c.count;
    }
    // Both cases with a surplus, two ends for one action and four ends for one, leave the counters
    // at zero. The surplus is reported in the log instead of being carried over to later actions.
    EXPECT_TRUE(log.Contains("more ends than started actions"));
}

// How long the queue waits after one action before the next one starts, for
// each kind of end: by the dispatcher, by a clock, or by a handler reporting
// after some frames.
TEST_F(UIActionTest, EachDelayWaitsForWhatEndsItsAction) {
    struct Case {
        T type;
        float delay;
        int handlerFrames;  // 0: no handler
        int minFrames, maxFrames;
    };
    // The frame bounds follow from a step of 1/60 second: a 0.2 second clock needs 12 steps, and
    // 13 is allowed for rounding and for the step in which the clock starts. A handler's bounds
    // are exact, because it counts frames itself.
    const std::vector<Case> cases = {
        {T::MoveCard, 0, 5, 0, 0},      // does not pause: runs beside the next
        {T::MoveCard, kWait, 5, 5, 5},  // until the handler reports
        {T::MoveCard, kWait, 40, 40, 40},
        {T::MoveCard, 0.2f, 5, 5, 5},  // a handler's own end: no clock on top
        {T::MoveCard, 0.2f, 30, 30, 30},
        {T::AttackAction, 0.2f, 0, 0, 0},  // no unit: over at once, its delay dropped
        {T::SummonAttack, kWait, 0, 0, 0},
        {T::PlayerEnergy, 0.2f, 0, 12, 13},  // no counter: ends, then the clock runs
        {T::UnitHP, 0.2f, 0, 12, 13},
        {T::UnitHP, kWait, 0, 0, 0},  // nothing would report: ended at once
        {T::ActionDelay, 0, 0, 0, 0},
        {T::ActionDelay, 0.2f, 0, 12, 13},
        {T::ActionDelay, kWait, 0, 0, 0},
        {T::ActionDelay, -1, 0, 0, 0},
        {T::PopCoin, kWait, 3, 3, 3},
        {T::PopCoin, kWait, 0, 0, 0},  // no coin label: ends at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " delay " + std::to_string(c.delay) +
                     " handler " + std::to_string(c.handlerFrames));
        ui->handlers.clear();
        if (c.handlerFrames > 0) ui->handlers[c.type] = {.frames = c.handlerFrames};
        auto first = Add(c.type, c.delay);
        auto next = Add(T::UnitBuffs, 0);
        // Each case begins with an idle queue, so the first action needs one step for its deferred
        // start. The count for the next action begins after that step, and 0 means that it started
        // in the same one.
        ASSERT_EQ(FramesUntilStarted(first), 1);
        const int waited = FramesUntilStarted(next);
        EXPECT_GE(waited, c.minFrames);
        EXPECT_LE(waited, c.maxFrames);
        // In the first case the next action starts while the move is still playing for five
        // frames. The extra steps let that handler report, so its end is not left over for the
        // following case.
        Frames(c.handlerFrames + 1);
        ExpectDrained();
    }
}

TEST_F(UIActionTest, TimedResumesHoldWhileTheGameIsPaused) {
    auto first = Add(T::ActionDelay, 0.2f);
    auto next = Add(T::UnitHP, 0);
    Frames();
    ASSERT_EQ(ui->StartedCount(first), 1);
    // The clock of a timed delay follows scaled game time, so 120 steps, two seconds of real time
    // and ten times the delay, bring it no nearer to its end. HaveUIAction() stays true meanwhile.
    engine::Time::timeScale = 0;
    Frames(120);
    EXPECT_EQ(ui->StartedCount(next), 0);
    EXPECT_TRUE(ui->HaveUIAction());
    engine::Time::timeScale = 1;
    // The full delay is still to run once time flows again: about 12 steps, with one step of
    // tolerance on either side.
    const int waited = FramesUntilStarted(next, 30);
    EXPECT_GE(waited, 11);
    EXPECT_LE(waited, 13);
    ExpectDrained();
}

TEST_F(UIActionTest, LongTimedDelayResumesAfterItsGameTime) {
    auto first = Add(T::ActionDelay, 998.5f);
    auto next = Add(T::UnitHP, 0);
    Frames();
    ASSERT_EQ(ui->StartedCount(first), 1);
    // After 998 seconds the delay of 998.5 still has nearly half a second to go; one more second
    // carries it past the end. A clock that lost precision over such a span would resume on the
    // wrong side of one of these checks.
    engine_->Advance(998.0f, 0.25f);
    EXPECT_EQ(ui->StartedCount(next), 0);
    engine_->Advance(1.0f, 0.25f);
    EXPECT_EQ(ui->StartedCount(next), 1);
    ExpectDrained();
}

// With no widget, panel or unit, every type ends at once (or after its clock),
// so the battle engine runs headless.
TEST_F(UIActionTest, EveryTypeWithoutAWidgetEnds) {
    for (int t = 0; t < kUIActionTypeCount; ++t) {
        for (float delay : {0.0f, kWait, 0.2f}) {
            const T type = static_cast<T>(t);
            SCOPED_TRACE(std::string(ToString(type)) + " delay " + std::to_string(delay));
            auto info = Add(type, delay);
            auto next = Add(T::UnitBuffs, 0);
            Frames();
            EXPECT_EQ(ui->StartedCount(info), 1);
            // With a 0.2 second delay some types run the clock and others end at once, so for that
            // delay nothing is asked of the next action yet. The comparison is exact because both
            // sides come from the same literal.
            if (delay != 0.2f) {
                EXPECT_EQ(ui->StartedCount(next), 1);
            }
            // Fourteen steps are about 0.233 seconds, enough for the 0.2 second clock to run out
            // before the next round adds its actions.
            Frames(14);
            EXPECT_EQ(ui->StartedCount(next), 1);
            ExpectDrained();
        }
    }
}

// A raise from any payload struct queues one record of that struct's type
// holding it, with the delay asked for.
TEST_F(UIActionTest, EveryPayloadStructRaisesAnActionOfItsOwnType) {
    auto raise = [&]<class P>(std::type_identity<P>) {
        constexpr T type = kUIActionTypeOf<P>;
        SCOPED_TRACE(std::string(ToString(type)));
        EventManager::UIAction(P{}, kWait);
        ASSERT_EQ(QueuedTypes(), std::vector<T>{type});
        const UIActionInfoPtr info = ui->actionInfos.front();
        // The order of the variant's alternatives must match the order of the enum, since the
        // index is compared with the type's numeric value. A payload inserted in only one of the
        // two would shift the rest and fail here.
        EXPECT_EQ(info->payload.index(), static_cast<size_t>(type));
        EXPECT_NE(info->As<P>(), nullptr);
        EXPECT_TRUE(info->WaitsForHandler());
        Frames();
        EXPECT_EQ(ui->StartedCount(info), 1);
        ExpectDrained();
    };
    // Unpacks the variant's alternatives and runs the check for each of them, so a new payload
    // struct is covered without being listed here. The null pointer serves only to deduce the
    // types and is not dereferenced.
    [&]<class... P>(std::variant<P...>*) {
        (raise(std::type_identity<P>{}), ...);
    }(static_cast<UIActionPayload*>(nullptr));
    // Default payloads cannot show whether field values get through, so one payload with distinct
    // values is raised as well. No frame is stepped, and the record can be examined while it
    // waits.
    ShowDamagePayload damage{3, 7, "red"};
    EventManager::UIAction(damage, 0.5f);
    ASSERT_EQ(ui->actionInfos.size(), 1u);
    const auto* queued = ui->actionInfos.front()->As<ShowDamagePayload>();
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->unitObjectID, 3);
    EXPECT_EQ(queued->damage, 7);
    EXPECT_EQ(queued->colour, "red");
    EXPECT_EQ(ui->actionInfos.front()->delayTime, 0.5f);
}

TEST_F(UIActionTest, AttackOfARemovedUnitEndsAndPlaysTheNextInTheSameCall) {
    for (T type : {T::AttackAction, T::UnderAttack, T::DropOutUnit, T::SummonAttack}) {
        SCOPED_TRACE(std::string(ToString(type)));
        // The record of starts grows over the whole test, so it is emptied for each type;
        // otherwise the exact comparison below would also see the earlier rounds.
        ui->started.clear();
        ui->startedFrame.clear();
        ui->pauseActionCount = 1;  // something is playing: both wait in the queue
        auto attack = Add(type, kWait);
        auto next = Add(T::UnitHP, kWait);
        // No frame is stepped after this call. The attack has no unit or card to act with, so its
        // waiting delay is dropped to 0 and the dispatcher goes straight on to the next action,
        // which has no handler and ends as well.
        ui->PlayNextUIAction(1, false);  // that something ends
        ASSERT_EQ(ui->started, (std::vector<UIActionInfoPtr>{attack, next}));
        EXPECT_EQ(attack->delayTime, 0.0f);
        ExpectDrained();
    }
}

// A choice among middle cards gives back its own pause at the start, but the queue does not move
// on by itself: the move still in progress must end first. Here that move takes five frames, and
// its report starts the UnitHP action.
TEST_F(UIActionTest, ChoiceAmongMiddleCardsReleasesItsPauseAndWaitsForTheNextEnd) {
    ui->handlers[T::MoveCard] = {.frames = 5};
    ui->handlers[T::SelectCard] = {.report = Report::Never};  // the open window
    auto skill = std::make_shared<Skill>();
    // This target type selects the behaviour under test. With a default skill the choice keeps its
    // pause until its window reports.
    skill->skillTargetType = UnitType::MiddleChooseCard;
    EventManager::UIAction(MoveCardPayload{.cardFrom = UnitType::HandCard,
                                           .destination = AttributeType::ToMiddleChoose,
                                           .card = std::make_shared<Item>()});
    EventManager::SelectCard({}, skill, nullptr, AttributeType::ToHand, CardOption::Battle,
                             nullptr);
    auto next = Add(T::UnitHP, 0);
    Frames();
    ASSERT_EQ(ui->started.size(), 2u);
    EXPECT_EQ(ui->started[1]->actionType, T::SelectCard);
    const auto* choice = ui->started[1]->As<SelectCardPayload>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->destination, AttributeType::ToHand);
    EXPECT_EQ(choice->option, CardOption::Battle);
    EXPECT_EQ(choice->skill, skill);
    EXPECT_EQ(ui->pauseActionCount, 0);
    EXPECT_FALSE(ui->pauseNextAction);
    EXPECT_FALSE(ui->HaveAction(T::SelectCard));  // started: no longer waiting
    Frames(3);
    // Both pause indicators are already down, yet nothing starts. Three frames have passed here
    // and two more follow, which makes up the move's five.
    EXPECT_EQ(ui->StartedCount(next), 0);  // moves on only with the move's end
    EXPECT_EQ(FramesUntilStarted(next), 2);
    ExpectDrained();
}

TEST_F(UIActionTest, ChoiceForOtherCardsWaitsForItsWindow) {
    // The handler reports after eight frames, and until then the choice is counted as one pausing
    // action, so the next one starts on exactly that frame.
    ui->handlers[T::SelectCard] = {.frames = 8};
    EventManager::SelectCard({}, std::make_shared<Skill>(), nullptr, AttributeType::ToHand,
                             CardOption::Battle, nullptr);
    auto next = Add(T::UnitHP, 0);
    Frames();
    EXPECT_EQ(ui->pauseActionCount, 1);
    EXPECT_EQ(FramesUntilStarted(next), 8);
    ExpectDrained();
}

// A pausing action whose handler counts its end without playing on: the
// queue must neither keep blocking deferred starts nor hold what waits.
TEST_F(UIActionTest, EndCountedWithoutPlayingOnDoesNotStallTheQueue) {
    ui->handlers[T::Dialog] = {.frames = 4, .report = Report::CountOnly};
    auto dialog = Add(DialogPayload{7, DialogState::Start}, kWait);
    auto waiting = Add(T::UnitHP, 0);
    Frames();
    ASSERT_EQ(ui->StartedCount(dialog), 1);
    // The handler only lowers the counter, so the queue has to notice by itself that it may
    // continue. It can do so in the frame of the report or in the one after, hence 4 or 5.
    const int waited = FramesUntilStarted(waiting, 20);
    EXPECT_GE(waited, 4);
    EXPECT_LE(waited, 5);
    ExpectDrained();

    // Idle again: a new action starts after one frame.
    ui->handlers[T::Dialog] = {.frames = 2, .report = Report::CountOnly};
    Add(DialogPayload{7, DialogState::Start}, kWait);
    // The dialog ends after two frames with nothing waiting behind it. A pause flag left standing
    // here would hold back the deferred start of the next action to be added.
    Frames(3);
    EXPECT_FALSE(ui->pauseNextAction);
    auto later = Add(T::UnitAttack, 0);
    EXPECT_EQ(FramesUntilStarted(later, 3), 1);
    ExpectDrained();
}

TEST_F(UIActionTest, HandlerStoppedWithItsWidgetStillEndsItsAction) {
    // A thousand frames lie far beyond the test's length, so the next action can start only
    // because the widget was destroyed.
    ui->handlers[T::AttackAction] = {.frames = 1000};
    auto attack = Add(AttackActionPayload{2}, kWait);
    auto next = Add(T::UnitHP, 0);
    Frames();
    ASSERT_EQ(ui->StartedCount(attack), 1);
    ASSERT_EQ(ui->widgets.size(), 1u);
    Frames(5);
    EXPECT_EQ(ui->StartedCount(next), 0);
    // Destroying the object stops the widget's sequence, and the end token held in it reports as
    // it goes. The tolerance of one to two frames leaves room for the destruction to take effect
    // within the step.
    engine::Destroy(ui->widgets[0]->gameObject());
    const int waited = FramesUntilStarted(next, 5);
    EXPECT_GE(waited, 1);
    EXPECT_LE(waited, 2);
    ExpectDrained();
}

TEST_F(UIActionTest, DeferredStartDoesNotStartAnActionTwice) {
    ui->handlers[T::MoveCard] = {.frames = 1000};
    Add(T::MoveCard, 0);
    Frames();
    ASSERT_EQ(ui->noPauseActionCount, 1);
    auto a = Add(T::UnitHP, kWait);  // idle queue: its start waits for the frame's end
    // The end is reported by hand while the deferred start of the new action is still pending.
    // When the frame's end comes, that start must find its record gone from the queue and do
    // nothing, or the action would play twice.
    ui->PlayNextUIAction(1, false);  // the move ends first and plays the head
    EXPECT_EQ(ui->StartedCount(a), 1);
    Frames(2);
    EXPECT_EQ(ui->StartedCount(a), 1);
    ExpectDrained();
    ui->UIAction(a);  // no longer queued: not started again
    EXPECT_EQ(ui->StartedCount(a), 1);
    ExpectDrained();
}

// A start takes its own action out of the queue, wherever it stands: at the
// head, or behind shown cards put ahead of it while its start waited for the
// frame's end. Every action then plays once, in that order.
TEST_F(UIActionTest, StartTakesItsOwnActionOutWhereverItStands) {
    struct Case {
        std::vector<T> ahead;  // added while the first one's start waits
        std::vector<T> started;
    };
    // In the last case the first ShowCard goes to the front, UnitAttack to the end and the second
    // ShowCard to the front again: ShowCard, ShowCard, UnitHP, UnitAttack. The pending start takes
    // UnitHP from the third place, and the rest then play from the head.
    const std::vector<Case> cases = {
        {{}, {T::UnitHP}},
        {{T::UnitAttack}, {T::UnitHP, T::UnitAttack}},
        {{T::ShowCard}, {T::UnitHP, T::ShowCard}},
        {{T::ShowCard, T::UnitAttack, T::ShowCard},
         {T::UnitHP, T::ShowCard, T::ShowCard, T::UnitAttack}},
    };
    for (const Case& c : cases) {
        ui->started.clear();
        const UIActionInfoPtr first = Add(T::UnitHP, 0);
        std::vector<UIActionInfoPtr> added;
        for (T t : c.ahead) added.push_back(Add(t, 0));
        Frames();
        std::vector<T> types;
        for (const UIActionInfoPtr& a : ui->started) types.push_back(a->actionType);
        EXPECT_EQ(types, c.started);
        EXPECT_EQ(ui->StartedCount(first), 1);
        for (const UIActionInfoPtr& a : added) EXPECT_EQ(ui->StartedCount(a), 1);
        ExpectDrained();
    }
}

TEST_F(UIActionTest, LongDelayZeroCascadeRunsInOneFrame) {
    std::vector<UIActionInfoPtr> all;
    // None of these actions pauses, so the whole queue has to run through in a single step. If
    // each start called the next one recursively, the stack would grow with the length of the
    // queue, here 20000 deep.
    for (int i = 0; i < 20000; ++i) all.push_back(Add(i % 2 ? T::UnitHP : T::ActionDelay, 0));
    Frames();
    ASSERT_EQ(ui->started, all);  // each once, in queue order
    ExpectDrained();
}

// Rules that run inside the queue whether or not anything is drawn.
TEST_F(UIActionTest, DeathRemovesTheUnitAndRaisesUnitDeathHeadless) {
    // The unit stands in column 2, and that column must come back with the hint. The slot gets a
    // background object of its own so that the test can see it being switched off.
    auto unit = AddUnit(5);
    auto* slot = engine::GameObject::Create("Slot")->AddComponent<Slot>();
    slot->coord = {2, 0};
    slot->background = engine::GameObject::Create("Background", slot->gameObject());
    unit->slot = slot;
    std::vector<UnitPtr> deaths;
    std::vector<std::pair<std::string, int>> hints;
    int tag = 0;
    // This listener clears the unit's slot, as leaving the board does. The background and the
    // column must therefore be taken from the slot before the event is raised, since afterwards
    // the unit no longer leads to them.
    EventManager::OnUnitDeathEvent.Join(&tag, 1, [&](UnitPtr u) {
        deaths.push_back(u);
        u->slot = nullptr;  // leaving the board clears the slot
    });
    EventManager::OnHintEvent.Join(&tag, 2,
                                   [&](std::string key, int col) { hints.emplace_back(key, col); });
    Add(UnitDeathPayload{5}, kWait);
    Add(UnitDeathPayload{99}, 0);  // unknown unit: nothing to remove
    auto next = Add(T::UnitHP, 0);
    // One step covers all three actions: no handler plays the waiting death, so it ends at once,
    // and the unknown unit causes neither a second event nor a second hint.
    Frames();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], unit);
    EXPECT_TRUE(camp->allUnits.empty());  // the unit left its camp
    EXPECT_EQ(camp->GetUnitByObjectID(5), nullptr);
    EXPECT_FALSE(slot->background->activeSelf());
    EXPECT_EQ(hints, (std::vector<std::pair<std::string, int>>{{"Hint11", 2}}));
    EXPECT_EQ(ui->StartedCount(next), 1);
    ExpectDrained();
}

TEST_F(UIActionTest, DamageToEnemiesFeedsTheScore) {
    // The camp decides what counts: damage to the unit of camp 200 reaches the score, damage to
    // the one of camp 100 does not. The colour has no influence, as both red 12 and white 7 are
    // passed on.
    AddUnit(6)->SetBasicAttribute(AttributeType::CampID, 200);
    AddUnit(1)->SetBasicAttribute(AttributeType::CampID, 100);
    EventManager::UIAction(ShowDamagePayload{6, 12, "red"});
    EventManager::UIAction(ShowDamagePayload{1, 4, "red"});
    EventManager::UIAction(ShowDamagePayload{6, 7, "white"}, 0.2f);
    Frames(20);
    EXPECT_EQ(scores, (std::vector<int>{12, 7}));
    ExpectDrained();
}

TEST_F(UIActionTest, SummonRefreshesTheUnitsStatus) {
    auto unit = AddUnit(8);
    unit->SetBasicAttribute(AttributeType::HealthPoint, 6);
    unit->SetBasicAttribute(AttributeType::Damage, 3);
    // The widget the summon's refresh reports to (made by the summon itself
    // once the board exists).
    unit->uiFightUnit = engine::GameObject::Create("Unit")->AddComponent<UIFightUnit>();
    Add(SummonActivePayload{8}, 0);
    Add(SummonActivePayload{42}, 0);  // no such unit: nothing to refresh
    Frames();
    ASSERT_GE(ui->started.size(), 3u);
    bool refreshed = false;
    // The search begins behind the two summons, because the refresh queues its actions while the
    // first summon is being started. It looks for one telling action, the unit's attack value of
    // 3, and leaves the number and order of the others open.
    for (size_t i = 2; i < ui->started.size(); ++i) {
        const auto* attack = ui->started[i]->As<UnitAttackPayload>();
        if (attack && attack->unitObjectID == 8 && attack->damage == 3) refreshed = true;
    }
    EXPECT_TRUE(refreshed);
    ExpectDrained();
}

TEST_F(UIActionTest, WidgetLookupFindsUnitsWithoutWidgets) {
    AddUnit(3);
    engine::Ref<UIFightUnit> widget;
    // The result tells whether the unit exists, not whether it has a widget: true with an empty
    // reference means a known unit that is not drawn. Callers must therefore test the reference as
    // well before using it.
    EXPECT_TRUE(ui->TryGetUIObject(3, widget));
    EXPECT_FALSE(widget);
    EXPECT_FALSE(ui->TryGetUIObject(4, widget));
    EXPECT_FALSE(ui->TryGetUIObject(-1, widget));
    EXPECT_FALSE(ui->GetUIObject(3));
}

TEST_F(UIActionTest, CoinChangesQueueAPopAndNoChangeQueuesNothing) {
    ui->ShowCoin(40, 0);
    EXPECT_TRUE(ui->actionInfos.empty());
    // The first argument is the new total and the second the change; only a change other than zero
    // queues a pop. A loss is queued like a gain, with its sign kept.
    ui->ShowCoin(40, -5);
    ASSERT_EQ(ui->actionInfos.size(), 1u);
    const auto* pop = ui->actionInfos[0]->As<PopCoinPayload>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->coin, 40);
    EXPECT_EQ(pop->changeCoin, -5);
    EXPECT_TRUE(ui->actionInfos[0]->WaitsForHandler());
    Frames();
    ExpectDrained();
}

TEST_F(UIActionTest, ShellQuestionsWithNoPanelOpen) {
    EXPECT_FALSE(ui->HavePopWindow());
    EXPECT_FALSE(ui->HaveActiveDialog());
    EXPECT_FALSE(ui->HaveChoosePanel());
    // No panel object exists in this fixture, so the answer follows the state set here rather than
    // the presence of a panel.
    ui->SetChoosePanelState(true);
    EXPECT_TRUE(ui->HaveChoosePanel());
    EXPECT_EQ(ui->GetDeviceOrientation(), 3);
    EXPECT_EQ(ui->GetLanguage(), "English");
}

TEST(UIActionLogTest, LineNamesTheTypeAndItsIdentifyingFields) {
    auto card = [](int id) {
        auto c = std::make_shared<Item>();
        c->ID = id;
        return c;
    };
    struct Case {
        UIActionPayload payload;
        std::string line;
    };
    // An empty card list is written as a dash, while a null card inside a list, or a null single
    // card, is written as -1, so positions in the list are kept. Enum values appear as numbers and
    // are computed here, so reordering an enum does not break the expected text.
    const std::vector<Case> cases = {
        {UnitHPPayload{4, 12}, "UnitHP unit=4 hp=12"},
        {ShowButtonPayload{}, "ShowButton"},
        {CardOptionPayload{{}, 2, CardOption::Reward},
         "CardOption cards=- count=2 option=" +
             std::to_string(static_cast<int>(CardOption::Reward))},
        {CardOptionPayload{{card(31)}, 1, CardOption::None},
         "CardOption cards=31 count=1 option=" +
             std::to_string(static_cast<int>(CardOption::None))},
        {SelectCardPayload{{card(7), nullptr, card(9)},
                           nullptr,
                           nullptr,
                           nullptr,
                           AttributeType::None,
                           CardOption::Battle},
         "SelectCard cards=7,-1,9 destination=" +
             std::to_string(static_cast<int>(AttributeType::None)) +
             " option=" + std::to_string(static_cast<int>(CardOption::Battle))},
        {SummonAttackPayload{nullptr}, "SummonAttack card=-1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIActionQueue::ActionLogLine(UIActionInfo(c.payload)), c.line);
}

TEST_F(UIActionTest, ActionLogKeepsTheQueuedActionsOnlyWhileOpen) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the trailing X characters in place, so the string must be writable, and the
    // path can be built from it only after the call. Each run thus gets a directory of its own.
    std::string pattern = (fs::temp_directory_path() / "tovran-actions-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    auto read = [](const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };

    EventManager::UIAction(UnitHPPayload{1, 2});  // before any log: nowhere
    ASSERT_TRUE(UIActionQueue::OpenActionLog((dir / "first").string()));
    EventManager::UIAction(UnitHPPayload{1, 3});
    EventManager::UIAction(LibraryTopPayload{1, 0});
    EventManager::UIAction(LibraryTopPayload{1, 0});  // a repeat of the last top card state
    EventManager::UIAction(DialogPayload{7, DialogState::Start});  // the interface's own
    UIActionQueue::LogDialogStart(7);
    // Top card states are compared with the last state written, not with the last line. The dialog
    // line in between does not make this a new state, so nothing is written; the next raise, with
    // faceUp 0, differs and is.
    EventManager::UIAction(LibraryTopPayload{1, 0});  // not the last line, still the last state
    EventManager::UIAction(LibraryTopPayload{0, 0});
    // An empty path closes the log and counts as success. The file is read only after this, when
    // its lines are complete. Seven raises and one dialog note went in while it was open or
    // closing, and four lines come out.
    ASSERT_TRUE(UIActionQueue::OpenActionLog({}));
    EventManager::UIAction(UnitHPPayload{1, 4});  // after closing: nowhere
    EXPECT_EQ(read(dir / "first"),
              "UnitHP unit=1 hp=3\nLibraryTop faceUp=1 canUse=0\nDialogStart dialog=7\n"
              "LibraryTop faceUp=0 canUse=0\n");

    // A log that cannot be made writes nothing and lets the queue run on; a
    // later one starts afresh, its first top card state written again.
    EXPECT_FALSE(UIActionQueue::OpenActionLog((dir / "none" / "log").string()));
    EventManager::UIAction(UnitHPPayload{1, 5});
    ASSERT_TRUE(UIActionQueue::OpenActionLog((dir / "second").string()));
    // This equals the last state of the first log and would be dropped as a repeat if opening a
    // log did not also forget the remembered state.
    EventManager::UIAction(LibraryTopPayload{0, 0});
    ASSERT_TRUE(UIActionQueue::OpenActionLog({}));
    EXPECT_EQ(read(dir / "second"), "LibraryTop faceUp=0 canUse=0\n");
    EXPECT_FALSE(fs::exists(dir / "none"));

    // No frame has been stepped until now, so the log lines were written when the actions were
    // queued, not when they started. This step plays them all, those raised without a log
    // included.
    Frames();
    ExpectDrained();
    // With an error code the removal does not throw, so a failed cleanup cannot fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(UIActionTest, DisabledManagerLeavesTheEvents) {
    // Deactivating the object runs OnDisable, after which a raise finds no listener and is lost
    // rather than kept for later. Activating it joins again, and the exact count of one shows that
    // it joined once and not twice.
    ui->gameObject()->SetActive(false);
    EventManager::UIAction(UnitHPPayload{1, 3});
    EXPECT_TRUE(ui->actionInfos.empty());
    ui->gameObject()->SetActive(true);
    EventManager::UIAction(UnitHPPayload{1, 3});
    EXPECT_EQ(ui->actionInfos.size(), 1u);
}

}  // namespace
}  // namespace tovran::uitest
