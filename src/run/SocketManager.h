#pragma once
// The client of the leaderboard server. Over one WebSocket it sends scores,
// asks for leaderboards and the player's own rank, checks player names and
// fetches and stores the challenge seeds. Every message both ways is one JSON
// object of string values. Requests are fire-and-forget: each operation starts
// a timed sequence and returns at once; replies come in any order, are matched
// by their "type" and handed to the menus as the event hub's socket-message
// events.
//
// Waits are bounded: a request that cannot be sent within ten seconds (the
// server is not reachable) or whose reply does not come within ten seconds
// after sending reports the failure to the menus with the event's failure
// value, and a broken connection fails the requests still waiting on it at
// once. The next request opens a new connection.
//
// The socket is polled once a frame (Update), so every callback, sequence and
// event runs on the main thread.
//
// Names and texts in the events come from the server as they are: a menu
// shows them through engine::RichText::Escape (or in a label with rich text
// off), so a name like "<color=#FF0000>x" shows as typed and takes no style.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

namespace engine {
class WebSocketClient;
}

namespace tovran {

class SocketManager : public engine::Singleton<SocketManager> {
public:
    static constexpr const char* kDefaultServerUrl = "ws://127.0.0.1:7676";
    static constexpr float kRequestTimeoutSeconds = 10.0f;
    static constexpr float kKeepAliveSeconds = 40.0f;
    static constexpr size_t kMaxNameLength = 16;  // characters, after trimming

    SocketManager();
    ~SocketManager() override;

    // The server address: the one set here (the --server option), else the
    // environment's TOVRAN_SERVER, else kDefaultServerUrl. An empty url
    // forgets the one set here.
    static void SetServerUrl(const std::string& url);
    static std::string ServerUrl();

    void GetSeed(const std::string& date);
    void SentSeed(const std::string& date, int seed);
    void SentScore(int score, const std::string& date);
    void GetLeaderBoard(const std::string& date, int page);
    void GetMyScore(const std::string& date);
    void SentStdScore(int score, const std::string& role);
    void GetStdLeaderBoard(const std::string& role, int page);
    void GetMyStdScore(const std::string& role);
    void CheckName(const std::string& username);
    void ServerCheckName();

    void OpenWebSocket();
    bool IsOpen() const { return isOpen; }
    bool HasSocket() const { return webSocket != nullptr; }

    // The name as it may be sent: trimmed of surrounding white space, 1 to 16
    // characters of valid UTF-8 without control characters; null otherwise.
    static std::optional<std::string> CheckedName(std::string_view name);
    // The installation's random identifier, made on first use and kept in the
    // save files.
    static std::string GetDeviceId();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        unsigned long long id;
        std::string replyType;
        double deadline;  // engine real time
    };

    engine::Sequence RequestSequence(std::string replyType, std::string message);
    engine::Sequence RejectNameSequence(bool serverCheck);
    engine::Sequence KeepAliveSequence();
    void Request(const char* sequenceName, const std::string& replyType, std::string message);

    void OnOpen();
    void OnMessage(const std::string& text);
    void OnClose(int code, const std::string& reason);
    void OnError(const std::string& error);
    void DropSocket();
    void CheckTimeouts();
    // The oldest request waiting for this reply type, taken off the list.
    bool TakePending(const std::string& replyType);
    // Tells the menus that a request got no usable answer.
    void ReportFailure(const std::string& replyType, const std::string& why);
    void FailAllPending(const std::string& why);

    static std::string PlayerName();
    static std::string Language();

    std::unique_ptr<engine::WebSocketClient> client_;
    engine::WebSocketClient* webSocket = nullptr;  // the client while a socket exists, else none
    bool isOpen = false;
    std::deque<Pending> pending_;
    unsigned long long nextRequestId_ = 0;

    const std::string getSeedType = "get_seed";
    const std::string sendScoreType = "send_score";
    const std::string getLDType = "get_ld";
    const std::string getMyScoreType = "get_my_score";
    const std::string sendStdScoreType = "send_std_score";
    const std::string getStdLDType = "get_std_ld";
    const std::string getMyStdScoreType = "get_my_std_score";
    const std::string sendNameType = "send_name";
    const std::string serverCheckNameType = "servercheck_name";
    const std::string sendSeedType = "send_seed";
};

}  // namespace tovran
