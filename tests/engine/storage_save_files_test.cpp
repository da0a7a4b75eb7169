// Save files: typed values survive a save and reload exactly, writes reach the
// disk only at a flush and only for changed files, a failed flush never leaves
// a torn file, and damaged files come back from their backup (or fall back to
// defaults) with a log line naming them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FileCalls.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveFileFormat.h"
#include "engine/storage/SaveFiles.h"
#include "storage_test_dir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SaveFileFormat;
using engine::SaveFiles;
using storage_test::DecodeOnDisk;
using storage_test::ReadBytes;
using storage_test::WriteBytes;
namespace fs = std::filesystem;

using SaveFilesTest = storage_test::SaveDirTest;

const std::vector<int32_t> kInts = {
    0, 1, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};

const std::vector<float> kFloats = {0.1f,
                                    -0.0f,
                                    1.0f / 3.0f,
                                    0.5f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::lowest(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    std::bit_cast<float>(uint32_t{0x7fc12345})};  // NaN, payload

const std::vector<std::string> kStrings = {
    "",
    "plain",
    "two\nlines\n",
    "crlf\r\n",
    "tab\there",
    "back\\slash and trailing\\",
    "\\n is not a newline",
    "quotes \" and ' and `",
    "\xe7\x89\x88\xe6\x9c\xac\xe5\x8f\xb7 \xe2\x9c\x93 \xf0\x9f\x83\x8f",  // CJK, check, card
    std::string("nul\0inside", 10),
    "{\"json\": [1, 2, {\"a\": \"b\\\"c\"}]}",
    // Longer than the blocks texts are searched in, with escaped characters
    // on either side of a block's edge and in the last, short block.
    std::string(15, 'x') + "\n\t" + std::string(14, 'y') + "\r" + std::string(1, '\0') +
        std::string(40, 'z') + "\\" + std::string(6, 'w') + "\n",
    // Control characters that are not escaped, beside ones that are, inside
    // and at the end of a block.
    std::string(12, 'a') + "\x01\x0b\x0c\x0e\t\x0b" + std::string(20, 'b') + "\x0c\x1f",
    // Long plain runs, passed over many characters at a time, with escaped
    // characters at the edges of those steps and an unescaped control
    // character ahead of later escaped ones.
    std::string(63, 'p') + "\n" + std::string(64, 'q') + "\\" + std::string(70, 'r') + "\x01" +
        std::string(100, 's') + "\t" + std::string(129, 't') + "\r",
};

TEST_F(SaveFilesTest, EveryTypeRoundTripsExactlyThroughTheDisk) {
    for (size_t i = 0; i < kInts.size(); ++i)
        SaveFiles::SetInt("Game.bc", "int" + std::to_string(i), kInts[i]);
    for (size_t i = 0; i < kFloats.size(); ++i)
        SaveFiles::SetFloat("Game.bc", "float" + std::to_string(i), kFloats[i]);
    for (size_t i = 0; i < kStrings.size(); ++i) {
        SaveFiles::SetString("Game.bc", "string" + std::to_string(i), kStrings[i]);
        // Odd keys must survive as well as odd values.
        SaveFiles::SetString("Game.bc", kStrings[i], "key" + std::to_string(i));
    }
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "int2", 7), -1) << "writes are visible before a flush";
    EXPECT_FALSE(fs::exists(File("Game.bc"))) << "nothing reaches the disk before the flush";

    ASSERT_EQ(SaveFiles::Flush(), 1);
    SaveFiles::Reset();

    LogCapture log;
    for (size_t i = 0; i < kInts.size(); ++i)
        EXPECT_EQ(SaveFiles::GetInt("Game.bc", "int" + std::to_string(i), 7), kInts[i]);
    for (size_t i = 0; i < kFloats.size(); ++i) {
        float back = SaveFiles::GetFloat("Game.bc", "float" + std::to_string(i), 7.0f);
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(kFloats[i])) << i;
    }
    for (size_t i = 0; i < kStrings.size(); ++i) {
        EXPECT_EQ(SaveFiles::GetString("Game.bc", "string" + std::to_string(i), "?"), kStrings[i]);
        EXPECT_EQ(SaveFiles::GetString("Game.bc", kStrings[i], "?"), "key" + std::to_string(i));
    }
    EXPECT_EQ(SaveFiles::Keys("Game.bc").size(),
              kInts.size() + kFloats.size() + 2 * kStrings.size());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ReadBytes(File("Game.bc")).rfind("TOVRAN-SAVE 1 ", 0), 0u);
}

TEST_F(SaveFilesTest, OverwritingAKeyChangesItsTypeAndWrongTypeReadsGiveTheDefault) {
    SaveFiles::SetInt("Settings.bc", "volume", 3);
    SaveFiles::SetFloat("Settings.bc", "volume", 0.25f);
    LogCapture log;
    EXPECT_EQ(SaveFiles::GetFloat("Settings.bc", "volume", 1.0f), 0.25f);
    EXPECT_EQ(SaveFiles::GetInt("Settings.bc", "volume", 9), 9);
    EXPECT_EQ(SaveFiles::GetString("Settings.bc", "volume", "d"), "d");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("\"Settings.bc\""));
    EXPECT_EQ(SaveFiles::Keys("Settings.bc"), std::vector<std::string>{"volume"});
}

TEST_F(SaveFilesTest, ReadingAMissingFileGivesDefaultsAndCreatesNothing) {
    LogCapture log;
    EXPECT_FALSE(SaveFiles::FileExists("Score.bc"));
    EXPECT_FALSE(SaveFiles::HasKey("Score.bc", "TOVRAN_Score"));
    EXPECT_EQ(SaveFiles::GetInt("Score.bc", "a", -1), -1);
    EXPECT_EQ(SaveFiles::GetFloat("Score.bc", "b", 0.5f), 0.5f);
    EXPECT_EQ(SaveFiles::GetString("Score.bc", "c", "English"), "English");
    EXPECT_FALSE(SaveFiles::DeleteKey("Score.bc", "a"));
    EXPECT_EQ(SaveFiles::Flush(), 0);
    EXPECT_FALSE(SaveFiles::FileExists("Score.bc"));
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(log.Lines().empty());

    SaveFiles::SetString("Score.bc", "new", "new");
    EXPECT_TRUE(SaveFiles::FileExists("Score.bc")) << "a file with unsaved writes exists";
    EXPECT_EQ(SaveFiles::Flush(), 1);
    EXPECT_TRUE(fs::exists(File("Score.bc")));
}

TEST_F(SaveFilesTest, FlushWritesOnlyTheFilesThatChanged) {
    SaveFiles::SetInt("Settings.bc", "a", 1);
    SaveFiles::SetInt("Game.bc", "b", 2);
    SaveFiles::SetInt("Achieve.bc", "c", 3);
    ASSERT_EQ(SaveFiles::Flush(), 3);
    EXPECT_EQ(SaveFiles::Flush(), 0) << "a flushed file is clean";

    SaveFiles::Reset();
    EXPECT_EQ(SaveFiles::GetInt("Settings.bc", "a", 0), 1);
    EXPECT_EQ(SaveFiles::GetInt("Achieve.bc", "c", 0), 3);
    SaveFiles::SetInt("Game.bc", "b", 20);
    EXPECT_TRUE(SaveFiles::DeleteKey("Achieve.bc", "c"));

    struct stat before {};
    ASSERT_EQ(::stat(File("Settings.bc").c_str(), &before), 0);
    std::vector<std::string> written;
    SaveFiles::SetFailureInjector([&](std::string_view stage, std::string_view file) {
        if (stage == "write") written.emplace_back(file);
        return false;
    });
    EXPECT_EQ(SaveFiles::Flush(), 2);
    EXPECT_EQ(written, (std::vector<std::string>{"Achieve.bc", "Game.bc"}));
    struct stat after {};
    ASSERT_EQ(::stat(File("Settings.bc").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "an unchanged file is not rewritten";

    SaveFiles::Reset();
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "b", 0), 20);
    EXPECT_FALSE(SaveFiles::HasKey("Achieve.bc", "c"));
    EXPECT_TRUE(SaveFiles::FileExists("Achieve.bc")) << "an emptied file is still a file";

    // Values are the same when their saved bits are: -0 is a change from 0.
    SaveFiles::SetFloat("Settings.bc", "f", 0.0f);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    SaveFiles::SetFloat("Settings.bc", "f", -0.0f);
    EXPECT_EQ(SaveFiles::Flush(), 1);
    SaveFiles::Reset();
    EXPECT_TRUE(std::signbit(SaveFiles::GetFloat("Settings.bc", "f", 1.0f)));
}

