// The save store over the save-file library: every key's file, type and
// default; the "new" key of created files; writes visible at once and stored
// at the end of the frame; deletions; damaged files repaired, never deleted;
// backups of every file; the data layer's settings.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "SaveTestFixture.h"
#include "data/DataHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"

namespace tovran {
namespace {

using engine::SaveFiles;
using Value = std::variant<int, bool, float, std::string>;

// Adds nothing to the fixture but a suite name of its own. In the tests below Step ends a frame,
// which is when pending writes are stored, and Restart makes the next read come from disk.
class SaveManagerTest : public test::SaveTestFixture {};

struct KeyRow {
    std::string name;
    std::string file;
    // The variant compares its type along with its value, so a key that turned from int to float
    // would be noticed even though both defaults are 0.
    Value defaultValue;
};

// The stored keys as the game defines them, written out independently of
// SaveKeys so that a changed name, file, type or default shows up here.
const std::vector<KeyRow> kFixedKeys = {
    {"TOVRAN_version", "Settings", 0.0f},
    {"TOVRAN_CardSpeedUp", "Settings", false},
    {"TOVRAN_CameraShake", "Settings", true},
    {"TOVRAN_DesFollow", "Settings", false},
    {"TOVRAN_HideKeyInfo", "Settings", false},
    {"TOVRAN_ShowKeyCode", "Settings", false},
    {"TOVRAN_LastPlayerID", "Settings", -1},
    {"TOVRAN_SaveMode", "Settings", false},
    {"TOVRAN_GameName", "Settings", std::string()},
    {"TOVRAN_MaxHardLevel", "Settings", 1},
    {"TOVRAN_HardLevel", "Settings", 1},
    {"TOVRAN_CharacterType", "Settings", -1},
    {"TOVRAN_Screen", "Settings", 0},
    {"TOVRAN_Screen_Width", "Settings", 0},
    {"TOVRAN_Screen_Height", "Settings", 0},
    {"TOVRAN_Screen_Full", "Settings", false},
    {"TOVRAN_FrameRate", "Settings", 60},
    {"TOVRAN_Language", "Settings", std::string("English")},
    {"TOVRAN_LanguageChanged", "Settings", 0},
    {"TOVRAN_MusicVolume", "Settings", 0.5f},
    {"TOVRAN_AudioVolume", "Settings", 0.5f},
    {"TOVRAN_DeviceID", "Settings", std::string()},
    {"TOVRAN_ArchiveDB", "SaveKey", std::string()},
    {"TOVRAN_Archive", "Game", std::string()},
    {"TOVRAN_Scene", "Game", std::string()},
    {"TOVRAN_AchieveDBData", "Achieve", std::string()},
    {"TOVRAN_Score", "Score", std::string()},
};

// Name, file and the default a read of the key gives from an empty store.
KeyRow Describe(const SaveKeys::AnyKey& any) {
    // The default is found by reading the key, so it is right only while the key is not stored.
    // The return type of Get decides which kind of value the row holds.
    return std::visit(
        [](const auto& key) -> KeyRow {
            return {key.name, key.file, SaveManager::Get(key)};
        },
        any);
}

TEST_F(SaveManagerTest, EveryKeyReadsItsDefaultFromAnEmptyStoreWithoutCreatingFiles) {
    // Rows are matched by position: FixedKeys must list its keys in the order of kFixedKeys, and
    // the extra keys below are added to both lists in the same order.
    std::vector<SaveKeys::AnyKey> keys = SaveKeys::FixedKeys();
    // Per-character, hint and hotkey keys, with the names they are stored under.
    keys.push_back(SaveKeys::MaxScore("UnitName65"));
    keys.push_back(SaveKeys::UnlockHardLevel("UnitName65"));
    keys.push_back(SaveKeys::SelectedHardLevel("UnitName86"));
    keys.push_back(SaveKeys::Hint("Battle"));
    // The 12 becomes part of the stored name and the 97 is the default. This key has a prefix of
    // its own and lives in the SaveKey file.
    keys.push_back(SaveKeys::CustomKeyCode(12, 97));
    std::vector<KeyRow> expected = kFixedKeys;
    expected.push_back({"TOVRAN_MaxScoreUnitName65", "Settings", 0});
    expected.push_back({"TOVRAN_UnlockHardLevelUnitName65", "Settings", 1});
    expected.push_back({"TOVRAN_SelectedHardLevelUnitName86", "Settings", 1});
    expected.push_back({"TOVRAN_HintBattle_State", "Settings", false});
    expected.push_back({"TVNS_CustomKeyCode12", "SaveKey", 97});

    ASSERT_EQ(keys.size(), expected.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        KeyRow got = Describe(keys[i]);
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(got.name, expected[i].name);
        EXPECT_EQ(got.file, expected[i].file);
        EXPECT_EQ(got.defaultValue, expected[i].defaultValue);
        // Asked after Describe has read the key, so it also shows that giving a default does not
        // store it.
        EXPECT_FALSE(SaveManager::IsKeyExists(got.name, got.file));
    }
    // Ends a frame first, so that a write queued by a read would have reached the disk by now.
    Step();
    EXPECT_TRUE(SaveFiles::ListFiles().empty()) << "reads and existence tests create no file";
    EXPECT_TRUE(std::filesystem::is_empty(dataDir()));
}

TEST_F(SaveManagerTest, AWriteCreatesTheFileWithItsNewKeyAtTheEndOfTheFrame) {
    SaveManager::Set(SaveKeys::CameraShake, false);
    SaveManager::Set(SaveKeys::MusicVolume, 0.25f);
    SaveManager::Set(SaveKeys::MaxScore("UnitName65"), 1234);
    // Visible at once, stored only when the frame ends.
    EXPECT_FALSE(SaveManager::Get(SaveKeys::CameraShake));
    EXPECT_EQ(SaveManager::Get(SaveKeys::MusicVolume), 0.25f);
    EXPECT_FALSE(OnDisk("Settings.bc"));
    Step();
    auto decoded = Decode("Settings.bc");
    ASSERT_TRUE(decoded.ok) << decoded.error;
    // Flags are stored as ints, so false appears as 0, while the volume stays a float. The "new"
    // entry was not set by this test; it comes with the file's creation.
    engine::SaveEntries expected = {
        {"new", std::string("new")},
        {"TOVRAN_CameraShake", 0},
        {"TOVRAN_MaxScoreUnitName65", 1234},
        {"TOVRAN_MusicVolume", 0.25f},
    };
    EXPECT_EQ(decoded.entries, expected);

    // Without a restart the reads below could be answered from memory and would say nothing about
    // the file.
    Restart();
    EXPECT_FALSE(SaveManager::Get(SaveKeys::CameraShake));
    EXPECT_EQ(SaveManager::Get(SaveKeys::MaxScore("UnitName65")), 1234);
    EXPECT_EQ(SaveManager::Get(SaveKeys::MaxScore("UnitName86")), 0) << "per character";
}

TEST_F(SaveManagerTest, FlagsAreOnAboveZero) {
    struct Case {
        int stored;
        bool on;
    };
    // Stored as raw ints to reach values that a flag write does not produce: 2 still reads as on,
    // and -1 as off.
    for (Case c : {Case{2, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        SaveManager::SetInt("TOVRAN_CameraShake", c.stored, "Settings");
        EXPECT_EQ(SaveManager::Get(SaveKeys::CameraShake), c.on) << c.stored;
    }
    SaveManager::Set(SaveKeys::SaveMode, true);
    EXPECT_EQ(SaveManager::GetInt("TOVRAN_SaveMode", 0, "Settings"), 1);
}

TEST_F(SaveManagerTest, AValueOfAnotherTypeReadsAsTheDefault) {
    // A string under an int key reads as 60 and an int under a string key as "English"; neither is
    // converted.
    SaveManager::SetString("TOVRAN_FrameRate", "fast", "Settings");
    EXPECT_EQ(SaveManager::Get(SaveKeys::FrameRate), 60);
    SaveManager::SetInt("TOVRAN_Language", 3, "Settings");
    EXPECT_EQ(SaveManager::Get(SaveKeys::Language), "English");
}

TEST_F(SaveManagerTest, AWriteThenADeleteOfTheFileInOneFrameLeavesNoFile) {
    // Once for a file that was never stored, once for one on disk with a backup.
    SaveManager::Set(SaveKeys::SceneRecord, "{}");
    // The delete has to cancel the write still pending for this file, or the end of the frame
    // would create it again.
    SaveManager::DeleteFile("Game");
    Step();
    EXPECT_FALSE(OnDisk("Game.bc"));

    SaveManager::Set(SaveKeys::ArchiveRecord, "{\"a\":1}");
    Step();
    // A second stored write is needed for a backup: the first leaves Game.bc alone, the second
    // leaves the earlier version beside it.
    SaveManager::Set(SaveKeys::ArchiveRecord, "{\"a\":2}");
    Step();
    ASSERT_TRUE(OnDisk("Game.bc"));
    ASSERT_TRUE(OnDisk("Game.bc.bak"));
    SaveManager::Set(SaveKeys::SceneRecord, "{\"turn\":3}");
    SaveManager::DeleteFile("Game");
    // Two frames, so that a write or a repair that came one frame late would be caught too.
    Step(2);
    EXPECT_FALSE(OnDisk("Game.bc"));
    EXPECT_FALSE(OnDisk("Game.bc.bak")) << "a deleted run must not come back from its backup";
    EXPECT_EQ(SaveManager::Get(SaveKeys::ArchiveRecord), "");

    // The next write starts a new file with only its "new" key beside it.
    SaveManager::Set(SaveKeys::SceneRecord, "x");
    Step();
    auto decoded = Decode("Game.bc");
    ASSERT_TRUE(decoded.ok);
    // Two entries are "new" and the scene. The archive stored before the delete must not be
    // carried into the new file.
    EXPECT_EQ(decoded.entries.size(), 2u);
    EXPECT_EQ(decoded.entries.count("new"), 1u);
}

TEST_F(SaveManagerTest, WritesToOtherFilesAreStoredBeforeAFileIsDeleted) {
    SaveManager::Set(SaveKeys::ArchiveRecord, "run");
    // Puts the run on disk first, so that the delete below has a stored file to remove.
    Step();
    // Archiving a run: the history entry is written, then the run's file goes.
    SaveManager::Set(SaveKeys::ArchiveDBRecord, "history");
    SaveManager::DeleteFile("Game");
    // No frame end yet: a crash here must not find the run gone and the
    // history entry unwritten.
    auto decoded = Decode("SaveKey.bc");
    ASSERT_TRUE(decoded.ok) << "SaveKey.bc is on disk before Game.bc is deleted";
    EXPECT_EQ(std::get<std::string>(decoded.entries.at("TOVRAN_ArchiveDB")), "history");
    // The delete itself does not wait for the end of the frame either.
    EXPECT_FALSE(OnDisk("Game.bc"));
}

TEST_F(SaveManagerTest, DeleteKeyRemovesItFromStorageAtTheEndOfTheFrame) {
    SaveManager::Set(SaveKeys::SceneRecord, "{}");
    // A second key in the same file shows that deleting one key leaves the file and its other keys
    // in place.
    SaveManager::Set(SaveKeys::ArchiveRecord, "{}");
    Step();
    SaveManager::Delete(SaveKeys::SceneRecord);
    EXPECT_FALSE(SaveManager::IsKeyExists("TOVRAN_Scene", "Game"));
    Step();
    // The first check was answered before anything was stored; after the restart the same answer
    // has to come from the file.
    Restart();
    EXPECT_FALSE(SaveManager::IsKeyExists("TOVRAN_Scene", "Game"));
    EXPECT_TRUE(SaveManager::IsKeyExists("TOVRAN_Archive", "Game"));
}

TEST_F(SaveManagerTest, ADamagedFileIsRepairedFromItsBackupAndNeverDeleted) {
    SaveManager::Set(SaveKeys::FrameRate, 30);
    Step();
    // After this write the file holds 45 and its backup 30, so the value read later tells which of
    // the two was used.
    SaveManager::Set(SaveKeys::FrameRate, 45);
    Step();
    ASSERT_TRUE(OnDisk("Settings.bc.bak"));
    // The restart comes before the damage, since a store still in memory would answer 45 and not
    // look at the file.
    Restart();
    WriteBytes("Settings.bc", "garbage");
    {
        engine::LogCapture log;
        // The first access is an existence test, so the repair must work from there as well as
        // from a read.
        EXPECT_TRUE(SaveManager::IsKeyExists("TOVRAN_FrameRate", "Settings"));
        EXPECT_EQ(SaveManager::Get(SaveKeys::FrameRate), 30) << "the version before";
        EXPECT_TRUE(log.Contains("Settings.bc"));
    }
    EXPECT_TRUE(Decode("Settings.bc").ok) << "the repaired file is back on disk";
}

TEST_F(SaveManagerTest, ADamagedFileWithoutBackupReadsDefaultsAndTheNextWriteStartsItAfresh) {
    SaveManager::Set(SaveKeys::FrameRate, 30);
    SaveManager::Set(SaveKeys::Screen, 2);
    Step();
    // Checks the premise: a file written once has no backup to be repaired from.
    ASSERT_FALSE(OnDisk("Settings.bc.bak"));
    Restart();
    WriteBytes("Settings.bc", "TOVRAN-SAVE 1 truncated");
    {
        engine::LogCapture log;
        EXPECT_EQ(SaveManager::Get(SaveKeys::FrameRate), 60);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "said once, naming the file";
        EXPECT_TRUE(log.Contains("Settings.bc"));
    }
    // A frame without a write, to show that having read defaults does not by itself lead to a
    // change on disk.
    Step();
    EXPECT_TRUE(OnDisk("Settings.bc")) << "reading does not delete the damaged file";

    SaveManager::Set(SaveKeys::CameraShake, false);
    Step();
    auto decoded = Decode("Settings.bc");
    ASSERT_TRUE(decoded.ok);
    // The frame rate and screen stored earlier are gone: they could not be read from the damaged
    // file, so the new one starts with just this write.
    engine::SaveEntries expected = {{"new", std::string("new")}, {"TOVRAN_CameraShake", 0}};
    EXPECT_EQ(decoded.entries, expected);
}

TEST_F(SaveManagerTest, BackupAllCopiesEveryStoredFileAfterRepairingIt) {
    SaveManager::Set(SaveKeys::FrameRate, 30);
    SaveManager::Set(SaveKeys::ArchiveDBRecord, "history");
    SaveManager::Set(SaveKeys::ScoreRecord, "v1");
    Step();
    SaveManager::Set(SaveKeys::ScoreRecord, "v2");
    Step();
    Restart();
    // Damaged after the restart, so the store meets the bad file when it next reads it. The "v2"
    // it held is lost.
    WriteBytes("Score.bc", "damaged");                     // its backup holds "v1"
    SaveManager::Set(SaveKeys::AchieveRecord, "unsaved");  // nothing on disk yet

    // The repair has to come before the copy. Copied first, the damaged bytes would replace the
    // backup holding "v1", the last good version of the score.
    SaveManager::BackupAll();
    for (const char* name : {"Settings.bc", "SaveKey.bc", "Score.bc"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(OnDisk(std::string(name) + ".bak"));
        EXPECT_EQ(ReadBytes(std::string(name) + ".bak"), ReadBytes(name));
        EXPECT_TRUE(Decode(name).ok);
    }
    // A pending write is not a stored file, so there is nothing to back up for it.
    EXPECT_FALSE(OnDisk("Achieve.bc.bak"));
    EXPECT_EQ(SaveManager::Get(SaveKeys::ScoreRecord), "v1");
}

TEST_F(SaveManagerTest, TheComponentServesTheDataLayersSettings) {
    SaveManager::Set(SaveKeys::Language, "French");
    SaveManager::Set(SaveKeys::CharacterType, 5);
    // The language is already "French" in the save store, but the data layer does not ask that
    // store until the component exists.
    EXPECT_EQ(DataHooks::LoadSettingString("TOVRAN_Language", "English"), "English")
        << "not installed yet: the data layer's own table";
    auto* holder = engine::GameObject::Create("SaveManager");
    auto* manager = holder->AddComponent<SaveManager>();
    EXPECT_EQ(SaveManager::GetInstance(), manager);
    EXPECT_EQ(DataHooks::LoadSettingString("TOVRAN_Language", "English"), "French");
    // The value was set before the component was added and the fallback is -1, so 5 can only have
    // come from the save store.
    EXPECT_EQ(DataHooks::LoadSettingInt("TOVRAN_CharacterType", -1), 5);
    // The other direction: a setting written through the data layer must reach the save store,
    // where the game reads it by its key.
    DataHooks::SaveSettingInt("TOVRAN_LanguageChanged", 1);
    EXPECT_EQ(SaveManager::Get(SaveKeys::LanguageChanged), 1);
}

}  // namespace
}  // namespace tovran
