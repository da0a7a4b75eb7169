/*
 * Runs a TLS WebSocket echo server on one background thread, with a certificate that can be built
 * in memory. Start opens the listener and queues the first accept before it launches the thread
 * that runs the io_context. An accepted socket becomes a session that does the TLS handshake, then
 * the WebSocket handshake, then alternates one read with one write. The handlers share that single
 * thread, so session state needs no lock; the accept counter is atomic because callers read it
 * from other threads.
 */
#include "TlsTestServer.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace tovran {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using beast::error_code;

// The bytes belong to the BIO, so they are copied out here, before the caller frees it.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

void Require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

// The certificate is passed as both issuer and subject, as it signs itself. X509_add_ext stores
// its own copy, so the extension is freed whether or not adding worked.
bool AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// Nothing but the shared pointer in the pending callback keeps a session alive: a step that fails
// queues no further one, and the session is destroyed with its socket.
class TlsSession : public std::enable_shared_from_this<TlsSession> {
public:
    TlsSession(tcp::socket socket, ssl::context& tls, std::atomic<int>& accepted)
        : ws_(std::move(socket), tls), accepted_(accepted) {}

    void Start() {
        auto self = shared_from_this();
        // TLS comes first because the WebSocket upgrade request travels inside it. A client that
        // rejects the certificate never reaches the counter.
        ws_.next_layer().async_handshake(ssl::stream_base::server, [self](error_code ec) {
            if (ec) return;  // the client refused the certificate
            self->ws_.async_accept([self](error_code e) {
                if (e) return;
                ++self->accepted_;
                self->Read();
            });
        });
    }

private:
    void Read() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](error_code ec, size_t) {
            if (ec) return;
            // The text is held in a member because async_write does not copy it. The next read
            // starts after the write ends, so it cannot be overwritten while being sent. Without
            // the consume, the next message would be appended to this one.
            self->text_ = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            self->ws_.text(true);
            self->ws_.async_write(asio::buffer(self->text_), [self](error_code e, size_t) {
                if (!e) self->Read();
            });
        });
    }

    websocket::stream<ssl::stream<tcp::socket>> ws_;
    std::atomic<int>& accepted_;
    beast::flat_buffer buffer_;
    std::string text_;
};

}  // namespace

struct TlsTestServer::Impl {
    ssl::context tls{ssl::context::tls_server};  // outlives io and the sessions in it
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    unsigned short port = 0;
    std::atomic<int> accepted{0};

    void Accept() {
        acceptor.async_accept([this](error_code ec, tcp::socket socket) {
            if (ec) {
                // Closing the acceptor ends the loop; another error, such as a client gone before
                // it was accepted, only leads to the next accept.
                if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
            } else {
                std::make_shared<TlsSession>(std::move(socket), tls, accepted)->Start();
            }
            Accept();
        });
    }
};

TlsTestServer::Certificate TlsTestServer::MakeSelfSigned(const std::string& subjectAltNames) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    Require(key != nullptr, "key");
    X509* cert = X509_new();
    Require(cert != nullptr, "certificate");
    // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Offsets are seconds from now: valid from one hour ago, which tolerates a slightly slow
    // clock, until 24 hours ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("tovran test server"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    Require(AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE"), "constraints");
    Require(AddExtension(cert, NID_subject_alt_name, subjectAltNames), "names");
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above.
    Require(X509_sign(cert, key, EVP_sha256()) > 0, "signature");

    Certificate out;
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    out.certPem = BioText(bio);
    BIO_free(bio);
    bio = BIO_new(BIO_s_mem());
    // With no cipher given, the key is written unencrypted and loads without a passphrase.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    out.keyPem = BioText(bio);
    BIO_free(bio);
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

TlsTestServer::TlsTestServer(Certificate certificate) : impl_(std::make_unique<Impl>()) {
    impl_->tls.use_certificate_chain(asio::buffer(certificate.certPem));
    impl_->tls.use_private_key(asio::buffer(certificate.keyPem), ssl::context::pem);
}

TlsTestServer::~TlsTestServer() {
    Stop();
}

bool TlsTestServer::Start() {
    Impl& m = *impl_;
    if (m.thread.joinable()) return false;
    error_code ec;
    // Loopback only, on a port the system picks.
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    m.acceptor.open(endpoint.protocol(), ec);
    if (!ec) m.acceptor.bind(endpoint, ec);
    if (!ec) m.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        std::fprintf(stderr, "tls test server: cannot listen: %s\n", ec.message().c_str());
        return false;
    }
    // The endpoint asked for port 0, so the real number is known only after the bind.
    m.port = m.acceptor.local_endpoint().port();
    // Must precede the thread: run() returns at once when no work is queued.
    m.Accept();
    m.thread = std::thread([&m] { m.io.run(); });
    return true;
}

void TlsTestServer::Stop() {
    Impl& m = *impl_;
    if (!m.thread.joinable()) return;
    // Posted so that the acceptor is closed on the thread that uses it. Stopping the context makes
    // run() return even while sessions wait for input, which lets the join finish.
    asio::post(m.io, [&m] {
        error_code ec;
        m.acceptor.close(ec);
        m.io.stop();
    });
    m.thread.join();
}

unsigned short TlsTestServer::port() const {
    return impl_->port;
}

int TlsTestServer::Accepted() const {
    return impl_->accepted.load();
}

}  // namespace tovran
