// The leaderboard client against the loopback test server, driven by the
// engine's frame loop: the exact messages on the wire, the events raised for
// each reply, bounded waits, reconnection, keep-alive, name checks and the
// stored device identifier.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "LeaderboardTestServer.h"
#include "bridge/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveFiles.h"
#include "run/SaveManager.h"
#include "run/SocketManager.h"
#include "support/EngineFixture.h"
#include "support/NetworkPump.h"

namespace tovran {
namespace {

// Has the shape the identifier test checks: 36 characters, '4' at index 14 and '9' at index 19. An
// identifier without that shape, such as "not-an-id", would be replaced by a random one, and the
// fixed wire strings could not match.
constexpr const char* kDeviceId = "3f2a9c1e-5b7d-4e8f-9a0b-1c2d3e4f5a6b";
// Compared in full by Requests() and Pongs(), so the text must match the keep-alive byte for byte.
// A pong with other spacing would be counted as a request.
constexpr const char* kPong = R"({"type":"pong"})";

// The separator goes in front of an element once something has been written: {"A","B"} gives "A,B"
// and an empty list gives "", which the board events show as "[]".
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : ",") + s;
    return out;
}

// A TCP listener on a free loopback port that the manager is pointed at; -1
// when none can be made.
int LoopbackListener() {
    // On success the caller owns the descriptor and closes it at the end of its test. On failure
    // it is closed here and the server address stays as it was.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port. getsockname() below writes the chosen one back into
    // addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Once listen() has succeeded, the kernel completes TCP connections by itself, before accept()
    // is called. The test of a server that never answers the upgrade rests on this.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    // This replaces the address set in SetUp() although the manager already exists. It still takes
    // effect because the manager makes its socket at the first request, not when it is created.
    SocketManager::SetServerUrl("ws://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    return fd;
}

// Gives each test its own server, a manager pointed at it and a text log of the events raised.
// Tests send requests through the manager, run frames with Pump() until something shows, then
// compare the log and what the server received.
class SocketManagerTest : public test::EngineFixture {
protected:
    // The order matters: storage is emptied and pointed at the test's directory before anything
    // reads it, old listeners go before new ones join, and the server must be running before its
    // address can be handed on.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SaveFiles::Reset();
        engine::SaveFiles::SetDirectory(dataDir());
        EventManager::ResetAll();
        ASSERT_TRUE(server.Start(0));
        SocketManager::SetServerUrl(server.url());
        JoinEvents();
        manager = engine::GameObject::Create("SocketManager")->AddComponent<SocketManager>();
        // One frame passes before the test body, so requests are made on a manager that has
        // already been through a frame.
        Step();
    }

    // The listeners capture this fixture, so they are removed before the engine is torn down and
    // can no longer write to events. An empty address clears the option, so the next lookup uses
    // the environment or the default.
    void TearDown() override {
        EventManager::ResetAll();
        SocketManager::SetServerUrl("");
        EngineFixture::TearDown();
        engine::SaveFiles::Reset();
        engine::SaveFiles::SetDirectory({});
        server.Stop();
    }

    // Every socket-message event, written as one line each.
    void JoinEvents() {
        EventManager::OnSocketMessageSeedReceived.Join(
            this, 0, [this](int s, std::string t, std::string d) {
                events.push_back("Seed " + std::to_string(s) + " " + t + " " + d);
            });
        // The arguments are score, rank and count, in that order whatever the order of keys in the
        // reply: score 10, rank 2 and count 30 are logged as "MyScore 10 2 30".
        EventManager::OnSocketMessageMyScoreReceived.Join(this, 0, [this](int s, int r, int c) {
            events.push_back("MyScore " + std::to_string(s) + " " + std::to_string(r) + " " +
                             std::to_string(c));
        });
        EventManager::OnSocketMessageMyStdScoreReceived.Join(this, 0, [this](int s, int r, int c) {
            events.push_back("MyStdScore " + std::to_string(s) + " " + std::to_string(r) + " " +
                             std::to_string(c));
        });
        // Builds the listener for both kinds of board, which differ only in their label. The label
        // is captured as a pointer, which is enough because the callers pass string literals.
        auto board = [this](const char* what) {
            return [this, what](std::vector<std::string> names, std::vector<int> scores) {
                std::vector<std::string> s;
                for (int x : scores) s.push_back(std::to_string(x));
                events.push_back(std::string(what) + " [" + Join(names) + "] [" + Join(s) + "]");
            };
        };
        EventManager::OnSocketMessageLeaderboardReceived.Join(this, 0, board("Leaderboard"));
        EventManager::OnSocketMessageStdLeaderboardReceived.Join(this, 0, board("StdLeaderboard"));
        // The two name events belong to different requests: send_name ends in CheckNameFinish, and
        // servercheck_name, the re-check of the stored name, ends in Name.
        EventManager::OnSocketMessageCheckNameFinish.Join(
            this, 0, [this](std::string r) { events.push_back("CheckNameFinish " + r); });
        EventManager::OnSocketMessageNameReceived.Join(
            this, 0, [this](std::string r) { events.push_back("Name " + r); });
    }

    // Frames without engine time until the condition holds (support/NetworkPump.h).
    bool Pump(const std::function<bool()>& done, int maxFrames = 1500) {
        return test::PumpUntil(engine(), done, maxFrames);
    }
    // The condition is never true, so the whole number of frames is run. Tests use this before
    // asserting that something did not happen, to give a stray event or message time to appear.
    void PumpFrames(int frames) {
        Pump([] { return false; }, frames);
    }

    // Leaves out keep-alive messages, so that the counts and indexes tests rely on depend on
    // requests alone. The order of arrival is kept.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (auto& r : server.Received())
            if (r != kPong) out.push_back(r);
        return out;
    }
    // Adds one for each received text equal to kPong, since the comparison yields 0 or 1.
    int Pongs() const {
        int n = 0;
        for (auto& r : server.Received()) n += r == kPong;
        return n;
    }
    // The socket opens during later frames, not inside the request call, so a request must have
    // been made before this can succeed.
    bool Connected() {
        return Pump([&] { return manager->IsOpen(); });
    }

    // Stores the name, language and device identifier that the score requests carry. The expected
    // wire strings contain exactly these values, so a change here must be made there too.
    void StoreProfile() {
        SaveManager::SetString("TOVRAN_GameName", "Mika", "Settings");
        SaveManager::SetString("TOVRAN_Language", "French", "Settings");
        SaveManager::Set(SaveKeys::DeviceID, kDeviceId);
    }

    LeaderboardTestServer server;
    // Created as a component of a game object, so the engine owns it and the fixture does not
    // delete it. It must not be used once that object has been destroyed.
    SocketManager* manager = nullptr;
    // Holds the events in the order they were raised. Tests that check several phases either clear
    // it between them or count on from the earlier entries.
    std::vector<std::string> events;
};

