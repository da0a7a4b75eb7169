// Timed sequences: what each wait waits for, when the steps run, how they stop.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace tovran::test {
namespace {

using engine::NextFrame;
using engine::Sequence;
using engine::WaitEndOfFrame;
using engine::WaitFixedStep;
using engine::WaitSeconds;
using engine::WaitSecondsRealtime;
using engine::WaitUntil;

// Tests coroutines that a Host component runs over several frames. StartSequence runs the body up
// to its first wait; each Step then resumes the waits that have come due, at the point of the
// frame that belongs to their type. Bodies report through the shared Events() list, through flags
// in the test body, or through a Probe that also tells when the coroutine frame was freed. Most
// step counts follow from one rule: one step at the start, then one per frame.
class SequenceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Events().clear();
        object = engine::GameObject::Create("host");
        host = object->AddComponent<Host>();
    }
    // Both are made anew for each test, and object carries host; deactivating object therefore
    // stops the sequences of host.
    engine::GameObject* object = nullptr;
    Host* host = nullptr;
};

// What a looping sequence did; shared with the sequence, so it may outlive the test body.
struct Probe {
    int steps = 0;
    bool freed = false;  // the sequence's frame was destroyed
};
using ProbePtr = std::shared_ptr<Probe>;

// A local of this type lives in the coroutine frame, so its destructor tells when that frame goes,
// through a stop as well as at the end of the body.
struct FrameGuard {
    ProbePtr probe;
    ~FrameGuard() { probe->freed = true; }
};

// Ends without a single wait, so whoever awaits it goes on in the same call.
Sequence Note(std::string label) {
    Events().push_back(label);
    co_return;
}

// Counts one step inside StartSequence and one more per frame: after Step(2) steps is 3. The loop
// has no end of its own, so the guard is released when the sequence is stopped or its owner goes.
Sequence StepsEveryFrame(ProbePtr probe) {
    FrameGuard guard{probe};
    for (;;) {
        ++probe->steps;
        co_await NextFrame{};
    }
}

TEST_F(SequenceTest, FirstStepRunsInsideStartSequence) {
    auto seq = []() -> Sequence {
        Events().push_back("first");
        co_await NextFrame{};
        Events().push_back("second");
    };
    host->StartSequence("s", seq());
    EXPECT_EQ(Events(), (std::vector<std::string>{"first"}));
    EXPECT_TRUE(host->IsSequenceRunning("s"));
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(host->IsSequenceRunning("s"));
    EXPECT_EQ(host->RunningSequenceCount(), 0u);
}

struct PauseCase {
    const char* name;
    // A plain function pointer, so the table can name the five functions below; each makes one
    // wait and then sets the flag.
    Sequence (*make)(bool* done);
    bool doneWhilePaused;
};

Sequence AwaitGameSeconds(bool* done) {
    co_await WaitSeconds{0.1f};
    *done = true;
}
Sequence AwaitRealSeconds(bool* done) {
    co_await WaitSecondsRealtime{0.1f};
    *done = true;
}
Sequence AwaitFixedStep(bool* done) {
    co_await WaitFixedStep{};
    *done = true;
}
Sequence AwaitNextFrame(bool* done) {
    co_await NextFrame{};
    *done = true;
}
Sequence AwaitEndOfFrame(bool* done) {
    co_await WaitEndOfFrame{};
    *done = true;
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameTimeAndFixedStepsOnly) {
    const PauseCase cases[] = {
        {"WaitSeconds", AwaitGameSeconds, false},        {"WaitFixedStep", AwaitFixedStep, false},
        {"WaitSecondsRealtime", AwaitRealSeconds, true}, {"NextFrame", AwaitNextFrame, true},
        {"WaitEndOfFrame", AwaitEndOfFrame, true},
    };
    bool done[std::size(cases)] = {};
    engine::Time::timeScale = 0;
    // The sequences keep pointers into done, which must outlive them; all five end before the test
    // does.
    for (size_t i = 0; i < std::size(cases); ++i) host->StartSequence(cases[i].make(&done[i]));
    Step(30);  // half a second of real time
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(done[i], cases[i].doneWhilePaused) << cases[i].name;
    EXPECT_EQ(engine::Time::time, 0.0);

    engine::Time::timeScale = 1;
    // Another half second, now also in game time: more than the 0.1 s wait and the 0.02 s fixed
    // step, so the frozen waits end too.
    Step(30);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_TRUE(done[i]) << cases[i].name;
}

