// Loading every content table of a scene (DataManager::LoadDB) on content the
// size of a full game: the fixture set scaled up to 400 cards, 100 units, 600
// skills and 200 buffs, generated into a temporary folder at start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/ItemDB.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json ReadTable(const fs::path& dir, const std::string& name) {
    std::ifstream in(dir / "tables" / (name + ".json"));
    return json::parse(in);
}

void WriteTable(const fs::path& dir, const std::string& name, const json& table) {
    std::ofstream out(dir / "tables" / (name + ".json"), std::ios::trunc);
    out << table.dump(1);
}

// Fills list `key` of the table with `count` records cycled from its own
// records, numbered from `firstID` on.
void ScaleTable(const fs::path& dir, const std::string& name, const std::string& key, int count,
                int firstID) {
    json table = ReadTable(dir, name);
    const json samples = table[key];
    json scaled = json::array();
    for (int i = 0; i < count; ++i) {
        json record = samples[static_cast<size_t>(i) % samples.size()];
        record["ID"] = firstID + i;
        scaled.push_back(std::move(record));
    }
    table[key] = std::move(scaled);
    WriteTable(dir, name, table);
}

fs::path MakeScaledContent() {
    const fs::path dir = fs::temp_directory_path() / "tovran-bench-content";
    fs::remove_all(dir);
    fs::copy(fs::path(TOVRAN_FIXTURES_DIR) / "content", dir, fs::copy_options::recursive);
    ScaleTable(dir, "ItemDBCharacter_1", "items", 400, 10000);
    ScaleTable(dir, "UnitDB", "units", 100, 100);
    ScaleTable(dir, "SkillDB", "skills", 600, 1);
    ScaleTable(dir, "BuffDB", "buffs", 200, 1);
    return dir;
}

void BM_LoadDB(benchmark::State& state) {
    static const fs::path content = MakeScaledContent();
    tovran::DataManager::SetContentDir(content);
    tovran::DataHooks::SaveSettingInt("TOVRAN_CharacterType", 100);
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        tovran::DataManager registry;
        if (!registry.LoadDB()) {
            state.SkipWithError("the scaled content did not load");
            break;
        }
        benchmark::DoNotOptimize(registry.GetDB<tovran::ItemDB>()->items.size());
    }
    state.SetLabel("400 cards, 100 units, 600 skills, 200 buffs");
}
BENCHMARK(BM_LoadDB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