// ---- requests on the wire -------------------------------------------------

TEST_F(SocketManagerTest, EveryRequestSendsItsKeysInOrderOnceTheSocketOpens) {
    StoreProfile();
    const std::string id = kDeviceId;
    struct Case {
        std::function<void(SocketManager&)> request;
        std::string wire;
    };
    // The rows fix some rules of the wire format: numbers travel as strings ("42", "-5"), an empty
    // date leaves the key out altogether, the std requests carry a role in place of a date, and a
    // checked name is sent without its outer blanks.
    const std::vector<Case> cases = {
        {[](SocketManager& m) { m.GetSeed(""); }, R"({"type":"get_seed"})"},
        {[](SocketManager& m) { m.GetSeed("2026-12-30"); },
         R"({"type":"get_seed","date":"2026-12-30"})"},
        {[](SocketManager& m) { m.SentSeed("2027-01-01", 42); },
         R"({"type":"send_seed","date":"2027-01-01","seed":"42"})"},
        {[](SocketManager& m) { m.SentScore(1234, "20261231"); },
         R"({"type":"send_score","date":"20261231","name":"Mika","dev":"android","devid":")" + id +
             R"(","lang":"French","score":"1234"})"},
        {[](SocketManager& m) { m.GetLeaderBoard("20261231", 2); },
         R"({"type":"get_ld","date":"20261231","page":"2"})"},
        {[](SocketManager& m) { m.GetMyScore("20261231"); },
         R"({"type":"get_my_score","date":"20261231","dev":"android","devid":")" + id + R"("})"},
        {[](SocketManager& m) { m.SentStdScore(-5, "UnitName65"); },
         R"({"type":"send_std_score","role":"UnitName65","name":"Mika","dev":"android","devid":")" +
             id + R"(","lang":"French","score":"-5"})"},
        {[](SocketManager& m) { m.GetStdLeaderBoard("UnitName65", 0); },
         R"({"type":"get_std_ld","role":"UnitName65","page":"0"})"},
        {[](SocketManager& m) { m.GetMyStdScore("UnitName65"); },
         R"({"type":"get_my_std_score","role":"UnitName65","dev":"android","devid":")" + id +
             R"("})"},
        {[](SocketManager& m) { m.CheckName("  Zoë \t"); }, R"({"type":"send_name","name":"Zoë"})"},
        {[](SocketManager& m) { m.ServerCheckName(); },
         R"({"type":"servercheck_name","name":"Mika"})"},
    };
    // All asked for in one frame, before the socket exists.
    std::vector<std::string> expected;
    // No frame runs inside this loop, so the manager has to hold all the requests until the socket
    // opens and then send them in the order they were made.
    for (const auto& c : cases) {
        c.request(*manager);
        expected.push_back(c.wire);
    }
    // The first request makes the socket within the call, but the handshake needs frames to
    // finish. The socket therefore exists here without being open.
    EXPECT_TRUE(manager->HasSocket());
    EXPECT_FALSE(manager->IsOpen());
    // Waiting for at least the expected number means that a surplus message does not stall the
    // wait. The exact comparison that follows reports it instead.
    ASSERT_TRUE(Pump([&] { return Requests().size() >= expected.size(); }));
    EXPECT_EQ(Requests(), expected);
    // Eleven requests made before the socket opened must share one connection. A second one would
    // mean that a request had opened a socket of its own.
    EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(SocketManagerTest, RequestsOnAnOpenSocketGoOutAtOnce) {
    manager->GetSeed("");
    // The seed request goes out as the socket opens; once it has arrived the
    // socket is idle.
    ASSERT_TRUE(Pump([&] { return Requests().size() == 1; }));
    // Without this the seed request would count towards the two messages awaited below, and index
    // 1 would be page 0.
    server.ClearReceived();
    manager->GetLeaderBoard("20261231", 0);
    manager->GetLeaderBoard("20261231", 1);
    ASSERT_TRUE(Pump([&] { return Requests().size() == 2; }));
    // Page 1 at index 1 also shows that the two requests kept their order.
    EXPECT_EQ(Requests()[1], R"({"type":"get_ld","date":"20261231","page":"1"})");
    EXPECT_EQ(server.Accepted(), 1);
}