// `text` with the character at `at` changed.
std::string Changed(std::string text, size_t at) {
    text[at] = text[at] == 'q' ? 'p' : 'q';
    return text;
}

// A flush re-encodes only what changed since the last one; the bytes must be
// those of the whole file encoded afresh, whatever was changed, added, removed
// or put back in between, and wherever in the key order it was.
TEST_F(SaveFilesTest, EachFlushWritesTheBytesOfTheWholeFileEncodedAfresh) {
    engine::SaveEntries model;
    auto set = [&](const std::string& key, engine::SaveValue value) {
        model[key] = value;
        if (const auto* i = std::get_if<int32_t>(&value))
            SaveFiles::SetInt("Game.bc", key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            SaveFiles::SetFloat("Game.bc", key, *f);
        else
            SaveFiles::SetString("Game.bc", key, std::get<std::string>(value));
    };
    auto drop = [&](const std::string& key) {
        model.erase(key);
        SaveFiles::DeleteKey("Game.bc", key);
    };
    const std::string big(5000, 'r');
    const std::vector<std::function<void()>> steps = {
        [&] {
            set("m", big);
            set("b", 1);
            set("x", kStrings[2]);
        },
        [&] { set("x", kStrings[5]); },  // the last line changes
        [&] { set("b", 2); },            // the first line changes
        [&] { set("a", 0.5f); },         // a key before every other
        [&] { drop("b"); },              // a key in the middle goes
        [&] { drop("x"); },              // the last key goes
        [&] { set("b", 2); },            // a key comes back as it was
        [&] { set("m", big + "s"); },    // a long text grows
        [&] {
            set("m", big);  // set and put back at once
            set("m", big + "s");
            set("z", kStrings[9]);
        },
        [&] {
            drop("a");  // a key goes and comes back changed
            set("a", 7);
        },
        // A long text changed after a part that stayed, at and around the
        // spacing of the sums kept inside a line (its line starts "s\tm\t").
        [&] { set("m", Changed(big, 3000)); },
        [&] { set("m", Changed(big, 2044)); },
        [&] { set("m", Changed(big, 2043)); },
        [&] { set("m", Changed(big, 4990)); },
        [&] { set("m", Changed(big, 0)); },
        [&] { set("m", big.substr(0, 2044)); },  // shorter, ending on a kept sum
        [&] { set("m", big + big); },            // longer again
        [&] {
            set("b", 3);  // a line before changes with it
            set("m", Changed(big + big, 9000));
        },
        [&] {
            set("m", Changed(big + big, 6000));  // a line after changes with it
            set("z", kStrings[3]);
        },
        [&] {
            drop("m");  // goes and comes back with the same beginning
            set("m", Changed(big + big, 7000));
        },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        SaveFiles::Flush();
        EXPECT_EQ(ReadBytes(File("Game.bc")), SaveFileFormat::Encode(model)) << "step " << i;
    }
    SaveFiles::Reset();
    set("q", 3);  // after a fresh read
    SaveFiles::Flush();
    EXPECT_EQ(ReadBytes(File("Game.bc")), SaveFileFormat::Encode(model));
}

// The stored form, byte for byte: files written by earlier versions must
// read, and files written now must read in them.
TEST(SaveFileFormatTest, HeaderAndEntriesAreWrittenInTheirFixedForm) {
    EXPECT_EQ(SaveFileFormat::Header(3, 42, 0x0123456789abcdefull),
              "TOVRAN-SAVE 1 3 42 0123456789abcdef\n");
    EXPECT_EQ(SaveFileFormat::Header(0, 0, 0), "TOVRAN-SAVE 1 0 0 0000000000000000\n");
    EXPECT_EQ(SaveFileFormat::Header(1234567, 987654321, ~0ull),
              "TOVRAN-SAVE 1 1234567 987654321 ffffffffffffffff\n");
    const struct {
        const char* key;
        engine::SaveValue value;
        std::string line;
    } cases[] = {
        {"i", int32_t{-2147483647 - 1}, "i\ti\t-2147483648\n"},
        {"f", 1.0f, "f\tf\t3f800000\n"},
        {"tiny", std::bit_cast<float>(uint32_t{1}), "f\ttiny\t00000001\n"},
        {"neg", -0.0f, "f\tneg\t80000000\n"},
        {"a\tb", std::string("x\\y\n"), "s\ta\\tb\tx\\\\y\\n\n"},
    };
    for (const auto& c : cases) {
        std::string out = "~";
        SaveFileFormat::AppendEntry(out, c.key, c.value);
        EXPECT_EQ(out, "~" + c.line) << c.key;
    }
    // FNV-1a 64 of "i\ta\t1\n", as the header gives it.
    EXPECT_EQ(SaveFileFormat::Encode({{"a", 1}}), "TOVRAN-SAVE 1 1 6 95216512533442de\ni\ta\t1\n");
}

// The checksum is FNV-1a 64 over every byte, whatever the length, the bytes
// (high ones included) or the way the text is cut into pieces summed in turn.
TEST(SaveFileFormatTest, TheChecksumIsFnv1aOverEveryByteInAnyPieces) {
    const auto reference = [](std::string_view bytes, uint64_t hash) {
        for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
        return hash;
    };
    EXPECT_EQ(SaveFileFormat::Checksum(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(SaveFileFormat::Checksum("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(SaveFileFormat::Checksum("foobar"), 0x85944171f73967e8ull);
    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>((i * 97 + 13) % 256);
    for (size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 64u, 65u, 255u, 300u}) {
        const std::string_view whole = std::string_view(text).substr(0, length);
        SCOPED_TRACE(length);
        const uint64_t expected = reference(whole, SaveFileFormat::kChecksumStart);
        EXPECT_EQ(SaveFileFormat::Checksum(whole), expected);
        for (size_t cut : {size_t{0}, length / 3, length / 2, length}) {
            const uint64_t first = SaveFileFormat::Checksum(whole.substr(0, cut));
            EXPECT_EQ(SaveFileFormat::Checksum(whole.substr(cut), first), expected) << cut;
        }
    }
}

// A file whose count, length and checksum hold but whose texts are badly
// escaped is refused whole; good escapes anywhere in a text come back.
TEST(SaveFileFormatTest, EscapesAreReadBackOrTheFileIsRefused) {
    struct Case {
        std::string escaped;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {"plain", true, "plain"},
        {"\\\\a\\tb\\nc\\rd\\0", true, std::string("\\a\tb\nc\rd\0", 9)},
        {"ends with\\", false, ""},
        {"an \\q escape", false, ""},
        {"\\", false, ""},
    };
    for (const Case& c : cases) {
        const std::string body = "s\tkey\t" + c.escaped + "\n";
        const std::string bytes =
            SaveFileFormat::Header(1, body.size(), SaveFileFormat::Checksum(body)) + body;
        const SaveFileFormat::Decoded decoded = SaveFileFormat::Decode(bytes);
        EXPECT_EQ(decoded.ok, c.ok) << c.escaped;
        if (c.ok) {
            EXPECT_EQ(std::get<std::string>(decoded.entries.at("key")), c.text) << c.escaped;
        } else {
            EXPECT_NE(decoded.error.find("bad escape"), std::string::npos) << decoded.error;
        }
    }
}

TEST_F(SaveFilesTest, TheBackupIsThePreviousGoodVersion) {
    SaveFiles::SetInt("Game.bc", "turn", 1);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    EXPECT_FALSE(fs::exists(BackupOf("Game.bc"))) << "no earlier version, no backup";
    SaveFiles::SetInt("Game.bc", "turn", 2);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    SaveFiles::SetInt("Game.bc", "turn", 3);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    struct stat before {};
    ASSERT_EQ(::stat(File("Game.bc").c_str(), &before), 0);
    SaveFiles::SetInt("Game.bc", "turn", 3);  // no change: the older backup must stay
    EXPECT_EQ(SaveFiles::Flush(), 0) << "the same value leaves the file clean";
    SaveFiles::SetInt("Game.bc", "turn", 4);
    SaveFiles::SetInt("Game.bc", "turn", 3);  // changed and back before the flush
    ASSERT_EQ(SaveFiles::Flush(), 1);
    EXPECT_EQ(SaveFiles::Flush(), 0);
    struct stat after {};
    ASSERT_EQ(::stat(File("Game.bc").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "the same bytes are not written again";

    auto main = DecodeOnDisk(File("Game.bc"));
    auto backup = DecodeOnDisk(BackupOf("Game.bc"));
    ASSERT_TRUE(main.ok && backup.ok);
    EXPECT_EQ(std::get<int32_t>(main.entries.at("turn")), 3);
    EXPECT_EQ(std::get<int32_t>(backup.entries.at("turn")), 2);
}

// What the disk offers changes how a save is written, never what ends on
// disk: a folder without hard links gets its backup written from memory, a
// folder in memory is written without syncs (they would make nothing more
// durable there), a folder on a disk with them.
class DiskLike : public engine::FileCalls {
public:
    DiskLike(bool hardLinks, bool inMemory) : hardLinks_(hardLinks), inMemory_(inMemory) {
        Install(this);
    }
    ~DiskLike() override { Install(nullptr); }
    int Fsync(int fd) override {
        ++syncs;
        return FileCalls::Fsync(fd);
    }
    int Link(const char* from, const char* to) override {
        if (hardLinks_) return FileCalls::Link(from, to);
        errno = EPERM;
        return -1;
    }
    bool InMemory(const char*) override { return inMemory_; }
    int syncs = 0;

private:
    bool hardLinks_, inMemory_;
};

TEST_F(SaveFilesTest, EveryKindOfFolderEndsWithTheSameFileAndBackup) {
    struct Case {
        const char* name;
        bool hardLinks, inMemory;
    };
    const Case cases[] = {{"disk", true, false},
                          {"disk without hard links", false, false},
                          {"memory", true, true},
                          {"memory without hard links", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFiles::Reset();
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path(), ec);
        DiskLike disk(c.hardLinks, c.inMemory);
        for (int turn = 1; turn <= 3; ++turn) {
            SaveFiles::SetInt("Game.bc", "turn", turn);
            SaveFiles::SetString("Game.bc", "log", std::string(static_cast<size_t>(turn), 'x'));
            ASSERT_EQ(SaveFiles::Flush(), 1);
        }
        EXPECT_EQ(ReadBytes(File("Game.bc")),
                  SaveFileFormat::Encode({{"log", std::string("xxx")}, {"turn", 3}}));
        EXPECT_EQ(ReadBytes(BackupOf("Game.bc")),
                  SaveFileFormat::Encode({{"log", std::string("xx")}, {"turn", 2}}));
        EXPECT_FALSE(fs::exists(File("Game.bc.bak.tmp")));
        EXPECT_FALSE(fs::exists(File("Game.bc.tmp")));
        if (c.inMemory) {
            EXPECT_EQ(disk.syncs, 0);
        } else {
            EXPECT_GT(disk.syncs, 0);
        }
        // A backup temporary a crash left, a hard link to the live file, is
        // replaced: the file itself is never written through it.
        if (c.hardLinks) {
            fs::remove(File("Game.bc.bak.tmp"), ec);
            fs::create_hard_link(File("Game.bc"), File("Game.bc.bak.tmp"));
            ASSERT_TRUE(SaveFiles::Backup("Game.bc"));
            struct stat info {};
            ASSERT_EQ(::stat(File("Game.bc").c_str(), &info), 0);
            EXPECT_EQ(info.st_nlink, 1u) << "the file and its backup are separate files";
            SaveFiles::SetInt("Game.bc", "turn", 4);
            ASSERT_EQ(SaveFiles::Flush(), 1);
            EXPECT_EQ(ReadBytes(BackupOf("Game.bc")),
                      SaveFileFormat::Encode({{"log", std::string("xxx")}, {"turn", 3}}));
            EXPECT_FALSE(fs::exists(File("Game.bc.bak.tmp")));
        }
    }
}

// A backup made from memory (a folder without hard links) holds the version
// last put on disk, however many saves were made or failed since: never the
// bytes of a save that did not land, nor a later one's.
TEST_F(SaveFilesTest, ABackupFromMemoryIsTheLastVersionThatLanded) {
    struct Case {
        const char* stage;  // where the third save fails
        int backupAfter;    // the version the backup holds after the fourth
    };
    const Case cases[] = {{"backup", 2}, {"write", 2}, {"rename", 3}};
    const std::string big(3000, 'v');
    auto version = [&](int v) {
        // A key before the long text stays, one after changes with it.
        return engine::SaveEntries{
            {"a", std::string("kept")}, {"m", big + std::to_string(v)}, {"z", v}};
    };
    auto save = [&](int v) {
        for (const auto& [key, value] : version(v)) {
            if (const auto* i = std::get_if<int32_t>(&value))
                SaveFiles::SetInt("Game.bc", key, *i);
            else
                SaveFiles::SetString("Game.bc", key, std::get<std::string>(value));
        }
        return SaveFiles::Flush();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        SaveFiles::Reset();
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path(), ec);
        DiskLike disk(/*hardLinks=*/false, /*inMemory=*/false);
        ASSERT_EQ(save(1), 1);
        ASSERT_EQ(save(2), 1);
        EXPECT_EQ(ReadBytes(BackupOf("Game.bc")), SaveFileFormat::Encode(version(1)));
        const std::string stage = c.stage;
        SaveFiles::SetFailureInjector(
            [stage](std::string_view at, std::string_view) { return at == stage; });
        {
            LogCapture capture;
            EXPECT_EQ(save(3), 0);
        }
        SaveFiles::SetFailureInjector(nullptr);
        ASSERT_EQ(save(4), 1);
        EXPECT_EQ(ReadBytes(File("Game.bc")), SaveFileFormat::Encode(version(4)));
        EXPECT_EQ(ReadBytes(BackupOf("Game.bc")), SaveFileFormat::Encode(version(c.backupAfter)));
    }
}

// The save folder removed while the game runs (a cleaner, the player) is made
// again by the next save, which then lands whole.
TEST_F(SaveFilesTest, AFolderRemovedBetweenSavesIsMadeAgain) {
    const fs::path folder = dir_ / "saves";
    SaveFiles::SetDirectory(folder);
    for (int turn = 1; turn <= 2; ++turn) {
        SaveFiles::SetInt("Game.bc", "turn", turn);
        LogCapture log;
        ASSERT_EQ(SaveFiles::Flush(), 1);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(ReadBytes(folder / "Game.bc"), SaveFileFormat::Encode({{"turn", turn}}));
        fs::remove_all(folder);
    }
}

// A flush that fails at any step leaves every file on disk whole: the old
// version when the failure came before the rename, the new one after it. The
// change stays pending and the next flush writes it.
struct FailureCase {
    const char* stage;
    int expectedOnDisk;  // the value a fresh load sees right after the failed flush
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.stage;
}

class SaveFilesFailureTest : public storage_test::SaveDirTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFilesFailureTest, FailedFlushLeavesOldOrNewFileNeverATornOne) {
    const FailureCase& c = GetParam();
    SaveFiles::SetInt("Game.bc", "turn", 1);
    SaveFiles::SetString("Game.bc", "log", "one");
    ASSERT_EQ(SaveFiles::Flush(), 1);
    SaveFiles::SetInt("Game.bc", "turn", 2);
    ASSERT_EQ(SaveFiles::Flush(), 1);

    SaveFiles::SetInt("Game.bc", "turn", 3);
    SaveFiles::SetString("Game.bc", "log", std::string(5000, 'x'));  // a longer file than before
    SaveFiles::SetFailureInjector(
        [&](std::string_view stage, std::string_view) { return stage == c.stage; });
    {
        LogCapture log;
        EXPECT_EQ(SaveFiles::Flush(), 0);
        EXPECT_EQ(SaveFiles::Flush(), 0) << "tried again";
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a lasting failure is reported once";
        EXPECT_TRUE(log.Contains("\"Game.bc\""));
    }
    EXPECT_FALSE(fs::exists(File("Game.bc.tmp")));
    EXPECT_FALSE(fs::exists(File("Game.bc.bak.tmp")));
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", 0), 3) << "memory keeps the change";

    auto main = DecodeOnDisk(File("Game.bc"));
    auto backup = DecodeOnDisk(BackupOf("Game.bc"));
    ASSERT_TRUE(main.ok) << main.error;
    ASSERT_TRUE(backup.ok) << backup.error;
    // What a process starting now would load: a whole file, old or new.
    EXPECT_EQ(std::get<int32_t>(main.entries.at("turn")), c.expectedOnDisk);
    EXPECT_LT(std::get<int32_t>(backup.entries.at("turn")), 3);

    // The failure is not final: the next flush saves the pending change.
    SaveFiles::SetFailureInjector(nullptr);
    {
        LogCapture log;
        EXPECT_EQ(SaveFiles::Flush(), 1);
        EXPECT_TRUE(log.Contains("\"Game.bc\" saved again"));
    }
    backup = DecodeOnDisk(BackupOf("Game.bc"));
    ASSERT_TRUE(backup.ok) << backup.error;
    EXPECT_EQ(std::get<int32_t>(backup.entries.at("turn")), 2)
        << "the backup is the version before";
    SaveFiles::Reset();
    LogCapture log;
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", 0), 3);
    EXPECT_EQ(SaveFiles::GetString("Game.bc", "log", ""), std::string(5000, 'x'));
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Stages, SaveFilesFailureTest,
                         ::testing::Values(FailureCase{"backup", 2}, FailureCase{"write", 2},
                                           FailureCase{"rename", 3}),
                         [](const auto& info) { return std::string(info.param.stage); });

// Damaged files: each kind of damage is detected on read; the file comes back
// from its backup when that is good, else it reads as empty.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& good);
};

const Damage kDamages[] = {
    {"Empty", [](const std::string&) { return std::string(); }},
    {"Garbage",
     [](const std::string& good) {
         std::string junk(good.size(), '\0');
         for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 131 + 7);
         return junk;
     }},
    {"TruncatedBody", [](const std::string& good) { return good.substr(0, good.size() - 9); }},
    {"TruncatedHeader", [](const std::string& good) { return good.substr(0, 14); }},
    {"WrongChecksum",
     [](const std::string& good) {
         // Same length, one value digit changed: only the checksum can tell.
         std::string bad = good;
         size_t at = bad.find("\tturn\t") + 6;
         bad[at] = bad[at] == '7' ? '8' : '7';
         return bad;
     }},
    {"TrailingBytes", [](const std::string& good) { return good + "i\textra\t1\n"; }},
    {"UnknownVersion", [](const std::string& good) { return "TOVRAN-SAVE 9" + good.substr(13); }},
    {"PlainText", [](const std::string&) { return std::string("turn=5\nname=x\n"); }},
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

enum class BackupState { Good, Missing, Damaged };

class SaveFilesDamageTest : public storage_test::SaveDirTest,
                            public ::testing::WithParamInterface<std::tuple<Damage, BackupState>> {
};

TEST_P(SaveFilesDamageTest, DamagedFileIsRestoredFromBackupOrStartsEmptyWithALogLine) {
    const auto& [damage, backupState] = GetParam();
    SaveFiles::SetInt("Game.bc", "turn", 1);
    SaveFiles::SetString("Game.bc", "name", "first");
    ASSERT_EQ(SaveFiles::Flush(), 1);
    if (backupState != BackupState::Missing) {
        SaveFiles::SetInt("Game.bc", "turn", 2);
        SaveFiles::SetString("Game.bc", "name", "second");
        ASSERT_EQ(SaveFiles::Flush(), 1);
        ASSERT_TRUE(fs::exists(BackupOf("Game.bc")));
    }
    const std::string damaged = damage.apply(ReadBytes(File("Game.bc")));
    WriteBytes(File("Game.bc"), damaged);
    if (backupState == BackupState::Damaged)
        WriteBytes(BackupOf("Game.bc"), damage.apply(ReadBytes(BackupOf("Game.bc"))));
    SaveFiles::Reset();

    LogCapture log;
    int turn = SaveFiles::GetInt("Game.bc", "turn", -1);
    std::string name = SaveFiles::GetString("Game.bc", "name", "default");
    ASSERT_EQ(log.Lines().size(), 1u) << "one line, at the first read";
    EXPECT_TRUE(log.Contains("\"Game.bc\"")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("kept as \"Game.bc.damaged\"")) << log.Lines()[0].text;
    EXPECT_TRUE(fs::exists(File("Game.bc.damaged")));
    EXPECT_EQ(ReadBytes(File("Game.bc.damaged")), damaged) << "the damaged file is kept aside";
    if (backupState == BackupState::Good) {
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(turn, 1);
        EXPECT_EQ(name, "first");
        // The backup was put back in place: the next session reads it cleanly.
        SaveFiles::Reset();
        EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    } else {
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(turn, -1);
        EXPECT_EQ(name, "default");
        EXPECT_TRUE(SaveFiles::Keys("Game.bc").empty());
    }

    // Writing afterwards produces a good file again; a damaged backup is never
    // kept as the backup of the new file.
    SaveFiles::SetInt("Game.bc", "turn", 5);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    auto main = DecodeOnDisk(File("Game.bc"));
    ASSERT_TRUE(main.ok) << main.error;
    EXPECT_EQ(std::get<int32_t>(main.entries.at("turn")), 5);
    if (fs::exists(BackupOf("Game.bc"))) {
        EXPECT_TRUE(DecodeOnDisk(BackupOf("Game.bc")).ok);
    }
}

std::string DamageCaseName(const ::testing::TestParamInfo<std::tuple<Damage, BackupState>>& info) {
    static const char* const kBackupNames[] = {"GoodBackup", "NoBackup", "DamagedBackup"};
    return std::string(std::get<0>(info.param).name) +
           kBackupNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveFilesDamageTest,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::Values(BackupState::Good,
                                                              BackupState::Missing,
                                                              BackupState::Damaged)),
                         DamageCaseName);

// A backup restored in memory that could not be put on disk in place of the
// damaged file is written at the next flush, even when nothing changed since.
TEST_F(SaveFilesTest, ARestoredBackupThatCouldNotBePutInPlaceIsWrittenNextTime) {
    SaveFiles::SetInt("Game.bc", "turn", 1);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    SaveFiles::SetInt("Game.bc", "turn", 2);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    WriteBytes(File("Game.bc"), "garbage");
    SaveFiles::Reset();
    SaveFiles::SetFailureInjector([](std::string_view stage, std::string_view file) {
        return stage == "write" && file == "Game.bc";
    });
    {
        LogCapture log;
        EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1), 1);
        EXPECT_TRUE(log.Contains("could not put the backup of \"Game.bc\" in place"));
    }
    SaveFiles::SetFailureInjector(nullptr);
    SaveFiles::SetInt("Game.bc", "turn", 1);  // what the restored copy holds
    EXPECT_EQ(SaveFiles::Flush(), 1);
    auto main = DecodeOnDisk(File("Game.bc"));
    ASSERT_TRUE(main.ok) << main.error;
    EXPECT_EQ(std::get<int32_t>(main.entries.at("turn")), 1);
}

