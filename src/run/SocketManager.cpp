#include "run/SocketManager.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>
#include <vector>

#include "bridge/EventManager.h"
#include "data/JsonDepth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebSocketClient.h"
#include "engine/storage/SaveFiles.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"

namespace tovran {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKeepAliveSequence = "KeepAlive";
constexpr const char* kDevice = "android";
// Log lines quote messages up to this length; a 1 MiB leaderboard would drown the log.
constexpr size_t kLoggedMessageChars = 512;

std::string& ConfiguredUrl() {
    static std::string url;
    return url;
}

std::string Shorten(const std::string& text) {
    if (text.size() <= kLoggedMessageChars) return text;
    return text.substr(0, kLoggedMessageChars) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Our own texts always serialise; bytes that are not UTF-8 become U+FFFD
// instead of throwing.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

enum class Field { Ok, Missing, WrongType };

Field ReadString(const Json& j, const char* key, const std::string& text, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        engine::Log::Warning(std::string("No '") + key +
                             "' key found in response: " + Shorten(text));
        return Field::Missing;
    }
    if (!it->is_string()) {
        engine::Log::Warning(std::string("Wrong type of '") + key +
                             "' in response, message ignored: " + Shorten(text));
        return Field::WrongType;
    }
    out = it->get<std::string>();
    return Field::Ok;
}

bool ParseInt(const std::string& s, int& out) {
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

// An integer that travels as decimal text; a missing key takes the default.
// False when the message must be ignored (wrong type or not a number).
bool ReadInt(const Json& j, const char* key, const char* defaultText, const std::string& text,
             int& out) {
    std::string value;
    switch (ReadString(j, key, text, value)) {
        case Field::WrongType:
            return false;
        case Field::Missing:
            value = defaultText;
            break;
        case Field::Ok:
            break;
    }
    if (!ParseInt(value, out)) {
        engine::Log::Warning(std::string("Non-numeric '") + key +
                             "' in response, message ignored: " + Shorten(text));
        return false;
    }
    return true;
}

// Decodes one UTF-8 sequence at s[i]; false for malformed, overlong or
// surrogate sequences.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        extra = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        extra = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
    return true;
}

// Control characters, line and paragraph separators and the marks that turn
// the direction of text (which would let a name disguise itself).
bool IsForbiddenInName(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

// A name as received from the server, made safe to show: every character a
// sent name may not hold (and every broken byte) becomes '?', and the name is
// cut to the length a sent name may have.
std::string ShownName(std::string_view name, size_t maxLength) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < name.size() && count < maxLength; ++count) {
        const size_t start = i;
        char32_t cp = 0;
        if (!NextCodePoint(name, i, cp)) {
            out += '?';
            i = start + 1;
        } else if (IsForbiddenInName(cp)) {
            out += '?';
        } else {
            out.append(name.substr(start, i - start));
        }
    }
    return out;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDeviceId(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// A random (version 4) UUID from the system's random source: it identifies
// the installation without saying anything about the machine.
std::string MakeDeviceId() {
    std::random_device source;
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const std::uint32_t v = source();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string out;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        out += hex;
    }
    return out;
}

}  // namespace

SocketManager::SocketManager() : client_(std::make_unique<engine::WebSocketClient>()) {
    client_->onOpen = [this] { OnOpen(); };
    client_->onMessage = [this](std::string text) { OnMessage(text); };
    client_->onClose = [this](int code, std::string reason) { OnClose(code, reason); };
    client_->onError = [this](std::string error) { OnError(error); };
}

SocketManager::~SocketManager() = default;

void SocketManager::SetServerUrl(const std::string& url) {
    ConfiguredUrl() = url;
}

