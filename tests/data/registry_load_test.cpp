#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "data/BackPackDB.h"
#include "data/BuffDB.h"
#include "data/CustomDB.h"
#include "data/DialogDB.h"
#include "data/DifficultyDB.h"
#include "data/EffectDB.h"
#include "data/HelperDB.h"
#include "data/InteractObjectDB.h"
#include "data/ItemDB.h"
#include "data/LanguageDB.h"
#include "data/SceneDB.h"
#include "data/ShopDB.h"
#include "data/SkillDB.h"
#include "data/TableLoader.h"
#include "data/TextDB.h"
#include "data/UnitDB.h"
#include "engine/core/Log.h"
#include "registry_fixture.h"

namespace tovran {
namespace {

using testing::RegistryFixture;

class RegistryLoad : public RegistryFixture {
protected:
    // Loads a copy of the fixture content, then edits the first dialogue's
    // title in its file from "Old shrine" to "Edited shrine": the registry
    // still holds what its load found.
    void LoadThenEditTheShrine() {
        DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
        const std::filesystem::path dir = CopyOfFixtures();
        DataManager::SetContentDir(dir);
        EXPECT_TRUE(Registry().IsLoaded());
        nlohmann::json table = ReadTable(dir, "DialogDB");
        EXPECT_EQ(table["dialogs"][0]["title"], "Old shrine");
        table["dialogs"][0]["title"] = "Edited shrine";
        WriteText(dir / "tables" / "DialogDB.json", table.dump(1));
    }
};

// Stand-ins for tables whose records other parts of the game own.
struct AchieveTable {
    int marker = 0;
};
struct ScoreTable {};
struct HotkeyTable {};

TEST_F(RegistryLoad, LoadsEveryTableInOrderUnderItsType) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    DataManager& registry = Registry();
    EXPECT_TRUE(registry.IsLoaded());
    EXPECT_FALSE(registry.HasContentFault());
    EXPECT_EQ(
        registry.LoadedTemplates(),
        (std::vector<std::string>{"BuffDB", "BackPackDB", "SceneDB", "InteractObjectDB", "DialogDB",
                                  "LanguageDB", "ShopDB", "SkillDB", "TextDB", "UnitDB", "EffectDB",
                                  "ItemDBCharacter_1", "HelperDB", "DifficultyDB", "CustomDB"}));
    // Every row of each document is read, under its type (tests of other
    // parts append rows of their own, so the documents give the counts).
    struct Loaded {
        const char* table;
        const char* list;
        size_t size;
    };
    const Loaded loaded[] = {
        {"BuffDB", "buffs", registry.GetDB<BuffDB>()->buffs.size()},
        {"BackPackDB", "backPacks", registry.GetDB<BackPackDB>()->backPacks.size()},
        {"SceneDB", "scenes", registry.GetDB<SceneDB>()->scenes.size()},
        {"InteractObjectDB", "interactObjects",
         registry.GetDB<InteractObjectDB>()->interactObjects.size()},
        {"DialogDB", "dialogs", registry.GetDB<DialogDB>()->dialogs.size()},
        {"LanguageDB", "language", registry.GetDB<LanguageDB>()->language.size()},
        {"ShopDB", "shops", registry.GetDB<ShopDB>()->shops.size()},
        {"SkillDB", "skills", registry.GetDB<SkillDB>()->skills.size()},
        {"TextDB", "attributeTextDatas", registry.GetDB<TextDB>()->attributeTextDatas.size()},
        {"UnitDB", "units", registry.GetDB<UnitDB>()->units.size()},
        {"EffectDB", "VFXDatas", registry.GetDB<EffectDB>()->VFXDatas.size()},
        {"ItemDBCharacter_1", "items", registry.GetDB<ItemDB>()->items.size()},
        {"HelperDB", "effects", registry.GetDB<HelperDB>()->effects.size()},
        {"DifficultyDB", "difficulties", registry.GetDB<DifficultyDB>()->difficulties.size()},
        {"CustomDB", "customs", registry.GetDB<CustomDB>()->customs.size()},
    };
    for (const Loaded& l : loaded) {
        const size_t rows = ReadTable(testing::FixtureContent(), l.table)[l.list].size();
        EXPECT_GT(rows, 0u) << l.table;
        EXPECT_EQ(l.size, rows) << l.table;
    }
    EXPECT_NE(registry.GetDB<ItemDB>()->GetItemByID(11002), nullptr);
    // The first GetInstance of the scene loaded; later ones reuse the tables.
    auto skills = registry.GetDB<SkillDB>();
    EXPECT_EQ(DataManager::GetInstance()->GetDB<SkillDB>(), skills);
}

TEST_F(RegistryLoad, OtherPartsTablesTakeTheirPlaceInTheOrder) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    struct Withdraw {
        ~Withdraw() {
            DataManager::ProvideTable<AchieveTable>("AchieveDB", nullptr);
            DataManager::ProvideTable<ScoreTable>("ScoreDB", nullptr);
            DataManager::ProvideTable<HotkeyTable>("HotkeyDB", nullptr);
        }
    } withdraw;
    DataManager::ProvideTable<AchieveTable>("AchieveDB", [] {
        auto t = std::make_shared<AchieveTable>();
        t->marker = 7;
        return t;
    });
    DataManager::ProvideTable<ScoreTable>("ScoreDB", [] { return std::make_shared<ScoreTable>(); });
    DataManager::ProvideTable<HotkeyTable>("HotkeyDB",
                                           [] { return std::make_shared<HotkeyTable>(); });
    DataManager& registry = Registry();
    const auto& order = registry.LoadedTemplates();
    ASSERT_EQ(order.size(), 18u);
    EXPECT_EQ(order[1], "AchieveDB");
    EXPECT_EQ(order[14], "ScoreDB");
    EXPECT_EQ(order[17], "HotkeyDB");
    EXPECT_EQ(registry.GetDB<AchieveTable>()->marker, 7);