TEST_F(SequenceTest, WaitSecondsFollowsScaledTime) {
    struct Case {
        // A wait needs seconds / (scale * dt) frames. With scale 0.5, 0.5 s and dt 0.1, a frame
        // brings 0.05 s of game time, so the wait ends in the 10th frame and must still hold after
        // 9.
        float scale, seconds, dt;
        int framesBefore;  // frames after which it must still wait
    } cases[] = {
        {1.0f, 0.5f, 0.1f, 4},
        {0.5f, 0.5f, 0.1f, 9},
        {2.0f, 1.0f, 0.1f, 4},
        {1.0f, 0.0f, 0.1f, 0},  // no time to wait still waits for the next frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " seconds " << c.seconds);
        engine::Time::timeScale = c.scale;
        bool done = false;
        auto seq = [](float s, bool* d) -> Sequence {
            co_await WaitSeconds{s};
            *d = true;
        };
        host->StartSequence(seq(c.seconds, &done));
        EXPECT_FALSE(done);
        // For the zero-second case this runs no frame at all; the single Step below then has to
        // end the wait.
        Step(c.framesBefore, c.dt);
        EXPECT_FALSE(done);
        Step(1, c.dt);
        EXPECT_TRUE(done);
    }
}

TEST_F(SequenceTest, WaitSecondsRealtimeIgnoresTimeScale) {
    engine::Time::timeScale = 0.25f;
    bool done = false;
    auto seq = [](bool* d) -> Sequence {
        co_await WaitSecondsRealtime{0.5f};
        *d = true;
    };
    host->StartSequence(seq(&done));
    // In game time these frames would bring 0.025 s each and the wait would take 20 of them. In
    // real time it ends with the fifth.
    Step(4, 0.1f);
    EXPECT_FALSE(done);
    Step(1, 0.1f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, FixedStepWaitResumesInsideTheFixedStep) {
    struct Seen {
        int resumes = 0;
        // Starts true and is combined with each resume, so a single resume outside a fixed step
        // leaves it false for good.
        bool inFixed = true;
        float delta = 0;
    } seen;
    auto seq = [](Seen* s) -> Sequence {
        for (;;) {
            co_await WaitFixedStep{};
            ++s->resumes;
            s->inFixed = s->inFixed && engine::Time::inFixedStep;
            // Inside a fixed step deltaTime holds the fixed step's length, not the length of the
            // frame around it.
            s->delta = engine::Time::deltaTime;
        }
    };
    host->StartSequence(seq(&seen));
    engine().Advance(1.0f);  // 50 fixed steps of 0.02 s at 60 frames per second
    EXPECT_EQ(seen.resumes, 50);
    EXPECT_TRUE(seen.inFixed);
    EXPECT_FLOAT_EQ(seen.delta, engine::Time::fixedDeltaTime);
}

TEST_F(SequenceTest, FrameRunsItsPartsInOrder) {
    auto* r = object->AddComponent<Recorder>("c");
    r->recordUpdates = true;
    // The three hooks mark the phases that have no component method, so the list shows the waits
    // in relation to input, draw and flush.
    engine().AddHook(engine::FramePhase::Input, [] { Events().push_back("input"); });
    engine().AddHook(engine::FramePhase::Draw, [] { Events().push_back("draw"); });
    engine().AddHook(engine::FramePhase::Flush, [] { Events().push_back("flush"); });
    auto waits = [](engine::GameObject* doomed) -> Sequence {
        co_await WaitFixedStep{};
        Events().push_back("fixed-wait");
        co_await NextFrame{};
        Events().push_back("next-frame");
        co_await WaitEndOfFrame{};
        Events().push_back("end-of-frame");
        // Called in the end-of-frame phase, yet d is torn down in this same frame: these waits
        // resume before the destroyed objects are removed.
        engine::Destroy(doomed);
    };
    auto* doomed = engine::GameObject::Create("doomed");
    doomed->AddComponent<Recorder>("d");
    Step(1, 0.001f);  // Start runs here; too short for a fixed step
    host->StartSequence(waits(doomed));
    Events().clear();
    // Exactly one fixed step: the fixed wait resumes inside it. A next-frame
    // wait begun there belongs to this frame, so it resumes in the next one.
    Step(1, 0.02f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"input", "c.FixedUpdate", "fixed-wait",
                                                  "c.Update", "c.LateUpdate", "draw", "flush"}));
    Events().clear();
    Step(1, 0.001f);  // no fixed step in this one
    // The next-frame wait resumes after the Update pass and before LateUpdate. The end-of-frame
    // wait begun there resumes in the same frame, after draw.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"input", "c.Update", "next-frame", "c.LateUpdate", "draw",
                                        "end-of-frame", "d.OnDisable", "d.OnDestroy", "flush"}));
}