std::string SocketManager::ServerUrl() {
    std::string url = ConfiguredUrl();
    const char* source = "--server";
    if (url.empty()) {
        const char* env = std::getenv("TOVRAN_SERVER");
        if (env && *env) {
            url = env;
            source = "TOVRAN_SERVER";
        }
    }
    if (url.empty()) return kDefaultServerUrl;
    if (!engine::ParseWebSocketUrl(url)) {
        engine::Log::Error(std::string("Leaderboard server address from ") + source +
                           " is not a ws:// or wss:// address: " + url + "; using " +
                           kDefaultServerUrl);
        return kDefaultServerUrl;
    }
    return url;
}

// ---- requests -------------------------------------------------------------

void SocketManager::GetSeed(const std::string& date) {
    Json j;
    j["type"] = getSeedType;
    if (!date.empty()) j["date"] = date;
    Request("_GetSeed", getSeedType, Dump(j));
}

void SocketManager::SentSeed(const std::string& date, int seed) {
    Json j;
    j["type"] = sendSeedType;
    j["date"] = date;
    j["seed"] = std::to_string(seed);
    Request("_SentSeed", "", Dump(j));  // the server does not answer a seed upload
}

void SocketManager::SentScore(int score, const std::string& date) {
    Json j;
    j["type"] = sendScoreType;
    j["date"] = date;
    j["name"] = PlayerName();
    j["dev"] = kDevice;
    j["devid"] = GetDeviceId();
    j["lang"] = Language();
    j["score"] = std::to_string(score);
    Request("_SentScore", sendScoreType, Dump(j));
}

void SocketManager::GetLeaderBoard(const std::string& date, int page) {
    Json j;
    j["type"] = getLDType;
    j["date"] = date;
    j["page"] = std::to_string(page);
    Request("_GetLeaderBoard", getLDType, Dump(j));
}

void SocketManager::GetMyScore(const std::string& date) {
    Json j;
    j["type"] = getMyScoreType;
    j["date"] = date;
    j["dev"] = kDevice;
    j["devid"] = GetDeviceId();
    Request("_GetMyScore", getMyScoreType, Dump(j));
}

void SocketManager::SentStdScore(int score, const std::string& role) {
    Json j;
    j["type"] = sendStdScoreType;
    j["role"] = role;
    j["name"] = PlayerName();
    j["dev"] = kDevice;
    j["devid"] = GetDeviceId();
    j["lang"] = Language();
    j["score"] = std::to_string(score);
    Request("_SentStdScore", sendStdScoreType, Dump(j));
}

void SocketManager::GetStdLeaderBoard(const std::string& role, int page) {
    Json j;
    j["type"] = getStdLDType;
    j["role"] = role;
    j["page"] = std::to_string(page);
    Request("_GetStdLeaderBoard", getStdLDType, Dump(j));
}

void SocketManager::GetMyStdScore(const std::string& role) {
    Json j;
    j["type"] = getMyStdScoreType;
    j["role"] = role;
    j["dev"] = kDevice;
    j["devid"] = GetDeviceId();
    Request("_GetMyStdScore", getMyStdScoreType, Dump(j));
}

void SocketManager::CheckName(const std::string& username) {
    std::optional<std::string> name = CheckedName(username);
    if (!name) {
        engine::Log::Warning(
            "-Name refused before sending: it must be 1 to 16 characters "
            "without control characters");
        StartSequence("_CheckName", RejectNameSequence(false));
        return;
    }
    Json j;
    j["type"] = sendNameType;
    j["name"] = *name;
    Request("_CheckName", sendNameType, Dump(j));
}

void SocketManager::ServerCheckName() {
    std::optional<std::string> name = CheckedName(SaveManager::Get(SaveKeys::GameName));
    if (!name) {
        engine::Log::Warning("-Stored player name refused before sending");
        StartSequence("_ServerCheckName", RejectNameSequence(true));
        return;
    }
    Json j;
    j["type"] = serverCheckNameType;
    j["name"] = *name;
    Request("_ServerCheckName", serverCheckNameType, Dump(j));
}

void SocketManager::Request(const char* sequenceName, const std::string& replyType,
                            std::string message) {
    StartSequence(sequenceName, RequestSequence(replyType, std::move(message)));
}

