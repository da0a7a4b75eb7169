#include "ui/choose/LeaderboardAsks.h"

#include "bridge/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "run/SocketManager.h"

namespace tovran {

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
    engine::GameObject* holder = client->gameObject();
    if (auto* book = holder->GetComponent<LeaderboardAsks>()) return book;
    return holder->AddComponent<LeaderboardAsks>();
}

std::string LeaderboardAsks::PageKey(const std::string& what, int page) {
    return what + "#" + std::to_string(page);
}

void LeaderboardAsks::GetSeed(const std::string& date) {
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
    std::deque<std::string>& asked = asked_[kind];
    if (asked.empty()) {
        answered_[kind].reset();
        return;
    }
    answered_[kind] = std::move(asked.front());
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
    for (auto& a : asked_) a.clear();
}

}  // namespace tovran
