#pragma once
// A running engine with the fixture content set as the content folder and
// clean settings. Shared by the registry, language and text tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataHooks.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/RecordServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tovran::testing {

// Tests of other parts append rows of their own to the fixture tables; the
// data tests' rows come first and keep their places. A list answer is checked
// on its leading part, the rows these tests know.
template <class T>
std::vector<T> Leading(const std::vector<T>& list, size_t count) {
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size()))};
}

inline std::filesystem::path FixtureContent() {
    return std::filesystem::path(TOVRAN_FIXTURES_DIR) / "content";
}

class RegistryFixture : public ::testing::Test {
public:
    static nlohmann::json ReadTable(const std::filesystem::path& dir, const std::string& name) {
        std::ifstream in(dir / "tables" / (name + ".json"));
        return nlohmann::json::parse(in);
    }
    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

protected:
    void SetUp() override {
        DataHooks::Reset();
        LanguageManager::ResetInstance();
        DataManager::SetContentDir(FixtureContent());
        engine_ = std::make_unique<engine::Engine>();
        engine::GameObject::Create("Registry")->AddComponent<DataManager>();
        RecordServices::Reset();
    }
    void TearDown() override {
        RecordServices::Reset();
        LanguageManager::ResetInstance();
        engine_.reset();
        DataHooks::Reset();
        DataManager::SetContentDir(FixtureContent());
        for (const auto& dir : tempDirs_) std::filesystem::remove_all(dir);
    }

    // The registry of the test scene, loaded.
    DataManager& Registry() {
        DataManager* registry = DataManager::GetInstance();
        EXPECT_NE(registry, nullptr);
        return *registry;
    }

    // A copy of the fixture content in a fresh temporary folder. The folder is
    // made by the system so that tests run side by side in other processes
    // never share one: a name built from this process's own counters repeats
    // in the next process, and one test's clean-up would remove another's copy.
    std::filesystem::path CopyOfFixtures() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tovran-content-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr) << "mkdtemp failed";
        if (!made) return {};
        const std::filesystem::path dir = std::filesystem::path(made) / "content";
        std::filesystem::copy(FixtureContent(), dir, std::filesystem::copy_options::recursive);
        tempDirs_.push_back(made);
        return dir;
    }
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::filesystem::path> tempDirs_;
};

}  // namespace tovran::testing
