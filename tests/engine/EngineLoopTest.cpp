// The frame loop's drivers (Step, Advance, RunUntil), its hooks, its clock,
// and where the data folder is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

#include "TestComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace tovran::test {
namespace {

using engine::Time;

// All but the last test drive the fixture's engine through frames, then compare what counters,
// lists and the static Time values hold. Hooks serve as probes: they count frames, record the
// order of the phases, or call back into the engine in the middle of a frame. Clock checks expect
// absolute totals, so they need a clock that starts at zero. The last test runs no frames; it
// changes environment variables and the process-wide data folder, and puts both back.
class EngineLoopTest : public EngineFixture {};

// The condition is tested before a frame is spent, so one that already holds succeeds on a budget
// of 0. A failed call uses its whole budget: 7 frames from the first call plus 25 make 32.
TEST_F(EngineLoopTest, RunUntilStopsWhenTheConditionHoldsAndFailsLoudlyOtherwise) {
    int frames = 0;
    engine().AddHook(engine::FramePhase::Input, [&] { ++frames; });
    EXPECT_TRUE(engine().RunUntil([&] { return frames == 7; }, 100));
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(engine().RunUntil([] { return true; }, 0)) << "true at once needs no frame";
    EXPECT_EQ(frames, 7);

    engine::LogCapture log;
    EXPECT_FALSE(engine().RunUntil([] { return false; }, 25));
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("25 frames"));
}

TEST_F(EngineLoopTest, ClockAdvancesScaledAndRealTime) {
    engine().Advance(1.0f);
    EXPECT_NEAR(Time::time, 1.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-6);
    // 60 frames for one second: with no frame time given, Advance uses steps of 1/60 s.
    EXPECT_EQ(Time::frameCount, 60);
    Time::timeScale = 0.5f;
    // Ten frames of 0.1 s at half speed add 0.5 to scaled time and 1.0 to real time.
    engine().Advance(1.0f, 0.1f);
    EXPECT_NEAR(Time::time, 1.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 2.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    // Bad frame times count as none.
    Time::timeScale = 1;
    // Neither value may reach the clock: a NaN once added to time would stay there for good.
    engine().Step(-1);
    engine().Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(Time::time, 1.5, 1e-6);
}

TEST_F(EngineLoopTest, FixedStepsComeFromScaledTimeOnly) {
    auto* r = engine::GameObject::Create("r")->AddComponent<Recorder>("r");
    Step(1, 0.0f);  // Start
    struct Case {
        float scale;
        float seconds;
        int steps;
    } cases[] = {{1, 1, 50}, {0, 1, 0}, {0.5f, 1, 25}, {2, 0.5f, 50}};
    // A fixed step is 0.02 s of scaled time: scale 0.5 over 1 s gives 0.5 s and 25 steps, scale 2
    // over 0.5 s gives 1 s and 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        Time::timeScale = c.scale;
        int before = r->fixedUpdates;
        engine().Advance(c.seconds, 0.01f);
        EXPECT_EQ(r->fixedUpdates - before, c.steps);
    }
    // A long frame runs its steps (bounded), not one.
    Time::timeScale = 1;
    int before = r->fixedUpdates;
    engine().Step(0.1f);
    EXPECT_EQ(r->fixedUpdates - before, 5);
}

TEST_F(EngineLoopTest, HooksRunInTheirPhaseAndCanBeRemoved) {
    std::vector<std::string> seen;
    int input = engine().AddHook(engine::FramePhase::Input, [&] { seen.push_back("input"); });
    engine().AddHook(engine::FramePhase::Flush, [&] { seen.push_back("flush"); });
    int draw = 0;
    // draw is captured by reference because its id is assigned only after AddHook returns; the
    // hook reads it when it runs.
    draw = engine().AddHook(engine::FramePhase::Draw, [&] {
        seen.push_back("draw");
        engine().RemoveHook(draw);  // from inside itself
    });
    Step();
    // Draw runs before Flush although it was added later: the phase decides the order.
    EXPECT_EQ(seen, (std::vector<std::string>{"input", "draw", "flush"}));
    engine().RemoveHook(input);
    seen.clear();
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"flush"}));
}