TEST_F(SequenceTest, StopByNameStopsEveryOneOfThatName) {
    auto a1 = std::make_shared<Probe>(), a2 = std::make_shared<Probe>();
    auto b = std::make_shared<Probe>();
    host->StartSequence("a", StepsEveryFrame(a1));
    // A name need not be unique: the second start neither replaces nor stops the first.
    host->StartSequence("a", StepsEveryFrame(a2));
    host->StartSequence("b", StepsEveryFrame(b));
    Step(2);
    host->StopSequence("a");
    EXPECT_TRUE(a1->freed && a2->freed) << "stopped frames are freed at once";
    EXPECT_FALSE(b->freed);
    EXPECT_FALSE(host->IsSequenceRunning("a"));
    EXPECT_TRUE(host->IsSequenceRunning("b"));
    Step(3);
    // One step at the start and two from Step(2); the three later frames add nothing. b ran
    // through them and reaches 1 + 2 + 3 = 6.
    EXPECT_EQ(a1->steps, 3);
    EXPECT_EQ(a2->steps, 3);
    EXPECT_EQ(b->steps, 6);
    host->StopSequence("unknown");  // harmless
    EXPECT_EQ(host->RunningSequenceCount(), 1u);
}

TEST_F(SequenceTest, StopByHandleStopsOnlyThatOne) {
    auto a1 = std::make_shared<Probe>(), a2 = std::make_shared<Probe>();
    auto h1 = host->StartSequence("a", StepsEveryFrame(a1));
    host->StartSequence("a", StepsEveryFrame(a2));
    ASSERT_TRUE(h1);
    host->StopSequence(h1);
    Step(2);
    // Stopped before a frame ran, so only the step made inside StartSequence counts.
    EXPECT_EQ(a1->steps, 1);
    EXPECT_EQ(a2->steps, 3);
    EXPECT_TRUE(a1->freed);
    EXPECT_FALSE(a2->freed);
}

