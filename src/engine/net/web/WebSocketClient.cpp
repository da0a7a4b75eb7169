#include "engine/net/WebSocketClient.h"

// The browser's WebSocket behind the client interface of the desktop build.
// The browser runs the connection itself and reports its events between
// frames; they are queued here and delivered by Poll(), so the owner sees the
// same order and thread as with the desktop client. The browser verifies the
// server's certificate and name (wss), so the certificate options do nothing.
#include <emscripten/emscripten.h>
#include <emscripten/websocket.h>

#include <deque>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/CallOwner.h"

namespace engine {
namespace {

// The same bound on one connection attempt as the desktop client's.
constexpr double kTransportTimeoutMs = 30000;

struct Event {
    enum class Kind { Open, Message, Close, Error } kind;
    unsigned long long generation = 0;
    int code = 0;
    std::string text;
};

}  // namespace

struct WebSocketClient::Impl {
    Impl(WebSocketClient& o, Options opts) : owner(o), options(std::move(opts)) {}
    ~Impl() { Drop(); }

    // Forgets the current socket: its handlers go with it, so nothing of it
    // is reported afterwards.
    void Drop() {
        if (socket > 0) {
            unsigned short ready = 0;
            emscripten_websocket_get_ready_state(socket, &ready);
            if (ready == 1) emscripten_websocket_close(socket, 1000, "");
            emscripten_websocket_delete(socket);
        }
        socket = 0;
        ++generation;
        state = State::Closed;
    }

    void Push(Event::Kind kind, int code = 0, std::string text = {}) {
        events.push_back({kind, generation, code, std::move(text)});
    }

    static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* data) {
        static_cast<Impl*>(data)->Push(Event::Kind::Open);
        return EM_TRUE;
    }
    static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* e, void* data) {
        Impl& m = *static_cast<Impl*>(data);
        if (!e->isText) return EM_TRUE;  // the protocol is text only
        // numBytes counts the terminating zero of a text message.
        size_t n = e->numBytes > 0 ? e->numBytes - 1 : 0;
        if (n > m.options.maxMessageBytes) {
            m.Push(Event::Kind::Error, 0, "message too big");
            return EM_TRUE;
        }
        m.Push(Event::Kind::Message, 0, std::string(reinterpret_cast<const char*>(e->data), n));
        return EM_TRUE;
    }
    static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* e, void* data) {
        Impl& m = *static_cast<Impl*>(data);
        // The browser reports a failed attempt or a broken connection as an
        // unclean close (1006) after its error event.
        if (e->wasClean)
            m.Push(Event::Kind::Close, e->code, e->reason);
        else
            m.Push(Event::Kind::Error, e->code, "connection failed or broke");
        return EM_TRUE;
    }
    static EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* data) {
        static_cast<Impl*>(data)->Push(Event::Kind::Error, 0, "connection failed or broke");
        return EM_TRUE;
    }

    WebSocketClient& owner;
    Options options;
    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    unsigned long long generation = 0;
    State state = State::Closed;
    double connectStarted = 0;
    std::deque<Event> events;
};

WebSocketClient::WebSocketClient() : WebSocketClient(Options{}) {}

WebSocketClient::WebSocketClient(Options options)
    : impl_(std::make_unique<Impl>(*this, std::move(options))) {}

WebSocketClient::~WebSocketClient() = default;

bool WebSocketClient::Connect(const std::string& url) {
    Impl& m = *impl_;
    m.Drop();
    if (!ParseWebSocketUrl(url)) {
        m.Push(Event::Kind::Error, 0, "not a WebSocket address: " + url);
        return false;
    }
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.createOnMainThread = EM_TRUE;
    EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) {
        m.Push(Event::Kind::Error, 0, "the browser refused the address: " + url);
        return false;
    }
    m.socket = socket;
    m.state = State::Connecting;
    m.connectStarted = emscripten_get_now();
    emscripten_websocket_set_onopen_callback(socket, &m, &Impl::OnOpen);
    emscripten_websocket_set_onmessage_callback(socket, &m, &Impl::OnMessage);
    emscripten_websocket_set_onclose_callback(socket, &m, &Impl::OnClose);
    emscripten_websocket_set_onerror_callback(socket, &m, &Impl::OnError);
    return true;
}

bool WebSocketClient::Send(std::string text) {
    Impl& m = *impl_;
    if (m.state != State::Open || m.socket <= 0) return false;
    return emscripten_websocket_send_utf8_text(m.socket, text.c_str()) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebSocketClient::Close() {
    impl_->Drop();
}

std::size_t WebSocketClient::Poll() {
    Impl& m = *impl_;
    if (m.state == State::Connecting &&
        emscripten_get_now() - m.connectStarted > kTransportTimeoutMs) {
        m.Drop();
        m.Push(Event::Kind::Error, 0, "connection timed out");
    }
    std::size_t ran = 0;
    // Only the events queued before this call run: a callback that
    // reconnects starts a new generation, whose events wait for the next Poll.
    for (std::size_t n = m.events.size(); n > 0 && !m.events.empty(); --n) {
        Event e = std::move(m.events.front());
        m.events.pop_front();
        if (e.generation != m.generation) continue;
        ++ran;
        switch (e.kind) {
            case Event::Kind::Open:
                m.state = State::Open;
                CallOwner("open", m.owner.onOpen);
                break;
            case Event::Kind::Message:
                CallOwner("message", m.owner.onMessage, std::move(e.text));
                break;
            case Event::Kind::Close:
                m.Drop();
                CallOwner("close", m.owner.onClose, e.code, std::move(e.text));
                break;
            case Event::Kind::Error:
                m.Drop();
                CallOwner("error", m.owner.onError, std::move(e.text));
                break;
        }
    }
    return ran;
}

WebSocketClient::State WebSocketClient::state() const {
    return impl_->state;
}

}  // namespace engine
