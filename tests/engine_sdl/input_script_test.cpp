// Input scripts: the text reads into the steps it says (bad lines name their
// line), and played into a running engine the steps reach widgets only
// through the pointer and key path: named buttons click, drags fire their
// events along the way, waits take their time, failed steps are counted and
// skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UiFixture.h"
#include "engine/core/IdleChecks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyCode.h"

namespace tovran::test {
namespace {

using engine::InputScript;
using engine::ScriptStep;
using K = ScriptStep::Kind;

TEST(InputScriptParse, StepsAndErrorsByLine) {
    struct Case {
        const char* line;
        K kind;
        const char* error;  // null: parses
    };
    const Case cases[] = {
        {"move 960 540", K::Move, nullptr},
        {"  click \"Button Start\"   # the menu's first button", K::Click, nullptr},
        {"press", K::Press, nullptr},
        {"right-release Panel/OK", K::Release, nullptr},
        {"drag Hand/Card 100 200 0.5", K::Drag, nullptr},
        {"key escape", K::Key, nullptr},
        {"wait 1.5", K::Wait, nullptr},
        {"wait-idle", K::WaitIdle, nullptr},
        {"screenshot out.png", K::Screenshot, nullptr},
        {"expect-object Main/Menu", K::ExpectObject, nullptr},
        {"QUIT", K::Quit, nullptr},
        {"jump 1 2", K::Move, "unknown step 'jump'"},
        {"move 10", K::Move, "a point needs two numbers, X and Y"},
        {"click", K::Move, "click needs a point X Y or an object name"},
        {"drag A", K::Move, "drag needs a start and an end (points or names)"},
        {"drag A B 0", K::Move, "a drag takes more than 0 seconds"},
        {"key hyper", K::Move, "unknown key 'hyper'"},
        {"wait", K::Move, "wait needs a number of seconds"},
        {"wait -1", K::Move, "'-1' is not a number of seconds"},
        {"screenshot", K::Move, "screenshot needs a file name"},
        {"click \"open", K::Move, "a quote is not closed"},
        {"quit now", K::Move, "unexpected 'now' after quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The case sits on line 3, after a comment and a blank line.
        InputScript s = InputScript::Parse(std::string("# test\n\n") + c.line + "\r\n", "t.input");
        if (c.error) {
            ASSERT_EQ(s.errors.size(), 1u);
            EXPECT_EQ(s.errors[0].line, 3);
            EXPECT_EQ(s.errors[0].message, c.error);
            EXPECT_TRUE(s.steps.empty());
        } else {
            ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
            ASSERT_EQ(s.steps.size(), 1u);
            EXPECT_EQ(s.steps[0].kind, c.kind);
            EXPECT_EQ(s.steps[0].line, 3);
        }
    }
}

TEST(InputScriptParse, TargetsKeysAndDefaults) {
    InputScript s = InputScript::Parse(
        "click \"3\"\nright-drag 10 20 \"Slot 1\"\nwait-idle 4\nkey 273\nkey A\nkey f12\n");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.steps.size(), 6u);
    // A quoted number is a name.
    EXPECT_EQ(s.steps[0].from.name, "3");
    EXPECT_EQ(s.steps[1].button, engine::PointerButton::Right);
    EXPECT_EQ(s.steps[1].from.point, (engine::Vec2{10, 20}));
    EXPECT_TRUE(s.steps[1].from.name.empty());
    EXPECT_EQ(s.steps[1].to.name, "Slot 1");
    EXPECT_FLOAT_EQ(s.steps[1].seconds, InputScript::kDefaultDragSeconds);
    EXPECT_FLOAT_EQ(s.steps[2].seconds, 4);
    EXPECT_EQ(s.steps[3].key, engine::KeyCode::UpArrow);
    EXPECT_EQ(s.steps[4].key, 'a');
    EXPECT_EQ(s.steps[5].key, engine::KeyCode::F1 + 11);

    struct KeyCase {
        const char* name;
        int code;
    };
    const KeyCase keys[] = {{"return", engine::KeyCode::Return},
                            {"Esc", engine::KeyCode::Escape},
                            {"7", '7'},
                            {"/", '/'},
                            {"keypad3", engine::KeyCode::Keypad0 + 3},
                            {"keypad-enter", engine::KeyCode::KeypadEnter},
                            {"f16", 0},
                            {"600", 0},
                            {"", 0}};
    for (const KeyCase& k : keys) EXPECT_EQ(InputScript::KeyFromName(k.name), k.code) << k.name;
}

TEST(InputScriptParse, UnreadableFileIsOneError) {
    InputScript s = InputScript::Load("no-such-dir/none.input");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 0);
}

class InputScriptPlay : public UiFixture {
protected:
    void TearDown() override {
        engine::IdleChecks::Reset();
        UiFixture::TearDown();
    }
    // Plays a script to its end, one engine frame after each call; returns the frames.
    int Play(engine::InputScriptPlayer& player, int maxFrames = 1000) {
        int frames = 0;
        while (player.BeforeFrame() && frames < maxFrames) {
            Step();
            ++frames;
        }
        EXPECT_LT(frames, maxFrames) << "the script did not end";
        return frames;
    }
    int Play(const std::string& text) {
        player = std::make_unique<engine::InputScriptPlayer>(InputScript::Parse(text, "t.input"));
        return Play(*player);
    }
    std::unique_ptr<engine::InputScriptPlayer> player;
};

TEST_F(InputScriptPlay, ClicksNamedButtonAndCanvasPoint) {
    // A hidden button of the same name, found first, must not be the one used.
    Box("OK", {-300, 0}, {160, 60})->SetActive(false);
    engine::GameObject* panel = Box("Panel", {0, 0}, {800, 600});
    // Canvas offset (200, 100) from the centre: (1160, 440) from the top-left.
    engine::GameObject* ok = Box("OK", {200, 100}, {160, 60}, panel);
    int clicks = 0;
    ok->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });

    Play("click Panel/OK\nclick OK\nclick 1160 440\nclick 100 100\n");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(player->failures(), 0);
    EXPECT_TRUE(player->finished());
}

