// Crash safety of the save files: a child process saves five files in a loop
// and is killed (SIGKILL) at random moments, many times over the same folder.
// After every kill each file must load without any damage report and hold
// either the state of the last save the child finished or of the one it was in
// the middle of: every value of a file carries the same counter, so a torn or
// half-updated file cannot pass.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SaveFiles.h"
#include "storage_test_dir.h"

namespace {

using engine::LogCapture;
using engine::SaveFiles;
using storage_test::DecodeOnDisk;

const char* const kFiles[] = {"Settings.bc", "Game.bc", "SaveKey.bc", "Achieve.bc", "Score.bc"};

// The text stored with counter n; its length varies so files grow and shrink.
std::string TextFor(int32_t n) {
    return "save " + std::to_string(n) + " " + std::string(static_cast<size_t>(n % 613), 'x') +
           "\n\xe2\x9c\x93";
}

void WriteCounter(int fd, int32_t n) {
    // Four bytes are below PIPE_BUF: each write arrives whole or not at all.
    if (::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(3);
}

// The child: continues from whatever the folder holds, reports the counter it
// started from, then the counter of every save it completed.
[[noreturn]] void RunSaver(const std::filesystem::path& dir, int reportFd) {
    SaveFiles::SetFailureInjector(nullptr);
    SaveFiles::Reset();
    SaveFiles::SetDirectory(dir);
    int32_t start = 0;
    for (const char* file : kFiles) start = std::max(start, SaveFiles::GetInt(file, "counter", 0));
    WriteCounter(reportFd, start);
    for (int32_t n = start + 1; n < start + 100000; ++n) {
        for (const char* file : kFiles) {
            SaveFiles::SetInt(file, "counter", n);
            SaveFiles::SetInt(file, "check", -n);
            SaveFiles::SetFloat(file, "half", static_cast<float>(n) * 0.5f);
            SaveFiles::SetString(file, "text", TextFor(n));
        }
        if (SaveFiles::Flush() != 5) ::_exit(2);
        WriteCounter(reportFd, n);
    }
    ::_exit(0);
}

// Every value of the file agrees with its counter.
void ExpectConsistent(const engine::SaveEntries& entries, int32_t counter,
                      const std::string& what) {
    ASSERT_EQ(entries.size(), 4u) << what;
    EXPECT_EQ(std::get<int32_t>(entries.at("check")), -counter) << what;
    EXPECT_EQ(std::get<float>(entries.at("half")), static_cast<float>(counter) * 0.5f) << what;
    EXPECT_EQ(std::get<std::string>(entries.at("text")), TextFor(counter)) << what;
}

using SaveCrashTest = storage_test::SaveDirTest;

TEST_F(SaveCrashTest, KilledWhileSavingEveryFileHoldsTheLastOrTheNextSave) {
    constexpr int kRounds = 200;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> delayMicros(0, 25000);

    std::map<std::string, int32_t> previous;  // each file's counter after the last round
    int rounds = 0;
    int killedBetweenFiles = 0;
    int32_t highest = 0;
    for (; rounds < kRounds && std::chrono::steady_clock::now() < deadline; ++rounds) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunSaver(dir_, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::vector<int32_t> reports;
        int32_t value = 0;
        auto readReport = [&] {
            bool got =
                ::read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
            if (got) reports.push_back(value);
            return got;
        };
        // Every tenth child is first let finish a save, so saves complete however
        // slow the disk is; the others die at any moment from their start on.
        if (rounds % 10 == 9) {
            while (reports.size() < 2 && readReport()) {
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        while (readReport()) {
        }
        ::close(pipeFds[0]);

        SaveFiles::Reset();
        LogCapture log;
        std::set<int32_t> seen;
        for (const char* file : kFiles) {
            const std::string what = std::string(file) + " in round " + std::to_string(rounds);
            int32_t counter = SaveFiles::GetInt(file, "counter", 0);
            seen.insert(counter);
            if (reports.empty()) {
                // Killed before it read anything: nothing may have changed.
                EXPECT_EQ(counter, previous[file]) << what;
            } else if (reports.size() == 1) {
                // No save completed: the file is as it was, or has the first new save.
                EXPECT_TRUE(counter == previous[file] || counter == reports[0] + 1)
                    << what << ": " << counter;
            } else {
                EXPECT_TRUE(counter == reports.back() || counter == reports.back() + 1)
                    << what << ": " << counter << " after save " << reports.back();
            }
            if (counter == 0) {
                EXPECT_FALSE(SaveFiles::FileExists(file)) << what;
            } else {
                auto main = DecodeOnDisk(dir_ / file);
                ASSERT_TRUE(main.ok) << what << ": " << main.error;
                ExpectConsistent(main.entries, counter, what);
            }
            auto backupPath = dir_ / (std::string(file) + ".bak");
            if (std::filesystem::exists(backupPath)) {
                auto backup = DecodeOnDisk(backupPath);
                ASSERT_TRUE(backup.ok) << what << " backup: " << backup.error;
                int32_t backupCounter = std::get<int32_t>(backup.entries.at("counter"));
                EXPECT_LE(backupCounter, counter) << what;
                ExpectConsistent(backup.entries, backupCounter, what + " backup");
            }
            previous[file] = counter;
            highest = std::max(highest, counter);
        }
        EXPECT_TRUE(log.Lines().empty())
            << "a load reported damage in round " << rounds << ": " << log.Lines()[0].text;
        if (seen.size() > 1) ++killedBetweenFiles;
        if (HasFatalFailure() || HasFailure()) break;
    }
    SaveFiles::Reset();
    std::cout << "[ info     ] " << rounds << " kills, " << highest << " saves, "
              << killedBetweenFiles << " kills in the middle of a save\n";
    EXPECT_GT(highest, 0) << "the saver never completed a save";
}

}  // namespace