TEST_F(SaveFilesTest, ALeftoverTemporaryFileFromACrashIsIgnored) {
    SaveFiles::SetInt("Game.bc", "turn", 4);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    WriteBytes(File("Game.bc.tmp"), ReadBytes(File("Game.bc")).substr(0, 20));
    SaveFiles::Reset();

    LogCapture log;
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", 0), 4);
    EXPECT_EQ(SaveFiles::ListFiles(), std::vector<std::string>{"Game.bc"});
    SaveFiles::SetInt("Game.bc", "turn", 5);
    EXPECT_EQ(SaveFiles::Flush(), 1);
    EXPECT_FALSE(fs::exists(File("Game.bc.tmp")));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveFilesTest, DeleteKeyRemovesOnlyThatKey) {
    SaveFiles::SetInt("Game.bc", "TOVRAN_Scene", 1);
    SaveFiles::SetInt("Game.bc", "TOVRAN_Archive", 2);
    ASSERT_EQ(SaveFiles::Flush(), 1);

    EXPECT_TRUE(SaveFiles::DeleteKey("Game.bc", "TOVRAN_Scene"));
    EXPECT_FALSE(SaveFiles::HasKey("Game.bc", "TOVRAN_Scene"));
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "TOVRAN_Scene", -3), -3);
    EXPECT_FALSE(SaveFiles::DeleteKey("Game.bc", "TOVRAN_Scene"));
    ASSERT_EQ(SaveFiles::Flush(), 1);

    SaveFiles::Reset();
    EXPECT_EQ(SaveFiles::Keys("Game.bc"), std::vector<std::string>{"TOVRAN_Archive"});
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "TOVRAN_Archive", 0), 2);
}

