#pragma once
// A leaderboard server for tests and local tries. It listens on 127.0.0.1
// only, answers each request with a canned reply of the same type, and can be
// scripted to answer otherwise: never, with given texts, by cutting the
// connection, or by pushing texts and raw bytes whenever a test asks. Every
// text it receives is recorded exactly as it arrived.
//
// The server runs on its own thread; every public operation is thread-safe.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tovran {

class LeaderboardTestServer {
public:
    struct Script {
        // Receive and record, never answer.
        bool silent = false;
        // Cut the connection (no close frame) on receiving this many messages
        // on one connection; 0 never. The message that triggers it is recorded.
        int dropAfter = 0;
        // Replies by request type, sent instead of the canned one, in order.
        // An empty list means no reply for that type.
        std::map<std::string, std::vector<std::string>> replies;
    };

    LeaderboardTestServer();
    ~LeaderboardTestServer();
    LeaderboardTestServer(const LeaderboardTestServer&) = delete;
    LeaderboardTestServer& operator=(const LeaderboardTestServer&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port); false when it cannot.
    bool Start(unsigned short port = 0);
    void Stop();
    unsigned short port() const;
    std::string url() const;  // ws://127.0.0.1:PORT

    void SetScript(Script script);

    // Sends a text message on every open connection.
    void Push(const std::string& text);
    // Writes bytes under the WebSocket layer of every open connection (bad frames).
    void PushRawBytes(const std::string& bytes);
    // Cuts every open connection without a close frame.
    void DropAll();
    // Closes every open connection with a close frame carrying code and reason.
    void CloseAll(int code, const std::string& reason);

    // Every text received, in order of arrival, over all connections.
    std::vector<std::string> Received() const;
    size_t ReceivedCount() const;
    void ClearReceived();
    // Connections accepted (WebSocket handshake done) so far.
    int Accepted() const;
    int OpenConnections() const;

    // Called on the server's thread for every text received (the program logs with it).
    void SetReceiveListener(std::function<void(const std::string&)> listener);

    // The canned replies to one request text: empty for requests without a
    // reply ("pong", "send_seed") and for texts that are not requests.
    static std::vector<std::string> CannedReplies(const std::string& request);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace tovran
