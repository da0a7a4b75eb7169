// Code-defined animation clips: sampled tracks, end callbacks once per play,
// follow-on states and game-time versus real-time playing.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"

namespace tovran::test {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Vec3;

// Each test builds one animated card through Make, drives it with Step, then reads the transform,
// the image and the animator's state to see what the clips did. Two clips are chained: "appear"
// runs once and hands over to "idle", which loops, so the current state's name shows whether the
// first clip has finished.
class AnimatorTest : public UiFixture {
protected:
    engine::Animator* Make() {
        obj = Box("Card", {0, 0}, {100, 150});
        auto* a = obj->AddComponent<engine::Animator>();
        AnimationClip appear;
        appear.name = "appear";
        appear.next = "idle";
        // Keys are {time, value}. Alpha reads x alone, and its track stops at 0.25 s while Scale
        // runs to 0.5 s, so the longer track sets the clip's end.
        appear.tracks = {{AnimatedProperty::Scale, {{0, {0, 0, 1}}, {0.5f, {1, 1, 1}}}},
                         {AnimatedProperty::Alpha, {{0, {0, 0, 0}}, {0.25f, {1, 0, 0}}}}};
        a->AddClip(appear);
        AnimationClip idle;
        idle.name = "idle";
        idle.loop = true;
        idle.tracks = {{AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 0, 10}}}}};
        a->AddClip(idle);
        return a;
    }
    engine::GameObject* obj = nullptr;
};

TEST_F(AnimatorTest, ClipSamplesTracksAndEndsOnceIntoItsNextState) {
    engine::Animator* a = Make();
    int ends = 0;
    std::vector<std::string> ended;
    a->onClipEnd.AddListener([&](const std::string& n) { ended.push_back(n); });
    a->Play("appear", [&] { ++ends; });
    // No Step has run yet, so Play itself must apply the keys at time 0.
    EXPECT_EQ(obj->transform()->localScale(), (Vec3{0, 0, 1}));
    Step(15, 1.0f / 60);  // 0.25 s
    EXPECT_NEAR(obj->transform()->localScale().x, 0.5f, 0.02f);
    EXPECT_NEAR(obj->GetComponent<engine::Image>()->alpha(), 1.0f, 1e-4);
    // 35 steps in total make about 0.58 s, past the 0.5 s end, so "idle" has taken over and both
    // end callbacks have fired.
    Step(20, 1.0f / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ended, (std::vector<std::string>{"appear"}));
    EXPECT_EQ(obj->transform()->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(a->currentState(), "idle");
    Step(120, 1.0f / 60);  // loops never end
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(AnimatorTest, GameTimeClipsStandStillWhilePausedUnlessUnscaled) {
    engine::Animator* a = Make();
    // The time scale is static and outlives this test's objects, hence the reset to 1 on the last
    // line.
    engine::Time::timeScale = 0;
    a->Play("appear");
    Step(60);
    EXPECT_EQ(a->currentState(), "appear");
    EXPECT_EQ(obj->transform()->localScale().x, 0.0f);
    // There is no second Play: the clip held at time 0 carries on from there.
    a->useUnscaledTime = true;
    Step(60);
    EXPECT_EQ(a->currentState(), "idle");
    engine::Time::timeScale = 1;
}

TEST_F(AnimatorTest, UnknownClipIsLoggedAndIgnored) {
    engine::Animator* a = Make();
    engine::LogCapture capture;
    a->SetTrigger("fastdestory");
    EXPECT_TRUE(capture.Contains("fastdestory"));
    EXPECT_FALSE(a->isPlaying());
}

}  // namespace
}  // namespace tovran::test