TEST_F(SaveFilesTest, DeleteFileAfterAWriteInTheSameFrameLeavesNoFile) {
    SaveFiles::SetInt("Game.bc", "turn", 1);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    SaveFiles::SetInt("Game.bc", "turn", 2);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    ASSERT_TRUE(fs::exists(BackupOf("Game.bc")));

    SaveFiles::SetInt("Game.bc", "turn", 3);
    SaveFiles::SetString("Settings.bc", "kept", "yes");
    EXPECT_TRUE(SaveFiles::DeleteFile("Game.bc"));
    EXPECT_FALSE(SaveFiles::FileExists("Game.bc"));
    EXPECT_EQ(SaveFiles::Flush(), 1) << "only the other file is written";
    EXPECT_FALSE(fs::exists(File("Game.bc")));
    EXPECT_FALSE(fs::exists(BackupOf("Game.bc"))) << "the backup goes with the file";
    EXPECT_EQ(SaveFiles::ListFiles(), std::vector<std::string>{"Settings.bc"});

    // The next access starts a new, empty file; nothing of the old one returns.
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1), -1);
    SaveFiles::SetInt("Game.bc", "fresh", 1);
    ASSERT_EQ(SaveFiles::Flush(), 1);
    SaveFiles::Reset();
    EXPECT_EQ(SaveFiles::Keys("Game.bc"), std::vector<std::string>{"fresh"});
    EXPECT_TRUE(SaveFiles::DeleteFile("Missing.bc")) << "deleting nothing is no error";
}