    // A provided loader that fails is a content fault like any other.
    DataManager::ProvideTable<ScoreTable>("ScoreDB", [] { return std::shared_ptr<ScoreTable>(); });
    registry.Clear();
    engine::LogCapture log;
    EXPECT_FALSE(registry.LoadDB());
    EXPECT_TRUE(log.Contains("template \"ScoreDB\""));
    EXPECT_FALSE(registry.HasDB<HotkeyTable>());
}

TEST_F(RegistryLoad, CardTableFollowsTheStoredCharacter) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 500);
    DataManager& registry = Registry();
    ASSERT_TRUE(registry.IsLoaded());
    EXPECT_EQ(registry.LoadedTemplates()[11], "ItemDBCharacter_5");
    auto items = registry.GetDB<ItemDB>();
    EXPECT_NE(items->GetItemByID(15001), nullptr);
    EXPECT_EQ(items->GetItemByID(11001), nullptr);
    EXPECT_FALSE(items->isEnergyRestriction);
    EXPECT_TRUE(registry.HasDB<EffectDB>());
}

TEST_F(RegistryLoad, CardTableNamesUseTheClassNameOrItsDigits) {
    const std::pair<int, const char*> cases[] = {
        {500, "ItemDBCharacter_5"}, {300, "ItemDBCharacter_3"}, {0, "ItemDBGeneral"},
        {1000, "ItemDBAll"},        {-1, "ItemDB-1"},           {150, "ItemDB150"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(DataManager::CardTableName(value), name);
}

TEST_F(RegistryLoad, MainMenuLoadsThePlainCardTableAndNoEffects) {
    DataHooks::SetMainSceneQuery([] { return true; });
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    DataManager& registry = Registry();
    ASSERT_TRUE(registry.IsLoaded());
    EXPECT_EQ(registry.LoadedTemplates()[10], "ItemDB");
    EXPECT_NE(registry.GetDB<ItemDB>()->GetItemByID(10003), nullptr);
    EXPECT_FALSE(registry.HasDB<EffectDB>());
    engine::LogCapture log;
    EXPECT_EQ(registry.GetDB<EffectDB>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("no content table of type tovran::EffectDB"));
}

TEST_F(RegistryLoad, MissingCardTableStopsTheLoadWithoutCrashing) {
    // No character stored: the default -1 names "ItemDB-1", which no content has.
    engine::LogCapture log;
    DataManager* registry = DataManager::GetInstance();
    ASSERT_NE(registry, nullptr);
    EXPECT_FALSE(registry->IsLoaded());
    EXPECT_TRUE(registry->HasContentFault());
    EXPECT_TRUE(log.Contains("tables/ItemDB-1.json"));
    EXPECT_TRUE(log.Contains("template \"ItemDB-1\""));
    EXPECT_FALSE(registry->HasDB<ItemDB>());
    EXPECT_FALSE(registry->HasDB<HelperDB>());  // nothing after the fault is loaded
    EXPECT_TRUE(registry->HasDB<UnitDB>());
    // Asking again does not retry (and log) on every call.
    log.Clear();
    EXPECT_EQ(DataManager::GetInstance(), registry);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(RegistryLoad, ClearEmptiesAndTheNextUseLoadsAgain) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    DataManager& registry = Registry();
    auto before = registry.GetDB<UnitDB>();
    registry.Clear();
    EXPECT_FALSE(registry.HasDB<UnitDB>());
    EXPECT_FALSE(registry.IsLoaded());
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 500);
    DataManager* again = DataManager::GetInstance();
    ASSERT_TRUE(again->IsLoaded());
    // The unit table's file is unchanged: the next scene shares its table;
    // the card table follows the new character.
    EXPECT_EQ(again->GetDB<UnitDB>(), before);
    EXPECT_NE(again->GetDB<ItemDB>()->GetItemByID(15001), nullptr);
    EXPECT_EQ(again->GetDB<ItemDB>()->GetItemByID(11001), nullptr);
    // A filled registry refuses a second load instead of registering twice.
    engine::LogCapture log;
    EXPECT_FALSE(again->LoadDB());
    EXPECT_TRUE(log.Contains("filled registry"));
    EXPECT_TRUE(again->IsLoaded());
}

TEST_F(RegistryLoad, ARegistryMadeWhereAnEarlierOneStoodAnswersOnlyItsOwnTables) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    // One scene's registry and the next, made one after the other in the
    // same storage, as the allocator may well place them.
    alignas(DataManager) unsigned char storage[sizeof(DataManager)];
    auto* first = new (storage) DataManager();
    ASSERT_TRUE(first->LoadDB());
    const auto firstDialogs = first->GetDB<DialogDB>();
    ASSERT_NE(firstDialogs, nullptr);
    first->~DataManager();

    auto* next = new (storage) DataManager();
    EXPECT_FALSE(next->HasDB<UnitDB>());
    ASSERT_TRUE(next->LoadDB());
    // Its dialogues are its own copy, not the first registry's.
    const auto dialogs = next->GetDB<DialogDB>();
    EXPECT_NE(dialogs, nullptr);
    EXPECT_NE(dialogs, firstDialogs);
    next->~DataManager();
}

