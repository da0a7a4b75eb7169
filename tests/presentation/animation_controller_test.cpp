// Effect objects as they play: a flying effect reaches its target at its
// speed whatever the frame rate, bursts, holds a second of real time (also
// with the game paused) and is removed; a lasting one stays; an effect the
// queue waits on releases it once; the effect manager makes its templates
// from the table and lifts effects by their offset.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "data/DataHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "presentation/AnimationController.h"
#include "presentation/EffectManager.h"
#include "support/BattleHarness.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran {
namespace {

// Steps a real engine by hand and checks, between steps, where an effect stands, whether its burst
// exists and whether its object still lives. The fixture's harness owns that engine, and Frames is
// how the tests let time pass. The fixture also changes state that outlives a single test, namely
// the log switch, the time scale and the fx_burst template, and puts it back in TearDown. The
// curve test at the end needs none of this and calls a static function directly.
class AnimationControllerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        harness = std::make_unique<test::BattleHarness>(5);
        // The burst is made as a child of the parent passed in and under its own name, which is
        // what lets a test find it with FindChild on the effect.
        engine::Templates::Register("fx_burst", [](engine::GameObject* parent) {
            return engine::GameObject::Create("fx_burst", parent);
        });
    }
    // This also runs when a failed ASSERT leaves a test early, so a test that stops game time
    // cannot leave it stopped for the next one.
    void TearDown() override {
        engine::Templates::Unregister("fx_burst");
        engine::Time::timeScale = 1;
        harness.reset();
        engine::Log::SetEnabled(true);
    }
    // The effect is returned before it plays, so a test can still set fields such as the
    // projectile or the action type before calling Play.
    AnimationController* Effect(engine::Vec3 at) {
        auto* g = engine::GameObject::Create("fx");
        g->transform()->SetPosition(at);
        auto* c = g->AddComponent<AnimationController>();
        c->speed = 100;
        c->impactParticle = "fx_burst";
        return c;
    }
    // Runs n frames of dt seconds each: 70 frames of 1/60 make about 1.17 s, just past a
    // one-second hold.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) harness->engine().Step(dt);
    }
    std::unique_ptr<test::BattleHarness> harness;
};

TEST_F(AnimationControllerTest, AFlightTakesItsDistanceOverItsSpeedAtAnyFrameRate) {
    for (float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        AnimationController* c = Effect({0, 0, 0});
        // The Ref turns false once the object is destroyed, while the raw pointer c would dangle,
        // so the Ref is asserted before c is read again.
        engine::Ref<engine::GameObject> object(c->gameObject());
        c->Play({200, 0, 0}, false, false);
        // 200 units at 100 a second: on its way after 1.5 s, there by 2.1 s.
        Frames(static_cast<int>(1.5f * fps), 1 / fps);
        ASSERT_TRUE(object);
        EXPECT_LT(c->transform()->position().x, 199.0f);
        EXPECT_EQ(object->FindChild("fx_burst"), nullptr);
        // At 30 fps this adds 18 frames to the first 45, at 60 fps 36 to 90; both come to 2.1 s,
        // just after the two-second flight.
        Frames(static_cast<int>(0.6f * fps), 1 / fps);
        EXPECT_NEAR(c->transform()->position().x, 200.0f, 0.11f);
        EXPECT_NE(object->FindChild("fx_burst"), nullptr) << "the burst shows on arrival";
        Frames(static_cast<int>(1.1f * fps), 1 / fps);
        EXPECT_FALSE(object) << "removed a second after arriving";
    }
}

TEST_F(AnimationControllerTest, TheHoldRunsInRealTimeAndALastingEffectStays) {
    // Game time is stopped before either effect starts, so only real time can end the hold.
    engine::Time::timeScale = 0;
    AnimationController* still = Effect({5, 5, 0});
    engine::Ref<engine::GameObject> removed(still->gameObject());
    still->Play({5, 5, 0}, false, false);
    AnimationController* lasting = Effect({0, 0, 0});
    engine::Ref<engine::GameObject> kept(lasting->gameObject());
    lasting->effectActionType = EffectActionType::Self;
    lasting->Play({0, 0, 0}, true, false);
    Frames(70, 1.0f / 60);
    EXPECT_FALSE(removed) << "made at its target, it ends after a second even while paused";
    // This has to be an ASSERT, because the next line reads the component through a raw pointer.
    ASSERT_TRUE(kept);
    EXPECT_FALSE(lasting->IsPlaying());
}

