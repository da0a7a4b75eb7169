// Scene objects of a battle: an interact object reacting to the pointer, to
// the hub's interact-object and object events and to the player's contact;
// the object that removes itself; the enemy-choice anchor.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/AIManager.h"
#include "battle/HideObject.h"
#include "battle/InteractObject.h"
#include "battle/InteractTrigger.h"
#include "bridge/EventManager.h"
#include "data/AttributeType.h"
#include "data/Unit.h"
#include "engine/UiFixture.h"
#include "ui/battle/UIFightUnit.h"

namespace tovran::test {
namespace {

// Each test starts from one clickable chest with ID 7 and two recorders on the event hub: raised
// collects status events and hints collects hint events, both in order of arrival. Tests drive the
// chest through the pointer helpers, the hub or a direct call, then read its state and these two
// lists.
class SceneObjectsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The hub's events are static, so listeners left from another test would still be called.
        // They are cleared before this fixture joins its own.
        EventManager::ResetAll();
        EventManager::OnStatusEvent.Join(this, 1,
                                         [this](const StatusPtr& s) { raised.push_back(s); });
        EventManager::OnHintEvent.Join(
            this, 2, [this](const std::string& key, int col) { hints.emplace_back(key, col); });
        // A clickable chest: a picture on the interface canvas, a click mark
        // and an animator with the "on" clip (scales) and a "shake" (moves).
        engine::GameObject* g = Box("Chest", {0, 0}, {200, 200});
        chest = g->AddComponent<InteractObject>();
        chest->ID = 7;
        // The mark is a child of the chest, so a change to the whole object reaches it too. It
        // sits 150 above the centre, clear of the points the tests click.
        mark = Box("Mark", {0, 150}, {40, 40}, g);
        chest->clickMark.Reset(mark);
        auto* animator = g->AddComponent<engine::Animator>();
        animator->AddClip(Clip("on", engine::AnimatedProperty::Scale, {2, 2, 2}));
        animator->AddClip(Clip("off", engine::AnimatedProperty::Scale, {0.5f, 0.5f, 0.5f}));
        animator->AddClip(Clip("shake", engine::AnimatedProperty::Position, {5, 0, 0}));
        // The canvas's world units are screen pixels: this places the chest
        // at the screen's centre, where the pointer helpers aim.
        chest->position = {960, 540, 0};
        // The first argument is added to the x of position and the second becomes levelIndex, so
        // with 0 the chest stays at x = 960.
        chest->Init(0, 3);
        Step();
    }
    void TearDown() override {
        // The joined listeners capture this fixture, so they must leave the hub before it is torn
        // down.
        EventManager::ResetAll();
        UiFixture::TearDown();
    }
    static engine::AnimationClip Clip(const std::string& name, engine::AnimatedProperty p,
                                      engine::Vec3 v) {
        engine::AnimationClip c;
        c.name = name;
        c.length = 1;
        // Both keys hold the same value, so the clip has its full effect from the first sample and
        // tests can read the transform without letting time pass.
        c.tracks.push_back({p, {{0, v}, {1, v}}});
        return c;
    }
    static ObjectEventPtr Ev(int id, std::string trigger = {}) {
        auto e = std::make_shared<ObjectEvent>();
        e->ID = id;
        e->trigger = std::move(trigger);
        return e;
    }

    InteractObject* chest = nullptr;
    engine::GameObject* mark = nullptr;
    std::vector<StatusPtr> raised;
    std::vector<std::pair<std::string, int>> hints;
};

TEST_F(SceneObjectsTest, ClickRaisesClickStatusOnlyWhileEnabled) {
    // The chest is 200 by 200, so 20 across and 30 down from its centre is well inside the 100 on
    // each side.
    Click({20, -30});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], chest->clickStatus);

    EventManager::InteractObject(7, InteractState::Disable);
    EXPECT_EQ(chest->interactState, InteractState::Disable);
    EXPECT_FALSE(mark->activeSelf());
    Click({20, -30});
    EXPECT_EQ(raised.size(), 1u);
    // A click beside the chest reaches nothing.
    EventManager::InteractObject(7, InteractState::Enable);
    // The chest is enabled again first, so the missing status comes from the position alone: 400
    // across is far beyond its half width of 100.
    Click({400, 0});
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(SceneObjectsTest, InteractEventsFollowTheTable) {
    struct Row {
        int id;
        InteractState state;
        InteractState expected;
        bool markShown;
        size_t hintCount;
    };
    // The rows run in order on the same chest, so each starts from the state the one before left,
    // and hintCount is a running total. Row four goes from Disable to Enable and adds the only
    // hint; row six asks for Enable again after Interacted and adds none.
    const Row rows[] = {
        {8, InteractState::Disable, InteractState::Enable, true, 0},  // another object's event
        {7, InteractState::Disable, InteractState::Disable, false, 0},
        {7, InteractState::Finish, InteractState::Disable, false, 0},  // other states: nothing
        {7, InteractState::Enable, InteractState::Enable, true, 1},
        {7, InteractState::Interacted, InteractState::Interacted, false, 1},
        {7, InteractState::Enable, InteractState::Interacted, false, 1},  // Interacted is final
        {7, InteractState::Disable, InteractState::Interacted, false, 1},
    };
    for (const Row& r : rows) {
        EventManager::InteractObject(r.id, r.state);
        EXPECT_EQ(chest->interactState, r.expected) << static_cast<int>(r.state);
        EXPECT_EQ(mark->activeSelf(), r.markShown) << static_cast<int>(r.state);
        EXPECT_EQ(hints.size(), r.hintCount) << static_cast<int>(r.state);
    }
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints[0], std::make_pair(std::string("UI80"), -1));
}