TEST_F(RegistryLoad, SceneLoadsShareTablesUntilTheirFileChanges) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    const std::filesystem::path dir = CopyOfFixtures();
    DataManager::SetContentDir(dir);
    DataManager& registry = Registry();
    const auto units = registry.GetDB<UnitDB>();
    const auto skills = registry.GetDB<SkillDB>();
    ASSERT_NE(units->GetUnitByID(201), nullptr);
    registry.Clear();
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    EXPECT_EQ(registry.GetDB<UnitDB>(), units);
    EXPECT_EQ(registry.GetDB<SkillDB>(), skills);

    // An edited file is read again: the next scene sees the edit.
    nlohmann::json table = ReadTable(dir, "UnitDB");
    table["units"][0]["unitName"] = "EditedName";
    WriteText(dir / "tables" / "UnitDB.json", table.dump(1));
    registry.Clear();
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    EXPECT_NE(registry.GetDB<UnitDB>(), units);
    EXPECT_EQ(registry.GetDB<UnitDB>()->GetUnitByID(201)->unitName, "EditedName");
    EXPECT_EQ(registry.GetDB<SkillDB>(), skills);

    // Another content folder has tables of its own.
    DataManager::SetContentDir(testing::FixtureContent());
    registry.Clear();
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    EXPECT_EQ(registry.GetDB<UnitDB>()->GetUnitByID(201)->unitName, "UnitName201");
    EXPECT_NE(registry.GetDB<SkillDB>(), skills);
}

