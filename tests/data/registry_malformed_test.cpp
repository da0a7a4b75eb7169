/*
 * Feeds the content loader a series of damaged content folders and checks that each one is refused
 * with a precise message. A table of cases pairs one edit with the text fragments the error must
 * contain, and a single loop runs them through the same steps: copy the fixtures, damage the copy,
 * point the data manager at it, load, then inspect the log and the list of loaded templates. A
 * second test loads fixture content with no edit, so a refusal in the first can be put down to its
 * edit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/ItemDB.h"
#include "engine/core/Log.h"
#include "registry_fixture.h"

namespace tovran {
namespace {

using nlohmann::json;

// One broken content folder: what is done to a copy of the fixtures, and the
// fragments the single error line must name.
struct BrokenContent {
    const char* what;
    std::function<void(const std::filesystem::path& dir)> breakIt;
    // The first fragment must be the path in the form "tables/NAME.json", because the test also
    // cuts the template name out of it.
    std::vector<std::string> expected;
};

// Edits a table as parsed JSON and writes it back whole, so the result still parses and the load
// fails on its shape or values, not its syntax.
void Rewrite(const std::filesystem::path& dir, const std::string& table,
             const std::function<void(json&)>& change) {
    json document = testing::RegistryFixture::ReadTable(dir, table);
    // The edits index with operator[], which pads a short array with nulls, so the fixtures need
    // at least as many records as the edits reach for.
    change(document);
    testing::RegistryFixture::WriteText(dir / "tables" / (table + ".json"), document.dump(1));
}

class RegistryMalformed : public testing::RegistryFixture {};

TEST_F(RegistryMalformed, EachFaultGivesOneClearLineAndStopsTheLoad) {
    // Record numbers count from zero and refer to the outermost list: an edit to
    // units[1].basicStatus.list[0] is expected as "record 1".
    const BrokenContent cases[] = {
        {"unknown field",
         [](auto& dir) { Rewrite(dir, "SkillDB", [](json& j) { j["skills"][2]["damage"] = 5; }); },
         {"tables/SkillDB.json", "record 2", "skills[2].damage", "unknown field"}},
        {"wrong value type",
         [](auto& dir) {
             Rewrite(dir, "UnitDB",
                     [](json& j) { j["units"][1]["basicStatus"]["list"][0]["value"] = "ten"; });
         },
         {"tables/UnitDB.json", "record 1", "units[1].basicStatus.list[0].value",
          "expected a number"}},
        {"fraction where a whole number belongs",
         [](auto& dir) { Rewrite(dir, "CustomDB", [](json& j) { j["customs"][3]["ID"] = 1.5; }); },
         {"tables/CustomDB.json", "record 3", "customs[3].ID", "whole number"}},
        {"number where a flag belongs",
         [](auto& dir) {
             Rewrite(dir, "LanguageDB",
                     [](json& j) { j["language"][0]["textDatas"][1]["special"] = 1; });
         },
         {"tables/LanguageDB.json", "record 0", "language[0].textDatas[1].special",
          "true or false"}},
        {"effect kind outside its enumeration",
         [](auto& dir) {
             Rewrite(dir, "EffectDB", [](json& j) { j["VFXDatas"][1]["effectActionType"] = 7; });
         },
         {"tables/EffectDB.json", "record 1", "VFXDatas[1].effectActionType", "names no value"}},
        {"missing required list",
         [](auto& dir) { Rewrite(dir, "ItemDBCharacter_1", [](json& j) { j.erase("items"); }); },
         {"tables/ItemDBCharacter_1.json", "field items", "required field is missing"}},
        {"table that is not an object",
         [](auto& dir) { Rewrite(dir, "ShopDB", [](json& j) {
                             // Replaces the document's root, so the expected fragments name no
                             // record or field.
                             j = json::array({1, 2});
                         }); },
         {"tables/ShopDB.json", "expected an object"}},
        {"record that is not an object",
         [](auto& dir) { Rewrite(dir, "BuffDB", [](json& j) { j["buffs"][2] = "buff"; }); },
         {"tables/BuffDB.json", "record 2", "buffs[2]", "expected an object"}},
        {"missing file",
         [](auto& dir) { std::filesystem::remove(dir / "tables" / "DialogDB.json"); },
         {"tables/DialogDB.json", "missing content table"}},
        {"malformed document",
         [](auto& dir) {
             // Written as raw text, since a json value cannot hold an unclosed document.
             testing::RegistryFixture::WriteText(dir / "tables" / "HelperDB.json",
                                                 "{\"effects\": [ {\"chance\": 5 ");
         },
         {"tables/HelperDB.json", "not a well-formed JSON document"}},
        {"document nested deeper than the limit",
         [](auto& dir) {
             // The brackets balance, 100000 opening and 100000 closing, so depth is the only thing
             // wrong with this document.
             testing::RegistryFixture::WriteText(
                 dir / "tables" / "HelperDB.json",
                 "{\"effects\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
         },
         {"tables/HelperDB.json", "nested deeper than 64 levels"}},
        {"null where an effect belongs",
         [](auto& dir) {
             Rewrite(dir, "DifficultyDB",
                     [](json& j) { j["difficulties"][1]["enemyEffects"][0] = nullptr; });
         },
         {"tables/DifficultyDB.json", "record 1", "difficulties[1].enemyEffects[0]",
          "expected an object"}},
    };
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case keeps one case's damage out of the next.
        const auto dir = CopyOfFixtures();
        c.breakIt(dir);
        // The folder is set on the class, not on an instance, and has to be in place before LoadDB
        // reads from it.
        DataManager::SetContentDir(dir);
        DataManager registry;
        engine::LogCapture log;
        EXPECT_FALSE(registry.LoadDB());
        EXPECT_TRUE(registry.HasContentFault());
        EXPECT_FALSE(registry.IsLoaded());
        // The fault itself, then the line saying the load stopped.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 2u);
        std::string line;
        // The empty check keeps the first error text and ignores the later one, which only reports
        // the stop.
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Error && line.empty()) line = l.text;
        for (const auto& fragment : c.expected)
            EXPECT_NE(line.find(fragment), std::string::npos)
                << "\"" << fragment << "\" not in: " << line;
        EXPECT_TRUE(log.Contains("the scene's content load stops"));
        // The load stopped at the faulty template.
        const std::string label = c.expected[0];
        // Drops the 7 characters of "tables/" and the 5 of ".json": "tables/SkillDB.json" has 19,
        // leaving the 7 of "SkillDB".
        const std::string name = label.substr(7, label.size() - 7 - 5);
        const auto& loaded = registry.LoadedTemplates();
        EXPECT_EQ(std::find(loaded.begin(), loaded.end(), name), loaded.end());
        EXPECT_LT(loaded.size(), 15u);
    }
}

TEST_F(RegistryMalformed, FixtureContentItselfLoadsCleanly) {
    DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    engine::LogCapture log;
    DataManager registry;
    EXPECT_TRUE(registry.LoadDB());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace tovran
