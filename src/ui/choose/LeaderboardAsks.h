#pragma once
// What the menus' leaderboard requests asked for, so that each answer can be
// matched to its request. The server's replies say nothing of the character,
// page or day they are for, and the client hands every reply (or its failure)
// to the oldest waiting request of its type, one answer per request. This book
// notes each request in order and, while an answer is handed out, tells which
// request it answers: a menu drops an answer for another character, page or
// day than the one it shows now (a late reply after the player moved on).
//
// It lives beside the leaderboard client, on the same object, and joins the
// client's events before any menu does, so it has turned the page by the time
// a menu hears the answer. A failed seed request gets no answer at all (the
// client cannot make one up), so a request older than the client's longest
// wait, which can no longer be answered, is let go before an answer is
// matched.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tovran {

class SocketManager;

class LeaderboardAsks : public engine::Component {
public:
    enum Kind { Seed, MyScore, Board, MyStdScore, StdBoard, kKinds };

    // The client of the current scene and this book beside it, made when
    // missing; null without a running engine.
    static SocketManager* Client();
    static LeaderboardAsks* Get();

    // The requests the menus send, noted by what they ask for.
    void GetSeed(const std::string& date);
    void GetMyScore(const std::string& date);
    void GetLeaderBoard(const std::string& date, int page);
    void GetMyStdScore(const std::string& role);
    void GetStdLeaderBoard(const std::string& role, int page);

    // What the answer now being handed out was asked for (a date, a role, or
    // PageKey of either with a page); empty when nobody here asked for it.
    const std::optional<std::string>& Answered(Kind kind) const { return answered_[kind]; }
    static std::string PageKey(const std::string& what, int page);
    size_t Waiting(Kind kind) const { return asked_[kind].size(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Ask {
        std::string what;
        double time;  // engine real time of the request
    };
    void Note(Kind kind, std::string what);
    void Take(Kind kind);

    std::array<std::deque<Ask>, kKinds> asked_;
    std::array<std::optional<std::string>, kKinds> answered_;
};

}  // namespace tovran
