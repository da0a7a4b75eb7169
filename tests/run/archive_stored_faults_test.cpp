// Stored records that cannot be used as they stand, as the game's start meets
// them: each is reported in the log and left out whole or reset to a defined
// state (no run, a battle started anew, an empty archive of runs, coins at 0),
// while the records beside it load as usual.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "ArchiveTestWorld.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveFiles.h"

namespace tovran {
namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class ArchiveStoredFaultsTest : public test::ArchiveTestWorld {};

// Keeps the order and any duplicates of the hand, so comparing the result also checks positions.
// Each entry is dereferenced, so the hand must hold no null pointers.
std::vector<int> HandIDs(const SceneObject& scene) {
    std::vector<int> out;
    for (const ItemDataPtr& d : scene.handCardDatas) out.push_back(d->itemID);
    return out;
}

TEST_F(ArchiveStoredFaultsTest, AFaultyRecordIsReportedAndLeftOutWholeOrReset) {
    // A run in its first battle, saved at a turn: the good records.
    Open();
    ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, 1, ""));
    Player(/*coin=*/12);
    // The 12 coins and the cards 10001 and 10002 set up here return as expected values in the
    // cases below.
    cards->handCards = {Card(10001), Card(10002)};
    archive->UpdateArchiveData();
    archive->SaveArchiveObject();
    archive->SaveGameTurn();
    const std::string goodRun = SaveManager::Get(SaveKeys::ArchiveRecord);
    const std::string goodScene = SaveManager::Get(SaveKeys::SceneRecord);
    const std::string goodHistory = SaveManager::Get(SaveKeys::ArchiveDBRecord);
    // The edits and cases below build on these two texts, so the test stops if either is missing.
    // The history text needs no such check, since no run has ended yet and the loop expects no
    // archives.
    ASSERT_FALSE(goodRun.empty());
    ASSERT_FALSE(goodScene.empty());

    // Each call loads the good text afresh, so edits never add up from case to case. The load is
    // checked with EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    auto editRun = [&](const std::function<void(Archive&)>& edit) {
        ArchiveObject run;
        EXPECT_TRUE(run.LoadJsonText(goodRun, {}));
        edit(*run.archive);
        return run.ToJsonText();
    };
    auto editScene = [&](const std::function<void(SceneObject&)>& edit) {
        SceneObject scene;
        EXPECT_TRUE(scene.LoadJsonText(goodScene, {}));
        edit(scene);
        return scene.ToJsonText();
    };

    // The three texts are stored before a start, and the other members are what that start must
    // yield. Turn 0 with an empty hand stands for a battle that was not taken over.
    struct Case {
        const char* what;
        std::string run, scene, history;
        // When false, coins and backpack are not compared, because there is no run to read them
        // from.
        bool runLoads;
        int gameTurn;
        std::vector<int> hand;  // of the snapshot
        float coins;
        size_t backpack;
        const char* line;  // a fragment of the report
    };
    // A run that cannot be used takes its good snapshot down with it: turn 0 and no hand. The
    // reverse does not hold: with an unreadable snapshot the run still loads with its 12 coins.
    const std::vector<Case> cases = {
        {"the archive of runs is not JSON",
         goodRun,
         goodScene,
         "{oops",
         true,
         1,
         {10001, 10002},
         12,
         2,
         "archive of runs could not be read"},
        {"the run is not a record",
         R"([{"archive": {"ID": 1}}])",
         goodScene,
         goodHistory,
         false,
         0,
         {},
         0,
         0,
         "saved run could not be read"},
        {"the run stands at a scene the table lacks",
         editRun([](Archive& a) { a.sceneIndex = 7; }),
         goodScene,
         goodHistory,
         false,
         0,
         {},
         0,
         0,
         "scene table does not have"},
        {"the run's backpack names a card no table knows",
         editRun([](Archive& a) {
             // One extra effect is appended to the good backpack, and the expected size stays at
             // 2, so only the unknown card may go.
             auto e = std::make_shared<Effect>();
             e->status->AddData(DataType::Item, 99999, 0);
             a.itemEffects.push_back(e);
         }),
         goodScene,
         goodHistory,
         true,
         1,
         {10001, 10002},
         12,
         2,
         "99999"},
        {"the run holds negative coins",
         editRun([](Archive& a) { a.playerStatus->SetAttribute(AttributeType::Coin, -5); }),
         goodScene,
         goodHistory,
         true,
         1,
         {10001, 10002},
         0,
         2,
         "negative coins"},
        {"the snapshot is not JSON",
         goodRun,
         R"({"gameTurn": 3, "handCardDatas": [)",
         goodHistory,
         true,
         0,
         {},
         12,
         2,
         "snapshot could not be read"},
        {"the snapshot names a card no table knows",
         goodRun,
         editScene([](SceneObject& s) {
             auto d = std::make_shared<ItemData>();
             d->itemID = 99999;
             // Inserted in the middle, giving 10001, 99999, 10002. Getting 10001, 10002 back shows
             // that loading goes on past the unknown card and keeps the order of the rest.
             s.handCardDatas.insert(s.handCardDatas.begin() + 1, d);
         }),
         goodHistory,
         true,
         1,
         {10001, 10002},
         12,
         2,
         "99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three records are set on every pass, so that no case depends on what an earlier
        // start left stored.
        SaveManager::Set(SaveKeys::ArchiveRecord, c.run);
        SaveManager::Set(SaveKeys::SceneRecord, c.scene);
        SaveManager::Set(SaveKeys::ArchiveDBRecord, c.history);
        // Must exist before Reopen, since the reports are made while the records load. A new one
        // per pass keeps a line from an earlier case from satisfying this one.
        engine::LogCapture log;
        ArchiveManager* reopened = Reopen();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
        ArchivePtr run = reopened->GetCurrentArchive();
        // A mismatch here ends the whole test, not just this pass; the trace above names the case
        // that did it.
        ASSERT_EQ(run != nullptr, c.runLoads);
        EXPECT_EQ(reopened->sceneObject.gameTurn, c.gameTurn);
        EXPECT_EQ(HandIDs(reopened->sceneObject), c.hand);
        if (run) {
            EXPECT_EQ(run->playerStatus->GetAttribute(AttributeType::Coin), c.coins);
            EXPECT_EQ(run->itemEffects.size(), c.backpack);
            EXPECT_EQ(run->unitID, kCharacter);
        }
        // Nothing was half taken over from the faulty record.
        EXPECT_TRUE(reopened->archiveDB.archives.empty());
    }
    // With the good records back, the run and its battle load again unreported.
    SaveManager::Set(SaveKeys::ArchiveRecord, goodRun);
    SaveManager::Set(SaveKeys::SceneRecord, goodScene);
    SaveManager::Set(SaveKeys::ArchiveDBRecord, goodHistory);
    engine::LogCapture log;
    ArchiveManager* reopened = Reopen();
    // Zero warnings for good records gives the check in the loop its meaning: a loader that always
    // warned would pass there but fail here.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    ASSERT_NE(reopened->GetCurrentArchive(), nullptr);
    EXPECT_EQ(reopened->sceneObject.gameTurn, 1);
}