// Each round builds a parent, a child and a Host, runs a loop for two frames, takes one action and
// runs three more. Destroying or deactivating the owner's object or its parent ends the loop, as
// does destroying the component; disabling the component does not.
TEST_F(SequenceTest, OwnerGoingAwayStopsItsSequences) {
    enum class Action {
        DestroyObject,
        DestroyComponent,
        DeactivateObject,
        DeactivateParent,
        DisableComponent,
        DestroyParent
    };
    struct Case {
        const char* name;
        Action action;
        bool stops;
    } cases[] = {
        {"destroy object", Action::DestroyObject, true},
        {"destroy component", Action::DestroyComponent, true},
        {"deactivate object", Action::DeactivateObject, true},
        {"deactivate parent", Action::DeactivateParent, true},
        {"destroy parent", Action::DestroyParent, true},
        {"disable component only", Action::DisableComponent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = engine::GameObject::Create("parent");
        // One action destroys the parent, so the cleanup at the end of the round goes through this
        // Ref, which may be empty by then.
        engine::Ref<engine::GameObject> parentRef(parent);
        auto* child = engine::GameObject::Create("child", parent);
        auto* owner = child->AddComponent<Host>();
        auto probe = std::make_shared<Probe>();
        owner->StartSequence("loop", StepsEveryFrame(probe));
        Step(2);
        ASSERT_EQ(probe->steps, 3);
        switch (c.action) {
            case Action::DestroyObject:
                engine::Destroy(child);
                break;
            case Action::DestroyComponent:
                engine::Destroy(owner);
                break;
            case Action::DeactivateObject:
                child->SetActive(false);
                break;
            case Action::DeactivateParent:
                parent->SetActive(false);
                break;
            case Action::DisableComponent:
                owner->SetEnabled(false);
                break;
            case Action::DestroyParent:
                engine::Destroy(parent);
                break;
        }
        Step(3);
        if (c.stops) {
            // Destruction waits for the frame's end, so at most that frame runs.
            EXPECT_LE(probe->steps, 4);
            EXPECT_TRUE(probe->freed);
        } else {
            // 3 steps before and 3 after: a disabled component's running sequences go on, although
            // it may not start new ones.
            EXPECT_EQ(probe->steps, 6);
            EXPECT_FALSE(probe->freed);
        }
        engine::Destroy(parentRef);
        Step();
        EXPECT_FALSE(parentRef);
    }
}

TEST_F(SequenceTest, ReactivatedObjectDoesNotResumeOldSequences) {
    auto probe = std::make_shared<Probe>();
    host->StartSequence("loop", StepsEveryFrame(probe));
    // Deactivation stops the loop on the spot. No frame runs before the object is active again, so
    // a stop put off until the next frame would be missed here.
    object->SetActive(false);
    object->SetActive(true);
    Step(3);
    EXPECT_EQ(probe->steps, 1);
    EXPECT_TRUE(probe->freed);
    EXPECT_EQ(host->RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, StoppingFromInsideARunningSequenceIsSafe) {
    // Itself by name, then it must not go past its next wait.
    auto selfStop = [](Host* h) -> Sequence {
        Events().push_back("before");
        // The sequence leaves the running list at once, but a coroutine cannot be destroyed while
        // it executes. Its body therefore goes on up to the next co_await and ends there.
        h->StopSequence("self");
        Events().push_back("after stop");
        co_await NextFrame{};
        Events().push_back("never");
    };
    host->StartSequence("self", selfStop(host));
    EXPECT_FALSE(host->IsSequenceRunning("self"));
    Step(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"before", "after stop"}));

    // Another sequence (suspended), all of one's own, and one running below it
    // (started from inside the stopping one).
    Events().clear();
    auto other = std::make_shared<Probe>();
    host->StartSequence("other", StepsEveryFrame(other));
    auto stopper = [](Host* h) -> Sequence {
        co_await NextFrame{};
        h->StopSequence("other");
        Events().push_back("stopped other");
        co_await NextFrame{};
        // Includes the caller itself, which likewise runs on to its next wait and no further.
        h->StopAllSequences();
        Events().push_back("stopped all");
        co_await NextFrame{};
        Events().push_back("never");
    };
    host->StartSequence("stopper", stopper(host));
    Step(4);
    EXPECT_TRUE(other->freed);
    EXPECT_EQ(other->steps, 2);  // it ran once more: it was started first
    EXPECT_EQ(Events(), (std::vector<std::string>{"stopped other", "stopped all"}));
    EXPECT_EQ(host->RunningSequenceCount(), 0u);

    // A sequence started by another stops its starter while the starter is
    // still inside StartSequence.
    Events().clear();
    auto inner = [](Host* h) -> Sequence {
        // Runs while outer is still inside its StartSequence call. outer is stopped, but it gets
        // control back and goes on to its own next wait; inner is independent of its starter and
        // resumes normally.
        h->StopSequence("outer");
        Events().push_back("inner");
        co_await NextFrame{};
        Events().push_back("inner resumed");
    };
    auto outer = [inner](Host* h) -> Sequence {
        h->StartSequence("inner", inner(h));
        Events().push_back("outer goes on");
        co_await NextFrame{};
        Events().push_back("never");
    };
    host->StartSequence("outer", outer(host));
    Step(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"inner", "outer goes on", "inner resumed"}));
}

TEST_F(SequenceTest, AwaitedSequenceRunsAtOnceAndResumesItsParent) {
    auto inner = [](int n) -> Sequence {
        Events().push_back(Numbered("inner", n) + " start");
        co_await NextFrame{};
        Events().push_back(Numbered("inner", n) + " end");
    };
    // The captured inner stays in the lambda object, not in the coroutine frame, so outer must
    // live as long as its sequence runs.
    auto outer = [inner]() -> Sequence {
        Events().push_back("outer start");
        co_await inner(1);
        Events().push_back("between");
        co_await inner(2);
        co_await Note("immediate");
        co_await Sequence{};  // an empty sequence is done at once
        Events().push_back("outer end");
    };
    host->StartSequence("outer", outer());
    EXPECT_EQ(Events(), (std::vector<std::string>{"outer start", "inner1 start"}));
    Step();
    // One frame carries the chain from the end of inner1 through its parent into inner2, up to the
    // next real wait. Passing from child to parent costs no extra frame.
    EXPECT_EQ(Events(), (std::vector<std::string>{"outer start", "inner1 start", "inner1 end",
                                                  "between", "inner2 start"}));
    Step();
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"outer start", "inner1 start", "inner1 end", "between",
                                        "inner2 start", "inner2 end", "immediate", "outer end"}));
    EXPECT_FALSE(host->IsSequenceRunning("outer"));
}

