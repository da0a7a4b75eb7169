/*
 * Runs a scripted WebSocket server on a loopback port inside the calling process, so that a client
 * can be tried against chosen replies, dropped connections and malformed bytes. One background
 * thread runs the io_context, and on it connections are accepted, messages read and answers
 * written. Each message is recorded, handed to the listener, then answered from the script or,
 * when the script has no entry for its type, with a canned reply. Public calls that act on
 * connections post their work to that thread, while script, listener and recorded texts are shared
 * under a mutex and the counters are atomic. Start must have succeeded before a client can
 * connect; Stop joins the thread, after which Start may be called again.
 */
#include "LeaderboardTestServer.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

namespace tovran {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using beast::error_code;

// Requests carry small texts; the limit only has to stay out of the way.
constexpr size_t kMaxRequestBytes = 8 * 1024 * 1024;

}  // namespace

class ServerSession;

struct LeaderboardTestServer::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};  // after io: goes first
    std::thread thread;
    unsigned short port = 0;
    std::atomic<int> accepted{0};
    std::atomic<int> open{0};

    mutable std::mutex mutex;  // guards the fields below
    Script script;
    std::vector<std::string> received;
    std::function<void(const std::string&)> listener;

    // Server thread only.
    std::vector<std::weak_ptr<ServerSession>> sessions;

    // The text is stored before any answer goes out, so a client that has its reply can rely on
    // the request being in Received(). The listener is copied and called after the lock is
    // released, because it may itself call methods that take this mutex. The returned copy of the
    // script governs this one message, even if SetScript runs meanwhile.
    Script Record(const std::string& text) {
        std::function<void(const std::string&)> l;
        Script s;
        {
            std::lock_guard lock(mutex);
            received.push_back(text);
            l = listener;
            s = script;
        }
        if (l) l(text);
        return s;
    }

    // Server thread only. The locked pointer keeps a session alive while f runs on it; sessions
    // already gone are skipped.
    template <class F>
    void ForEachSession(F f) {
        for (auto& w : sessions)
            if (auto s = w.lock()) f(*s);
    }

    void Accept();
};

// One client connection. Nothing owns it but the handlers of its pending operations, which hold a
// shared pointer to it; when no operation is left it is destroyed and its weak pointer in the
// server expires. Both flags are false during the handshake, open_ is true while messages flow,
// and ended_ is final.
class ServerSession : public std::enable_shared_from_this<ServerSession> {
public:
    ServerSession(LeaderboardTestServer::Impl& impl, tcp::socket socket)
        : impl_(impl), ws_(std::move(socket)) {}

    void Start() {
        ws_.read_message_max(kMaxRequestBytes);
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        auto self = shared_from_this();
        ws_.async_accept([self](error_code ec) { self->OnAccept(ec); });
    }

    void SendText(std::string text) { Queue({Kind::Text, std::move(text), 0}); }
    void SendRaw(std::string bytes) { Queue({Kind::Raw, std::move(bytes), 0}); }
    void SendClose(int code, std::string reason) { Queue({Kind::Close, std::move(reason), code}); }

