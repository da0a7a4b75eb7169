/*
 * Remembers what was asked of the socket client, so that a reply can be tied to its date, role or
 * page. The Get methods queue an entry by kind and then send the request; the event handlers call
 * Take, which moves the oldest entry still in time to answered_. The pairing rests on order alone,
 * so it needs the replies of one kind to come in the order of the requests.
 */
#include "ui/choose/LeaderboardAsks.h"

#include "bridge/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "run/SocketManager.h"

namespace tovran {

// Returns the existing client or makes one. It gives null when no engine is running, which the
// callers have to allow for.
SocketManager* LeaderboardAsks::Client() {
    if (SocketManager* client = SocketManager::GetInstance()) return client;
    if (!engine::Engine::Current()) return nullptr;
    // One client for the whole game: the run's score uploads use it in the
    // game scene as the menus do in the main one.
    engine::GameObject* holder = engine::GameObject::Create("SocketManager");
    engine::Scenes::DontDestroyOnLoad(holder);
    return holder->AddComponent<SocketManager>();
}

LeaderboardAsks* LeaderboardAsks::Get() {
    SocketManager* client = Client();
    if (!client) return nullptr;
    // The book sits on the client's own object, so it survives scene changes with it, and a second
    // call finds the same component.
    engine::GameObject* holder = client->gameObject();
    if (auto* book = holder->GetComponent<LeaderboardAsks>()) return book;
    return holder->AddComponent<LeaderboardAsks>();
}

// Page 2 of "abc" becomes "abc#2", which keeps the pages of one date or role apart.
std::string LeaderboardAsks::PageKey(const std::string& what, int page) {
    return what + "#" + std::to_string(page);
}

void LeaderboardAsks::Note(Kind kind, std::string what) {
    // Unscaled time keeps the age of an entry right when the game is paused or runs at another
    // speed.
    asked_[kind].push_back({std::move(what), engine::Time::unscaledTime});
}

void LeaderboardAsks::GetSeed(const std::string& date) {
    // Noted before sending, here and in the methods below, so that the entry is already waiting
    // when a reply arrives.
    Note(Seed, date);
    if (SocketManager* c = Client()) c->GetSeed(date);
}

void LeaderboardAsks::GetMyScore(const std::string& date) {
    Note(MyScore, date);
    if (SocketManager* c = Client()) c->GetMyScore(date);
}

void LeaderboardAsks::GetLeaderBoard(const std::string& date, int page) {
    Note(Board, PageKey(date, page));
    if (SocketManager* c = Client()) c->GetLeaderBoard(date, page);
}

void LeaderboardAsks::GetMyStdScore(const std::string& role) {
    Note(MyStdScore, role);
    if (SocketManager* c = Client()) c->GetMyStdScore(role);
}

void LeaderboardAsks::GetStdLeaderBoard(const std::string& role, int page) {
    Note(StdBoard, PageKey(role, page));
    if (SocketManager* c = Client()) c->GetStdLeaderBoard(role, page);
}

void LeaderboardAsks::Take(Kind kind) {
    // The client gives up on a request after its wait to connect and its wait
    // for the reply; an answer now cannot be for one asked before that.
    constexpr double kAnswerable = 2 * SocketManager::kRequestTimeoutSeconds + 1;
    std::deque<Ask>& asked = asked_[kind];
    // Entries are queued in the order of asking, so the front is the oldest and the loop can stop
    // at the first one still in time. If the client's timeout were 10 seconds, an entry would be
    // dropped after 21.
    while (!asked.empty() && engine::Time::unscaledTime - asked.front().time > kAnswerable)
        asked.pop_front();
    if (asked.empty()) {
        // A reply with no entry left clears the last answer; otherwise it would pass for a reply
        // to the earlier request.
        answered_[kind].reset();
        return;
    }
    answered_[kind] = std::move(asked.front().what);
    asked.pop_front();
}

void LeaderboardAsks::OnEnable() {
    EventManager::OnSocketMessageSeedReceived.Join(
        this, 0, [this](int, std::string, std::string) { Take(Seed); });
    EventManager::OnSocketMessageMyScoreReceived.Join(this, 0,
                                                      [this](int, int, int) { Take(MyScore); });
    EventManager::OnSocketMessageLeaderboardReceived.Join(
        this, 0, [this](std::vector<std::string>, std::vector<int>) { Take(Board); });
    EventManager::OnSocketMessageMyStdScoreReceived.Join(
        this, 0, [this](int, int, int) { Take(MyStdScore); });
    EventManager::OnSocketMessageStdLeaderboardReceived.Join(
        this, 0, [this](std::vector<std::string>, std::vector<int>) { Take(StdBoard); });
}

void LeaderboardAsks::OnDisable() {
    EventManager::OnSocketMessageSeedReceived.Leave(this, 0);
    EventManager::OnSocketMessageMyScoreReceived.Leave(this, 0);
    EventManager::OnSocketMessageLeaderboardReceived.Leave(this, 0);
    EventManager::OnSocketMessageMyStdScoreReceived.Leave(this, 0);
    EventManager::OnSocketMessageStdLeaderboardReceived.Leave(this, 0);
    // Replies are not heard while this is disabled. Entries left in the queues would be paired
    // with later replies that belong to other requests.
    for (auto& a : asked_) a.clear();
}

}  // namespace tovran