// A table's file is looked at again at every scene load: a change of its size
// or of its modification time, by as little as a nanosecond, gives the next
// scene the edited table; the same bytes at the same time keep it shared.
TEST_F(RegistryLoad, AnEditedTableFileIsToldByItsSizeOrItsTime) {
    using std::chrono::nanoseconds;
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    const std::filesystem::path dir = CopyOfFixtures();
    DataManager::SetContentDir(dir);
    const std::filesystem::path file = dir / "tables" / "UnitDB.json";
    // Written as the edits write it, so that only what a case changes differs.
    nlohmann::json table = ReadTable(dir, "UnitDB");
    WriteText(file, table.dump(1));
    struct Case {
        const char* what;
        const char* name;  // of unit 201, as written
        nanoseconds shift;
        bool seen;
    };
    const Case cases[] = {
        {"the same bytes at the same time", "UnitName201", nanoseconds(0), false},
        {"the same size a nanosecond later", "UnitNameX01", nanoseconds(1), true},
        {"the same size a second earlier", "UnitNameY01", nanoseconds(-1000000000), true},
        {"another size at the same time", "UnitNameY012", nanoseconds(0), true},
    };
    DataManager& registry = Registry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = registry.GetDB<UnitDB>();
        const std::string name = before->GetUnitByID(201)->unitName;
        const auto time = std::filesystem::last_write_time(file);
        table["units"][0]["unitName"] = c.name;
        WriteText(file, table.dump(1));
        std::filesystem::last_write_time(file, time + c.shift);
        registry.Clear();
        ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
        const auto after = registry.GetDB<UnitDB>();
        EXPECT_EQ(after != before, c.seen);
        EXPECT_EQ(after->GetUnitByID(201)->unitName, c.seen ? std::string(c.name) : name);
    }
}

// While a document is held for a name, that name reads as it whatever its
// file holds, nested holdings each for their own name; once the holding ends
// the file is read again.
TEST_F(RegistryLoad, AHeldDocumentIsGivenForItsNameUntilTheHoldingEnds) {
    const std::filesystem::path dir = CopyOfFixtures();
    DataManager::SetContentDir(dir);
    const auto skills = TableLoader::ReadDocument("SkillDB");
    ASSERT_NE(skills, nullptr);
    const auto units = std::make_shared<const Json>(Json{{"units", Json::array()}});
    const auto texts = std::make_shared<const Json>(Json{{"texts", Json::array()}});
    std::filesystem::remove(dir / "tables" / "UnitDB.json");
    {
        const TableLoader::Holding held(std::string("UnitDB"), units);
        EXPECT_EQ(TableLoader::ReadDocument("UnitDB"), units);
        {
            const TableLoader::Holding inner(std::string("TextDB"), texts);
            EXPECT_EQ(TableLoader::ReadDocument("TextDB"), texts);
            EXPECT_EQ(TableLoader::ReadDocument("UnitDB"), units);
        }
        EXPECT_NE(TableLoader::ReadDocument("TextDB"), texts);
        EXPECT_EQ(TableLoader::ReadDocument("SkillDB"), skills);
    }
    engine::LogCapture log;
    EXPECT_EQ(TableLoader::ReadDocument("UnitDB"), nullptr);
    EXPECT_TRUE(log.Contains("tables/UnitDB.json: missing content table"));
}

// A table read before is looked at again at every later read: once its file
// is gone it is reported missing, while it is malformed the fault is reported
// at each read, and once it is back its new text is read.
TEST_F(RegistryLoad, ATableReadBeforeIsReportedMissingOrFaultyAtEveryLaterRead) {
    const std::filesystem::path dir = CopyOfFixtures();
    DataManager::SetContentDir(dir);
    const std::filesystem::path file = dir / "tables" / "UnitDB.json";
    nlohmann::json table = ReadTable(dir, "UnitDB");
    const auto first = TableLoader::ReadDocument("UnitDB");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TableLoader::ReadDocument("UnitDB"), first);

    std::filesystem::remove(file);
    for (int read = 0; read < 2; ++read) {
        engine::LogCapture log;
        EXPECT_EQ(TableLoader::ReadDocument("UnitDB"), nullptr);
        EXPECT_TRUE(log.Contains("tables/UnitDB.json: missing content table"));
    }
    WriteText(file, "{\"units\": [");
    for (int read = 0; read < 2; ++read) {
        engine::LogCapture log;
        EXPECT_EQ(TableLoader::ReadDocument("UnitDB"), nullptr);
        EXPECT_TRUE(log.Contains("tables/UnitDB.json: not a well-formed JSON document"));
    }
    table["units"][0]["unitName"] = "Back";
    WriteText(file, table.dump(1));
    const auto back = TableLoader::ReadDocument("UnitDB");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->at("units").at(0).at("unitName").get<std::string>(), "Back");
    EXPECT_EQ(TableLoader::ReadDocument("UnitDB"), back);
}

