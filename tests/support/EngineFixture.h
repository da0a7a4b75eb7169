#pragma once
// A fresh engine per test: resets the clock, makes an Engine and switches to an
// empty scene named "Test", and points the data folder at a private temporary
// folder (removed afterwards) so no test touches the player's files.
//
//   class MyTest : public tovran::test::EngineFixture {};
//   TEST_F(MyTest, X) { auto* go = engine::GameObject::Create("x"); Step(); ... }
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace tovran::test {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tovran-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        engine::Paths::SetDataDir(dataDir_);
        engine::Time::Reset();
        engine_ = std::make_unique<engine::Engine>();
        engine::Scenes::Register("Test", [](engine::Scene&) {});
        engine::Scenes::LoadNow("Test");
    }

    void TearDown() override {
        engine_.reset();
        engine::Time::Reset();
        engine::Paths::SetDataDir({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine::Scenes::Current(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Steps `frames` frames of dt.
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine_->Step(dt);
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path dataDir_;
};

}  // namespace tovran::test