// Each file writes and deletes through temporaries of its own, in the folder
// it is in now: deleting a file takes its leftovers and its backup's, not
// another file's, and after a change of folder nothing lands in the old one.
TEST_F(SaveFilesTest, EachFileHasItsOwnTemporariesInItsOwnFolder) {
    SaveFiles::SetInt("Game.bc", "turn", 1);
    SaveFiles::SetInt("Score.bc", "points", 1);
    ASSERT_EQ(SaveFiles::Flush(), 2);
    for (const char* leftover : {"Game.bc.tmp", "Game.bc.bak.tmp", "Score.bc.tmp"})
        WriteBytes(File(leftover), "torn");
    EXPECT_TRUE(SaveFiles::DeleteFile("Game.bc"));
    EXPECT_FALSE(fs::exists(File("Game.bc.tmp")));
    EXPECT_FALSE(fs::exists(File("Game.bc.bak.tmp")));
    EXPECT_EQ(ReadBytes(File("Score.bc.tmp")), "torn");

    const fs::path other = dir_.parent_path() / (dir_.filename().string() + "-other");
    fs::create_directories(other);
    const std::string before = ReadBytes(File("Score.bc"));
    SaveFiles::SetDirectory(other);
    for (int points = 2; points <= 3; ++points) {
        SaveFiles::SetInt("Score.bc", "points", points);
        ASSERT_EQ(SaveFiles::Flush(), 1);
    }
    EXPECT_EQ(ReadBytes(other / "Score.bc"), SaveFileFormat::Encode({{"points", 3}}));
    EXPECT_EQ(ReadBytes(other / "Score.bc.bak"), SaveFileFormat::Encode({{"points", 2}}));
    EXPECT_FALSE(fs::exists(other / "Score.bc.tmp"));
    EXPECT_FALSE(fs::exists(other / "Score.bc.bak.tmp"));
    EXPECT_EQ(ReadBytes(File("Score.bc")), before) << "the old folder is left as it was";
    EXPECT_FALSE(fs::exists(BackupOf("Score.bc")));
    SaveFiles::SetDirectory(dir_);
    std::error_code ec;
    fs::remove_all(other, ec);
}

TEST_F(SaveFilesTest, ListFilesShowsSaveFilesAndPendingOnes) {
    SaveFiles::SetInt("Settings.bc", "a", 1);
    SaveFiles::SetInt("Game.bc", "a", 1);
    ASSERT_EQ(SaveFiles::Flush(), 2);
    SaveFiles::SetInt("Game.bc", "a", 2);
    ASSERT_EQ(SaveFiles::Flush(), 1);  // Game.bc.bak now exists
    ASSERT_TRUE(SaveFiles::Backup("Settings.bc"));
    WriteBytes(File("Score.bc.tmp"), "torn");
    fs::create_directory(File("logs"));
    SaveFiles::SetInt("Achieve.bc", "a", 1);                               // not flushed yet
    EXPECT_EQ(SaveFiles::Keys("SaveKey.bc"), std::vector<std::string>{});  // read only

    EXPECT_EQ(SaveFiles::ListFiles(),
              (std::vector<std::string>{"Achieve.bc", "Game.bc", "Settings.bc"}));
}

