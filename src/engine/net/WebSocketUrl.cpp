// The address parser shared by the desktop and the browser clients.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>
#include <string>

#include "engine/net/WebSocketClient.h"

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// An IPv6 literal, with an optional zone after '%' ("fe80::1%eth0").
bool IsIpv6Literal(const std::string& host) {
    // inet_pton does not understand zones, so the part from '%' on is cut off before the check.
    // Without a '%', zone is npos and substr keeps the whole host. A '%' with nothing after it is
    // refused.
    const size_t zone = host.find('%');
    if (zone != std::string::npos && zone + 1 == host.size()) return false;
    in6_addr addr{};
    return inet_pton(AF_INET6, host.substr(0, zone).c_str(), &addr) == 1;
}

}  // namespace

std::optional<WebSocketUrl> ParseWebSocketUrl(std::string_view url) {
    WebSocketUrl out;
    if (StartsWithNoCase(url, "wss://")) {
        out.secure = true;
        url.remove_prefix(6);
    } else if (StartsWithNoCase(url, "ws://")) {
        url.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    for (char c : url) {
        // No spaces, controls or fragments; credentials in the address are refused.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '#' || c == '@') {
            return std::nullopt;
        }
    }
    // The authority ends at the first '/' or '?', so "h:8080?x=1" splits into "h:8080" and "?x=1".
    // With neither present, the whole remainder is the authority.
    const size_t authorityEnd = url.find_first_of("/?");
    std::string_view authority = url.substr(0, authorityEnd);
    std::string_view rest =
        authorityEnd == std::string_view::npos ? std::string_view{} : url.substr(authorityEnd);
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // close counts from the '[' at index 0, hence the length close - 1: in "[::1]:9000" close
        // is 4, the host is the 3 characters "::1", and ":9000" is left for the port.
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':' || after.size() == 1) return std::nullopt;
            port = after.substr(1);
        }
        if (!IsIpv6Literal(out.host)) return std::nullopt;
    } else {
        // An IPv6 address without brackets does not get through: "fe80::1" splits at its first
        // colon into host "fe80" and port ":1", which fails the digit check below.
        const size_t colon = authority.find(':');
        out.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        for (char c : out.host) {
            if (!IsHostChar(c)) return std::nullopt;
        }
    }
    if (out.host.empty()) return std::nullopt;
    if (!port.empty()) {
        // Five digits bound value to 99999, so the sum cannot overflow before the range check.
        if (port.size() > 5) return std::nullopt;
        unsigned value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return std::nullopt;
        // Printing the number again drops leading zeros: "0080" becomes "80".
        out.port = std::to_string(value);
    } else {
        out.port = out.secure ? "443" : "80";
    }
    if (rest.empty()) {
        out.target = "/";
    } else if (rest.front() == '?') {
        // A request target has to start with '/', so "?x=1" becomes "/?x=1".
        out.target = "/" + std::string(rest);
    } else {
        out.target = std::string(rest);
    }
    return out;
}

}  // namespace engine
