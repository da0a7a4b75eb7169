// kill-continue: kills the game at random moments of a scripted run and
// continues each time.
//
//   kill-continue TOVRAN ROUND.input [--kills N] [--first I] [--jobs J]
//                 [--seed S] [--keep DIR]
//
// Kill K starts `TOVRAN --headless --seed 1` on a fresh data folder with a
// script that starts a normal journey from the main menu and then plays
// ROUND.input over and over, sends SIGKILL after a delay drawn from seed S and
// K alone (so any part of a series repeats by itself), reads the save files
// as the kill left them, then starts the game again on the same folder with
// a script that clicks Continue and plays the same rounds. A kill passes when
//   - the save files the kill left can be read (each file, or else its backup),
//   - the run was continued, not started anew nor lost: the first scene start
//     the second game logs names the saved run, its scene, its state between
//     battles, its battle turn, its coins, its deck and its card piles exactly
//     as the save files hold them (a kill before the first save leaves no run
//     and counts as such),
//   - the continued run reaches its score panel within the time limit,
//   - neither game logged an error line.
// Kills I .. I+N-1 run J at a time; one JSON line per kill as it ends, then a
// summary.
// Exit code 1 when a kill failed. --keep DIR keeps each failed kill's data
// folder there.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/SaveFileFormat.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// The kill comes this many seconds after the game starts: from the menu
// through the first battle's saves, the reward, the shop, the later battles
// and the score.
constexpr double kKillFrom = 4.0, kKillTo = 45.0;
constexpr double kRunTimeout = 400.0;
constexpr int kRounds = 40;
constexpr int kCoin = 1050;  // the attribute identifier of the coins

const char* const kStartHead = R"(wait-idle 20
wait 0.5
click Start
wait 0.3
click Select/Left
wait 0.3
click GameChoose/Start
)";
const char* const kContinueHead = R"(wait-idle 20
wait 1
expect-object Continue
click Continue
move 960 60
)";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A logical save file as the game reads it: the file, else its backup.
// Nothing when neither exists; an error when both exist and neither reads.
std::optional<engine::SaveEntries> ReadStore(const fs::path& dir, const std::string& name) {
    bool any = false;
    for (const fs::path& path : {dir / (name + ".bc"), dir / (name + ".bc.bak")}) {
        if (!fs::exists(path)) continue;
        any = true;
        engine::SaveFileFormat::Decoded d = engine::SaveFileFormat::Decode(ReadText(path));
        if (d.ok) return d.entries;
    }
    if (any) throw std::runtime_error(name + ".bc and its backup are both unreadable");
    return std::nullopt;
}

std::string StringEntry(const engine::SaveEntries& entries, const std::string& key) {
    auto it = entries.find(key);
    const std::string* text = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}

int CoinsOf(const Json& status) {
    if (!status.is_object() || !status.contains("list")) return 0;
    for (const Json& entry : status["list"])
        if (entry.value("ID", 0) == kCoin) return static_cast<int>(entry.value("value", 0.0));
    return 0;
}

size_t CountOf(const Json& object, const char* key) {
    return object.contains(key) && object[key].is_array() ? object[key].size() : 0;
}

using State = std::map<std::string, long long>;

std::string Show(const State& state) {
    std::string out;
    for (const auto& [key, value] : state)
        out += (out.empty() ? "" : " ") + key + "=" + std::to_string(value);
    return out;
}