TEST_F(SaveFilesTest, BackupAndRestoreOnRequest) {
    SaveFiles::SetString("SaveKey.bc", "TOVRAN_ArchiveDB", "v1");
    ASSERT_EQ(SaveFiles::Flush(), 1);
    ASSERT_TRUE(SaveFiles::Backup("SaveKey.bc"));
    EXPECT_TRUE(DecodeOnDisk(BackupOf("SaveKey.bc")).ok);

    SaveFiles::SetString("SaveKey.bc", "TOVRAN_ArchiveDB", "v2");
    SaveFiles::SetString("SaveKey.bc", "extra", "x");
    ASSERT_TRUE(SaveFiles::Restore("SaveKey.bc"));
    EXPECT_EQ(SaveFiles::GetString("SaveKey.bc", "TOVRAN_ArchiveDB", ""), "v1");
    EXPECT_FALSE(SaveFiles::HasKey("SaveKey.bc", "extra")) << "unsaved writes are dropped";
    EXPECT_EQ(SaveFiles::Flush(), 0);
    SaveFiles::Reset();
    EXPECT_EQ(SaveFiles::GetString("SaveKey.bc", "TOVRAN_ArchiveDB", ""), "v1");

    LogCapture log;
    EXPECT_FALSE(SaveFiles::Restore("Score.bc")) << "no backup";
    EXPECT_FALSE(SaveFiles::Backup("Score.bc")) << "no file";
    EXPECT_FALSE(fs::exists(BackupOf("Score.bc")));
    WriteBytes(File("Score.bc"), "garbage");
    EXPECT_FALSE(SaveFiles::Backup("Score.bc")) << "a damaged file is no backup";
    EXPECT_FALSE(fs::exists(BackupOf("Score.bc")));
    WriteBytes(BackupOf("SaveKey.bc"), "garbage");
    EXPECT_FALSE(SaveFiles::Restore("SaveKey.bc"));
    EXPECT_EQ(SaveFiles::GetString("SaveKey.bc", "TOVRAN_ArchiveDB", ""), "v1");
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains("\"Score.bc\""));
    EXPECT_TRUE(log.Contains("\"SaveKey.bc\""));
}

TEST_F(SaveFilesTest, NamesThatLeaveTheFolderOrCollideAreRefused) {
    const fs::path outside = dir_.parent_path() / (dir_.filename().string() + "-outside.bc");
    const std::vector<std::string> bad = {"",
                                          "../" + outside.filename().string(),
                                          "a/b",
                                          "..",
                                          ".hidden",
                                          "Game.bc.bak",
                                          "Game.bc.tmp",
                                          "Game.bc.damaged",
                                          "Game.bc.damaged-2",
                                          std::string("nul\0x", 5),
                                          "line\nbreak"};
    for (const std::string& name : bad) {
        LogCapture log;
        SaveFiles::SetInt(name, "k", 1);
        EXPECT_EQ(SaveFiles::GetInt(name, "k", -1), -1);
        EXPECT_FALSE(SaveFiles::FileExists(name));
        EXPECT_FALSE(SaveFiles::Restore(name));
        EXPECT_EQ(log.Count(LogLevel::Error), 4u) << name;
    }
    EXPECT_EQ(SaveFiles::Flush(), 0);
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_FALSE(fs::exists(outside));
}

// A name is refused at every use, however often it was tried and whatever
// other file is in use meanwhile: each read and write of it says so and
// nothing of it is kept or written.
TEST_F(SaveFilesTest, ARefusedNameIsRefusedAtEveryUse) {
    SaveFiles::SetInt("Game.bc", "k", 1);
    for (const std::string name : {"", "a/b", ".hidden", "Game.bc.bak", "Game.bc.damaged"}) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(name + " round " + std::to_string(round));
            LogCapture log;
            SaveFiles::SetInt(name, "k", 2);
            SaveFiles::SetString(name, "s", "text");
            EXPECT_EQ(SaveFiles::GetInt(name, "k", -1), -1);
            EXPECT_EQ(SaveFiles::GetString(name, "s", "none"), "none");
            EXPECT_FALSE(SaveFiles::HasKey(name, "k"));
            EXPECT_FALSE(SaveFiles::DeleteKey(name, "k"));
            EXPECT_TRUE(SaveFiles::Keys(name).empty());
            EXPECT_EQ(log.Count(LogLevel::Error), 7u);
        }
    }
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "k", -1), 1);
    EXPECT_EQ(SaveFiles::Flush(), 1);
    EXPECT_EQ(SaveFiles::ListFiles(), std::vector<std::string>{"Game.bc"});
}

// Files held in memory only are what a caller would find in a folder: each
// case acts on the files, then the same look at them must give the same
// answers in a real folder and in memory, and memory must leave the folder as
// it found it, without a single file call.
class CountingCalls : public engine::FileCalls {
public:
    CountingCalls() { Install(this); }
    ~CountingCalls() override { Install(nullptr); }
    int Open(const char* path, int flags, mode_t mode) override {
        ++calls;
        return FileCalls::Open(path, flags, mode);
    }
    int Rename(const char* from, const char* to) override {
        ++calls;
        return FileCalls::Rename(from, to);
    }
    int Link(const char* from, const char* to) override {
        ++calls;
        return FileCalls::Link(from, to);
    }
    int Unlink(const char* path) override {
        ++calls;
        return FileCalls::Unlink(path);
    }
    int Mkdir(const char* path, mode_t mode) override {
        ++calls;
        return FileCalls::Mkdir(path, mode);
    }
    int calls = 0;
};

class SaveFilesKeepTest : public storage_test::SaveDirTest,
                          public ::testing::WithParamInterface<SaveFiles::Keep> {
protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        SaveFiles::SetDirectory(dir_, GetParam());
    }
};

// Plays the steps of `script`: N saves Game.bc with that turn, +N sets the
// turn without a save, and the words name the calls of the same names
// (Settings and Achieve each save a value in a file of that name).
void Play(const std::string& script) {
    std::istringstream steps(script);
    for (std::string step; steps >> step;) {
        if (step == "backup") {
            SaveFiles::Backup("Game.bc");
        } else if (step == "restore") {
            SaveFiles::Restore("Game.bc");
        } else if (step == "delete") {
            SaveFiles::DeleteFile("Game.bc");
        } else if (step == "Settings" || step == "Achieve") {
            SaveFiles::SetInt(step + ".bc", "value", 1);
            SaveFiles::Flush();
        } else if (step.front() == '+') {
            SaveFiles::SetInt("Game.bc", "turn", std::stoi(step.substr(1)));
        } else {
            SaveFiles::SetInt("Game.bc", "turn", std::stoi(step));
            SaveFiles::Flush();
        }
    }
}

TEST_P(SaveFilesKeepTest, WhatACallerSeesIsTheSameInAFolderAndInMemory) {
    struct Case {
        const char* script;               // see Play
        int turn;                         // Game.bc's turn read back; -1 for none
        int stored;                       // the turn in its stored bytes; 0 for no file
        bool exists;                      // FileExists
        std::vector<std::string> listed;  // ListFiles
        int restored;                     // the turn after Restore; 0 when it fails
    };
    const Case cases[] = {
        {"1 2 3", 3, 3, true, {"Game.bc"}, 2},
        {"1", 1, 1, true, {"Game.bc"}, 0},
        // The same value again leaves the older backup.
        {"1 2 3 3", 3, 3, true, {"Game.bc"}, 2},
        {"1 2 +5 2", 2, 2, true, {"Game.bc"}, 1},
        {"1 2 backup", 2, 2, true, {"Game.bc"}, 2},
        {"1 2 3 restore 4", 4, 4, true, {"Game.bc"}, 2},
        // After a restore the backup is the restored version, until the
        // next save that changes the file makes the restored one the backup.
        {"1 2 3 restore +4", 4, 2, true, {"Game.bc"}, 2},
        {"1 2 restore 5 6", 6, 6, true, {"Game.bc"}, 5},
        // Unsaved writes between saves and after a backup reach neither the
        // stored file nor its backup.
        {"1 +5 2 +6 3 backup +8", 8, 3, true, {"Game.bc"}, 3},
        {"1 +5 2 +6 3 +8", 8, 3, true, {"Game.bc"}, 2},
        // Unsaved writes are not stored, and a restore drops them.
        {"1 2 +7", 7, 2, true, {"Game.bc"}, 1},
        // The backup goes with the file, and a file saved anew has none.
        {"1 2 delete", -1, 0, false, {}, 0},
        {"1 2 delete 9", 9, 9, true, {"Game.bc"}, 0},
        {"+4", 4, 0, true, {"Game.bc"}, 0},
        // Only read: there is no file.
        {"Settings", -1, 0, false, {"Settings.bc"}, 0},
        {"Settings Achieve 1", 1, 1, true, {"Achieve.bc", "Game.bc", "Settings.bc"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LogCapture log;
        SaveFiles::SetDirectory(dir_, GetParam());
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path(), ec);
        CountingCalls counting;
        Play(c.script);
        EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1), c.turn);
        EXPECT_EQ(SaveFiles::StoredBytes("Game.bc"),
                  c.stored ? SaveFileFormat::Encode({{"turn", c.stored}}) : std::string());
        EXPECT_EQ(SaveFiles::FileExists("Game.bc"), c.exists);
        EXPECT_EQ(SaveFiles::ListFiles(), c.listed);
        EXPECT_EQ(SaveFiles::Restore("Game.bc"), c.restored != 0);
        EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1), c.restored ? c.restored : c.turn);
        if (c.restored) {
            EXPECT_EQ(SaveFiles::StoredBytes("Game.bc"),
                      SaveFileFormat::Encode({{"turn", c.restored}}));
            EXPECT_EQ(SaveFiles::Flush(), 0) << "the restored file is clean";
        }
        if (GetParam() == SaveFiles::Keep::InMemory) {
            EXPECT_TRUE(fs::is_empty(dir_)) << "nothing is written to the folder";
            EXPECT_EQ(counting.calls, 0);
        } else {
            EXPECT_EQ(ReadBytes(File("Game.bc")), SaveFiles::StoredBytes("Game.bc"));
        }
    }
}

