// tovran-sim: plays whole seeded runs headless and checks them.
//
//   tovran-sim --seed S --runs N [--character ID] [--difficulty D] [--custom ID]...
//              [--content DIR] [--max-frames F] [--timeout SECONDS] [--log]
//
// Run i plays seed S + i in a child process of its own, so that a crash is a
// failed run rather than the end of the batch, and a run that stops making
// progress is killed after the timeout. One JSON line per run goes to standard
// output, then "N passed, N failed" and one line of figures over the finished
// runs (win rate, turns per battle, the spread of scores), which is what a
// balance change is judged by. The exit status is 0 when every run passed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "SimRun.h"
#include "engine/core/Log.h"

namespace {

// What one run is played with (its seed is the first run's), and the batch.
struct Options {
    tovran::sim::RunOptions run{.contentDir = std::string(TOVRAN_FIXTURES_DIR) + "/content"};
    int runs = 1;
    int timeoutSeconds = 120;
};

int Usage() {
    std::fputs(
        "usage: tovran-sim --seed S --runs N [--character ID] [--difficulty D] [--custom ID]... "
        "[--content DIR] "
        "[--max-frames F] [--timeout SECONDS] [--log]\n",
        stderr);
    return 2;
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < -2147483647L || v > 2147483647L)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--log") {
            o.run.log = true;
        } else if (a == "--seed" && hasValue) {
            if (!ParseInt(argv[++i], o.run.seed)) return false;
        } else if (a == "--runs" && hasValue) {
            if (!ParseInt(argv[++i], o.runs) || o.runs < 0) return false;
        } else if (a == "--character" && hasValue) {
            if (!ParseInt(argv[++i], o.run.character)) return false;
        } else if (a == "--custom" && hasValue) {
            int id = 0;
            if (!ParseInt(argv[++i], id)) return false;
            o.run.customs.push_back(id);
        } else if (a == "--difficulty" && hasValue) {
            if (!ParseInt(argv[++i], o.run.difficulty) || o.run.difficulty < 1) return false;
        } else if (a == "--content" && hasValue) {
            o.run.contentDir = argv[++i];
        } else if (a == "--max-frames" && hasValue) {
            if (!ParseInt(argv[++i], o.run.maxFrames) || o.run.maxFrames < 1) return false;
        } else if (a == "--timeout" && hasValue) {
            if (!ParseInt(argv[++i], o.timeoutSeconds) || o.timeoutSeconds < 1) return false;
        } else {
            return false;
        }
    }
    return true;
}

// A run that ended without a line of its own (crash, hang, lost output).
std::string FailureLine(int seed, int character, const std::string& result,
                        const std::string& reason, long long microseconds) {
    return "{\"seed\":" + std::to_string(seed) + ",\"character\":" + std::to_string(character) +
           ",\"result\":\"" + result +
           "\",\"scenes\":0,\"battles\":0,\"turns\":0,\"score\":0,\"frames\":0,\"reason\":\"" +
           reason + "\",\"microseconds\":" + std::to_string(microseconds) + "}";
}

// Plays one run in a child; true when it passed. The line goes to `line`.
bool RunInChild(const Options& o, int seed, std::string& line) {
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&started] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    };
    int fds[2];
    if (::pipe(fds) != 0) {
        line = FailureLine(seed, o.run.character, "error", "no pipe", 0);
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        line = FailureLine(seed, o.run.character, "error", "no child process", 0);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        tovran::sim::RunOptions ro = o.run;
        ro.seed = seed;
        const tovran::sim::RunResult r = tovran::sim::PlayRun(ro);
        const std::string text = tovran::sim::ToJsonLine(r) + "\n";
        size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::write(fds[1], text.data() + sent, text.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(fds[1]);
        ::_exit(r.passed ? 0 : 1);
    }
    ::close(fds[1]);
    std::string out;
    int status = 0;
    bool done = false, killed = false;
    const auto deadline = started + std::chrono::seconds(o.timeoutSeconds);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (!done) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<size_t>(n));
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) {
            while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
                out.append(buffer, static_cast<size_t>(n));
            done = true;
        } else if (std::chrono::steady_clock::now() > deadline && !killed) {
            ::kill(pid, SIGKILL);
            killed = true;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ::close(fds[0]);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    if (killed) {
        line = FailureLine(seed, o.run.character, "hang",
                           "no end within " + std::to_string(o.timeoutSeconds) + " seconds",
                           elapsed());
        return false;
    }
    if (WIFSIGNALED(status)) {
        line = FailureLine(seed, o.run.character, "crash",
                           std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" +
                               ::strsignal(WTERMSIG(status)) + ")",
                           elapsed());
        return false;
    }
    if (out.empty() || out.find('\n') != std::string::npos) {
        line =
            FailureLine(seed, o.run.character, "error", "the run gave no result line", elapsed());
        return false;
    }
    line = out;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Figures over the runs that ended in a win or a loss.
struct Tally {
    int wins = 0;
    long long battles = 0, turns = 0;
    std::vector<long long> scores;

    void Add(const std::string& line) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("result")) return;
        const std::string result = j.value("result", "");
        if (result != "win" && result != "lose") return;
        wins += result == "win" ? 1 : 0;
        battles += j.value("battles", 0LL);
        turns += j.value("turns", 0LL);
        scores.push_back(j.value("score", 0LL));
    }

    void Print() {
        if (scores.empty()) return;
        std::sort(scores.begin(), scores.end());
        const size_t n = scores.size();
        auto at = [&](double q) {
            return scores[std::min(n - 1, static_cast<size_t>(q * static_cast<double>(n)))];
        };
        std::printf(
            "wins %d of %zu (%.1f %%), turns per battle %.2f, score p25 %lld median %lld p75 %lld "
            "min %lld max %lld\n",
            wins, n, 100.0 * wins / static_cast<double>(n),
            battles > 0 ? static_cast<double>(turns) / static_cast<double>(battles) : 0.0, at(0.25),
            at(0.5), at(0.75), scores.front(), scores.back());
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return Usage();
    engine::Log::SetEnabled(o.run.log);
    int passed = 0, failed = 0;
    Tally tally;
    for (int i = 0; i < o.runs; ++i) {
        std::string line;
        if (RunInChild(o, o.run.seed + i, line)) {
            ++passed;
        } else {
            ++failed;
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        tally.Add(line);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    tally.Print();
    return failed == 0 ? 0 : 1;
}