TEST_F(ArchiveStoredFaultsTest, ABadFieldIsSkippedAndAnUnreadableRecordIsKeptAside) {
    using nlohmann::json;
    // A history of three runs with unlocks and next-run effects, and the
    // achievement progress, each with one field that does not read.
    ArchiveDB history;
    // The IDs run against the positions, so index 1 holds the run with ID 2 and a mix-up of
    // position and ID would show.
    for (int id : {3, 2, 1}) {
        auto run = std::make_shared<Archive>();
        run->ID = id;
        history.archives.push_back(run);
    }
    history.unlockUnitIDs = {86, 109};
    auto gift = std::make_shared<Effect>();
    gift->status->AddData(DataType::Attribute, static_cast<int>(AttributeType::CoinChange), 40);
    history.nextGameEffects = {gift};
    json storedHistory = json::parse(history.ToJsonText());
    storedHistory["archives"][1]["gameOverState"] = 9;
    AchieveObject progress;
    progress.achieveDBData->unlockItemIDs = {346, 322};
    json storedProgress = json::parse(progress.ToJsonText());
    // Edited as plain JSON, because a list of ints could not write out a string. The bad entry
    // follows 346 and 322, so the report must name index 2 and the two before it must survive.
    storedProgress["achieveDBData"]["unlockItemIDs"].push_back("x");

    SaveManager::Set(SaveKeys::ArchiveDBRecord, storedHistory.dump());
    SaveManager::Set(SaveKeys::AchieveRecord, storedProgress.dump());
    {
        engine::LogCapture log;
        ArchiveManager* reopened = Reopen();
        EXPECT_TRUE(log.Contains("archives[1].gameOverState"));
        EXPECT_TRUE(log.Contains("unlockItemIDs[2]"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        // Fatal, because the next check indexes into the list.
        ASSERT_EQ(reopened->archiveDB.archives.size(), 3u);
        // The run with the bad field stays in its place; only the field is skipped.
        EXPECT_EQ(reopened->archiveDB.archives[1]->ID, 2);
        EXPECT_EQ(reopened->archiveDB.unlockUnitIDs, (std::vector<int>{86, 109}));
        EXPECT_EQ(reopened->archiveDB.nextGameEffects.size(), 1u);
        EXPECT_EQ(reopened->achieveObject.achieveDBData->unlockItemIDs,
                  (std::vector<int>{346, 322}));
    }
    // After the game has run and saved, a start finds it all again.
    ArchiveManager* again = Reopen();
    EXPECT_EQ(again->archiveDB.archives.size(), 3u);
    EXPECT_EQ(again->achieveObject.achieveDBData->unlockItemIDs, (std::vector<int>{346, 322}));

    // Texts that cannot be read at all are kept aside, on disk, before
    // anything writes over them, and the log says where.
    SaveManager::Set(SaveKeys::ArchiveDBRecord, "{oops");
    // An array left open fails as JSON text, so the whole record is unreadable, unlike the single
    // bad entry above.
    SaveManager::Set(SaveKeys::AchieveRecord, "[1, 2");
    engine::LogCapture log;
    Reopen();
    // The two records live in different files, so each has its own copy, named after its file.
    const std::string historyAside =
        (engine::SaveFiles::Directory() / "SaveKey-unreadable.bc").string();
    const std::string progressAside =
        (engine::SaveFiles::Directory() / "Achieve-unreadable.bc").string();
    EXPECT_TRUE(
        log.Contains("archive of runs could not be read; starting from an empty one; "
                     "its text is kept in " +
                     historyAside + " under the key TOVRAN_ArchiveDB"));
    EXPECT_TRUE(log.Contains("its text is kept in " + progressAside));
    // Another start must leave the copies as they are, so they are read back only after it.
    Reopen();
    EXPECT_EQ(SaveManager::GetString(SaveKeys::ArchiveDBRecord.name, "", "SaveKey-unreadable"),
              "{oops");
    EXPECT_EQ(SaveManager::GetString(SaveKeys::AchieveRecord.name, "", "Achieve-unreadable"),
              "[1, 2");
}

TEST_F(ArchiveStoredFaultsTest, AnEndedRunKeepsItsFilesUntilItsHistoryEntryIsStored) {
    Open();
    ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, 1, ""));
    Step();
    ASSERT_TRUE(OnDisk("Game.bc"));
    bool failWrites = true;
    engine::SaveFiles::SetFailureInjector([&](std::string_view stage, std::string_view file) {
        // Only writes of the history file fail. Other files can still be written and deleted, so
        // Game.bc surviving below is a decision of the game and not a side effect of the failure.
        return failWrites && stage == "write" && file == "SaveKey.bc";
    });
    {
        engine::LogCapture log;
        EventManager::GameOver();
        // Several steps, so the files must outlast more than one while the write keeps failing.
        Step(3);
        EXPECT_TRUE(log.Contains("the run's files are kept"));
    }
    // The history could not be written: the run's own record is still there.
    EXPECT_TRUE(OnDisk("Game.bc"));
    EXPECT_TRUE(StoredHistory().archives.empty());

    failWrites = false;
    // GameOver is not raised again: stepping alone must bring the pending entry to disk.
    Step(2);
    // Exactly one entry, so the failed attempts must not have added duplicates.
    ASSERT_EQ(StoredHistory().archives.size(), 1u);
    EXPECT_EQ(StoredHistory().archives[0]->gameOverState, GameOverState::Fail);
    EXPECT_FALSE(OnDisk("Game.bc"));
    EXPECT_FALSE(OnDisk("Score.bc"));
    // The injector refers to the local failWrites, so it is removed before that variable goes
    // away.
    engine::SaveFiles::SetFailureInjector(nullptr);
}