// Files held in memory start missing, whatever the folder holds, and leave it
// as it was; they last until the folder or the way of keeping changes.
TEST_P(SaveFilesKeepTest, FilesInMemoryNeitherReadNorChangeTheFolder) {
    SaveFiles::SetDirectory(dir_, SaveFiles::Keep::OnDisk);
    Play("1 2");
    const std::string onDisk = ReadBytes(File("Game.bc"));
    SaveFiles::SetDirectory(dir_, SaveFiles::Keep::InMemory);
    EXPECT_FALSE(SaveFiles::FileExists("Game.bc"));
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1), -1);
    EXPECT_TRUE(SaveFiles::ListFiles().empty());
    SaveFiles::SetInt("Game.bc", "turn", 5);
    SaveFiles::SetString("Game.bc", "name", "held");
    EXPECT_EQ(SaveFiles::Flush(), 1);
    EXPECT_EQ(SaveFiles::StoredBytes("Game.bc"),
              SaveFileFormat::Encode({{"name", std::string("held")}, {"turn", 5}}));
    EXPECT_TRUE(SaveFiles::DeleteFile("Game.bc"));
    EXPECT_EQ(ReadBytes(File("Game.bc")), onDisk);
    EXPECT_TRUE(fs::exists(BackupOf("Game.bc")));
    Play("6");
    SaveFiles::SetDirectory(dir_, GetParam());
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", -1),
              GetParam() == SaveFiles::Keep::OnDisk ? 2 : -1);
}

// A float set to another value and back before the next save leaves the file
// and its backup as they were only when its bits are the saved ones: -0 is
// not 0, and a NaN is its own value.
TEST_P(SaveFilesKeepTest, AValueSetBackToItsSavedBitsIsNoNewVersion) {
    const float nan = std::bit_cast<float>(uint32_t{0x7fc12345});
    struct Case {
        float saved;
        float back;    // set after another value, before the save
        bool changed;  // whether the save made a new version
    };
    const Case cases[] = {
        {nan, nan, false},
        {0.0f, -0.0f, true},
        {-0.0f, 0.0f, true},
        {0.5f, 0.5f, false},
        {nan, std::bit_cast<float>(uint32_t{0x7fc00000}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(std::bit_cast<uint32_t>(c.saved)) + " then " +
                     std::to_string(std::bit_cast<uint32_t>(c.back)));
        SaveFiles::SetDirectory(dir_, GetParam());
        ASSERT_TRUE(SaveFiles::DeleteFile("Game.bc"));
        SaveFiles::SetFloat("Game.bc", "x", 5.0f);
        SaveFiles::Flush();
        SaveFiles::SetFloat("Game.bc", "x", c.saved);
        SaveFiles::Flush();
        SaveFiles::SetFloat("Game.bc", "x", 1.0f);
        SaveFiles::SetFloat("Game.bc", "x", c.back);
        SaveFiles::Flush();
        EXPECT_EQ(SaveFiles::StoredBytes("Game.bc"), SaveFileFormat::Encode({{"x", c.back}}));
        ASSERT_TRUE(SaveFiles::Restore("Game.bc"));
        EXPECT_EQ(std::bit_cast<uint32_t>(SaveFiles::GetFloat("Game.bc", "x", -1.0f)),
                  std::bit_cast<uint32_t>(c.changed ? c.saved : 5.0f));
    }
}

// The text read back from a file's stored bytes is what decoding those bytes
// gives: every text comes back exactly, writes not yet saved are not seen, a
// key holding another type or a missing file gives none, and a restore gives
// the backup's.
TEST_P(SaveFilesKeepTest, AStoredTextIsWhatDecodingTheStoredBytesGives) {
    SaveFiles::SetDirectory(dir_, GetParam());
    EXPECT_FALSE(SaveFiles::StoredString("Game.bc", "text").has_value()) << "no file yet";
    for (const std::string& text : kStrings) {
        SCOPED_TRACE(text);
        SaveFiles::SetString("Game.bc", "text", text);
        SaveFiles::SetInt("Game.bc", "number", 7);
        SaveFiles::Flush();
        SaveFiles::SetString("Game.bc", "text", text + " unsaved");
        const SaveFileFormat::Decoded decoded =
            SaveFileFormat::Decode(SaveFiles::StoredBytes("Game.bc"));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(SaveFiles::StoredString("Game.bc", "text"),
                  std::get<std::string>(decoded.entries.at("text")));
        EXPECT_EQ(SaveFiles::StoredString("Game.bc", "text"), text);
        EXPECT_FALSE(SaveFiles::StoredString("Game.bc", "number").has_value());
        EXPECT_FALSE(SaveFiles::StoredString("Game.bc", "missing").has_value());
        EXPECT_FALSE(SaveFiles::StoredString("Other.bc", "text").has_value());
        SaveFiles::Flush();
    }
    ASSERT_TRUE(SaveFiles::Restore("Game.bc"));
    EXPECT_EQ(SaveFiles::StoredString("Game.bc", "text"), kStrings.back());
    ASSERT_TRUE(SaveFiles::DeleteFile("Game.bc"));
    EXPECT_FALSE(SaveFiles::StoredString("Game.bc", "text").has_value());
}

// A text shared out of the store is the one GetString gives and stays as it
// was when its key is written again; whether the stored text is a given one
// is answered as comparing with StoredString would.
TEST_P(SaveFilesKeepTest, ASharedTextStaysAsItWasAndAStoredTextIsComparedInPlace) {
    SaveFiles::SetDirectory(dir_, GetParam());
    EXPECT_EQ(SaveFiles::GetSharedString("Game.bc", "text"), nullptr) << "no file yet";
    EXPECT_FALSE(SaveFiles::StoredStringIs("Game.bc", "text", ""));
    for (const std::string& text : kStrings) {
        SCOPED_TRACE(text);
        SaveFiles::SetString("Game.bc", "text", text);
        SaveFiles::SetInt("Game.bc", "number", 7);
        const std::shared_ptr<const std::string> unsaved =
            SaveFiles::GetSharedString("Game.bc", "text");
        ASSERT_NE(unsaved, nullptr);
        EXPECT_EQ(*unsaved, text);
        SaveFiles::Flush();
        const std::shared_ptr<const std::string> shared =
            SaveFiles::GetSharedString("Game.bc", "text");
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(*shared, text);
        EXPECT_TRUE(SaveFiles::StoredStringIs("Game.bc", "text", text));
        SaveFiles::SetString("Game.bc", "text", text + " unsaved");
        EXPECT_EQ(*shared, text) << "a text handed out stays as it was";
        EXPECT_EQ(*unsaved, text);
        EXPECT_EQ(*SaveFiles::GetSharedString("Game.bc", "text"), text + " unsaved");
        EXPECT_TRUE(SaveFiles::StoredStringIs("Game.bc", "text", text)) << "not flushed yet";
        EXPECT_FALSE(SaveFiles::StoredStringIs("Game.bc", "text", text + " unsaved"));
        EXPECT_FALSE(SaveFiles::StoredStringIs("Game.bc", "text", text + "x"));
        EXPECT_FALSE(SaveFiles::StoredStringIs("Game.bc", "number", "7"));
        EXPECT_FALSE(SaveFiles::StoredStringIs("Game.bc", "missing", ""));
        EXPECT_FALSE(SaveFiles::StoredStringIs("Other.bc", "text", text));
        EXPECT_EQ(SaveFiles::GetSharedString("Game.bc", "missing"), nullptr);
        {
            LogCapture log;
            EXPECT_EQ(SaveFiles::GetSharedString("Game.bc", "number"), nullptr);
            EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "as GetString warns";
        }
        SaveFiles::Flush();
        EXPECT_TRUE(SaveFiles::StoredStringIs("Game.bc", "text", text + " unsaved"));
        EXPECT_EQ(*shared, text);
    }
    ASSERT_TRUE(SaveFiles::DeleteFile("Game.bc"));
    EXPECT_FALSE(SaveFiles::StoredStringIs("Game.bc", "text", kStrings.back() + " unsaved"));
    EXPECT_EQ(SaveFiles::GetSharedString("Game.bc", "text"), nullptr);
}

// Saves that each change one text of a file of several leave every earlier
// version whole: the backup holds the texts of the save before, the file
// those of the last, whichever text changed and however often.
TEST_P(SaveFilesKeepTest, ATextLeftByASaveStaysInTheBackupWhenAnotherChanges) {
    const std::string keys[] = {"archive", "new", "scene"};
    struct Case {
        const char* script;  // the key (first letter) each save changes, in order
    };
    const Case cases[] = {{"s"}, {"ss"}, {"as"}, {"sas"}, {"nsas"}, {"aaa"}, {"sana"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SaveFiles::SetDirectory(dir_, GetParam());
        ASSERT_TRUE(SaveFiles::DeleteFile("Game.bc"));
        std::vector<std::string> texts = {std::string(2000, 'a'), "new", std::string(3000, 's')};
        for (size_t i = 0; i < 3; ++i) SaveFiles::SetString("Game.bc", keys[i], texts[i]);
        SaveFiles::Flush();
        std::vector<std::string> before = texts;
        for (const char* step = c.script; *step; ++step) {
            const size_t i = *step == 'a' ? 0 : *step == 'n' ? 1 : 2;
            before = texts;
            texts[i] += std::to_string(step - c.script);
            SaveFiles::SetString("Game.bc", keys[i], texts[i]);
            SaveFiles::Flush();
        }
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(SaveFiles::GetString("Game.bc", keys[i], "?"), texts[i]);
            EXPECT_EQ(SaveFiles::StoredString("Game.bc", keys[i]), texts[i]);
        }
        ASSERT_TRUE(SaveFiles::Restore("Game.bc"));
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(SaveFiles::GetString("Game.bc", keys[i], "?"), before[i]);
            EXPECT_EQ(SaveFiles::StoredString("Game.bc", keys[i]), before[i]);
        }
    }
}