TEST_F(AnimationControllerTest, AnEffectTheQueueWaitsOnReleasesItOnceAndAProjectileAddsNoEnd) {
    UIManager* ui = UIManager::GetInstance();
    ASSERT_NE(ui, nullptr);
    int played = 0;
    UIActionHandlers::Join<DialogPayload>(this, [&](const DialogPayload&, const UIActionInfoPtr&) {
        ++played;
        return true;  // waits for the effect
    });
    // Two actions are queued so that the second acts as a probe: its handler can run only once
    // something has released the first.
    EventManager::UIAction(DialogPayload{1, DialogState::Start}, kUIWaitForHandler);
    EventManager::UIAction(DialogPayload{2, DialogState::Start}, kUIWaitForHandler);
    Frames(3, 1.0f / 60);
    ASSERT_EQ(played, 1);
    // A flying effect with a projectile, started without the queue: it
    // reports nothing.
    AnimationController* free = Effect({0, 0, 0});
    free->projectileParticle = "fx_burst";
    free->Play({50, 0, 0}, false, false);
    // Two seconds cover the half-second flight of 50 units and the hold after it, so a stray
    // release at either end would show in the count.
    Frames(120, 1.0f / 60);
    EXPECT_EQ(played, 1) << "an effect nobody queued released the queue";
    // The queued one releases exactly the action waiting on it.
    Effect({0, 0, 0})->Play({0, 0, 0}, false, true);
    Frames(70, 1.0f / 60);
    EXPECT_EQ(played, 2);
    EXPECT_TRUE(ui->HaveUIAction()) << "the second action still waits for its own end";
    // The handler holds a reference to the local played, so it is removed before that variable
    // goes out of scope.
    UIActionHandlers::LeaveAll(this);
}

TEST_F(AnimationControllerTest, TheManagerMakesEffectsFromItsTableLiftedByTheirOffset) {
    auto* manager = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
    auto fx = std::make_shared<VFXData>();
    fx->id = 5;
    fx->effectName = "vfx_default";
    fx->impactParticle = "vfx_hit";
    manager->effects = {fx};
    // The table is filled by hand here, so it is indexed and its templates registered before an
    // effect is asked for by id.
    manager->IndexEffects();
    manager->RegisterTemplates();
    engine::GameObject* made = manager->GetEffect(5, 10, 20, 0);
    ASSERT_NE(made, nullptr);
    auto* c = made->GetComponent<AnimationController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id, 5);
    EXPECT_EQ(c->impactParticle, "vfx_hit");
    EXPECT_TRUE(engine::Templates::Has("vfx_hit"));
    EXPECT_FLOAT_EQ(made->transform()->position().y, 20);
    // Templates are registered globally and TearDown removes only fx_burst, so the two names made
    // here are removed by the test itself.
    engine::Templates::Unregister("vfx_default");
    engine::Templates::Unregister("vfx_hit");
}

// The halfway values fit a quadratic Bezier, with weights 1/4, 1/2 and 1/4: x is 2.5 + 2.5 = 5 and
// y is half the control point's 10. All three points have z 0, so the final z of 3 comes from the
// last argument.
TEST(AnimationCurve, TheCurveRunsFromStartThroughTheControlPointToTheTarget) {
    const engine::Vec3 start{0, 0, 0}, target{10, 0, 0}, middle{5, 10, 0};
    const engine::Vec3 a = AnimationController::GetPos(0, start, target, middle, 3);
    const engine::Vec3 half = AnimationController::GetPos(0.5f, start, target, middle, 3);
    const engine::Vec3 end = AnimationController::GetPos(1, start, target, middle, 3);
    EXPECT_FLOAT_EQ(a.x, 0);
    EXPECT_FLOAT_EQ(half.x, 5);
    EXPECT_FLOAT_EQ(half.y, 5);
    EXPECT_FLOAT_EQ(end.x, 10);
    EXPECT_FLOAT_EQ(end.z, 3);
}

}  // namespace
}  // namespace tovran