    // Cuts the connection without a close frame, its handshake done or not.
    void Drop() {
        if (ended_) return;
        // End() does nothing while the handshake is pending, so ended_ is set here too; OnAccept
        // then sees it and never counts the connection.
        End();
        ended_ = true;
        out_.clear();
        error_code ec;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

private:
    enum class Kind { Text, Raw, Close };
    struct Outgoing {
        Kind kind;
        std::string data;
        int code;
    };

    void OnAccept(error_code ec) {
        if (ec || ended_) {
            ended_ = true;
            out_.clear();
            return;
        }
        open_ = true;
        ++impl_.accepted;
        ++impl_.open;
        Read();
        // Sends what Queue() held back during the handshake; the later items follow from OnWrite.
        if (!out_.empty()) WriteFront();
    }

    void Read() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(error_code ec) {
        if (!open_) return;
        if (ec) {
            End();
            return;
        }
        std::string text = beast::buffers_to_string(buffer_.data());
        // async_read appends to the buffer, so without this the next message would arrive with
        // this one in front of it.
        buffer_.consume(buffer_.size());
        ++messages_;
        LeaderboardTestServer::Script script = impl_.Record(text);
        // The count covers the whole connection, not just the time since the script was set. With
        // dropAfter 2 the first message is answered, and the second is recorded and then cut off
        // unanswered.
        if (script.dropAfter > 0 && messages_ >= script.dropAfter) {
            Drop();
            return;
        }
        if (!script.silent) {
            std::vector<std::string> replies;
            std::string type;
            try {
                auto j = nlohmann::json::parse(text);
                if (j.is_object() && j.contains("type") && j["type"].is_string()) {
                    type = j["type"].get<std::string>();
                }
            } catch (const std::exception&) {
            }
            auto it = script.replies.find(type);
            // A scripted entry wins over the canned reply, and its texts go out in order. An entry
            // with an empty list silences that type alone.
            if (it != script.replies.end()) {
                replies = it->second;
            } else {
                replies = LeaderboardTestServer::CannedReplies(text);
            }
            for (auto& r : replies) SendText(std::move(r));
        }
        Read();
    }

    // The client counts the connection open once it has read the handshake
    // reply, which can be before this side's accept has completed: what is
    // queued then waits for it rather than being lost.
    void Queue(Outgoing item) {
        if (ended_) return;
        out_.push_back(std::move(item));
        // Only an item that finds the queue empty starts a write, since the stream allows one
        // write at a time. With two texts queued, the first is written at once and the second when
        // OnWrite has popped the first.
        if (open_ && out_.size() == 1) WriteFront();
    }

    void WriteFront() {
        auto self = shared_from_this();
        // The item stays in the queue until its write is done because the buffer only points at
        // its data; appending to a deque leaves references to its elements valid.
        Outgoing& f = out_.front();
        switch (f.kind) {
            case Kind::Text:
                ws_.text(true);
                ws_.async_write(asio::buffer(f.data),
                                [self](error_code ec, size_t) { self->OnWrite(ec); });
                break;
            case Kind::Raw:
                // Goes to the socket beneath the WebSocket layer, so the client receives the bytes
                // without any frame header.
                asio::async_write(beast::get_lowest_layer(ws_).socket(), asio::buffer(f.data),
                                  [self](error_code ec, size_t) { self->OnWrite(ec); });
                break;
            case Kind::Close: {
                websocket::close_reason reason(static_cast<std::uint16_t>(f.code));
                // A control frame carries at most 125 bytes and the code takes 2, so a reason may
                // have 123; cutting at 120 stays below that.
                reason.reason = f.data.substr(0, 120);
                ws_.async_close(reason, [self](error_code) { self->End(); });
                break;
            }
        }
    }

    void OnWrite(error_code ec) {
        if (!open_) return;
        if (ec) {
            End();
            return;
        }
        out_.pop_front();
        if (!out_.empty()) WriteFront();
    }

    void End() {
        // A failed read and a failed write can both lead here; the check lets only the first lower
        // the open count.
        if (!open_) return;
        open_ = false;
        ended_ = true;
        --impl_.open;
        out_.clear();
    }

    LeaderboardTestServer::Impl& impl_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> out_;  // front is being written
    int messages_ = 0;
    bool open_ = false;
    bool ended_ = false;
};

void LeaderboardTestServer::Impl::Accept() {
    acceptor.async_accept([this](error_code ec, tcp::socket socket) {
        if (ec) {
            // Closing the acceptor ends the accept loop here; after other errors it goes on with
            // the next connection.
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        } else {
            auto session = std::make_shared<ServerSession>(*this, std::move(socket));
            std::erase_if(sessions,
                          [](const std::weak_ptr<ServerSession>& w) { return w.expired(); });
            sessions.push_back(session);
            session->Start();
        }
        Accept();
    });
}

LeaderboardTestServer::LeaderboardTestServer() : impl_(std::make_shared<Impl>()) {}

LeaderboardTestServer::~LeaderboardTestServer() {
    Stop();
}

bool LeaderboardTestServer::Start(unsigned short port) {
    Impl& m = *impl_;
    if (m.thread.joinable()) return false;
    error_code ec;
    // Loopback only: this server answers anything and must never face a network.
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    m.acceptor.open(endpoint.protocol(), ec);
    if (!ec) m.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) m.acceptor.bind(endpoint, ec);
    if (!ec) m.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        std::fprintf(stderr, "leaderboard-test-server: cannot listen on 127.0.0.1:%u: %s\n",
                     static_cast<unsigned>(port), ec.message().c_str());
        error_code ignored;
        m.acceptor.close(ignored);
        return false;
    }
    // Port 0 lets the system choose, so the real number is read back from the socket.
    m.port = m.acceptor.local_endpoint().port();
    m.io.restart();  // after a Stop()
    // Queued before the thread starts, as run() returns at once when it has no work.
    m.Accept();
    m.thread = std::thread([&m] { m.io.run(); });
    return true;
}

