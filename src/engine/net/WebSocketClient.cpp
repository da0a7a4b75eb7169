/*
 * Runs a WebSocket client, plain or over TLS, on an io_context that advances only while Poll is
 * called, so the owner's callbacks run inside Poll. Connect creates a session, which goes through
 * name lookup, TCP connect, optional TLS and the WebSocket handshake, then keeps one read pending
 * and writes its queue one message at a time. Each session carries the generation it was made in,
 * and Impl drops reports from any other. Pending handlers hold a shared pointer to their session,
 * so a session the client has let go of can still finish closing.
 */
#include "engine/net/WebSocketClient.h"

// Every Boost header of the engine lives in this file: Beast is slow to
// compile, and nothing else needs to see it.
#include <openssl/ssl.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/CallOwner.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using beast::error_code;

// Bounds the name lookup, TCP connect and TLS handshake of one attempt, so an
// abandoned attempt does not hold a socket for minutes. Callers that want a
// shorter bound close the client themselves.
constexpr std::chrono::seconds kTransportTimeout{30};

// Only parses the text and looks nothing up, so a host name gives false.
bool IsIpAddress(const std::string& host) {
    error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

}  // namespace

// One connection attempt and, once open, the connection itself.
class WebSocketSession {
public:
    virtual ~WebSocketSession() = default;
    virtual void Start() = 0;
    virtual void Write(std::string text) = 0;
    // Ends the connection on the client's behalf: a close frame when open,
    // else the attempt is cut. Nothing is reported afterwards.
    virtual void Shutdown() = 0;
    // Cuts the connection at once.
    virtual void Abort() = 0;
};

// The state behind one client. Sessions report here, and the generation check comes before any
// change of state or callback.
struct WebSocketClient::Impl {
    Impl(WebSocketClient& o, Options opts) : owner(o), options(std::move(opts)) {
        // Leaves TLS 1.2 and newer.
        tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                        ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        if (options.verifyPeer) {
            tls.set_verify_mode(ssl::verify_peer);
            error_code ec;
            tls.set_default_verify_paths(ec);
            // A certificate that cannot be loaded does not stop construction; with verification
            // on, a server that then has no trusted issuer fails later, in the TLS handshake.
            if (ec) Log::Warning("WebSocket: system certificates not loaded: " + ec.message());
            if (!options.extraCaPem.empty()) {
                tls.add_certificate_authority(asio::buffer(options.extraCaPem), ec);
                if (ec) Log::Warning("WebSocket: extra certificate refused: " + ec.message());
            }
        } else {
            tls.set_verify_mode(ssl::verify_none);
            Log::Warning("WebSocket: server certificates are not verified");
        }
    }
    ~Impl() {
        // Abort rather than Shutdown, since nothing will poll the context again to carry a close
        // handshake through.
        if (session) session->Abort();
        session.reset();
        // The io_context goes next and takes the pending completions (and with
        // them the sessions they keep alive) along.
    }

    // Connect and Close both advance the generation, so a result already on its way from an older
    // attempt no longer matches and is dropped.
    bool IsCurrent(unsigned long long gen) const { return gen == generation; }

    void Opened(unsigned long long gen) {
        if (!IsCurrent(gen)) return;
        state = State::Open;
        CallOwner("open", owner.onOpen);
    }
    void Received(unsigned long long gen, std::string message) {
        if (!IsCurrent(gen)) return;
        CallOwner("message", owner.onMessage, std::move(message));
    }
    void Closed(unsigned long long gen, int code, std::string reason) {
        if (!IsCurrent(gen)) return;
        state = State::Closed;
        // State and session are settled before the callback, so the owner may call Connect from it
        // without the new session being wiped afterwards. The running handler still keeps the old
        // session alive.
        session.reset();
        CallOwner("close", owner.onClose, code, std::move(reason));
    }
    void Failed(unsigned long long gen, std::string error) {
        if (!IsCurrent(gen)) return;
        state = State::Closed;
        session.reset();
        CallOwner("error", owner.onError, std::move(error));
    }

    WebSocketClient& owner;
    Options options;
    ssl::context tls{ssl::context::tls_client};
    // Declared after tls and so destroyed before it: the handlers it drops may hold the last
    // reference to a session whose stream was built from tls.
    asio::io_context io;
    // Holds either kind of session; null while the state is Closed.
    std::shared_ptr<WebSocketSession> session;
    unsigned long long generation = 0;
    State state = State::Closed;
};

