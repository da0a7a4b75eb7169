// tovran-sim: plays whole seeded runs headless and checks them.
//
//   tovran-sim --seed S --runs N [--character ID] [--difficulty D] [--custom ID]...
//              [--content DIR] [--max-frames F] [--timeout SECONDS] [--jobs N] [--log]
//              [--action-log FILE] [--script FILE]
//
// Run i plays seed S + i in a worker process (--jobs of them, 1 by default),
// so that a crash is a failed run rather than the end of the batch, and a run
// that stops making progress is killed after the timeout; a new worker goes
// on with the runs after it. Every run starts from the same state whichever
// worker plays it, so the lines do not depend on --jobs. One JSON line per run goes to standard
// output, then "N passed, N failed" and one line of figures over the finished
// runs (win rate, turns per battle, the spread of scores), which is what a
// balance change is judged by. The exit status is 0 when every run passed.
// With --action-log (one run only) the run writes one line per interface
// action the rules raise, in the format of `tovran --action-log`; with
// --script it writes the input script that makes the bot's decisions by
// pointer in the game.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SimRun.h"
#include "data/TableLoader.h"
#include "engine/core/Log.h"

#ifdef TOVRAN_PROFILE_TRAINING
extern "C" void __gcov_dump();
#endif

namespace {

// What one run is played with (its seed is the first run's), and the batch.
struct Options {
    tovran::sim::RunOptions run{.contentDir = std::string(TOVRAN_FIXTURES_DIR) + "/content"};
    int runs = 1;
    int timeoutSeconds = 120;
    int jobs = 1;
};

int Usage() {
    std::fputs(
        "usage: tovran-sim --seed S --runs N [--character ID] [--difficulty D] [--custom ID]... "
        "[--content DIR] "
        "[--max-frames F] [--timeout SECONDS] [--jobs N] [--log] [--action-log FILE] "
        "[--script FILE]\n",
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
        } else if (a == "--action-log" && hasValue) {
            o.run.actionLog = argv[++i];
        } else if (a == "--script" && hasValue) {
            o.run.script = argv[++i];
        } else if (a == "--content" && hasValue) {
            o.run.contentDir = argv[++i];
        } else if (a == "--max-frames" && hasValue) {
            if (!ParseInt(argv[++i], o.run.maxFrames) || o.run.maxFrames < 1) return false;
        } else if (a == "--jobs" && hasValue) {
            if (!ParseInt(argv[++i], o.jobs) || o.jobs < 1) return false;
        } else if (a == "--timeout" && hasValue) {
            if (!ParseInt(argv[++i], o.timeoutSeconds) || o.timeoutSeconds < 1) return false;
        } else {
            return false;
        }
    }
    // The log and the script are those of one run.
    return o.runs == 1 || (o.run.actionLog.empty() && o.run.script.empty());
}

// A run that ended without a line of its own (crash, hang, lost output).
std::string FailureLine(int seed, int character, const std::string& result,
                        const std::string& reason, long long microseconds) {
    return "{\"seed\":" + std::to_string(seed) + ",\"character\":" + std::to_string(character) +
           ",\"result\":\"" + result +
           "\",\"scenes\":0,\"battles\":0,\"turns\":0,\"score\":0,\"frames\":0,\"reason\":\"" +
           reason + "\",\"microseconds\":" + std::to_string(microseconds) + "}";
}

// One worker process: it plays its seeds one after another and reports each
// run as one line on its pipe, "P" or "F" (passed, failed) and the run's JSON.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    // Indexes (into the batch) of the runs it plays, in order, and how many
    // of them have reported.
    std::vector<int> runs;
    size_t reported = 0;
    std::string pending;
    std::chrono::steady_clock::time_point runStarted;
    bool killed = false;

    bool Busy() const { return pid > 0; }
    int CurrentRun() const { return runs[reported]; }
};

[[noreturn]] void WorkerMain(const Options& o, const std::vector<int>& runs, size_t from, int fd) {
    for (size_t i = from; i < runs.size(); ++i) {
        tovran::sim::RunOptions ro = o.run;
        ro.seed = o.run.seed + runs[i];
        const tovran::sim::RunResult r = tovran::sim::PlayRun(ro);
        const std::string text = (r.passed ? "P" : "F") + tovran::sim::ToJsonLine(r) + "\n";
        size_t sent = 0;
        while (sent < text.size()) {
            const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(3);
            sent += static_cast<size_t>(n);
        }
    }
    ::close(fd);
#ifdef TOVRAN_PROFILE_TRAINING
    // A worker ends without exit handlers, so the compiler's profile of its
    // runs is written here or never (scripts/tuned-sim.sh).
    __gcov_dump();
#endif
    ::_exit(0);
}

// Starts (or restarts after a lost run) the worker on its remaining runs.
bool StartWorker(const Options& o, Worker& w) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        WorkerMain(o, w.runs, w.reported, fds[1]);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    w.pid = pid;
    w.fd = fds[0];
    w.pending.clear();
    w.killed = false;
    w.runStarted = std::chrono::steady_clock::now();
    return true;
}