// While the content files are taken as fixed, a table read before gives the
// document it was read as, however its file has changed or even once it is
// gone; a table not read before is still read from its file, and reported
// when missing. Unset again, the files are looked at and an edit is seen.
TEST_F(RegistryLoad, FixedContentFilesGiveTheTablesReadBeforeWithoutLookingAtTheirFiles) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    const std::filesystem::path dir = CopyOfFixtures();
    DataManager::SetContentDir(dir);
    DataManager& registry = Registry();
    registry.Clear();
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    const auto units = TableLoader::ReadDocument("UnitDB");
    ASSERT_NE(units, nullptr);
    struct Unfix {
        ~Unfix() { TableLoader::SetFilesFixed(false); }
    } unfix;
    TableLoader::SetFilesFixed(true);

    const std::filesystem::path file = dir / "tables" / "UnitDB.json";
    nlohmann::json table = ReadTable(dir, "UnitDB");
    table["units"][0]["unitName"] = "EditedName";
    WriteText(file, table.dump(1));
    registry.Clear();
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    EXPECT_EQ(registry.GetDB<UnitDB>()->GetUnitByID(201)->unitName, "UnitName201");
    std::filesystem::remove(file);
    {
        engine::LogCapture log;
        EXPECT_EQ(TableLoader::ReadDocument("UnitDB"), units);
        EXPECT_TRUE(log.Lines().empty());
    }
    std::filesystem::remove(dir / "tables" / "ObjectEventDB.json");
    {
        engine::LogCapture log;
        EXPECT_EQ(TableLoader::ReadDocument("ObjectEventDB"), nullptr);
        EXPECT_TRUE(log.Contains("tables/ObjectEventDB.json: missing content table"));
    }

    TableLoader::SetFilesFixed(false);
    WriteText(file, table.dump(1));
    registry.Clear();
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    EXPECT_EQ(registry.GetDB<UnitDB>()->GetUnitByID(201)->unitName, "EditedName");
}

// Each table is read from the content folder set at the time, however often
// the folder changes back and forth.
TEST_F(RegistryLoad, TableFilesFollowTheContentFolder) {
    const std::filesystem::path copy = CopyOfFixtures();
    const std::filesystem::path empty = copy / "no-tables";
    std::filesystem::create_directories(empty);
    for (const std::filesystem::path& dir : {copy, empty, copy, testing::FixtureContent(), empty}) {
        SCOPED_TRACE(dir.string());
        DataManager::SetContentDir(dir);
        EXPECT_EQ(TableLoader::FilePath("UnitDB"), dir / "tables" / "UnitDB.json");
        EXPECT_EQ(TableLoader::FilePath("SkillDB"), dir / "tables" / "SkillDB.json");
        engine::LogCapture log;
        EXPECT_EQ(TableLoader::ReadDocument("UnitDB") != nullptr, dir != empty);
        EXPECT_EQ(log.Lines().size(), dir == empty ? 1u : 0u);
    }
}

TEST_F(RegistryLoad, DialogueStatesStartAfreshInEveryScene) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    DataManager& registry = Registry();
    const DialogPtr talked = registry.GetDB<DialogDB>()->GetDialogByID(1);
    ASSERT_NE(talked, nullptr);
    const DialogState authored = talked->state;
    // What the dialogue panel does once the player has read it.
    talked->state = DialogState::Talked;
    ASSERT_NE(authored, DialogState::Talked);
    registry.Clear();
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    const DialogPtr next = registry.GetDB<DialogDB>()->GetDialogByID(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->state, authored);
    EXPECT_EQ(next->contents.size(), talked->contents.size());
}

