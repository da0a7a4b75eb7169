// The WebSocket client against the loopback leaderboard server: addresses,
// round trips, big and oversized messages, broken frames, closes and drops,
// that a dropped connection never calls back, and that wss:// only talks to
// a server whose certificate is trusted and names the host.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LeaderboardTestServer.h"
#include "TlsTestServer.h"
#include "engine/net/WebSocketClient.h"

namespace {

using engine::WebSocketClient;
using tovran::LeaderboardTestServer;
using tovran::TlsTestServer;

struct UrlCase {
    const char* url;
    // Rows for refused addresses stop after this field. The remaining members are then zero or
    // null and must not be read.
    bool valid;
    bool secure;
    const char* host;
    const char* port;
    const char* target;
};

TEST(WebSocketUrl, ParsesWsAndWssAddressesAndRefusesTheRest) {
    // Without a port, ws uses 80 and wss 443. The scheme ignores case, the target gets a leading
    // slash when only a query is given ("/?q"), and IPv6 brackets are not part of the host. Ports
    // 0 and 65536 lie just outside the range, and user details, fragments, blanks and line breaks
    // are refused.
    const UrlCase cases[] = {
        {"ws://127.0.0.1:7676", true, false, "127.0.0.1", "7676", "/"},
        {"ws://example.org", true, false, "example.org", "80", "/"},
        {"WSS://example.org/board?x=1", true, true, "example.org", "443", "/board?x=1"},
        {"wss://example.org:8443?q", true, true, "example.org", "8443", "/?q"},
        {"ws://[::1]:9000/a", true, false, "::1", "9000", "/a"},
        {"http://example.org", false},
        {"ws://", false},
        {"ws://:7676", false},
        {"ws://host:", false},
        {"ws://host:0", false},
        {"ws://host:65536", false},
        {"ws://host:12a", false},
        {"ws://user:pw@host", false},
        {"ws://host/a#frag", false},
        {"ws://ho st", false},
        {"ws://[::1", false},
        {"ws://[nothex]:1", false},
        {"ws://host/\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<engine::WebSocketUrl> u = engine::ParseWebSocketUrl(c.url);
        ASSERT_EQ(u.has_value(), c.valid);
        // Has to come before the comparisons: for a refused address there is no result to look
        // into, and the expected strings of the row are null.
        if (!c.valid) continue;
        EXPECT_EQ(u->secure, c.secure);
        EXPECT_EQ(u->host, c.host);
        EXPECT_EQ(u->port, c.port);
        EXPECT_EQ(u->target, c.target);
    }
}

// Joins one client to one loopback server and records what the callbacks report. Messages have
// their own list, while opening, closing and errors share the other, so tests can check the order
// of these events.
class WebSocketClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start(0));
        // The callbacks are set before the first Connect() and stay in place when a test connects
        // the same client again.
        client.onOpen = [this] { events.push_back("open"); };
        client.onMessage = [this](std::string m) { messages.push_back(std::move(m)); };
        client.onClose = [this](int code, std::string reason) {
            events.push_back("close " + std::to_string(code) + " " + reason);
        };
        client.onError = [this](std::string e) { events.push_back("error " + e); };
    }

    // Polls until the condition holds; the bound only keeps a broken build
    // from hanging.
    bool PollUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before polling, so one that already holds returns at once.
        // Callbacks run inside Poll(), which means that nothing changes in the lists unless this
        // loop or PollFor() is running.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Polls once per pause of a millisecond, for at least the given time. It is used where nothing
    // should happen and there is no condition to wait for.
    void PollFor(int milliseconds) {
        for (int i = 0; i < milliseconds; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Connect() only starts the attempt, and the connection opens during later polls. Calling this
    // again on the same client makes a new connection.
    bool Opened() {
        return client.Connect(server.url()) && PollUntil([&] { return client.IsOpen(); });
    }
    // rfind() with position 0 can match only at the very start, so a prefix found later in the
    // text does not count.
    bool HasEventStartingWith(const std::string& prefix) const {
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // Declared before the client, so the client is destroyed first, while the server still exists.
    LeaderboardTestServer server;
    WebSocketClient client;
    std::vector<std::string> events;
    std::vector<std::string> messages;
};

TEST_F(WebSocketClientTest, SendsAndReceivesTextOnTheCallersThread) {
    ASSERT_TRUE(Opened());
    EXPECT_EQ(events, std::vector<std::string>{"open"});
    const std::string request = R"({"type":"get_my_score","date":"20261231"})";
    ASSERT_TRUE(client.Send(request));
    ASSERT_TRUE(PollUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(server.Received(), std::vector<std::string>{request});
    // CannedReplies() gives the answers the server sends to this request, so the expected text is
    // not repeated here.
    EXPECT_EQ(messages, LeaderboardTestServer::CannedReplies(request));
}

TEST_F(WebSocketClientTest, SendBeforeOpenIsRefused) {
    EXPECT_FALSE(client.Send("early"));
    ASSERT_TRUE(client.Connect(server.url()));
    // The attempt has started but no poll has run since, so the connection cannot be open yet.
    EXPECT_FALSE(client.Send("still connecting"));
    ASSERT_TRUE(PollUntil([&] { return client.IsOpen(); }));
    PollFor(20);
    // Text refused before the opening must be gone, not kept and sent later. The polls above give
    // it time to arrive if it had been kept.
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(WebSocketClientTest, OneMebibyteMessagePassesAndAnOversizedOneEndsOnlyThatConnection) {
    ASSERT_TRUE(Opened());
    const std::string big(1024 * 1024, 'a');
    server.Push(big);
    ASSERT_TRUE(PollUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0], big);

    server.Push(std::string(3 * 1024 * 1024, 'b'));
    ASSERT_TRUE(PollUntil([&] { return HasEventStartingWith("error"); }));
    // The single entry is the first message. Nothing of the oversized one is delivered, not even a
    // part of it.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(client.state(), WebSocketClient::State::Closed);

    // The client is still usable.
    messages.clear();
    // The same client object connects again, which shows that the error ended the connection and
    // not the client.
    ASSERT_TRUE(Opened());
    server.Push("after");
    ASSERT_TRUE(PollUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0], "after");
}

TEST_F(WebSocketClientTest, MalformedFramesEndTheConnectionWithAnError) {
    // Lengths are given because some frames contain zero bytes. 0x81 starts a final text frame,
    // and 0x85 sets the mask bit with length 5, so that frame has 2 + 4 + 5 = 11 bytes. 0x89 is a
    // ping, and 0x7e announces a 16-bit length, here 0x0080 = 128. Its payload is not sent, so the
    // header alone must be enough to refuse it.
    const std::string badFrames[] = {
        std::string("\x83\x00", 2),            // reserved opcode
        std::string("\x81\x85xxxxhello", 11),  // masked frame from a server
        std::string("\x81\x02\xff\xfe", 4),    // text that is not UTF-8
        std::string("\x89\x7e\x00\x80", 4),    // control frame longer than 125 bytes
    };
    for (const auto& frame : badFrames) {
        SCOPED_TRACE(testing::PrintToString(frame));
        events.clear();
        messages.clear();
        // The previous frame ended its connection, so each one gets a new connection.
        ASSERT_TRUE(Opened());
        server.PushRawBytes(frame);
        ASSERT_TRUE(PollUntil([&] { return HasEventStartingWith("error"); }));
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(client.IsOpen());
    }
}

TEST_F(WebSocketClientTest, ServerCloseAndDropAreReported) {
    ASSERT_TRUE(Opened());
    server.CloseAll(4000, "maintenance");
    // The first event is the opening and the second the end of the connection.
    ASSERT_TRUE(PollUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], "close 4000 maintenance");
    EXPECT_FALSE(client.IsOpen());

    events.clear();
    ASSERT_TRUE(Opened());
    // Cut without a close frame, so the client reports an error instead of a close with code and
    // reason.
    server.DropAll();
    ASSERT_TRUE(PollUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1].rfind("error ", 0), 0u) << events[1];
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(WebSocketClientTest, ConnectFailuresAreReportedAsErrors) {
    // The port is noted before the server stops. With nothing listening there afterwards,
    // connections to it are refused.
    const unsigned short unused = server.port();
    server.Stop();
    const std::string urls[] = {
        "ws://127.0.0.1:" + std::to_string(unused),   // refused
        "wss://127.0.0.1:" + std::to_string(unused),  // refused, secure
        "not a url",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        events.clear();
        // The result is not looked at because an address that cannot be parsed also reports
        // through onError during a later poll, like a refused connection.
        client.Connect(url);
        ASSERT_TRUE(PollUntil([&] { return !events.empty(); }));
        EXPECT_EQ(events[0].rfind("error ", 0), 0u) << events[0];
        EXPECT_EQ(client.state(), WebSocketClient::State::Closed);
    }
}

TEST_F(WebSocketClientTest, SecureConnectionToAPlainServerFailsTheHandshake) {
    // The port is open but the server speaks plain WebSocket, so the TCP connection succeeds and
    // the failure comes in the TLS step, which the error text must name.
    client.Connect("wss://127.0.0.1:" + std::to_string(server.port()));
    ASSERT_TRUE(PollUntil([&] { return !events.empty(); }));
    EXPECT_NE(events[0].find("TLS"), std::string::npos) << events[0];
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(WebSocketClientTest, ADroppedConnectionNeverCallsBack) {
    // The refusal of a bad address is reported later; a new connection made
    // meanwhile must not receive it.
    EXPECT_FALSE(client.Connect("not a url"));
    ASSERT_TRUE(Opened());
    PollFor(20);
    // No "error" entry: the pending report of the bad address went away with the attempt it
    // belonged to.
    EXPECT_EQ(events, std::vector<std::string>{"open"});
    EXPECT_TRUE(client.IsOpen());

    server.Push("for the old connection");
    // Give the text time to be waiting in the old socket.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Connecting while a connection is open replaces it. The text waiting in the old socket has
    // not been polled and must not be delivered.
    ASSERT_TRUE(client.Connect(server.url()));
    ASSERT_TRUE(PollUntil([&] { return client.IsOpen(); }));
    PollFor(50);
    EXPECT_TRUE(messages.empty());
    // Two openings and no "close" between them, as replacing a connection is not reported through
    // the callbacks.
    EXPECT_EQ(events, (std::vector<std::string>{"open", "open"}));

    client.Close();
    // Close() takes effect at once, without a poll, and adds no event. The count checked below is
    // still two.
    EXPECT_EQ(client.state(), WebSocketClient::State::Closed);
    server.Push("after close");
    PollFor(50);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(client.Send("x"));
    // The server notices the end of a connection a little later, so this waits until both the
    // replaced and the closed one are gone.
    ASSERT_TRUE(PollUntil([&] { return server.OpenConnections() == 0; }));
}

// ---- certificate checks ---------------------------------------------------

struct TlsCase {
    const char* name;
    const char* certNames;  // the server certificate's alternative names
    // When false, the client gets no extra authority and has no reason to accept the self-signed
    // certificate.
    bool trusted;           // handed to the client as an extra authority
    // The host put into the address, which must appear among the certificate's names. Both
    // spellings used here lead to the local machine.
    const char* host;
    bool opens;
};

TEST(WebSocketClientTlsTest, OnlyATrustedCertificateNamingTheHostOpens) {
    // The first row fails on trust although the name fits, and the last two fail on the name
    // although the certificate is trusted. Each check is thus seen to refuse by itself, for a name
    // and for an address.
    const TlsCase cases[] = {
        {"self-signed, not trusted", "DNS:localhost,IP:127.0.0.1", false, "localhost", false},
        {"trusted, by name", "DNS:localhost,IP:127.0.0.1", true, "localhost", true},
        {"trusted, by address", "DNS:localhost,IP:127.0.0.1", true, "127.0.0.1", true},
        {"trusted, for another host", "DNS:scores.example", true, "127.0.0.1", false},
        {"trusted, for another host by name", "DNS:scores.example", true, "localhost", false},
    };
    for (const TlsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TlsTestServer::Certificate cert = TlsTestServer::MakeSelfSigned(c.certNames);
        TlsTestServer server(cert);
        ASSERT_TRUE(server.Start());
        WebSocketClient::Options options;
        // A self-signed certificate is its own issuer, so passing it as an authority is enough for
        // the chain to be accepted.
        if (c.trusted) options.extraCaPem = cert.certPem;
        WebSocketClient client(options);
        std::vector<std::string> events;
        client.onOpen = [&] { events.push_back("open"); };
        client.onMessage = [&](std::string m) { events.push_back("message " + m); };
        client.onError = [&](std::string e) { events.push_back("error " + e); };
        client.onClose = [&](int, std::string) { events.push_back("close"); };
        // Waits for a total number of events and gives up after ten seconds. The result is taken
        // from the count, so an event that arrives right at the limit still counts.
        auto pollUntil = [&](size_t count) {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (events.size() < count && std::chrono::steady_clock::now() < limit) {
                client.Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return events.size() >= count;
        };
        ASSERT_TRUE(
            client.Connect("wss://" + std::string(c.host) + ":" + std::to_string(server.port())));
        ASSERT_TRUE(pollUntil(1));
        if (!c.opens) {
            EXPECT_EQ(events[0].rfind("error TLS handshake failed", 0), 0u) << events[0];
            EXPECT_FALSE(client.IsOpen());
            // The server counts a connection only after the handshake is complete, so a client
            // that turns the certificate away leaves the count at zero.
            EXPECT_EQ(server.Accepted(), 0);
            continue;
        }
        ASSERT_EQ(events[0], "open");
        ASSERT_TRUE(client.Send(R"({"type":"pong"})"));
        ASSERT_TRUE(pollUntil(2));
        // This server sends the text back, which shows that data passes both ways over the
        // encrypted connection.
        EXPECT_EQ(events[1], R"(message {"type":"pong"})");
        EXPECT_EQ(server.Accepted(), 1);
    }
}

}  // namespace
