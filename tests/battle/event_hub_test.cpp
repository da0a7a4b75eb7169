// The event hub: handlers run in joining order, a raise walks the list as it
// was when the raise began, and leave removes the last occurrence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/UIActionType.h"
#include "data/Enums.h"

namespace tovran {
namespace {

class EventHubTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ResetAll(); }
    void TearDown() override { EventManager::ResetAll(); }

    std::vector<std::string> calls;
};

struct Receiver {
    std::vector<std::string>* calls;
    std::string name;
    void OnKey(int key) { calls->push_back(name + std::to_string(key)); }
};

TEST_F(EventHubTest, HandlersRunInJoiningOrderWithTheRaisedArguments) {
    Receiver a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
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
    EventManager::OnKeyDownEvent.Leave(&a, &Receiver::OnKey);
    EventManager::KeyDown(3);
    // The first a stays in front of b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST_F(EventHubTest, LeavingWithAnUnknownHandlerOrReceiverChangesNothing) {
    Receiver a{&calls, "a"}, other{&calls, "x"};
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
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
        if (changed) return;
        changed = true;
        // Leaves the second handler and joins a new one in the middle of the raise.
        EventManager::OnKeyDownEvent.Leave(this, 2);
        EventManager::OnKeyDownEvent.Join(&late, &Receiver::OnKey);
    });
    EventManager::OnKeyDownEvent.Join(
        this, 2, [&](int k) { calls.push_back("second" + std::to_string(k)); });

    EventManager::KeyDown(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    EventManager::KeyDown(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST_F(EventHubTest, RaisingWithNoHandlerDoesNothing) {
    Receiver a{&calls, "a"};
    EventManager::OnKeyDownEvent.Join(&a, &Receiver::OnKey);
    EventManager::OnKeyDownEvent.Leave(&a, &Receiver::OnKey);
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

}  // namespace
}  // namespace tovran