TEST_F(InputScriptPlay, FailedStepsAreCountedAndSkipped) {
    engine::GameObject* gone = Box("Gone", {0, 0}, {100, 100});
    gone->SetActive(false);
    Record(Box("Target", {0, 0}, {100, 100}));
    engine::LogCapture log;
    Play(
        "click Missing\n"
        "bogus\n"
        "expect-object Gone\n"
        "expect-object Target\n"
        "click Target\n");
    EXPECT_EQ(player->failures(), 3);
    EXPECT_TRUE(log.Contains("t.input:1: no object 'Missing' in scene 'Test'"));
    EXPECT_TRUE(log.Contains("t.input:3: object 'Gone' is hidden (inactive)"));
    // The steps after the failures still ran.
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter:Target", "down:Target", "up:Target",
                                                "click:Target"}));
}

TEST_F(InputScriptPlay, DragMovesInStepsThroughObjects) {
    Record(Box("Card", {-400, 0}, {100, 100}));
    Record(Box("Slot", {400, 0}, {100, 100}));
    int frames = Play("drag Card Slot 0.5\n");
    // Half a second of frames at 1/60 and the press and release frames.
    EXPECT_GE(frames, 30);
    std::vector<std::string> events = Take();
    std::vector<std::string> withoutDrags;
    int drags = 0;
    for (const std::string& e : events)
        if (e == "drag:Card")
            ++drags;
        else
            withoutDrags.push_back(e);
    EXPECT_GE(drags, 8);
    EXPECT_EQ(withoutDrags,
              (std::vector<std::string>{"enter:Card", "down:Card", "exit:Card", "begindrag:Card",
                                        "enter:Slot", "up:Card", "enddrag:Card"}));
}

TEST_F(InputScriptPlay, KeysWaitsAndQuit) {
    std::vector<std::string> keys;
    int id = engine::Input::AddKeyListener([&](engine::KeyEventKind kind, int code) {
        keys.push_back((kind == engine::KeyEventKind::Down ? "down:" : "up:") +
                       std::to_string(code) + "@" + std::to_string(engine::Time::frameCount));
    });
    long long start = engine::Time::frameCount;
    Play("key return\nwait 0.5\nquit\nkey a\n");
    engine::Input::RemoveKeyListener(id);
    // Down and up in consecutive frames; the key after quit is never pressed.
    EXPECT_EQ(keys, (std::vector<std::string>{"down:13@" + std::to_string(start + 1),
                                              "up:13@" + std::to_string(start + 2)}));
    // Two key frames, then thirty frames of 1/60 for the wait.
    EXPECT_EQ(engine::Time::frameCount - start, 32);
    EXPECT_TRUE(engine().QuitRequested());
    EXPECT_TRUE(player->finished());
    EXPECT_EQ(player->failures(), 0);
}