// A scene's dialogues are its own copy of the table as its load found it,
// however late the scene first asks for them: the same copy at every ask,
// another one in each registry, and the next scene load reads the file anew.
TEST_F(RegistryLoad, ASceneAsksLateForItsOwnDialoguesAsItsLoadFoundThem) {
    LoadThenEditTheShrine();
    DataManager& registry = Registry();
    ASSERT_TRUE(registry.IsLoaded());

    alignas(DataManager) unsigned char storage[sizeof(DataManager)];
    auto* other = new (storage) DataManager();
    ASSERT_TRUE(other->LoadDB());
    ASSERT_TRUE(registry.HasDB<DialogDB>());
    const auto dialogs = registry.GetDB<DialogDB>();
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->GetDialogByID(1)->title, "Old shrine");
    dialogs->GetDialogByID(1)->state = DialogState::Talked;
    EXPECT_EQ(registry.GetDB<DialogDB>(), dialogs);
    EXPECT_EQ(registry.GetDB<DialogDB>()->GetDialogByID(1)->state, DialogState::Talked);

    const auto others = other->GetDB<DialogDB>();
    ASSERT_NE(others, nullptr);
    EXPECT_NE(others, dialogs);
    EXPECT_EQ(others->GetDialogByID(1)->title, "Edited shrine");
    EXPECT_NE(others->GetDialogByID(1)->state, DialogState::Talked);
    other->~DataManager();

    registry.Clear();
    ASSERT_TRUE(DataManager::GetInstance()->IsLoaded());
    const auto next = registry.GetDB<DialogDB>();
    EXPECT_NE(next, dialogs);
    EXPECT_EQ(next->GetDialogByID(1)->title, "Edited shrine");
    EXPECT_NE(next->GetDialogByID(1)->state, DialogState::Talked);
}

// A reader that only looks at the dialogues reads them as the scene's copy
// would read them, without the copy being made: the table the load found
// until the scene asks for its copy, and that copy, with the scene's
// changes, from then on.
TEST_F(RegistryLoad, ALookAtTheDialoguesReadsTheLoadsTableUntilTheSceneHasItsCopy) {
    LoadThenEditTheShrine();
    DataManager& registry = Registry();
    ASSERT_TRUE(registry.IsLoaded());
    alignas(DataManager) unsigned char storage[sizeof(DataManager)];
    auto* other = new (storage) DataManager();
    ASSERT_TRUE(other->LoadDB());
    EXPECT_EQ(other->PeekDB<DialogDB>()->GetDialogByID(1)->title, "Edited shrine");
    other->~DataManager();

    const auto looked = registry.PeekDB<DialogDB>();
    ASSERT_NE(looked, nullptr);
    const DialogPtr authored = looked->GetDialogByID(1);
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->title, "Old shrine");
    ASSERT_NE(authored->state, DialogState::Talked);
    EXPECT_EQ(registry.PeekDB<DialogDB>(), looked);

    const auto own = registry.GetDB<DialogDB>();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(static_cast<const void*>(own.get()), static_cast<const void*>(looked.get()));
    EXPECT_EQ(own->GetDialogByID(1)->title, "Old shrine");
    own->GetDialogByID(1)->state = DialogState::Talked;
    EXPECT_EQ(registry.PeekDB<DialogDB>()->GetDialogByID(1)->state, DialogState::Talked);
    EXPECT_NE(authored->state, DialogState::Talked);
    EXPECT_EQ(registry.PeekDB<UnitDB>(), registry.GetDB<UnitDB>());
}

TEST(RegistryAbsent, SceneWithoutARegistryHasNoTablesButStillHasTexts) {
    DataHooks::Reset();
    LanguageManager::ResetInstance();
    DataManager::SetContentDir(testing::FixtureContent());
    engine::Engine engine;
    EXPECT_EQ(DataManager::GetInstance(), nullptr);
    // The texts fall back to English without a language table.
    EXPECT_EQ(LanguageManager::GetValue("SceneName2"), "Ruins");
    EXPECT_EQ(LanguageManager::GetInstance()->languageDB(), nullptr);
    LanguageManager::ResetInstance();
}

}  // namespace
}  // namespace tovran