// Closing happens on the server thread, which owns the acceptor and the sessions. Must not be
// called from the listener, which runs on that same thread and cannot join itself.
void LeaderboardTestServer::Stop() {
    Impl& m = *impl_;
    if (!m.thread.joinable()) return;
    asio::post(m.io, [&m] {
        error_code ec;
        m.acceptor.close(ec);
        m.ForEachSession([](ServerSession& s) { s.Drop(); });
        m.io.stop();
    });
    m.thread.join();
}

// 0 until a Start has succeeded; the number is kept after Stop, so it can be passed to Start again
// to return to the same address.
unsigned short LeaderboardTestServer::port() const {
    return impl_->port;
}

std::string LeaderboardTestServer::url() const {
    return "ws://127.0.0.1:" + std::to_string(impl_->port);
}

void LeaderboardTestServer::SetScript(Script script) {
    std::lock_guard lock(impl_->mutex);
    impl_->script = std::move(script);
}

void LeaderboardTestServer::Push(const std::string& text) {
    Impl& m = *impl_;
    asio::post(m.io, [&m, text] { m.ForEachSession([&](ServerSession& s) { s.SendText(text); }); });
}

void LeaderboardTestServer::PushRawBytes(const std::string& bytes) {
    Impl& m = *impl_;
    asio::post(m.io,
               [&m, bytes] { m.ForEachSession([&](ServerSession& s) { s.SendRaw(bytes); }); });
}

void LeaderboardTestServer::DropAll() {
    Impl& m = *impl_;
    asio::post(m.io, [&m] { m.ForEachSession([](ServerSession& s) { s.Drop(); }); });
}

// The close takes its place behind texts already queued, unlike DropAll, which discards them.
void LeaderboardTestServer::CloseAll(int code, const std::string& reason) {
    Impl& m = *impl_;
    asio::post(m.io, [&m, code, reason] {
        m.ForEachSession([&](ServerSession& s) { s.SendClose(code, reason); });
    });
}

std::vector<std::string> LeaderboardTestServer::Received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

size_t LeaderboardTestServer::ReceivedCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received.size();
}

void LeaderboardTestServer::ClearReceived() {
    std::lock_guard lock(impl_->mutex);
    impl_->received.clear();
}

// Counts finished handshakes, and goes on counting across Stop and Start.
int LeaderboardTestServer::Accepted() const {
    return impl_->accepted.load();
}
int LeaderboardTestServer::OpenConnections() const {
    return impl_->open.load();
}

void LeaderboardTestServer::SetReceiveListener(std::function<void(const std::string&)> listener) {
    std::lock_guard lock(impl_->mutex);
    impl_->listener = std::move(listener);
}

std::vector<std::string> LeaderboardTestServer::CannedReplies(const std::string& request) {
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(request);
    } catch (const std::exception&) {
        return {};
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) return {};
    const std::string type = j["type"].get<std::string>();
    nlohmann::ordered_json reply;
    reply["type"] = type;
    if (type == "get_seed") {
        reply["seed"] = "20261231";
        reply["time"] = "2026-12-31 08:00:00";
        reply["start"] = "2026-01-01";
    } else if (type == "get_ld" || type == "get_std_ld") {
        // A braced list of pairs that each begin with a string becomes an object, so this is an
        // array of two objects.
        reply["ld"] = nlohmann::ordered_json::array(
            {{{"name", "Ana"}, {"score", "900"}}, {{"name", "Bo"}, {"score", "850"}}});
    } else if (type == "get_my_score" || type == "get_my_std_score") {
        reply["score"] = "700";
        reply["rank"] = "3";
        reply["count"] = "12";
    } else if (type == "send_score" || type == "send_std_score" || type == "send_name" ||
               type == "servercheck_name") {
        reply["status"] = "1";
    } else {
        return {};  // "pong", "send_seed" and unknown types get no answer
    }
    return {reply.dump()};
}

}  // namespace tovran