// ---- replies and their events ---------------------------------------------

struct ReplyCase {
    const char* name;
    std::function<void(SocketManager&)> request;
    // The request type under which the scripted reply is filed. The server sends the reply when a
    // request of this type arrives, so it must match what the request function sends.
    const char* type;
    // The full text sent back, with keys left out on purpose in some rows to bring out the default
    // values.
    std::string reply;
    std::string event;  // empty: nothing is raised
};

TEST_F(SocketManagerTest, EachReplyRaisesItsEventWithItsValuesOrTheDefaults) {
    // A missing score or rank becomes -1 and a missing count 0, while a seed reply without its
    // time raises nothing. Board entries lacking a name or a score are skipped, yet a real score
    // of "-1" is kept. The name with the colour tag is 15 + 1 = 16 characters long, so it just
    // fits uncut.
    const std::vector<ReplyCase> cases = {
        {"seed", [](SocketManager& m) { m.GetSeed(""); }, "get_seed",
         R"({"type":"get_seed","seed":"-77","time":"2026-12-31 08:00:00","start":"2026-01-01"})",
         "Seed -77 2026-12-31 08:00:00 2026-01-01"},
        {"seed without time", [](SocketManager& m) { m.GetSeed(""); }, "get_seed",
         R"({"type":"get_seed","seed":"1","start":"2026-01-01"})", ""},
        {"my score", [](SocketManager& m) { m.GetMyScore("d"); }, "get_my_score",
         R"({"type":"get_my_score","score":"10","rank":"2","count":"30"})", "MyScore 10 2 30"},
        {"my score, nothing", [](SocketManager& m) { m.GetMyScore("d"); }, "get_my_score",
         R"({"type":"get_my_score"})", "MyScore -1 -1 0"},
        {"my std score", [](SocketManager& m) { m.GetMyStdScore("r"); }, "get_my_std_score",
         R"({"type":"get_my_std_score","count":"5","score":"99"})", "MyStdScore 99 -1 5"},
        {"leaderboard", [](SocketManager& m) { m.GetLeaderBoard("d", 0); }, "get_ld",
         R"({"type":"get_ld","ld":[{"name":"A","score":"3"},{"score":"9"},{"name":"Lone"},)"
         R"({"name":"<color=#FF0000>B","score":"-1"}]})",
         "Leaderboard [A,<color=#FF0000>B] [3,-1]"},
        {"leaderboard, no list", [](SocketManager& m) { m.GetLeaderBoard("d", 0); }, "get_ld",
         R"({"type":"get_ld"})", "Leaderboard [] []"},
        {"std leaderboard", [](SocketManager& m) { m.GetStdLeaderBoard("r", 1); }, "get_std_ld",
         R"({"type":"get_std_ld","ld":[{"name":"Ana","score":"900"}]})",
         "StdLeaderboard [Ana] [900]"},
        {"std leaderboard, no list", [](SocketManager& m) { m.GetStdLeaderBoard("r", 1); },
         "get_std_ld", R"({"type":"get_std_ld","ld":[]})", "StdLeaderboard [] []"},
        {"name check", [](SocketManager& m) { m.CheckName("Ann"); }, "send_name",
         R"({"type":"send_name","status":"1"})", "CheckNameFinish 1"},
        {"name check, no status", [](SocketManager& m) { m.CheckName("Ann"); }, "send_name",
         R"({"type":"send_name"})", "CheckNameFinish -1"},
        {"re-check", [](SocketManager& m) { m.ServerCheckName(); }, "servercheck_name",
         R"({"type":"servercheck_name","status":"0"})", "Name 0"},
        // Nothing is known of the stored name: no event, so no menu drops it.
        {"re-check, no status", [](SocketManager& m) { m.ServerCheckName(); }, "servercheck_name",
         R"({"type":"servercheck_name"})", ""},
        {"score sent", [](SocketManager& m) { m.SentScore(5, "d"); }, "send_score",
         R"({"type":"send_score","status":"1"})", ""},
        {"std score sent", [](SocketManager& m) { m.SentStdScore(5, "r"); }, "send_std_score",
         R"({"type":"send_std_score"})", ""},
    };
    // The re-check cases need a stored name. With an empty one the manager answers "Name -1" by
    // itself and the server is not asked.
    SaveManager::SetString("TOVRAN_GameName", "Mika", "Settings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        server.SetScript({.replies = {{c.type, {c.reply}}}});
        // A new capture for each case, so that the wait below cannot be satisfied by the log line
        // of the case before.
        engine::LogCapture log;
        c.request(*manager);
        // The wait is on the log line rather than on an event, because some of the cases must
        // raise no event at all.
        ASSERT_TRUE(Pump([&] { return log.Contains("-Message received: "); }));
        // A few more frames let an unwanted event or a second one turn up before the log is
        // compared.
        PumpFrames(3);
        if (c.event.empty()) {
            EXPECT_TRUE(events.empty()) << events.front();
        } else {
            EXPECT_EQ(events, std::vector<std::string>{c.event});
        }
    }
    // Replies with missing keys must not cost the connection, so all the cases run over the one
    // opened by the first.
    EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(SocketManagerTest, MissingKeysAreLoggedByName) {
    server.SetScript({.replies = {{"get_seed", {R"({"type":"get_seed","seed":"1"})"}},
                                  {"get_my_score", {R"({"type":"get_my_score","rank":"4"})"}}}});
    engine::LogCapture log;
    manager->GetSeed("");
    manager->GetMyScore("d");
    // Two requests, one event: the seed reply lacks its time and start and is dropped, while the
    // score reply is still reported with defaults.
    ASSERT_TRUE(Pump([&] { return events.size() == 1; }));
    // The rank of 4 came with the reply. The -1 and the 0 stand in for the missing score and
    // count.
    EXPECT_EQ(events[0], "MyScore -1 4 0");
    const std::string seedReply = R"({"type":"get_seed","seed":"1"})";
    EXPECT_TRUE(log.Contains("No 'time' key found in response: " + seedReply));
    EXPECT_TRUE(log.Contains("No 'start' key found in response: " + seedReply));
    EXPECT_TRUE(log.Contains("No 'score' key found in response: "));
    EXPECT_TRUE(log.Contains("No 'count' key found in response: "));
}

TEST_F(SocketManagerTest, UnknownMalformedAndMistypedRepliesAreIgnoredAndTheSocketLives) {
    // Covers an unknown type, text that is not a JSON object, a missing or non-string type,
    // numeric strings with trailing letters, a fraction or too many digits for an int, numbers
    // where strings are expected, malformed board lists, and arrays nested 100000 deep.
    const std::vector<std::string> bad = {
        R"({"type":"mystery","score":"1"})",
        "{not json",
        "[1,2,3]",
        R"({"score":"1"})",
        R"({"type":5})",
        R"({"type":"get_my_score","score":"12abc"})",
        R"({"type":"get_my_score","score":7})",
        R"({"type":"get_my_score","rank":"99999999999999999999"})",
        R"({"type":"get_ld","ld":"none"})",
        R"({"type":"get_ld","ld":[{"name":"A","score":"x"}]})",
        R"({"type":"get_ld","ld":[{"name":1,"score":"2"}]})",
        R"({"type":"get_ld","ld":[7]})",
        R"({"type":"get_seed","seed":"1.5","time":"t","start":"s"})",
        R"({"type":"send_name","status":1})",
        R"({"type":"get_my_score","x":)" + std::string(100000, '[') + std::string(100000, ']') +
            "}",
    };
    std::vector<std::string> replies = bad;
    // The valid reply goes last. Replies arrive in order on one connection, so its event shows
    // that the bad ones before it have been dealt with.
    replies.push_back(R"({"type":"get_my_score","score":"8","rank":"1","count":"2"})");
    server.SetScript({.replies = {{"get_my_score", replies}}});
    engine::LogCapture log;
    manager->GetMyScore("d");
    ASSERT_TRUE(Pump([&] { return !events.empty(); }));
    PumpFrames(3);
    // The comparison covers the whole log, so an event raised by one of the bad replies would fail
    // it too.
    EXPECT_EQ(events, std::vector<std::string>{"MyScore 8 1 2"});
    EXPECT_TRUE(manager->IsOpen());
    EXPECT_TRUE(log.Contains("-Message is not a JSON object, ignored: {not json"));
    EXPECT_TRUE(log.Contains("Non-numeric 'score' in response, message ignored: "));
    EXPECT_TRUE(log.Contains("Wrong type of 'score' in response, message ignored: "));
    // The limit on depth turns the deeply nested reply away with a log line, and the connection
    // stays open.
    EXPECT_TRUE(log.Contains("-Message: nested deeper than 64 levels; refused"));
}

TEST_F(SocketManagerTest, ReceivedNamesLoseControlAndDirectionCharactersAndAreCut) {
    const std::string reply =
        R"({"type":"get_ld","ld":[{"name":"A\u0000B\nC\u001b\u0007\u202eD","score":"3"},)"
        R"({"name":"ABCDEFGHIJKLMNOPQRSTUVWXYZ","score":"2"}]})";
    server.SetScript({.replies = {{"get_ld", {reply}}}});
    manager->GetLeaderBoard("20261231", 0);
    ASSERT_TRUE(Pump([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"Leaderboard [A?B?C???D,ABCDEFGHIJKLMNOP] [3,2]"});
}

TEST_F(SocketManagerTest, ARefusedHandshakeLogsTheServersStatusAndMessage) {
    // A listener that answers the upgrade with 403.
    const int fd = LoopbackListener();
    ASSERT_GE(fd, 0);
    // accept() and read() block, while the client side advances only when this test runs frames.
    // The listener's part therefore needs a thread of its own.
    std::thread refuser([fd] {
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0) return;
        std::string request;
        char buf[512];
        // The request may arrive in several pieces, so they are collected until the blank line
        // that ends the HTTP headers. A closed connection or a read error ends the loop as well.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        const std::string answer = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n";
        (void)::write(c, answer.data(), answer.size());
        ::close(c);
    });
    engine::LogCapture log;
    manager->CheckName("Ann");
    // The result is kept and asserted only after the join. A failed ASSERT here would leave the
    // function with the thread still joinable, and its destructor would then end the whole test
    // program.
    const bool answered = Pump([&] { return !events.empty(); });
    refuser.join();
    ::close(fd);
    ASSERT_TRUE(answered);
    EXPECT_EQ(events, std::vector<std::string>{"CheckNameFinish -1"});
    // Both the number and the reason phrase come from the status line written by the thread. If
    // the text is not found, the last log line is shown to help.
    EXPECT_TRUE(log.Contains("Unknown Error Status Code from Server: 403 and Message: Forbidden"))
        << (log.Lines().empty() ? std::string() : log.Lines().back().text);
}

TEST_F(SocketManagerTest, ARepliedNameOfMinusTwoFlushesTheSavesAndQuits) {
    server.SetScript({.replies = {{"send_name", {R"({"type":"send_name","status":"-2"})"}}}});
    // What the menus write while handling the answer must be on disk before
    // the frame's own end-of-frame save: the application ends.
    EventManager::OnSocketMessageCheckNameFinish.Join(this, 1, [](std::string result) {
        // Plays the part of a menu that saves something while the answer is being handled. This
        // write is what must have reached the disk.
        if (result == "-2") SaveManager::SetString("TOVRAN_LastWords", "kept", "Settings");
    });
    // Makes the hook look once, in the first frame that sees the quit request. A later look could
    // find the file written by an ordinary end-of-frame save and prove nothing.
    bool checked = false;
    bool onDiskAtQuit = false;
    // The Draw phase lies before the end-of-frame save, so what the hook reads from disk was put
    // there by the flush that goes with quitting.
    const int hook = engine().AddHook(engine::FramePhase::Draw, [&] {
        if (checked || !engine().QuitRequested()) return;
        checked = true;
        std::ifstream in(dataDir() / "Settings.bc", std::ios::binary);
        // The parentheses around the first iterator keep the line from being parsed as a function
        // declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An entry is stored as its key, a tab and its value, so this finds the pair and not just
        // the key.
        onDiskAtQuit = bytes.find("TOVRAN_LastWords\tkept") != std::string::npos;
    });
    manager->CheckName("Ann");
    ASSERT_TRUE(Pump([&] { return !events.empty(); }));
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    engine().RemoveHook(hook);
    EXPECT_EQ(events, std::vector<std::string>{"CheckNameFinish -2"});
    EXPECT_TRUE(engine().QuitRequested());
    // Tells a hook that did not look at the file apart from one that looked and did not find the
    // entry.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(onDiskAtQuit);
}

// ---- bounded waits, drops and reconnection --------------------------------

TEST_F(SocketManagerTest, ARequestTheServerNeverAnswersFailsAfterTenSeconds) {
    // The server still records what it receives, which lets the wait below confirm that both
    // requests arrived although no answer will come.
    server.SetScript({.silent = true});
    manager->GetLeaderBoard("20261231", 0);
    manager->CheckName("Ann");
    ASSERT_TRUE(Pump([&] { return Requests().size() == 2; }));
    // Pump() takes no engine time, so the waiting time begins to run here: 8 s is below the limit
    // of 10 s, and the 2.5 s added later make 10.5 s.
    engine().Advance(8.0f);
    EXPECT_TRUE(events.empty());
    engine::LogCapture log;
    engine().Advance(2.5f);
    // Each request fails with the empty result of its own kind, in the order in which they were
    // made, so that a waiting menu gets an event either way.
    EXPECT_EQ(events, (std::vector<std::string>{"Leaderboard [] []", "CheckNameFinish -1"}));
    EXPECT_TRUE(log.Contains("-Leaderboard request 'get_ld' failed: no answer within 10 s"));

    // The time-out closed the connection: page 0's late answer, sent on it,
    // cannot be taken for the answer to page 1, which goes out on a new one.
    EXPECT_FALSE(manager->HasSocket());
    events.clear();
    server.SetScript(
        {.replies = {{"get_ld", {R"({"type":"get_ld","ld":[{"name":"PageOne","score":"5"}]})"}}}});
    server.Push(R"({"type":"get_ld","ld":[{"name":"Late","score":"1"}]})");
    manager->GetLeaderBoard("20261231", 1);
    ASSERT_TRUE(Pump([&] { return !events.empty(); }));
    PumpFrames(5);
    // An entry called "Late" here would mean that the old connection was still being read.
    EXPECT_EQ(events, std::vector<std::string>{"Leaderboard [PageOne] [5]"});
    EXPECT_EQ(server.Accepted(), 2);
}

TEST_F(SocketManagerTest, ARequestThatCannotConnectFailsAfterTenSeconds) {
    // A listener that completes TCP connections but never answers the upgrade.
    const int fd = LoopbackListener();
    // Nobody calls accept() on this listener. The TCP connection is completed by the kernel and
    // the upgrade request goes unanswered.
    ASSERT_GE(fd, 0);

    manager->CheckName("Ann");
    manager->GetMyStdScore("r");
    // Lets the TCP connection come about first, so that what times out is the wait for the
    // handshake.
    PumpFrames(30);
    EXPECT_FALSE(manager->IsOpen());
    // 9 s stay under the limit of 10 s. The 1.5 s that follow bring the total to 10.5 s.
    engine().Advance(9.0f);
    EXPECT_TRUE(events.empty());
    engine().Advance(1.5f);
    // Requests that were waiting for the socket to open fail like sent ones, each with the values
    // of its own kind.
    EXPECT_EQ(events, (std::vector<std::string>{"CheckNameFinish -1", "MyStdScore -1 -1 0"}));
    EXPECT_FALSE(manager->HasSocket());
    ::close(fd);
}

TEST_F(SocketManagerTest, ARefusedConnectionFailsTheRequestAtOnce) {
    server.Stop();
    manager->CheckName("Ann");
    // These frames take no engine time, so the limit of 10 s cannot be what ends the request. The
    // event has to come from the refused connection itself.
    ASSERT_TRUE(Pump([&] { return !events.empty(); }, 300));
    EXPECT_EQ(events, std::vector<std::string>{"CheckNameFinish -1"});
    EXPECT_FALSE(manager->HasSocket());

    // The next request tries a new socket (on a fresh port: the old one may
    // have been taken meanwhile).
    ASSERT_TRUE(server.Start(0));
    // The new server may listen on another port, and the manager uses the new address for the next
    // socket it makes.
    SocketManager::SetServerUrl(server.url());
    events.clear();
    manager->CheckName("Ann");
    ASSERT_TRUE(Pump([&] { return !events.empty(); }));
    // With no script set, the server accepts the name with status 1.
    EXPECT_EQ(events, std::vector<std::string>{"CheckNameFinish 1"});
}

TEST_F(SocketManagerTest, AfterTheServerDropsTheConnectionTheNextRequestOpensANewOne) {
    manager->GetMyScore("d");
    ASSERT_TRUE(Pump([&] { return events.size() == 1; }));
    server.DropAll();
    // The manager learns of the drop while frames run. Waiting for it to let go of the socket
    // ensures that the next request needs a new one.
    ASSERT_TRUE(Pump([&] { return !manager->HasSocket(); }));
    manager->GetMyScore("d");
    ASSERT_TRUE(Pump([&] { return events.size() == 2; }));
    // These numbers are the test server's own answer when no script is set.
    EXPECT_EQ(events[1], "MyScore 700 3 12");
    EXPECT_EQ(server.Accepted(), 2);

    // A drop while a request waits answers it with the failure value at once.
    server.SetScript({.dropAfter = 1});
    // The connection still open from the previous step is cut first, so that the next request
    // starts on a new one under the new script.
    server.DropAll();
    ASSERT_TRUE(Pump([&] { return !manager->HasSocket(); }));
    manager->GetStdLeaderBoard("r", 0);
    // As no engine time passes in these frames, the failure comes from the drop and not from the
    // time-out.
    ASSERT_TRUE(Pump([&] { return events.size() == 3; }, 300));
    EXPECT_EQ(events[2], "StdLeaderboard [] []");

    // A close frame from the server is handled the same way.
    server.SetScript({});
    manager->GetSeed("");
    ASSERT_TRUE(Pump([&] { return events.size() == 4; }));
    server.CloseAll(1001, "going away");
    ASSERT_TRUE(Pump([&] { return !manager->HasSocket(); }));
    manager->GetSeed("");
    ASSERT_TRUE(Pump([&] { return events.size() == 5; }));
    // One connection at the start and one after each break: after the first drop, for the request
    // that was dropped, after that drop, and after the close frame.
    EXPECT_EQ(server.Accepted(), 5);
}

TEST_F(SocketManagerTest, BrokenFramesAndOversizedRepliesEndOnlyTheirConnection) {
    // Head and tail wrap a single entry, so the length of the name alone sets the size of the
    // message.
    const std::string head = R"({"type":"get_ld","ld":[{"name":")";
    const std::string tail = R"(","score":"1"}]})";
    // The filler is 1048576 bytes less the lengths of head and tail, which makes the whole message
    // exactly one mebibyte.
    const std::string mebibyte =
        head + std::string(1024 * 1024 - head.size() - tail.size(), 'n') + tail;
    // Here the filler alone is 3 MiB, which is above what the client takes in one message.
    const std::string oversized = head + std::string(3 * 1024 * 1024, 'n') + tail;

    server.SetScript({.replies = {{"get_ld", {mebibyte}}}});
    manager->GetLeaderBoard("d", 0);
    ASSERT_TRUE(Pump([&] { return events.size() == 1; }));
    // The whole mebibyte arrives; the name shown is cut to a name's length.
    EXPECT_EQ(events[0],
              "Leaderboard [" + std::string(SocketManager::kMaxNameLength, 'n') + "] [1]");
    EXPECT_TRUE(manager->IsOpen());

    server.SetScript({.replies = {{"get_ld", {oversized}}}});
    manager->GetLeaderBoard("d", 0);
    ASSERT_TRUE(Pump([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], "Leaderboard [] []");  // failed, not answered
    EXPECT_FALSE(manager->HasSocket());

    server.SetScript({});
    manager->GetMyScore("d");
    ASSERT_TRUE(Connected());
    // 0x83 is a final frame with opcode 3, which the WebSocket protocol reserves, and 0x00 is an
    // empty payload. The length is given explicitly because the zero byte would otherwise end the
    // string.
    server.PushRawBytes(std::string("\x83\x00", 2));
    ASSERT_TRUE(Pump([&] { return !manager->HasSocket(); }));
    manager->GetMyScore("d");
    // The score request before the broken frame also ends in one event, either its answer or the
    // failure value, whichever comes first. That makes it the third event, whose text is not
    // checked, and this request the fourth.
    ASSERT_TRUE(Pump([&] { return events.size() == 4; }));
    EXPECT_EQ(events[3], "MyScore 700 3 12");
    // The first connection served both boards, the second was ended by the broken frame, and the
    // third carried the last request.
    EXPECT_EQ(server.Accepted(), 3);
}