namespace {

// Chooses the stream type at compile time and hides that the TLS stream also needs the context to
// be built.
template <bool Secure>
struct StreamOf;
template <>
struct StreamOf<false> {
    using type = websocket::stream<beast::tcp_stream>;
    static std::unique_ptr<type> Make(WebSocketClient::Impl& impl) {
        return std::make_unique<type>(impl.io);
    }
};
template <>
struct StreamOf<true> {
    using type = websocket::stream<ssl::stream<beast::tcp_stream>>;
    static std::unique_ptr<type> Make(WebSocketClient::Impl& impl) {
        return std::make_unique<type>(impl.io, impl.tls);
    }
};

// Every handler captures a shared pointer to the session and returns early once ended_ is set, so
// cancelled operations finish without a report. The reference to Impl stays valid because Impl
// owns the io_context that runs the handlers.
template <bool Secure>
class Session final : public WebSocketSession,
                      public std::enable_shared_from_this<Session<Secure>> {
public:
    Session(WebSocketClient::Impl& impl, unsigned long long gen, WebSocketUrl url)
        : impl_(impl),
          gen_(gen),
          url_(std::move(url)),
          resolver_(impl.io),
          ws_(StreamOf<Secure>::Make(impl)) {}

    // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
    // object.
    void Start() override {
        auto self = this->shared_from_this();
        resolver_.async_resolve(url_.host, url_.port,
                                [self](error_code ec, tcp::resolver::results_type results) {
                                    self->OnResolve(ec, std::move(results));
                                });
    }

    void Write(std::string text) override {
        if (ended_) return;
        queue_.push_back(std::move(text));
        // Beast allows one write at a time. With a, b and c sent in a row, a starts here, b and c
        // wait, and OnWrite starts each in turn.
        if (queue_.size() == 1) WriteFront();
    }

    void Shutdown() override {
        if (ended_) return;
        // Set first, so operations cut off below stay silent. Messages queued behind the one being
        // written are not sent.
        ended_ = true;
        resolver_.cancel();
        if (open_) {
            auto self = this->shared_from_this();
            // The handler's reference keeps the session alive until the close handshake ends,
            // which needs further calls to Poll.
            ws_->async_close(websocket::close_code::normal,
                             [self](error_code) { beast::get_lowest_layer(*self->ws_).close(); });
        } else {
            beast::get_lowest_layer(*ws_).close();
        }
    }

    void Abort() override {
        ended_ = true;
        resolver_.cancel();
        beast::get_lowest_layer(*ws_).close();
    }

private:
    void OnResolve(error_code ec, tcp::resolver::results_type results) {
        if (ended_) return;
        if (ec) return Fail("name lookup of " + url_.host + " failed: " + ec.message());
        auto self = this->shared_from_this();
        // The clock starts here and is not reset before OnTransportReady, so connect and TLS share
        // it: 12 seconds of connecting leave 18 for TLS.
        beast::get_lowest_layer(*ws_).expires_after(kTransportTimeout);
        beast::get_lowest_layer(*ws_).async_connect(
            results, [self](error_code e, const tcp::endpoint&) { self->OnConnect(e); });
    }

    void OnConnect(error_code ec) {
        if (ended_) return;
        if (ec) return Fail("connect failed: " + ec.message());
        // Must be decided at compile time, as the plain stream's next layer has no TLS handshake
        // to call.
        if constexpr (Secure) {
            auto& tlsStream = ws_->next_layer();
            // Server name indication is for names only, never for address literals.
            if (!IsIpAddress(url_.host) &&
                !SSL_set_tlsext_host_name(tlsStream.native_handle(), url_.host.c_str())) {
                return Fail("could not set the TLS server name");
            }
            // Verifying the peer checks only the certificate chain; this callback also ties the
            // certificate to the host asked for.
            if (impl_.options.verifyPeer) {
                tlsStream.set_verify_callback(ssl::host_name_verification(url_.host));
            }
            auto self = this->shared_from_this();
            tlsStream.async_handshake(ssl::stream_base::client,
                                      [self](error_code e) { self->OnTransportReady(e); });
        } else {
            // With no TLS step, the next stage is entered directly with an empty error, meaning
            // success.
            OnTransportReady({});
        }
    }

    void OnTransportReady(error_code ec) {
        if (ended_) return;
        if (ec) return Fail("TLS handshake failed: " + ec.message());
        // From here on the WebSocket layer keeps its own time limits.
        beast::get_lowest_layer(*ws_).expires_never();
        ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        // A longer message makes the read fail, which ends the connection through OnRead.
        ws_->read_message_max(impl_.options.maxMessageBytes);
        // An IPv6 literal needs brackets to keep its colons apart from the port: ::1 on port 8080
        // becomes [::1]:8080. The scheme's usual port is left out.
        std::string host =
            url_.host.find(':') != std::string::npos ? "[" + url_.host + "]" : url_.host;
        const bool defaultPort = url_.port == (Secure ? "443" : "80");
        if (!defaultPort) host += ":" + url_.port;
        auto self = this->shared_from_this();
        ws_->async_handshake(response_, host, url_.target,
                             [self](error_code e) { self->OnHandshake(e); });
    }

    void OnHandshake(error_code ec) {
        if (ended_) return;
        if (ec) {
            if (response_.result_int() != 0 && response_.result_int() != 101) {
                return Fail("handshake declined: HTTP " + std::to_string(response_.result_int()) +
                            " " + std::string(response_.reason()));
            }
            return Fail("handshake failed: " + ec.message());
        }
        // Set before the callback, so a Close made from onOpen sends a close frame instead of just
        // cutting the socket.
        open_ = true;
        impl_.Opened(gen_);
        // The owner may have closed or reconnected inside the callback, which sets ended_; no read
        // may start then.
        if (!ended_) Read();
    }

    void Read() {
        auto self = this->shared_from_this();
        ws_->async_read(buffer_, [self](error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(error_code ec) {
        if (ended_) return;
        // A close made on this side has set ended_ and returned above, so here the server closed,
        // and its code and reason go to the owner.
        if (ec == websocket::error::closed) {
            ended_ = true;
            const websocket::close_reason& r = ws_->reason();
            impl_.Closed(gen_, static_cast<int>(r.code),
                         std::string(r.reason.data(), r.reason.size()));
            return;
        }
        if (ec) return Fail("connection lost: " + ec.message());
        std::string message = beast::buffers_to_string(buffer_.data());
        // Emptied before the next read, which appends to the buffer and would otherwise deliver
        // this message again in front of the next.
        buffer_.consume(buffer_.size());
        impl_.Received(gen_, std::move(message));
        if (!ended_) Read();
    }

    void WriteFront() {
        auto self = this->shared_from_this();
        ws_->text(true);
        // The write uses the string's memory without copying it, so the front must stay in place
        // until OnWrite. Adding to the back of a deque does not move it.
        ws_->async_write(asio::buffer(queue_.front()),
                         [self](error_code ec, std::size_t) { self->OnWrite(ec); });
    }

    void OnWrite(error_code ec) {
        if (ended_) return;
        if (ec) return Fail("send failed: " + ec.message());
        queue_.pop_front();
        if (!queue_.empty()) WriteFront();
    }

    void Fail(std::string error) {
        // Set before closing, so other pending operations cancelled by it cannot report a second
        // error.
        ended_ = true;
        resolver_.cancel();
        beast::get_lowest_layer(*ws_).close();
        impl_.Failed(gen_, std::move(error));
    }

    WebSocketClient::Impl& impl_;
    const unsigned long long gen_;
    const WebSocketUrl url_;
    tcp::resolver resolver_;
    std::unique_ptr<typename StreamOf<Secure>::type> ws_;
    websocket::response_type response_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;  // front is being written
    bool open_ = false;
    bool ended_ = false;
};

}  // namespace

WebSocketClient::WebSocketClient() : WebSocketClient(Options{}) {}

WebSocketClient::WebSocketClient(Options options)
    : impl_(std::make_unique<Impl>(*this, std::move(options))) {}

WebSocketClient::~WebSocketClient() = default;

bool WebSocketClient::Connect(const std::string& url) {
    Impl& m = *impl_;
    // The old session ends silently: it gets no close or error callback, even if it was open.
    if (m.session) m.session->Shutdown();
    m.session.reset();
    const unsigned long long gen = ++m.generation;
    std::optional<WebSocketUrl> parsed = ParseWebSocketUrl(url);
    if (!parsed) {
        m.state = State::Closed;
        // Posted so that onError comes from a later Poll, not from inside Connect. Another Connect
        // or Close before then changes the generation and drops it.
        asio::post(m.io, [&m, gen, url] { m.Failed(gen, "not a WebSocket address: " + url); });
        return false;
    }
    m.state = State::Connecting;
    if (parsed->secure) {
        m.session = std::make_shared<Session<true>>(m, gen, std::move(*parsed));
    } else {
        m.session = std::make_shared<Session<false>>(m, gen, std::move(*parsed));
    }
    // True means only that the attempt has begun; its outcome arrives through onOpen or onError.
    m.session->Start();
    return true;
}

// True means the message was queued, not that it was delivered. Nothing is kept for later while
// still connecting.
bool WebSocketClient::Send(std::string text) {
    Impl& m = *impl_;
    if (m.state != State::Open || !m.session) return false;
    m.session->Write(std::move(text));
    return true;
}

void WebSocketClient::Close() {
    Impl& m = *impl_;
    if (m.session) m.session->Shutdown();
    m.session.reset();
    // Also silences an address error already posted by Connect, which belongs to no session.
    ++m.generation;
    m.state = State::Closed;
}

std::size_t WebSocketClient::Poll() {
    Impl& m = *impl_;
    // poll() stops the context when it runs out of work; later work needs a restart.
    if (m.io.stopped()) m.io.restart();
    // Runs what is ready without waiting and returns the number of handlers run, which is not the
    // number of messages.
    return m.io.poll();
}

WebSocketClient::State WebSocketClient::state() const {
    return impl_->state;
}

}  // namespace engine