// What a continued run must start from; nothing before the first save.
std::optional<State> SavedState(const fs::path& dir) {
    std::optional<engine::SaveEntries> game = ReadStore(dir, "Game");
    if (!game) return std::nullopt;
    const std::string text = StringEntry(*game, "TOVRAN_Archive");
    if (text.empty()) return std::nullopt;
    const Json run = Json::parse(text).at("archive");
    State s{{"run", run.value("ID", -1)},
            {"scene", run.value("sceneIndex", -1)},
            {"state", run.value("archiveState", -1)},
            {"turn", 0},
            {"coins", CoinsOf(run.value("playerStatus", Json()))},
            {"deck", static_cast<long long>(CountOf(run, "itemEffects"))}};
    const std::string sceneText = StringEntry(*game, "TOVRAN_Scene");
    if (!sceneText.empty() && s["state"] == 0) {
        const Json snap = Json::parse(sceneText);
        s["turn"] = snap.value("gameTurn", 0);
        if (s["turn"] > 0) {
            s["coins"] = CoinsOf(snap.value("playerStatus", Json()));
            s["life"] = static_cast<long long>(CountOf(snap, "libraryCardDatas"));
            s["hand"] = static_cast<long long>(CountOf(snap, "handCardDatas"));
            s["armour"] = static_cast<long long>(CountOf(snap, "discardCardDatas"));
            s["equipped"] = static_cast<long long>(CountOf(snap, "equippedCardDatas"));
        }
    }
    return s;
}

// The first scene start of a log, as the game wrote it.
std::optional<State> LoadedState(const std::string& log) {
    static const std::regex line(
        R"(scene start: run (-?\d+), scene (-?\d+), state (-?\d+), turn (-?\d+), coins (-?\d+), )"
        R"(deck (\d+)(; cards: life (\d+), hand (\d+), armour (\d+), equipped (\d+))?)");
    std::smatch m;
    if (!std::regex_search(log, m, line)) return std::nullopt;
    auto n = [&m](int i) { return std::stoll(m[i].str()); };
    State s{{"run", n(1)},  {"scene", n(2)}, {"state", n(3)},
            {"turn", n(4)}, {"coins", n(5)}, {"deck", n(6)}};
    if (m[7].matched && s["turn"] > 0) {
        s["life"] = n(8);
        s["hand"] = n(9);
        s["armour"] = n(10);
        s["equipped"] = n(11);
    }
    return s;
}

// The first error line of a log that is not a script step skipped for want
// of its object (the rounds try every screen's controls in turn).
std::string FirstError(const std::string& log, const fs::path& work) {
    const std::string skipped = "[error] " + work.string() + "/";
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0 && line.rfind(skipped, 0) != 0) return line;
    return {};
}

// Plays a script in the game; with killAfter, SIGKILLs it then. True when
// killed; an error when a run without a kill outlasts the time limit.
bool RunGame(const std::string& tovran, const fs::path& data, const fs::path& script,
             std::optional<double> killAfter) {
    std::vector<std::string> args{tovran,       "--headless",  "--seed",  "1",
                                  "--data-dir", data.string(), "--input", script.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, tovran.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) throw std::runtime_error("cannot start " + tovran);
    const double limit = killAfter.value_or(kRunTimeout);
    const auto start = Clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::duration<double>(Clock::now() - start).count() >= limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            if (!killAfter)
                throw std::runtime_error("the continued game did not end within " +
                                         std::to_string(static_cast<int>(kRunTimeout)) + " s");
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFSIGNALED(status))
        throw std::runtime_error("the game died of signal " + std::to_string(WTERMSIG(status)));
    return false;
}

struct Outcome {
    int kill = 0;
    double delay = 0;
    bool failed = false;
    std::string result, detail;
};

// The kill's delay: the seed and the kill's number alone decide it.
double DelayOf(uint64_t seed, int kill) {
    std::mt19937_64 random(seed * 1000 + static_cast<uint64_t>(kill));
    const double unit = static_cast<double>(random() >> 11) * 0x1.0p-53;
    return kKillFrom + (kKillTo - kKillFrom) * unit;
}