TEST_F(SocketManagerTest, DestroyingTheManagerClosesItsSocket) {
    manager->GetSeed("");
    ASSERT_TRUE(Connected());
    // The server must have counted the connection first. Otherwise the wait for zero below could
    // succeed before there was anything to close.
    ASSERT_TRUE(Pump([&] { return server.OpenConnections() == 1; }));
    engine::Destroy(manager->gameObject());
    ASSERT_TRUE(Pump([&] { return server.OpenConnections() == 0; }));
}

// ---- keep-alive -----------------------------------------------------------

TEST_F(SocketManagerTest, KeepAliveSendsAPongEveryFortySecondsWhileOpen) {
    manager->GetSeed("");
    ASSERT_TRUE(Connected());
    // Answered before the clock moves: a request timing out would close the socket.
    ASSERT_TRUE(Pump([&] { return events.size() == 1; }));
    // Pump takes no engine time: the clock stands where the socket opened.
    engine().Advance(39.9f);
    PumpFrames(20);
    EXPECT_EQ(Pongs(), 0);
    engine().Advance(0.2f);
    ASSERT_TRUE(Pump([&] { return Pongs() == 1; }, 300));
    engine().Advance(39.7f);
    PumpFrames(20);
    EXPECT_EQ(Pongs(), 1);
    engine().Advance(0.4f);
    ASSERT_TRUE(Pump([&] { return Pongs() == 2; }, 300));

    // After a drop and a new socket there is still one loop, timed from the new open.
    server.DropAll();
    ASSERT_TRUE(Pump([&] { return !manager->HasSocket(); }));
    // Longer than one interval with no socket: the loop must neither send nor open a connection
    // for the sake of the keep-alive.
    engine().Advance(45.0f);
    PumpFrames(5);
    EXPECT_EQ(Pongs(), 2);
    manager->GetSeed("");
    ASSERT_TRUE(Connected());
    manager->GetSeed("");  // a second open socket request changes nothing
    ASSERT_TRUE(Pump([&] { return events.size() == 3; }));
    // Measured from the new opening this is just past one interval. A loop left over from the
    // first socket, or a second one started by the extra request, would show as an additional
    // pong.
    engine().Advance(40.2f);
    ASSERT_TRUE(Pump([&] { return Pongs() == 3; }, 300));
    // Gives a surplus pong time to arrive before the count is checked again.
    PumpFrames(20);
    EXPECT_EQ(Pongs(), 3);
    EXPECT_EQ(server.Accepted(), 2);
}