// A hook may add hooks as it runs, enough for their storage to grow many
// times over: it goes on with what it holds, and the ones it added run in
// their phases from then on, in the order they were added.
TEST_F(EngineLoopTest, AHookAddingHooksGoesOnAndTheAddedOnesRunInTheirPhases) {
    std::vector<std::string> seen;
    const std::string name = "adder";
    bool added = false;
    engine().AddHook(engine::FramePhase::Input, [this, &seen, &added, name, code = 7] {
        if (!added) {
            added = true;
            for (int i = 0; i < 200; ++i) {
                const auto phase = i % 2 ? engine::FramePhase::Flush : engine::FramePhase::Draw;
                engine().AddHook(phase, [&seen, i] { seen.push_back(std::to_string(i)); });
            }
        }
        // name and code are the lambda's own copies, so reading them after 200 additions shows
        // that the running hook was not moved or destroyed under its own call.
        seen.push_back(name + std::to_string(code));
    });
    std::vector<std::string> expected = {"adder7"};
    for (int i = 0; i < 200; i += 2) expected.push_back(std::to_string(i));
    for (int i = 1; i < 200; i += 2) expected.push_back(std::to_string(i));
    // Draw and Flush follow Input, so the new hooks already run in the frame that added them. The
    // second frame must give the same list, since added keeps the hook from adding 200 more.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        seen.clear();
        Step();
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(EngineLoopTest, StepInsideAFrameIsRefused) {
    engine::LogCapture log;
    int inputs = 0;
    engine().AddHook(engine::FramePhase::Input, [&] {
        ++inputs;
        // If this ran a nested frame, the hook would call itself without end.
        engine().Step(0.1f);
    });
    Step();
    EXPECT_EQ(inputs, 1);
    EXPECT_TRUE(log.Contains("inside a frame"));
}

TEST_F(EngineLoopTest, QuitIsAskedNotDone) {
    EXPECT_FALSE(engine().QuitRequested());
    engine().Quit();
    EXPECT_TRUE(engine().QuitRequested());
    Step();  // still steps: main() decides
    EXPECT_EQ(Time::frameCount, 1);
}

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The value is copied because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable did not exist, so it is unset again rather than set to an
    // empty string.
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(EngineLoopTest, DataFolderResolvesFlagThenEnvironmentAndIsCreated) {
    namespace fs = std::filesystem;
    fs::path base = dataDir() / "paths";
    struct Case {
        const char* name;
        std::optional<fs::path> flag;
        const char* tovranDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // These strings must outlive cases, which holds only their c_str() pointers.
    std::string tovranDir = (base / "env").string(), xdg = (base / "xdg").string(),
                home = (base / "home").string();
    Case cases[] = {
        {"flag wins", base / "flag", tovranDir.c_str(), xdg.c_str(), home.c_str(), base / "flag"},
        {"TOVRAN_DATA_DIR", std::nullopt, tovranDir.c_str(), xdg.c_str(), home.c_str(),
         base / "env"},
        {"XDG data home", std::nullopt, nullptr, xdg.c_str(), home.c_str(),
         base / "xdg" / "tovran"},
        {"relative XDG is ignored", std::nullopt, nullptr, "relative/xdg", home.c_str(),
         base / "home" / ".local" / "share" / "tovran"},
        {"home", std::nullopt, nullptr, nullptr, home.c_str(),
         base / "home" / ".local" / "share" / "tovran"},
    };
    // The first three rows leave the lower sources set, so the results show the order of
    // precedence: flag, TOVRAN_DATA_DIR, XDG_DATA_HOME, then HOME.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar a("TOVRAN_DATA_DIR", c.tovranDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        // An empty path stands for no flag and leaves the choice to the environment.
        engine::Paths::SetDataDir(c.flag ? *c.flag : fs::path());
        EXPECT_EQ(engine::Paths::DataDir(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    engine::Paths::SetDataDir(dataDir());
}

}  // namespace
}  // namespace tovran::test