TEST_F(ArchiveStoredFaultsTest, ARunFoundInTheHistoryAtStartIsClearedNotContinued) {
    // A crash between storing the history entry and deleting the run's files.
    Open();
    ASSERT_TRUE(archive->CreateNewArchive(ArchiveType::Player, kCharacter, 1, ""));
    Player();
    archive->SaveGameTurn();
    SaveManager::SetString("TOVRAN_Score", "{}", SaveKeys::kScore);
    Step();
    // The bytes are taken after the step has written the files and before the game over deletes
    // them.
    const std::string game = ReadBytes("Game.bc");
    const std::string score = ReadBytes("Score.bc");
    EventManager::GameOver();
    Step();
    ASSERT_FALSE(OnDisk("Game.bc"));
    // Putting the raw bytes back leaves the run both in the history and in its own files.
    WriteBytes("Game.bc", game);
    WriteBytes("Score.bc", score);

    engine::LogCapture log;
    ArchiveManager* reopened = Reopen();
    EXPECT_TRUE(log.Contains("is already in the history"));
    EXPECT_EQ(reopened->GetCurrentArchive(), nullptr);
    EXPECT_EQ(reopened->sceneObject.gameTurn, 0);
    // Still one entry: clearing the leftover run must not enter it a second time.
    EXPECT_EQ(reopened->archiveDB.archives.size(), 1u);
    Step();
    EXPECT_FALSE(OnDisk("Game.bc"));
    EXPECT_FALSE(OnDisk("Score.bc"));
    // The menu offers a new game, not the old run again.
    reopened->CreateNewGameOption();
    EXPECT_EQ(reopened->archiveDB.archives.size(), 1u);
}

}  // namespace
}  // namespace tovran
