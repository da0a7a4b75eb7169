// The event hub: handlers run in joining order, a raise walks the list as it
// was when the raise began, and leave removes the last occurrence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/UIActionInfo.h"
#include "bridge/UIActionType.h"
#include "data/Enums.h"
#include "data/Item.h"

namespace tovran {
namespace {

// These tests join handlers to the events of EventManager, raise each event through its matching
// function, such as KeyDown for OnKeyDownEvent, and compare what the handlers recorded with an
// expected sequence. A handler joins either as a receiver with a member function or as an owner
// with an integer tag and a lambda, and Leave names it by the same pair. The events are shared
// between tests, while receivers and captured variables are locals of one test body, so the
// fixture resets the hub on both sides of every test.
class EventHubTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetAll(); }
    // The test body's locals are already destroyed here, so handlers still pointing at them must
    // be dropped before another raise.
    void TearDown() override { EventManager::ResetAll(); }

    std::vector<std::string> calls;
};

// Receivers hold a pointer to the fixture's log, not a log each, so the order of calls across
// several receivers can be seen.
struct Receiver {
    std::vector<std::string>* calls;
    std::string name;
    void OnKey(int key) { calls->push_back(name + std::to_string(key)); }
};

TEST_F(EventHubTest, HandlersRunInJoiningOrderWithTheRaisedArguments) {
    Receiver a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    // Joined as b, a, c so that joining order differs from both name order and declaration order.
    EventManager::OnKeyDownEvent.Join(&b, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Join(&c, &Receiver::OnKey);
    EventManager::KeyDown(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b7", "a7", "c7"}));
}

TEST_F(EventHubTest, JoinedTwiceRunsTwiceAndLeavingOnceLeavesOne) {
    Receiver a{&calls, "a"};
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    EventManager::KeyDown(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a1"}));
    // Emptied so that the second raise is compared on its own.
    calls.clear();
    EventManager::OnKeyDownEvent.Leave(&a, &Receiver::OnKey);
    EventManager::KeyDown(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2"}));
}

TEST_F(EventHubTest, LeaveRemovesTheLastOccurrenceOnly) {
    Receiver a{&calls, "a"}, b{&calls, "b"};
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Join(&b, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    // The list is a, b, a here. Taking out the last a leaves a, b; taking out the first would give
    // b3, a3.
    EventManager::OnKeyDownEvent.Leave(&a, &Receiver::OnKey);
    EventManager::KeyDown(3);
    // The first a stays in front of b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST_F(EventHubTest, LeavingWithAnUnknownHandlerOrReceiverChangesNothing) {
    Receiver a{&calls, "a"}, other{&calls, "x"};
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    // Only the receiver differs from the joined handler, so a match on the function alone would
    // wrongly remove a.
    EventManager::OnKeyDownEvent.Leave(&other, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Leave(&a, 99);
    EventManager::KeyDown(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a4"}));
}

TEST_F(EventHubTest, JoinsAndLeavesDuringARaiseTakeEffectFromTheNextRaise) {
    Receiver late{&calls, "late"};
    bool changed = false;
    EventManager::OnKeyDownEvent.Join(this, 1, [&](int k) {
        calls.push_back("first" + std::to_string(k));
        // This handler stays joined and runs again in the second raise; the flag limits the
        // changes to the first.
        if (changed) return;
        changed = true;
        // Leaves the second handler and joins a new one in the middle of the raise.
        EventManager::OnKeyDownEvent.Leave(this, 2);
        EventManager::OnKeyDownEvent.Join(&late, &Receiver::OnKey);
    });
    EventManager::OnKeyDownEvent.Join(
        this, 2, [&](int k) { calls.push_back("second" + std::to_string(k)); });

    EventManager::KeyDown(1);
    // The second handler still runs although it left before its turn, and late is not called yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    EventManager::KeyDown(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST_F(EventHubTest, RaisingWithNoHandlerDoesNothing) {
    Receiver a{&calls, "a"};
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Leave(&a, &Receiver::OnKey);
    // The list was filled and then emptied, so this covers more than an event nobody ever joined.
    EXPECT_EQ(EventManager::OnKeyDownEvent.Count(), 0u);
    EventManager::KeyDown(5);
    EventManager::BattleStart(0);
    EventManager::MoveCard({}, UnitType::HandCard, AttributeType::ToDiscard, nullptr, nullptr);
    EventManager::UIAction(DropOutUnitPayload{1, 0});
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventHubTest, ReceiversOfTheSameClassAreToldApart) {
    Receiver a{&calls, "a"}, b{&calls, "b"};
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Join(&b, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Leave(&a, &Receiver::OnKey);
    EventManager::KeyDown(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"b6"}));
}

// The list is taken by value, so a raise that moved its cards into one handler would show as a
// size of 0 in a later one.
struct ListReceiver {
    std::vector<size_t>* sizes;
    void OnOption(ItemList cards, int, CardOption) { sizes->push_back(cards.size()); }
};

TEST_F(EventHubTest, EveryHandlerOfAListOrRecordByValueSeesItWholeAndTheRaisersOwnIsLeftAlone) {
    std::vector<size_t> sizes;
    ListReceiver member{&sizes};
    // A member handler and a lambda, each first and last in turn.
    EventManager::OnSelectCardOptionEvent.Join(&member, &ListReceiver::OnOption);
    EventManager::OnSelectCardOptionEvent.Join(
        this, 1, [&](ItemList cards, int, CardOption) { sizes.push_back(cards.size()); });
    EventManager::OnSelectCardOptionEvent.Join(&member, &ListReceiver::OnOption);
    const ItemList cards = {std::make_shared<Item>(), std::make_shared<Item>()};
    EventManager::SelectCardOption(cards, 1, CardOption::Battle);
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 2}));
    EXPECT_EQ(cards.size(), 2u);
    // The size alone would not reveal elements that had been moved from, so the pointers are
    // checked too.
    EXPECT_TRUE(cards[0] && cards[1]);

    std::vector<UIActionInfoPtr> seen;
    for (int tag : {1, 2, 3})
        EventManager::OnUIActionEvent.Join(this, tag,
                                           [&](UIActionInfoPtr info) { seen.push_back(info); });
    EventManager::UIAction(DropOutUnitPayload{4, 1}, 0.5f);
    // Stops the test here on a wrong count, because seen[0] is read below.
    ASSERT_EQ(seen.size(), 3u);
    for (const UIActionInfoPtr& info : seen) {
        // Pointer equality: the three handlers must receive one and the same record, not a copy
        // each.
        ASSERT_EQ(info, seen[0]);
        ASSERT_NE(info, nullptr);
    }
    const auto* drop = seen[0]->As<DropOutUnitPayload>();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->unitObjectID, 4);
    EXPECT_EQ(seen[0]->delayTime, 0.5f);
}

TEST_F(EventHubTest, AMoveAndAChoiceReachTheirHandlersWithTheRaisersCardsAndUnits) {
    const ItemList cards = {std::make_shared<Item>(), std::make_shared<Item>()};
    // Handlers get the move by reference, so the cards are copied out for comparison after the
    // raise.
    std::vector<ItemList> movedSeen;
    EventManager::OnMoveCardEvent.Join(this, 1, [&](const MoveCardEventInfo& m) {
        movedSeen.push_back(m.cards);
        EXPECT_EQ(m.cardFrom, UnitType::HandCard);
        EXPECT_EQ(m.destination, AttributeType::ToDiscard);
        EXPECT_EQ(m.fromUnit, nullptr);
        EXPECT_EQ(m.toUnit, nullptr);
    });
    EventManager::OnMoveCardEvent.Join(
        this, 2, [&](const MoveCardEventInfo& m) { movedSeen.push_back(m.cards); });
    EventManager::MoveCard(cards, UnitType::HandCard, AttributeType::ToDiscard, nullptr, nullptr);
    // Cards compare by pointer, so two new items match only if the very same objects arrive, in
    // the same order.
    EXPECT_EQ(movedSeen, (std::vector<ItemList>{cards, cards}));

    // Expectations inside a handler that never runs would pass unnoticed; the count proves it ran
    // exactly once.
    int chosen = 0;
    EventManager::OnSelectCardEvent.Join(this, 1, [&](const SelectCardEventInfo& c) {
        EXPECT_EQ(c.cards, cards);
        EXPECT_EQ(c.skill, nullptr);
        EXPECT_EQ(c.destination, AttributeType::ToHand);
        EXPECT_EQ(c.option, CardOption::Battle);
        ++chosen;
    });
    EventManager::SelectCard(cards, nullptr, nullptr, AttributeType::ToHand, CardOption::Battle,
                             nullptr);
    EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace tovran