TEST_F(SequenceTest, StoppingWhileAwaitingAChildFreesTheWholeChain) {
    auto outerProbe = std::make_shared<Probe>();
    auto innerProbe = std::make_shared<Probe>();
    auto outer = [](ProbePtr o, ProbePtr i) -> Sequence {
        FrameGuard guard{o};
        co_await StepsEveryFrame(i);
        ++o->steps;  // never: the child loops for ever
    };
    host->StartSequence("chain", outer(outerProbe, innerProbe));
    Step(2);
    EXPECT_EQ(innerProbe->steps, 3);
    // The stop is given to the outer sequence, which is suspended in its child; both frames must
    // go, as the two guards show.
    host->StopSequence("chain");
    EXPECT_TRUE(innerProbe->freed);
    EXPECT_TRUE(outerProbe->freed);
    EXPECT_EQ(outerProbe->steps, 0);
    Step();
    EXPECT_EQ(innerProbe->steps, 3);
}

TEST_F(SequenceTest, ConditionThatDeactivatesItsOwnerEndsTheSequence) {
    auto probe = std::make_shared<Probe>();
    auto seq = [](ProbePtr p, engine::GameObject* self) -> Sequence {
        FrameGuard guard{p};
        // Lives in the coroutine frame, which stays in place while the sequence is suspended, so
        // the condition may refer to it.
        int checks = 0;
        co_await WaitUntil{[self, &checks] {
            if (++checks == 1) return false;  // the check at once
            // Stops the sequence from within its own condition check. The true returned next must
            // not resume it, or the line after the wait would run for an inactive owner.
            self->SetActive(false);           // the check of the next frame
            return true;
        }};
        ++p->steps;  // never: its owner went inactive while it was checked
    };
    host->StartSequence(seq(probe, object));
    EXPECT_FALSE(probe->freed);
    Step();
    EXPECT_EQ(probe->steps, 0);
    EXPECT_TRUE(probe->freed);
    EXPECT_EQ(host->RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, ExceptionOfAnAwaitedSequenceReachesItsParent) {
    auto thrower = []() -> Sequence {
        // The wait makes the exception come from a later frame, when the sequence is resumed, and
        // not out of StartSequence.
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    auto outer = [thrower]() -> Sequence {
        try {
            // The child's exception is thrown again at this co_await, so an ordinary try block
            // around it works across frames.
            co_await thrower();
        } catch (const std::runtime_error& e) {
            Events().push_back(std::string("caught ") + e.what());
        }
    };
    host->StartSequence(outer());
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"caught bad step"}));

    // Uncaught, it ends the sequence with a log line and nothing else.
    engine::LogCapture log;
    host->StartSequence("failing", thrower());
    Step(2);
    EXPECT_TRUE(log.Contains("bad step"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(host->IsSequenceRunning("failing"));
}

// Builds a chain of depth + 1 sequences in which the innermost alone waits for a frame. Nest(2)
// awaits Nest(1), which awaits Nest(0); when that one ends, its parents finish one after the
// other.
Sequence Nest(int depth, bool* reachedBottom) {
    if (depth == 0) {
        co_await NextFrame{};
        *reachedBottom = true;
        co_return;
    }
    co_await Nest(depth - 1, reachedBottom);
}

TEST_F(SequenceTest, DeepChainsOfAwaitsKeepTheStackFlat) {
    bool bottom = false;
    // The first step runs inside StartSequence, so all 10,001 levels are entered before this
    // returns. One Step then has to finish the whole chain.
    host->StartSequence("deep", Nest(10000, &bottom));
    EXPECT_TRUE(host->IsSequenceRunning("deep"));
    Step();
    EXPECT_TRUE(bottom);
    EXPECT_FALSE(host->IsSequenceRunning("deep"));

    // Stopped while 10,000 levels deep: freed without recursion.
    bool never = false;
    host->StartSequence("deep", Nest(10000, &never));
    host->StopSequence("deep");
    EXPECT_FALSE(never);

    // A long loop of awaited sequences that finish at once.
    int count = 0;
    auto loop = [](int* n) -> Sequence {
        auto child = [](int* k) -> Sequence {
            ++*k;
            co_return;
        };
        // No child here ever suspends. If each finished child resumed its parent by a nested call,
        // the stack would grow with each round of the loop.
        for (int i = 0; i < 200000; ++i) co_await child(n);
    };
    host->StartSequence("loop", loop(&count));
    EXPECT_EQ(count, 200000);
}

TEST_F(SequenceTest, SequencesResumeInStartOrder) {
    auto tagged = [](int tag) -> Sequence {
        // Waits before it writes, so starting a tagged sequence adds no entry.
        for (;;) {
            co_await NextFrame{};
            Events().push_back(std::to_string(tag));
        }
    };
    auto timed = [](int tag, float s) -> Sequence {
        co_await WaitSeconds{s};
        Events().push_back(std::to_string(tag));
    };
    // Timed waits that end in the same frame resume in start order too, not
    // in order of their deadlines.
    host->StartSequence(timed(10, 0.05f));
    host->StartSequence(timed(11, 0.01f));
    for (int i = 0; i < 4; ++i) host->StartSequence(Numbered("t", i), tagged(i));
    // 0.1 s passes both deadlines, 0.05 and 0.01, in one frame. 10 still comes before 11, because
    // it was started first.
    Step(1, 0.1f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"10", "11", "0", "1", "2", "3"}));
    // A restarted sequence goes last.
    host->StopSequence("t1");
    host->StartSequence("t1", tagged(1));
    Events().clear();
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"0", "2", "3", "1"}));
}