engine::Sequence SocketManager::RequestSequence(std::string replyType, std::string message) {
    if (!webSocket) OpenWebSocket();
    const double deadline = engine::Time::unscaledTime + kRequestTimeoutSeconds;
    while (!isOpen) {
        if (!webSocket) {
            ReportFailure(replyType, "the leaderboard server cannot be reached");
            co_return;
        }
        if (engine::Time::unscaledTime >= deadline) {
            engine::Log::Warning("-No connection to the leaderboard server within 10 s");
            DropSocket();
            ReportFailure(replyType, "no connection within 10 s");
            co_return;
        }
        co_await engine::WaitEndOfFrame{};
    }
    if (!webSocket->Send(message)) {
        ReportFailure(replyType, "the message could not be sent");
        co_return;
    }
    if (!replyType.empty()) {
        pending_.push_back(
            {++nextRequestId_, replyType, engine::Time::unscaledTime + kRequestTimeoutSeconds});
    }
}

engine::Sequence SocketManager::RejectNameSequence(bool serverCheck) {
    // Answer as the server refusing the name would: never inside the caller's
    // own call, which may still be setting up the wait for the answer.
    co_await engine::NextFrame{};
    if (serverCheck) {
        EventManager::SocketMessageName("-1");
    } else {
        EventManager::SocketMessageCheckNameFinish("-1");
    }
}

// ---- the socket -----------------------------------------------------------

void SocketManager::OpenWebSocket() {
    webSocket = client_.get();
    isOpen = false;
    // No proxy support: the platform has no proxy setting to follow.
    webSocket->Connect(ServerUrl());
    engine::Log::Info("Opening Web Socket...\n");
}

void SocketManager::OnOpen() {
    isOpen = true;
    StopSequence(kKeepAliveSequence);
    StartSequence(kKeepAliveSequence, KeepAliveSequence());
    engine::Log::Info("-WebSocket Open!");
}

engine::Sequence SocketManager::KeepAliveSequence() {
    // Real time: the server's idle limit keeps running while the game is paused.
    for (;;) {
        co_await engine::WaitSecondsRealtime{kKeepAliveSeconds};
        if (!webSocket || !isOpen) co_return;
        Json j;
        j["type"] = "pong";
        webSocket->Send(Dump(j));
    }
}

void SocketManager::OnClose(int code, const std::string& reason) {
    engine::Log::Info("-WebSocket closed! Code: " + std::to_string(code) + " Message: " + reason);
    webSocket = nullptr;
    isOpen = false;
    StopSequence(kKeepAliveSequence);
    FailAllPending("the connection was closed");
}

void SocketManager::OnError(const std::string& error) {
    // The client reports a server that answered the upgrade with another
    // status as "handshake declined: HTTP <code> <reason>".
    constexpr std::string_view kDeclined = "handshake declined: HTTP ";
    if (error.compare(0, kDeclined.size(), kDeclined) == 0) {
        const std::string rest = error.substr(kDeclined.size());
        const size_t space = rest.find(' ');
        const std::string code = rest.substr(0, space);
        const std::string message = space == std::string::npos ? "" : rest.substr(space + 1);
        engine::Log::Warning("Unknown Error Status Code from Server: " + code +
                             " and Message: " + message);
    } else {
        engine::Log::Warning("-An error occured: " + error + " ");
    }
    webSocket = nullptr;
    isOpen = false;
    StopSequence(kKeepAliveSequence);
    FailAllPending("the connection failed");
}

void SocketManager::DropSocket() {
    if (webSocket) webSocket->Close();
    webSocket = nullptr;
    isOpen = false;
    StopSequence(kKeepAliveSequence);
    FailAllPending("the connection was dropped");
}

// ---- replies --------------------------------------------------------------