// ---- names, device identifier and server address --------------------------

TEST_F(SocketManagerTest, NameCheckAcceptsOnlyTrimmedShortPrintableNames) {
    struct Case {
        std::string input;
        // What CheckedName() returns for the input, with outer blanks removed. It is a pointer so
        // that refusal, which is null, differs from text.
        const char* sent;  // null: refused
    };
    // The limit of 16 counts characters and not bytes: sixteen two-byte letters pass at 32 bytes,
    // while seventeen ASCII letters do not. A tab is trimmed at the edges but refused inside a
    // name.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Ann Lee  ", "Ann Lee"},
        {"\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85"
         "\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85",
         "\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85"
         "\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85"},  // 16 characters in 32 bytes
        {"sixteen-chars-ok", "sixteen-chars-ok"},
        {"", nullptr},
        {"   \t ", nullptr},
        {"seventeen-chars-x", nullptr},
        {"a\tb", nullptr},
        {"a\x01", nullptr},
        {"a\x7f", nullptr},
        {"a\xC2\x85", nullptr},       // C1 control
        {"ab\xE2\x80\xAE", nullptr},  // right-to-left override
        {"bad\xFF\xFE", nullptr},     // not UTF-8
        {"\xC0\xAF", nullptr},        // overlong
        {"\xED\xA0\x80", nullptr},    // surrogate
        {"cut\xE2\x82", nullptr},     // truncated sequence
        {std::string("a\0b", 3), nullptr},
    };
    for (const auto& c : cases) {
        // Prints control characters and invalid bytes in escaped form, so that a failure shows
        // which input it was.
        SCOPED_TRACE(testing::PrintToString(c.input));
        std::optional<std::string> checked = SocketManager::CheckedName(c.input);
        ASSERT_EQ(checked.has_value(), c.sent != nullptr);
        if (c.sent) {
            EXPECT_EQ(*checked, c.sent);
        }
    }

    // A refused name is answered like a refusal, after the caller's frame, and
    // never leaves the machine.
    manager->CheckName("a\nb");
    // The event must not be raised inside the call, since a caller may still be setting itself up
    // to wait for it. The next frame delivers it.
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"CheckNameFinish -1"});
    EXPECT_FALSE(manager->HasSocket());
    // An empty stored name cannot be re-checked, so ServerCheckName() gives the failure value
    // without opening a socket.
    SaveManager::SetString("TOVRAN_GameName", "", "Settings");
    manager->ServerCheckName();
    Step();
    EXPECT_EQ(events.back(), "Name -1");
    // A connection or message sent by mistake would take some frames to reach the server, so these
    // are run before the counts are checked.
    PumpFrames(20);
    EXPECT_EQ(server.Accepted(), 0);
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(SocketManagerTest, DeviceIdentifierIsRandomAndKeptPerInstallation) {
    const std::string id = SocketManager::GetDeviceId();
    // 32 hexadecimal digits and four hyphens.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4');  // random (version 4) identifier
    // The digit at index 19 carries the variant bits of the identifier, which leave only 8, 9, a
    // or b.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    // The first call creates and stores the identifier, and later calls return the stored one.
    EXPECT_EQ(SocketManager::GetDeviceId(), id);
    EXPECT_EQ(SaveManager::Get(SaveKeys::DeviceID), id);

    // It survives a restart, through the file on disk.
    engine::SaveFiles::Flush();
    // Drops what is held in memory, so the next lookup has to read the file that was just written.
    engine::SaveFiles::Reset();
    EXPECT_EQ(SocketManager::GetDeviceId(), id);
    EXPECT_EQ(engine::SaveFiles::GetString("Settings.bc", "new", ""), "new");

    // Another installation gets another one; a damaged one is replaced.
    SaveManager::Set(SaveKeys::DeviceID, "");
    // An empty stored value counts as none, so a new random identifier is made, as on a first
    // start.
    const std::string other = SocketManager::GetDeviceId();
    EXPECT_NE(other, id);
    SaveManager::Set(SaveKeys::DeviceID, "not-an-id");
    EXPECT_NE(SocketManager::GetDeviceId(), "not-an-id");
}

