// Key presses reach the game as the event hub's AnyKeyDown, KeyDown and
// KeyUp, in the order they arrived, while the relay is enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "engine/UiFixture.h"
#include "engine/ui/KeyCode.h"
#include "presentation/KeyEventSource.h"

namespace tovran::test {
namespace {

// Queues raw key changes, runs one frame and compares what the hub's listeners recorded. The three
// listeners write into one shared list, so the tests check the order between different events as
// well as their content. The relay sits on its own object, which lets a test switch it off by
// deactivating that object.
class KeyEventsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        EventManager::ResetAll();
        EventManager::OnAnyKeyDownEvent.Join(this, 1, [this](int k) { Add("any", k); });
        EventManager::OnKeyDownEvent.Join(this, 2, [this](int k) { Add("down", k); });
        EventManager::OnKeyUpEvent.Join(this, 3, [this](int k) { Add("up", k); });
        relay = engine::GameObject::Create("Keys")->AddComponent<KeyEventSource>();
    }
    void TearDown() override {
        // The listeners capture this fixture, so they are dropped before it is torn down.
        EventManager::ResetAll();
        UiFixture::TearDown();
    }
    void Add(const char* kind, int code) {
        keys.push_back(std::string(kind) + ":" + std::to_string(code));
    }

    KeyEventSource* relay = nullptr;
    std::vector<std::string> keys;
};

TEST_F(KeyEventsTest, PressesAndReleasesBecomeHubEvents) {
    engine::Input::QueueKey('a', true);
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    engine::Input::QueueKey('a', false);
    Step();
    // Each press raises "any" before "down", while a release raises only "up"; 'a' is 97 and
    // Escape is 27.
    EXPECT_EQ(keys, (std::vector<std::string>{"any:97", "down:97", "any:27", "down:27", "up:97"}));
}

TEST_F(KeyEventsTest, DisabledRelayRaisesNothing) {
    relay->gameObject()->SetActive(false);
    engine::Input::QueueKey(engine::KeyCode::Return, true);
    Step();
    EXPECT_TRUE(keys.empty());
    relay->gameObject()->SetActive(true);
    engine::Input::QueueKey(engine::KeyCode::Return, false);
    // Only the release arrives: the press queued while the relay was off is lost, not delivered
    // later.
    Step();
    EXPECT_EQ(keys, (std::vector<std::string>{"up:13"}));
}

}  // namespace
}  // namespace tovran::test