void SocketManager::OnMessage(const std::string& text) {
    engine::Log::Info("-Message received: " + Shorten(text));
    if (!JsonNestingAllowed(text, "-Message")) return;
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("-Message is not a JSON object, ignored: " + Shorten(text));
        return;
    }
    std::string type;
    if (ReadString(j, "type", text, type) != Field::Ok) return;

    if (type == getSeedType) {
        std::string seed, time, start;
        const Field f[] = {ReadString(j, "seed", text, seed), ReadString(j, "time", text, time),
                           ReadString(j, "start", text, start)};
        for (Field x : f)
            if (x != Field::Ok) return;  // a seed without all three parts is no seed
        int seedValue = 0;
        if (!ParseInt(seed, seedValue)) {
            engine::Log::Warning("Non-numeric 'seed' in response, message ignored: " +
                                 Shorten(text));
            return;
        }
        if (!TakePending(type)) return;
        EventManager::SocketMessageSeed(seedValue, time, start);
    } else if (type == getMyScoreType || type == getMyStdScoreType) {
        int score = -1, rank = -1, count = 0;
        if (!ReadInt(j, "score", "-1", text, score) || !ReadInt(j, "rank", "-1", text, rank) ||
            !ReadInt(j, "count", "0", text, count)) {
            return;
        }
        if (!TakePending(type)) return;
        if (type == getMyScoreType) {
            EventManager::SocketMessageMyScore(score, rank, count);
        } else {
            EventManager::SocketMessageMyStdScore(score, rank, count);
        }
    } else if (type == getLDType || type == getStdLDType) {
        std::vector<std::string> names;
        std::vector<int> scores;
        auto ld = j.find("ld");
        if (ld == j.end()) {
            engine::Log::Warning("No 'ld' key found in response: " + Shorten(text));
        } else if (!ld->is_array()) {
            engine::Log::Warning("Wrong type of 'ld' in response, message ignored: " +
                                 Shorten(text));
            return;
        } else {
            for (const Json& entry : *ld) {
                if (!entry.is_object()) {
                    engine::Log::Warning("Wrong type of a leaderboard entry, message ignored: " +
                                         Shorten(text));
                    return;
                }
                std::string name, scoreText;
                const Field n = ReadString(entry, "name", text, name);
                const Field s = ReadString(entry, "score", text, scoreText);
                if (n == Field::WrongType || s == Field::WrongType) return;
                // An entry lacking either part is left out of both lists, so
                // names and scores stay side by side.
                if (n == Field::Missing || s == Field::Missing) continue;
                int score = 0;
                if (!ParseInt(scoreText, score)) {
                    engine::Log::Warning("Non-numeric 'score' in response, message ignored: " +
                                         Shorten(text));
                    return;
                }
                names.push_back(ShownName(name, kMaxNameLength));
                scores.push_back(score);
            }
        }
        if (!TakePending(type)) return;
        if (type == getLDType) {
            EventManager::SocketMessageLeaderboard(names, scores);
        } else {
            EventManager::SocketMessageStdLeaderboard(names, scores);
        }
    } else if (type == sendNameType || type == serverCheckNameType) {
        std::string status;
        const Field f = ReadString(j, "status", text, status);
        if (f == Field::WrongType) return;
        if (!TakePending(type)) return;
        if (f == Field::Missing && type == serverCheckNameType) {
            // A re-check without an answer says nothing about the stored
            // name: it is kept (a "-1" would make the menus erase it).
            return;
        }
        if (f == Field::Missing) status = "-1";  // a typed name is refused
        if (type == serverCheckNameType) {
            EventManager::SocketMessageName(status);
            return;
        }
        EventManager::SocketMessageCheckNameFinish(status);
        if (status == "-2") {
            // The application ends; nothing the player has done may be lost.
            engine::Log::Warning("-The leaderboard server refused this player; quitting");
            engine::SaveFiles::Flush();
            if (engine::Engine* e = engine::Engine::Current()) e->Quit();
        }
    } else if (type == sendScoreType || type == sendStdScoreType) {
        std::string status;
        if (ReadString(j, "status", text, status) == Field::WrongType) return;
        TakePending(type);
    }
    // Any other type is ignored.
}

