#pragma once
// A wss:// server for tests of the client's certificate checks. It listens on
// 127.0.0.1 only, on a port the system picks, presents the certificate it was
// given and sends every text it receives back. It runs on its own thread.
#include <memory>
#include <string>

namespace tovran {

class TlsTestServer {
public:
    struct Certificate {
        std::string certPem;
        std::string keyPem;
    };
    // A fresh self-signed certificate (its own issuer) for the given subject
    // alternative names, in OpenSSL's form: "DNS:localhost,IP:127.0.0.1".
    static Certificate MakeSelfSigned(const std::string& subjectAltNames);

    explicit TlsTestServer(Certificate certificate);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool Start();
    void Stop();
    unsigned short port() const;
    // Connections whose TLS and WebSocket handshakes both succeeded.
    int Accepted() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tovran