Outcome OneKill(const std::string& tovran, uint64_t seed, int kill, const fs::path& work,
                const fs::path& keep) {
    Outcome o;
    o.kill = kill;
    o.delay = DelayOf(seed, kill);
    char name[32];
    std::snprintf(name, sizeof name, "kill%02d", kill);
    const fs::path data = work / name;
    fs::create_directories(data);
    const fs::path log = data / "tovran.log";
    try {
        const bool killed = RunGame(tovran, data, work / "play.input", o.delay);
        const std::string before = ReadText(log);
        if (std::string e = FirstError(before, work); !e.empty())
            throw std::runtime_error("the killed game logged " + e);
        std::optional<State> saved = SavedState(data);
        if (!saved) {
            o.result = killed ? "killed before the first save" : "ended before the kill";
        } else {
            RunGame(tovran, data, work / "continue.input", std::nullopt);
            const std::string after = ReadText(log).substr(before.size());
            std::optional<State> loaded = LoadedState(after);
            if (!loaded) throw std::runtime_error("the saved run was not continued");
            if (*loaded != *saved)
                throw std::runtime_error("continued " + Show(*loaded) + ", but the saves held " +
                                         Show(*saved));
            if (!std::regex_search(after, std::regex(R"(\] score -?\d+ in \d+ lines)")))
                throw std::runtime_error("the continued run did not reach its score panel");
            if (std::string e = FirstError(after, work); !e.empty())
                throw std::runtime_error("the continued game logged " + e);
            o.result = "continued to the score";
            o.detail = Show(*saved);
        }
    } catch (const std::exception& e) {
        o.failed = true;
        o.result = "FAILED";
        o.detail = e.what();
        if (!keep.empty()) {
            std::error_code ec;
            fs::create_directories(keep, ec);
            fs::copy(data, keep / name, fs::copy_options::recursive, ec);
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    return o;
}

void WriteScript(const fs::path& path, const std::string& head, const std::string& round) {
    std::ofstream out(path);
    out << head;
    for (int i = 0; i < kRounds; ++i) out << round << '\n';
    out << "quit\n";
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kill-continue TOVRAN ROUND.input [--kills N] [--first I] [--jobs J] "
                 "[--seed S] [--keep DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string tovran = fs::absolute(argv[1]).string();
    const std::string round = ReadText(argv[2]);
    if (round.empty()) return Usage();
    int kills = 50, first = 0, jobs = 3;
    uint64_t seed = 1;
    fs::path keep;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--kills")
            kills = std::stoi(value);
        else if (flag == "--first")
            first = std::stoi(value);
        else if (flag == "--jobs")
            jobs = std::max(1, std::stoi(value));
        else if (flag == "--seed")
            seed = std::stoull(value);
        else if (flag == "--keep")
            keep = fs::absolute(value);
        else
            return Usage();
    }
    if ((argc - 3) % 2 != 0) return Usage();

    char pattern[] = "/tmp/tovran-kill.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const fs::path work = made;
    WriteScript(work / "play.input", kStartHead, round);
    WriteScript(work / "continue.input", kContinueHead, round);

    const auto start = Clock::now();
    std::vector<Outcome> outcomes(static_cast<size_t>(kills));
    std::atomic<int> next{0};
    std::mutex printing;
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (int i = next++; i < kills; i = next++) {
                Outcome& o = outcomes[static_cast<size_t>(i)];
                o = OneKill(tovran, seed, first + i, work, keep);
                // Each kill's line as it ends, so a long series shows its way.
                std::lock_guard lock(printing);
                Json line{{"kill", o.kill},
                          {"delay", o.delay},
                          {"result", o.result},
                          {"detail", o.detail}};
                std::printf("%s\n", line.dump().c_str());
                std::fflush(stdout);
            }
        });
    for (std::thread& t : workers) t.join();
    std::error_code ec;
    fs::remove_all(work, ec);

    std::map<std::string, int> counts;
    int failed = 0;
    for (const Outcome& o : outcomes) {
        ++counts[o.result];
        failed += o.failed ? 1 : 0;
    }
    std::string summary;
    for (const auto& [result, n] : counts)
        summary += (summary.empty() ? "" : ", ") + std::to_string(n) + " " + result;
    std::printf("kill-continue: %d kills, %d runs lost or stalled (%s), %.0f s\n", kills, failed,
                summary.c_str(), std::chrono::duration<double>(Clock::now() - start).count());
    return failed > 0 ? 1 : 0;
}
