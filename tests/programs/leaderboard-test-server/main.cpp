// leaderboard-test-server: the tests' leaderboard server as a program, for a
// local try of the game's online panels. It listens on 127.0.0.1 only and
// prints every message it receives on its own line of standard output.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "LeaderboardTestServer.h"

namespace {

// The handler only sets this flag and main polls it, since very little else may be done inside a
// signal handler.
std::atomic<bool> stopRequested{false};

void OnSignal(int) {
    stopRequested = true;
}

void Usage() {
    std::cout << "usage: leaderboard-test-server [--port N] [--silent] [--drop-after N]\n"
                 "                               [--reply TYPE=TEXT]... [--big-reply TYPE]\n"
                 "  --port N        listen on 127.0.0.1:N (default 7676; 0 picks a free port)\n"
                 "  --silent        receive and log, never answer\n"
                 "  --drop-after N  cut a connection after its N-th message\n"
                 "  --reply T=TEXT  answer requests of type T with TEXT instead of the canned\n"
                 "                  reply (repeat for several replies; empty TEXT: no reply)\n"
                 "  --big-reply T   answer requests of type T with a 1 MiB leaderboard\n";
}

// Accepts only a whole decimal number within min and max: "12x" stops at the x and fails, and
// empty text fails because nothing was consumed. A number too large for long is clamped by strtol
// and then fails the range check, given the limits used here. On failure out keeps its value.
bool ParseInt(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || v < min || v > max) return false;
    out = v;
    return true;
}

std::string BigReply(const std::string& type) {
    // A leaderboard of one entry whose name fills the message up to 1 MiB.
    const std::string head = "{\"type\":\"" + type + "\",\"ld\":[{\"name\":\"";
    const std::string tail = "\",\"score\":\"1\"}]}";
    const size_t total = 1024 * 1024;
    // The filler takes what head and tail leave of 1048576 bytes. For type "top" they are 29 and
    // 16 bytes, so the name is 1048531 characters long.
    return head + std::string(total - head.size() - tail.size(), 'x') + tail;
}

}  // namespace

int main(int argc, char** argv) {
    long port = 7676;
    tovran::LeaderboardTestServer::Script script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        // An option whose value is missing or out of range fails its own condition and falls
        // through to the last branch, which reports a bad argument and exits with 2.
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg == "--port" && i + 1 < argc && ParseInt(argv[i + 1], 0, 65535, value)) {
            port = value;
            ++i;
        } else if (arg == "--silent") {
            script.silent = true;
        } else if (arg == "--drop-after" && i + 1 < argc &&
                   ParseInt(argv[i + 1], 1, 1000000, value)) {
            script.dropAfter = static_cast<int>(value);
            ++i;
        } else if (arg == "--reply" && i + 1 < argc) {
            const std::string spec = argv[++i];
            const size_t eq = spec.find('=');
            if (eq == std::string::npos || eq == 0) {
                std::cerr << "leaderboard-test-server: --reply wants TYPE=TEXT\n";
                return 2;
            }
            // Indexing creates the list even when TEXT is empty, so "top=" leaves an empty list,
            // which means no reply. The split is at the first '=', so "top=a=b" sends "a=b".
            auto& list = script.replies[spec.substr(0, eq)];
            if (eq + 1 < spec.size()) list.push_back(spec.substr(eq + 1));
        } else if (arg == "--big-reply" && i + 1 < argc) {
            const std::string type = argv[++i];
            script.replies[type].push_back(BigReply(type));
        } else {
            std::cerr << "leaderboard-test-server: bad argument " << arg << "\n";
            Usage();
            return 2;
        }
    }

    tovran::LeaderboardTestServer server;
    // Script and listener are set before Start, so they already apply to the first message.
    server.SetScript(script);
    server.SetReceiveListener([](const std::string& text) {
        // Flushed per message so that a program reading through a pipe sees it at once.
        std::cout << text << '\n' << std::flush;
    });
    if (!server.Start(static_cast<unsigned short>(port))) return 1;
    // With --port 0 this line is how the user learns the chosen port.
    std::cout << "listening on " << server.url() << '\n' << std::flush;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Reached within about 100 ms of a signal, and run here on the main thread rather than in the
    // handler.
    server.Stop();
    return 0;
}