bool SocketManager::TakePending(const std::string& replyType) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->replyType == replyType) {
            pending_.erase(it);
            return true;
        }
    }
    // A reply after its request timed out (the menus were already told) or
    // one nobody asked for.
    engine::Log::Warning("-Reply '" + replyType + "' without a waiting request, ignored");
    return false;
}

void SocketManager::CheckTimeouts() {
    const double now = engine::Time::unscaledTime;
    std::vector<std::string> expired;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->deadline <= now) {
            expired.push_back(it->replyType);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (expired.empty()) return;
    for (const auto& type : expired) ReportFailure(type, "no answer within 10 s");
    // Replies are matched to requests by type only: a late reply on this
    // connection would be taken for the answer to a newer request of its
    // type. The connection goes; the next request opens a new one.
    if (webSocket) DropSocket();
}

void SocketManager::FailAllPending(const std::string& why) {
    std::deque<Pending> failed;
    failed.swap(pending_);
    for (const auto& p : failed) ReportFailure(p.replyType, why);
}

void SocketManager::ReportFailure(const std::string& replyType, const std::string& why) {
    const std::string what = replyType.empty() ? std::string("send_seed") : replyType;
    engine::Log::Warning("-Leaderboard request '" + what + "' failed: " + why);
    if (replyType == getMyScoreType) {
        EventManager::SocketMessageMyScore(-1, -1, 0);
    } else if (replyType == getMyStdScoreType) {
        EventManager::SocketMessageMyStdScore(-1, -1, 0);
    } else if (replyType == getLDType) {
        EventManager::SocketMessageLeaderboard({}, {});
    } else if (replyType == getStdLDType) {
        EventManager::SocketMessageStdLeaderboard({}, {});
    } else if (replyType == sendNameType) {
        // The name window waits for this answer with its controls switched off.
        EventManager::SocketMessageCheckNameFinish("-1");
    }
    // No event for the rest: a seed cannot be made up, scores need no answer,
    // and the re-check's "-1" would erase the player's stored name although
    // nothing is known about it.
}

// ---- lifecycle ------------------------------------------------------------

void SocketManager::Awake() {
    engine::Singleton<SocketManager>::Awake();
}

void SocketManager::Update() {
    // Also while no socket is in use: a closing one finishes its close frame.
    client_->Poll();
    CheckTimeouts();
}

void SocketManager::OnDestroy() {
    if (webSocket) webSocket->Close();
    webSocket = nullptr;
    isOpen = false;
    pending_.clear();
}

// ---- values sent ----------------------------------------------------------

std::optional<std::string> SocketManager::CheckedName(std::string_view name) {
    while (!name.empty() && IsAsciiSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsAsciiSpace(name.back())) name.remove_suffix(1);
    size_t count = 0;
    for (size_t i = 0; i < name.size();) {
        char32_t cp = 0;
        if (!NextCodePoint(name, i, cp) || IsForbiddenInName(cp)) return std::nullopt;
        if (++count > kMaxNameLength) return std::nullopt;
    }
    if (count == 0) return std::nullopt;
    return std::string(name);
}

std::string SocketManager::GetDeviceId() {
    std::string id = SaveManager::Get(SaveKeys::DeviceID);
    if (IsDeviceId(id)) return id;
    if (!id.empty())
        engine::Log::Warning("-Stored device identifier is malformed; a new one is made");
    id = MakeDeviceId();
    SaveManager::Set(SaveKeys::DeviceID, id);
    return id;
}

std::string SocketManager::PlayerName() {
    // A stored name that fails the check is not sent; the score still is.
    return CheckedName(SaveManager::Get(SaveKeys::GameName)).value_or("");
}

std::string SocketManager::Language() {
    return SaveManager::Get(SaveKeys::Language);
}

}  // namespace tovran