// A long mixed sequence of calls, on files of several keys of every type,
// gives at every step the same stored bytes, keys, values and log lines in
// memory as in a folder, where the stored bytes are the file's own.
TEST_F(SaveFilesTest, MemoryHoldsWhatAFolderWouldAfterAnyCalls) {
    const std::string files[] = {"Game.bc", "Score.bc"};
    const std::string keys[] = {"a", "b\tkey", "long", "z"};
    int restores = 0;
    const auto play = [&](SaveFiles::Keep keep) {
        SaveFiles::SetDirectory(dir_, keep);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path(), ec);
        LogCapture log;
        std::vector<std::string> seen;
        uint32_t random = 12345;
        const auto next = [&random](size_t n) {
            random = random * 1103515245u + 12345u;
            return static_cast<size_t>(random >> 8) % n;
        };
        for (int step = 0; step < 600; ++step) {
            const std::string& file = files[next(2)];
            const std::string& key = keys[next(4)];
            // What the call returned.
            int result = 0;
            switch (next(14)) {
                case 0:
                    SaveFiles::SetInt(file, key, kInts[next(kInts.size())]);
                    break;
                case 1:
                    SaveFiles::SetFloat(file, key, kFloats[next(kFloats.size())]);
                    break;
                case 2:
                    SaveFiles::SetString(file, key, kStrings[next(kStrings.size())]);
                    break;
                case 3:
                    // A long text that changes only near its end, as a
                    // turn's snapshot does.
                    SaveFiles::SetString(file, key,
                                         std::string(3000, 'j') + std::to_string(next(3)));
                    break;
                case 4:
                    result = SaveFiles::DeleteKey(file, key);
                    break;
                case 5:
                    result = SaveFiles::Backup(file);
                    break;
                case 6:
                    result = SaveFiles::Restore(file);
                    restores += result;
                    break;
                case 7:
                    if (next(4) == 0) result = SaveFiles::DeleteFile(file);
                    break;
                case 8:
                case 9: {
                    // Few values, so that one is often set back to what was
                    // saved before the next save.
                    const float floats[] = {0.0f, -0.0f,
                                            std::bit_cast<float>(uint32_t{0x7fc12345})};
                    if (next(2) == 0)
                        SaveFiles::SetFloat(file, key, floats[next(3)]);
                    else
                        SaveFiles::SetInt(file, key, static_cast<int32_t>(next(2)));
                    break;
                }
                default:
                    result = SaveFiles::Flush();
                    break;
            }
            seen.push_back(std::to_string(result));
            for (const std::string& name : files) {
                std::string look = name + (SaveFiles::FileExists(name) ? " exists: " : ": ") +
                                   SaveFiles::StoredBytes(name) + " now:";
                for (const std::string& held : SaveFiles::Keys(name)) {
                    look += " " + held + "=" + SaveFiles::GetString(name, held, "?") + "/" +
                            std::to_string(SaveFiles::GetInt(name, held, -7)) + "/" +
                            std::to_string(
                                std::bit_cast<uint32_t>(SaveFiles::GetFloat(name, held, -7.0f)));
                }
                seen.push_back(std::move(look));
                if (keep == SaveFiles::Keep::OnDisk) {
                    EXPECT_EQ(ReadBytes(File(name)), SaveFiles::StoredBytes(name));
                }
            }
        }
        for (const auto& line : log.Lines()) seen.push_back(line.text);
        return seen;
    };
    const std::vector<std::string> onDisk = play(SaveFiles::Keep::OnDisk);
    const std::vector<std::string> inMemory = play(SaveFiles::Keep::InMemory);
    EXPECT_TRUE(fs::is_empty(dir_)) << "nothing is written to the folder";
    EXPECT_GT(restores, 20) << "the calls restore backups often enough to compare them";
    ASSERT_EQ(onDisk.size(), inMemory.size());
    for (size_t i = 0; i < onDisk.size(); ++i) ASSERT_EQ(onDisk[i], inMemory[i]) << "look " << i;
}

INSTANTIATE_TEST_SUITE_P(Keeps, SaveFilesKeepTest,
                         ::testing::Values(SaveFiles::Keep::OnDisk, SaveFiles::Keep::InMemory),
                         [](const ::testing::TestParamInfo<SaveFiles::Keep>& info) {
                             return info.param == SaveFiles::Keep::OnDisk ? "OnDisk" : "InMemory";
                         });

}  // namespace
