// Crash safety of the run's saves: a child process plays runs through the run
// manager and the save store, saving every frame, and ends a run every few
// saves (the run joins the history and its files are deleted, then a new run
// starts). It is killed (SIGKILL) at random moments, 200 times over the same
// folder. After every kill the files are read as the game's start reads them:
// nothing is reported damaged, every value is that of the last save the child
// finished or of the one it was in, and no run is lost: the run seen last is
// either still the current run or in the history, never both.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ArchiveTestWorld.h"
#include "engine/core/Log.h"

namespace tovran {
namespace {

// Every this many saves the run ends in a game over and a new one starts.
constexpr int kRunLength = 8;

void Report(int fd, int32_t n) {
    // Four bytes are below PIPE_BUF: each report arrives whole or not at all.
    if (::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
}

class RunCrashTest : public test::ArchiveTestWorld {
protected:
    // A kill ends the process, not the machine: what the process handed to
    // the system survives on any medium, so the files live in memory when
    // the system offers it, which keeps the many saves quick.
    void SetUp() override {
        ArchiveTestWorld::SetUp();
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ec;
        if (std::filesystem::is_directory(shm, ec)) {
            folder_ = shm / ("tovran-run-crash-" + std::to_string(::getpid()));
            std::filesystem::remove_all(folder_, ec);
            std::filesystem::create_directories(folder_, ec);
        }
        if (ec || folder_.empty()) folder_ = dataDir();
        Restart();
        engine::SaveFiles::SetDirectory(folder_);
    }
    void TearDown() override {
        ArchiveTestWorld::TearDown();
        std::error_code ec;
        if (folder_ != dataDir()) std::filesystem::remove_all(folder_, ec);
    }

    std::optional<int> StoredInt(const std::string& file, const std::string& key) const {
        std::ifstream in(folder_ / file, std::ios::binary);
        if (!in) return std::nullopt;
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        const engine::SaveFileFormat::Decoded decoded = engine::SaveFileFormat::Decode(bytes);
        if (!decoded.ok) return std::nullopt;
        auto it = decoded.entries.find(key);
        if (it == decoded.entries.end()) return std::nullopt;
        if (const auto* i = std::get_if<int32_t>(&it->second)) return *i;
        if (const auto* s = std::get_if<std::string>(&it->second)) return std::stoi(*s);
        return std::nullopt;
    }

    std::filesystem::path folder_;

    // The child: continues from whatever the folder holds, reports the save
    // it starts from, then every save it completed. Save n writes n into the
    // run (its endless count), the score table, the settings and the archive
    // of runs, in one frame.
    [[noreturn]] void RunSaver(int reportFd) {
        Open();
        const int32_t start = std::max(0, archive->GetLastPlayerID());
        Report(reportFd, start);
        for (int32_t n = start + 1;; ++n) {
            ArchivePtr run = archive->GetCurrentArchive();
            if (run && n % kRunLength == 0) {
                archive->OnGameOverEvent();
                run = nullptr;
            }
            if (!run || run->gameOverState != GameOverState::None) {
                if (!archive->CreateNewArchive(ArchiveType::Player, kCharacter, 1, "")) ::_exit(4);
                calls.loadedScenes.clear();
                run = archive->GetCurrentArchive();
            }
            run->endlessIndex = n;
            archive->SaveArchiveObject();
            archive->SaveScore(std::to_string(n));
            archive->SetLastPlayerID(n);
            archive->archiveDB.diamonds = n;
            archive->SaveArchive();
            Step();
            Report(reportFd, n);
        }
    }

    // Closes the manager opened to look at the files; what it cleaned up is
    // written, and the next child reads the folder afresh.
    void Close() {
        if (archive) engine::Destroy(archive->gameObject());
        archive = nullptr;
        Step();
        Restart();
    }
};

TEST_F(RunCrashTest, KilledWhileSavingRunsTheFilesHoldTheLastOrTheNextSaveAndNoRunIsLost) {
    constexpr int kRounds = 200;
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> delayMicros(0, 15000);

    // Each value after the previous round (absent: not stored).
    std::map<std::string, std::optional<int>> previous;
    previous["SaveKey"] = 0;  // the archive of runs reads as empty
    int lastRunID = 0;
    int highest = 0;
    int runsArchived = 0;
    int cleanUps = 0;
    int rounds = 0;
    for (int round = 0; round < kRounds; ++round, ++rounds) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunSaver(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::vector<int32_t> reports;
        int32_t value = 0;
        auto readReport = [&] {
            const bool got =
                ::read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
            if (got) reports.push_back(value);
            return got;
        };
        // Every fifth child first finishes a save, so that saves complete
        // however slow the machine is; every other one is let read the folder
        // first (so that most kills come while saving); the rest die at any
        // moment from their start on.
        const size_t waitFor = round % 5 == 4 ? 2 : round % 2;
        while (reports.size() < waitFor && readReport()) {
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        while (readReport()) {
        }
        ::close(pipeFds[0]);

        const std::string what = "round " + std::to_string(round);
        // The values each file may hold: as before this child, or as after
        // the save it was in; once a save completed, that one or the next.
        auto allowed = [&](const std::string& name) {
            std::set<std::optional<int>> ok;
            if (reports.size() < 2) {
                ok.insert(previous[name]);
                if (!reports.empty()) ok.insert(reports.front() + 1);
            } else {
                ok.insert(reports.back());
                ok.insert(reports.back() + 1);
            }
            return ok;
        };
        auto text = [](const std::optional<int>& v) { return v ? std::to_string(*v) : "none"; };

        const std::optional<int> settings = StoredInt("Settings.bc", "TOVRAN_LastPlayerID");
        const std::optional<int> score = StoredInt("Score.bc", "TOVRAN_Score");
        EXPECT_TRUE(allowed("Settings").count(settings)) << what << ": settings " << text(settings);
        EXPECT_TRUE(!score || allowed("Score").count(score)) << what << ": score " << text(score);

        // Read back as the game's start does.
        std::vector<std::string> reported;
        {
            engine::LogCapture log;
            Open();
            for (const auto& line : log.Lines())
                if (line.level >= engine::LogLevel::Warning &&
                    line.text.find("is already in the history") == std::string::npos)
                    reported.push_back(line.text);
            if (log.Contains("is already in the history")) ++cleanUps;
        }
        EXPECT_TRUE(reported.empty()) << what << ": " << reported.front();
        const ArchiveDB& db = archive->archiveDB;
        EXPECT_TRUE(allowed("SaveKey").count(db.diamonds)) << what << ": diamonds " << db.diamonds;

        ArchivePtr run = archive->GetCurrentArchive();
        std::optional<int> runValue;
        if (run) runValue = run->endlessIndex;
        if (run) {
            EXPECT_TRUE(allowed("Game").count(runValue))
                << what << ": run at " << run->endlessIndex;
            EXPECT_EQ(archive->GetArchiveByArchiveID(run->ID), nullptr)
                << what << ": run " << run->ID << " is both current and in the history";
        } else if (reports.size() >= 2 || previous["Game"]) {
            // The run ended in the save the child was in: it is the newest
            // history entry, as it last stood.
            ASSERT_FALSE(reports.empty()) << what << ": the run is gone before the child ran";
            const int ending = (reports.size() >= 2 ? reports.back() : reports.front()) + 1;
            const int last = reports.size() >= 2 ? reports.back() : *previous["Game"];
            EXPECT_EQ(ending % kRunLength, 0) << what << ": no run in save " << ending;
            ASSERT_FALSE(db.archives.empty()) << what << ": the run is gone";
            EXPECT_EQ(db.archives.front()->endlessIndex, last) << what;
            EXPECT_EQ(db.archives.front()->gameOverState, GameOverState::Fail) << what;
        }
        if (lastRunID > 0) {
            // The run seen last may be rounds ago (no round since found a run
            // in progress); the history keeps the newest runs only, and a full
            // one of runs all newer has let it go.
            const bool agedOut = db.archives.size() == ArchiveManager::kMaxHistory &&
                                 db.archives.back()->ID > lastRunID;
            EXPECT_TRUE((run && run->ID == lastRunID) ||
                        archive->GetArchiveByArchiveID(lastRunID) || agedOut)
                << what << ": run " << lastRunID << " was lost";
        }
        std::set<int> ids;
        for (size_t i = 0; i < db.archives.size(); ++i) {
            EXPECT_TRUE(ids.insert(db.archives[i]->ID).second) << what << ": run twice in history";
            if (i > 0) {
                EXPECT_LT(db.archives[i]->ID, db.archives[i - 1]->ID) << what;
            }
        }
        EXPECT_LE(db.archives.size(), ArchiveManager::kMaxHistory) << what;
        if (run && !db.archives.empty()) {
            EXPECT_GT(run->ID, db.archives.front()->ID) << what;
        }

        previous["Settings"] = settings;
        previous["Score"] = score;
        previous["SaveKey"] = db.diamonds;
        previous["Game"] = runValue;
        if (run) lastRunID = run->ID;
        runsArchived = static_cast<int>(db.archives.size());
        highest = std::max(highest, settings.value_or(0));
        Close();
        // What the start cleaned up is part of the state the next child finds.
        previous["Score"] = StoredInt("Score.bc", "TOVRAN_Score");
        if (HasFatalFailure() || HasFailure()) break;
    }
    std::cout << "[ info     ] " << rounds << " kills, " << highest << " saves, " << runsArchived
              << " runs in the history, " << cleanUps << " clean-ups of an archived run\n";
    EXPECT_GT(highest, kRunLength) << "the saver never ended a run";
}

}  // namespace
}  // namespace tovran
