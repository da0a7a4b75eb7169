#pragma once
// A WebSocket client for text messages over ws:// and wss://. Everything runs
// on the thread that calls Poll(): connecting, reading and writing are
// asynchronous, and Poll() runs whatever has become ready without blocking, so
// the callbacks arrive on the caller's thread (the main thread, once a frame).
//
// A client holds one connection at a time. Connect() drops any previous one;
// Close() ends the current one. Neither delivers callbacks of the connection
// it drops: a late completion of an old connection never reaches the owner.
//
// The callbacks may call Connect, Send and Close, but must not destroy the
// client. The networking library stays inside WebSocketClient.cpp.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The parts of a ws:// or wss:// address.
struct WebSocketUrl {
    bool secure = false;
    std::string host;    // without brackets for IPv6 literals
    std::string port;    // defaults to 80 or 443
    std::string target;  // path and query, "/" when empty
};
// Null for anything but a well-formed ws:// or wss:// address.
std::optional<WebSocketUrl> ParseWebSocketUrl(std::string_view url);

class WebSocketClient {
public:
    enum class State { Closed, Connecting, Open };

    struct Options {
        // Verify the server certificate (wss) against the system's trusted
        // certificates and the server's name. Off only for local experiments.
        bool verifyPeer = true;
        // Further certificates to trust, in PEM form (a self-hosted server).
        std::string extraCaPem;
        // Largest incoming message; a bigger one ends the connection with an error.
        std::size_t maxMessageBytes = 2 * 1024 * 1024;
    };

    WebSocketClient();
    explicit WebSocketClient(Options options);
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    std::function<void()> onOpen;
    std::function<void(std::string message)> onMessage;
    // The server closed the connection with a close frame.
    std::function<void(int code, std::string reason)> onClose;
    // The connection failed or broke (refused, reset, bad frame, too big...).
    std::function<void(std::string error)> onError;

    // Starts connecting; the outcome comes as onOpen or onError. A malformed
    // address returns false and reports onError on the next Poll.
    bool Connect(const std::string& url);
    // Queues a text message; false (nothing sent) unless the connection is open.
    bool Send(std::string text);
    // Ends the connection (a close frame when open); no callback follows.
    void Close();
    // Runs the ready completions without blocking; returns how many ran.
    std::size_t Poll();

    State state() const;
    bool IsOpen() const { return state() == State::Open; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