TEST_F(SequenceTest, WaitUntilChecksAtOnceThenOncePerFrame) {
    int checks = 0;
    bool open = false;
    bool done = false;
    auto seq = [](int* c, bool* o, bool* d) -> Sequence {
        co_await WaitUntil{[] { return true; }};
        Events().push_back("true at once");
        co_await WaitUntil{[c, o] {
            ++*c;
            return *o;
        }};
        *d = true;
    };
    host->StartSequence(seq(&checks, &open, &done));
    EXPECT_EQ(Events(), (std::vector<std::string>{"true at once"}));
    // The first wait was true at once and did not suspend, so the second condition had its first
    // check inside StartSequence too.
    EXPECT_EQ(checks, 1);
    Step(3);
    // One check at the start plus one for each of the three frames.
    EXPECT_EQ(checks, 4);
    EXPECT_FALSE(done);
    open = true;
    Step();
    EXPECT_TRUE(done);
    Step();
    // The fifth check found open true. After that the sequence is over, and a further frame asks
    // no more.
    EXPECT_EQ(checks, 5);
}

TEST_F(SequenceTest, InactiveOrDisabledComponentCannotStartOne) {
    engine::LogCapture log;
    bool ran = false;
    auto seq = [](bool* r) -> Sequence {
        *r = true;
        co_return;
    };
    host->SetEnabled(false);
    // Returns an empty handle and logs a warning. Making the coroutine does not run its body, so
    // ran stays false although seq was called.
    EXPECT_FALSE(host->StartSequence("x", seq(&ran)));
    host->SetEnabled(true);
    object->SetActive(false);
    EXPECT_FALSE(host->StartSequence("x", seq(&ran)));
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    object->SetActive(true);
    EXPECT_TRUE(host->StartSequence("x", seq(&ran)));
    EXPECT_TRUE(ran);
}

TEST_F(SequenceTest, DestroyingObjectsFromInsideSequencesIsDeferred) {
    auto* victim = engine::GameObject::Create("victim");
    victim->AddComponent<Recorder>("v");
    engine::Ref<engine::GameObject> ref(victim);
    auto seq = [](engine::GameObject* v, engine::Ref<engine::GameObject>* r) -> Sequence {
        engine::Destroy(v);
        engine::Destroy(v);  // twice: still one destruction
        Events().push_back(*r ? "still there" : "gone");
        // This wait resumes before the frame's destroyed objects are removed, so the Ref still
        // holds; it is empty after the next wait.
        co_await WaitEndOfFrame{};
        Events().push_back(*r ? "still there" : "gone");
        co_await NextFrame{};
        Events().push_back(*r ? "still there" : "gone");
    };
    Events().clear();
    host->StartSequence(seq(victim, &ref));
    Step(2);
    // v gets its Start although it was marked before its first frame: a marked object takes part
    // in that frame until the end.
    EXPECT_EQ(Events(), (std::vector<std::string>{"still there", "v.Start", "still there",
                                                  "v.OnDisable", "v.OnDestroy", "gone"}));
}

}  // namespace
}  // namespace tovran::test