TEST_F(SocketManagerTest, ServerAddressComesFromTheOptionThenTheEnvironment) {
    struct Case {
        const char* option;
        const char* env;  // null: unset
        const char* url;
    };
    const Case cases[] = {
        {"wss://scores.example:9443", "ws://10.0.0.1:1", "wss://scores.example:9443"},
        {"", "ws://10.0.0.1:1", "ws://10.0.0.1:1"},
        {"", nullptr, SocketManager::kDefaultServerUrl},
        {"", "", SocketManager::kDefaultServerUrl},
        {"ftp://nope", nullptr, SocketManager::kDefaultServerUrl},
        {"", "ws://bad host", SocketManager::kDefaultServerUrl},
    };
    const char* saved = std::getenv("TOVRAN_SERVER");
    // The text is copied because the pointer from getenv() may no longer be valid once the
    // variable is changed. After the loop the pointer serves only to tell whether the variable was
    // set.
    const std::string savedValue = saved ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " / " + (c.env ? c.env : "(unset)"));
        SocketManager::SetServerUrl(c.option);
        // An unset variable and one set to an empty string are separate cases, so null has to
        // remove the variable rather than empty it.
        if (c.env) {
            ::setenv("TOVRAN_SERVER", c.env, 1);
        } else {
            ::unsetenv("TOVRAN_SERVER");
        }
        EXPECT_EQ(SocketManager::ServerUrl(), c.url);
    }
    // The environment belongs to the whole process, so the earlier state is put back for the tests
    // that run after this one.
    if (saved) {
        ::setenv("TOVRAN_SERVER", savedValue.c_str(), 1);
    } else {
        ::unsetenv("TOVRAN_SERVER");
    }
}

}  // namespace
}  // namespace tovran