TEST_F(SceneObjectsTest, EnableWithoutClickMarkShowsNoHint) {
    // This empties only the chest's reference; the mark object itself stays in the scene. The
    // state must still change without it.
    chest->clickMark.Reset();
    EventManager::InteractObject(7, InteractState::Disable);
    EventManager::InteractObject(7, InteractState::Enable);
    EXPECT_EQ(chest->interactState, InteractState::Enable);
    EXPECT_TRUE(hints.empty());
}

TEST_F(SceneObjectsTest, SceneLayerMovesTheWholeObject) {
    // This state is a command rather than a state to keep: it moves the chest and its child to
    // layer 8 and leaves interactState at Enable.
    EventManager::InteractObject(7, InteractState::SceneLayer);
    EXPECT_EQ(chest->gameObject()->layer, 8);
    EXPECT_EQ(mark->layer, 8);
    EXPECT_EQ(chest->interactState, InteractState::Enable);
}

TEST_F(SceneObjectsTest, ObjectEventsFireOpenCloseAndListedTriggers) {
    chest->openEvent = Ev(1);
    chest->closeEvent = Ev(2);
    // Event 1 matches the open event and the first entry here, while event 3 is never sent, so its
    // entry must have no effect.
    chest->objectEvents = {Ev(1, "shake"), Ev(3, "shake")};
    engine::Transform* t = chest->transform();
    const engine::Vec3 start = t->localPosition();

    EventManager::ObjectEvent(2);
    EXPECT_EQ(chest->animator->currentState(), "off");
    EXPECT_FLOAT_EQ(t->localScale().x, 0.5f);

    // Matching both the open event and a listed one: "on", then the entry.
    EventManager::ObjectEvent(1);
    // Scale 2 comes from "on" and x = 5 from "shake". Both hold because the two clips animate
    // different properties, and "shake" is the current state because it is played last.
    EXPECT_FLOAT_EQ(t->localScale().x, 2);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    EXPECT_EQ(chest->animator->currentState(), "shake");
    EXPECT_NE(start.x, 5);

    // A disabled object no longer listens.
    chest->gameObject()->SetActive(false);
    // Event 2 would switch the animator to "off" if the chest were still listening.
    EventManager::ObjectEvent(2);
    EXPECT_EQ(chest->animator->currentState(), "shake");
}

TEST_F(SceneObjectsTest, ContactByThePlayerRaisesTheContactStatus) {
    auto* trigger = chest->gameObject()->AddComponent<InteractTrigger>();
    trigger->interactObject.Reset(chest);
    auto body = [](float camp) {
        auto unit = std::make_shared<Unit>();
        unit->SetBasicAttribute(AttributeType::CampID, camp);
        return unit;
    };
    struct Row {
        float camp;
        size_t raisedCount;
    };
    // Counts are running totals. Camp 100.7 still raises the status, so the fraction is dropped,
    // not rounded up to 101; camps 200 and 1 leave the total at 2.
    const Row rows[] = {{100, 1}, {100.7f, 2}, {200, 2}, {1, 2}};
    std::vector<UnitPtr> keep;
    for (const Row& r : rows) {
        engine::GameObject* g = engine::GameObject::Create("Body");
        auto* widget = g->AddComponent<UIFightUnit>();
        // The list holds a shared pointer to each unit, so it lives through the checks however the
        // widget refers to it.
        keep.push_back(body(r.camp));
        widget->unit = keep.back();
        trigger->OnTriggerEnter2D(g);
        EXPECT_EQ(raised.size(), r.raisedCount) << r.camp;
    }
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0], chest->status);
    // A body without a unit is ignored.
    trigger->OnTriggerEnter2D(engine::GameObject::Create("Rock"));
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(SceneObjectsTest, InitPlacesTheObjectAndObjectDestroyRemovesIt) {
    chest->position = {1.5f, -2, 9};
    // The x is 1.5 + 10 = 11.5, y is taken as it is, and z becomes 0 although position holds 9.
    chest->Init(10, 4);
    EXPECT_EQ(chest->levelIndex, 4);
    engine::Vec3 p = chest->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 11.5f);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_FLOAT_EQ(p.z, 0);
    // The plain chest pointer must not be used once the object is gone, so the removal is observed
    // through a reference that turns false.
    engine::Ref<InteractObject> ref(chest);
    chest->ObjectDestroy();
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(SceneObjectsTest, HideObjectRemovesItselfAtStart) {
    engine::GameObject* g = engine::GameObject::Create("Marker");
    g->AddComponent<HideObject>();
    engine::Ref<engine::GameObject> ref(g);
    // One step is enough for the object both to start and to be removed.
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(SceneObjectsTest, EnemyChoiceAnchorIsFoundAndRecorded) {
    // This needs a scene without an AIManager. The component then has to be recorded as soon as it
    // is added, since no step runs before the second check.
    EXPECT_EQ(AIManager::GetInstance(), nullptr);
    auto* ai = engine::GameObject::Create("AI")->AddComponent<AIManager>();
    EXPECT_EQ(AIManager::GetInstance(), ai);
}

}  // namespace
}  // namespace tovran::test