// Plays the batch over `jobs` worker processes. Run i (seed S + i) goes to
// worker i mod jobs; each worker is forked from this process once the content
// has been read, so no run reads it again. A worker that crashes or hangs
// loses the run it was playing: that run is reported failed, the save folder
// it left is removed here, and a new worker goes on with the runs after it.
// Lines are printed in seed order whatever order the workers finish in.
class Batch {
public:
    explicit Batch(const Options& o) : o_(o), lines_(static_cast<size_t>(o.runs)) {}

    template <class Print>
    void Play(int jobs, Print print) {
        const int n = o_.runs;
        workers_.resize(static_cast<size_t>(std::max(1, std::min(jobs, std::max(n, 1)))));
        for (int i = 0; i < n; ++i)
            workers_[static_cast<size_t>(i) % workers_.size()].runs.push_back(i);
        for (Worker& w : workers_)
            if (!w.runs.empty()) Launch(w);
        size_t printed = 0;
        while (printed < lines_.size()) {
            Poll();
            while (printed < lines_.size() && lines_[printed].done) {
                print(lines_[printed].text, lines_[printed].passed);
                ++printed;
            }
        }
    }

private:
    struct Line {
        bool done = false;
        bool passed = false;
        std::string text;
    };

    void Launch(Worker& w) {
        while (w.reported < w.runs.size()) {
            if (StartWorker(o_, w)) return;
            Record(w, false,
                   FailureLine(o_.run.seed + w.CurrentRun(), o_.run.character, "error",
                               "no child process", 0));
        }
    }

    void Record(Worker& w, bool passed, std::string text) {
        Line& line = lines_[static_cast<size_t>(w.CurrentRun())];
        line.done = true;
        line.passed = passed;
        line.text = std::move(text);
        ++w.reported;
        w.runStarted = std::chrono::steady_clock::now();
    }

    long long Elapsed(const Worker& w) const {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - w.runStarted)
            .count();
    }

    void TakeLines(Worker& w) {
        size_t at;
        while ((at = w.pending.find('\n')) != std::string::npos) {
            std::string text = w.pending.substr(0, at);
            w.pending.erase(0, at + 1);
            if (w.reported >= w.runs.size()) continue;
            const bool passed = !text.empty() && text[0] == 'P';
            if (text.empty() || (text[0] != 'P' && text[0] != 'F') ||
                text.find('\r') != std::string::npos) {
                Record(w, false,
                       FailureLine(o_.run.seed + w.CurrentRun(), o_.run.character, "error",
                                   "the run gave no result line", Elapsed(w)));
                continue;
            }
            Record(w, passed, text.substr(1));
        }
    }

    void Reap(Worker& w, int status, pid_t pid) {
        ::close(w.fd);
        w.fd = -1;
        w.pid = -1;
        if (w.reported >= w.runs.size()) return;
        // The run in progress is lost, and with it the cleaning of its folder.
        const int seed = o_.run.seed + w.CurrentRun();
        std::error_code ec;
        std::filesystem::remove_all(tovran::sim::RunDataDir(static_cast<long>(pid), seed), ec);
        std::string text;
        if (w.killed) {
            text = FailureLine(seed, o_.run.character, "hang",
                               "no end within " + std::to_string(o_.timeoutSeconds) + " seconds",
                               Elapsed(w));
        } else if (WIFSIGNALED(status)) {
            text = FailureLine(seed, o_.run.character, "crash",
                               std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" +
                                   ::strsignal(WTERMSIG(status)) + ")",
                               Elapsed(w));
        } else {
            text = FailureLine(seed, o_.run.character, "error", "the run gave no result line",
                               Elapsed(w));
        }
        Record(w, false, std::move(text));
        Launch(w);
    }

    void Poll() {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : workers_)
            if (w.Busy()) {
                fds.push_back(pollfd{w.fd, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) return;
        ::poll(fds.data(), fds.size(), 100);
        for (size_t i = 0; i < fds.size(); ++i) {
            Worker& w = *owners[i];
            char buffer[65536];
            ssize_t n;
            bool closed = false;
            while ((n = ::read(w.fd, buffer, sizeof buffer)) > 0)
                w.pending.append(buffer, static_cast<size_t>(n));
            if (n == 0) closed = true;
            TakeLines(w);
            if (closed) {
                const pid_t pid = w.pid;
                int status = 0;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                Reap(w, status, pid);
            } else if (!w.killed && w.reported < w.runs.size() &&
                       std::chrono::steady_clock::now() >
                           w.runStarted + std::chrono::seconds(o_.timeoutSeconds)) {
                ::kill(w.pid, SIGKILL);
                w.killed = true;
            }
        }
    }

    const Options& o_;
    std::vector<Line> lines_;
    std::vector<Worker> workers_;
};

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
    // Read once here, the tables are the workers' from the start.
    tovran::sim::ReadContent(o.run.contentDir);
    // The runs are only worth their seeds if every one plays the same content:
    // its files are not looked at again at every scene.
    tovran::TableLoader::SetFilesFixed(true);
    int passed = 0, failed = 0;
    Tally tally;
    Batch batch(o);
    batch.Play(o.jobs, [&](const std::string& line, bool ok) {
        ++(ok ? passed : failed);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        tally.Add(line);
    });
    std::printf("%d passed, %d failed\n", passed, failed);
    tally.Print();
    return failed == 0 ? 0 : 1;
}