TEST_F(InputScriptPlay, WaitIdleAsksEveryCheck) {
    int busyFrames = 5;
    engine::IdleChecks::Add("queue", [&] { return busyFrames-- <= 0; });
    engine::IdleChecks::Add("menu", [] { return true; });
    EXPECT_EQ(Play("wait-idle 2\n"), 5);
    EXPECT_EQ(player->failures(), 0);

    engine::IdleChecks::Add("loader", [] { return false; });
    engine::LogCapture log;
    EXPECT_EQ(Play("wait-idle 0.5\nwait-idle 0.25\n"), 30 + 15);
    EXPECT_EQ(player->failures(), 2);
    EXPECT_TRUE(log.Contains("t.input:1: still busy after 0.5 s: loader"));
}

TEST_F(InputScriptPlay, PointerStepsAfterTheGuardsInputWaitForIdle) {
    // The guard clears a hint in the first frame; the game then goes on for
    // some frames. The click lands only once the game is idle again; with
    // the game busy for good it lands after the longest wait.
    struct Case {
        int busyFrames;
        int clickFrame;
    } cases[] = {{0, 3}, {20, 22}, {100000, 602}};
    for (const Case& c : cases) {
        engine::IdleChecks::Reset();
        engine::GameObject* ok = Box("OK", {0, 0}, {160, 60});
        long long clickedAt = -1;
        ok->AddComponent<engine::Button>()->onClick.AddListener(
            [&] { clickedAt = engine::Time::frameCount; });
        int guardCalls = 0;
        bool cleared = false;
        int busy = c.busyFrames;
        engine::IdleChecks::Add("queue", [&] { return !cleared || busy <= 0; });
        player = std::make_unique<engine::InputScriptPlayer>(InputScript::Parse("click OK\n", "t.input"));
        player->SetPointerGuard([&] {
            ++guardCalls;
            if (cleared) return false;
            cleared = true;
            return true;
        });
        const long long start = engine::Time::frameCount;
        while (player->BeforeFrame()) {
            Step();
            if (cleared) --busy;
        }
        EXPECT_EQ(clickedAt - start, c.clickFrame) << "busy for " << c.busyFrames << " frames";
        EXPECT_EQ(player->failures(), 0);
        engine::Destroy(ok);
        Step();
    }
}

TEST_F(InputScriptPlay, ScreenshotsGoThroughTheCapture) {
    // Without a capture the step is skipped, not failed.
    Play("screenshot a.png\n");
    EXPECT_EQ(player->failures(), 0);

    std::vector<std::string> asked;
    std::function<void(bool)> pending;
    player = std::make_unique<engine::InputScriptPlayer>(
        InputScript::Parse("screenshot b.png\nscreenshot c.png\n", "t.input"));
    player->SetCapture([&](const std::string& path, std::function<void(bool)> done) {
        asked.push_back(path);
        pending = std::move(done);
    });
    // The first picture arrives after a frame, the second fails.
    EXPECT_TRUE(player->BeforeFrame());
    Step();
    pending(true);
    EXPECT_TRUE(player->BeforeFrame());
    pending(false);
    EXPECT_FALSE(player->BeforeFrame());
    EXPECT_EQ(asked, (std::vector<std::string>{"b.png", "c.png"}));
    EXPECT_EQ(player->failures(), 1);
}

TEST_F(InputScriptPlay, CanvasPointsFollowTheScreen) {
    struct Case {
        int w, h;
        engine::Vec2 canvas, screen;
    };
    const Case cases[] = {
        {1280, 720, {0, 0}, {0, 720}},
        {1280, 720, {1920, 1080}, {1280, 0}},
        {1280, 720, {960, 270}, {640, 540}},
        {720, 1280, {540, 480}, {360, 960}},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(engine::InputScriptPlayer::CanvasToScreen(c.canvas), c.screen)
            << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace tovran::test
