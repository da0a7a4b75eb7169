// Save files in the frame loop: the flush hook writes at the end of the frame,
// after the end-of-frame sequences, into the engine's data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/storage/SaveFiles.h"
#include "support/EngineFixture.h"

namespace {

using engine::SaveFiles;
namespace fs = std::filesystem;

class SaveFramePhaseTest : public tovran::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SaveFiles::SetDirectory({});  // the engine's data folder, which the fixture made private
        hook_ = SaveFiles::InstallFlushHook(engine());
    }
    void TearDown() override {
        engine().RemoveHook(hook_);
        SaveFiles::Reset();
        EngineFixture::TearDown();
    }
    int hook_ = 0;
};

// Writes at the end of the frame, as a game-side save sequence does.
class EndOfFrameWriter : public engine::Component {
public:
    void Start() override { StartSequence("save", Save()); }
    engine::Sequence Save() {
        co_await engine::WaitEndOfFrame{};
        SaveFiles::SetInt("Game.bc", "turn", 7);
    }
};

TEST_F(SaveFramePhaseTest, WritesReachTheDataFolderAtTheEndOfTheFrame) {
    EXPECT_EQ(SaveFiles::Directory(), dataDir());
    SaveFiles::SetString("Settings.bc", "TOVRAN_Language", "English");
    EXPECT_FALSE(fs::exists(dataDir() / "Settings.bc"));
    Step();
    EXPECT_TRUE(fs::exists(dataDir() / "Settings.bc"));

    engine::GameObject::Create("writer")->AddComponent<EndOfFrameWriter>();
    Step();
    ASSERT_TRUE(fs::exists(dataDir() / "Game.bc")) << "the flush runs after end-of-frame waits";
    SaveFiles::Reset();
    EXPECT_EQ(SaveFiles::GetInt("Game.bc", "turn", 0), 7);
}

TEST_F(SaveFramePhaseTest, AWriteThenADeleteInOneFrameLeavesNoFile) {
    SaveFiles::SetInt("Game.bc", "turn", 1);
    Step();
    ASSERT_TRUE(fs::exists(dataDir() / "Game.bc"));

    SaveFiles::SetInt("Game.bc", "turn", 2);
    SaveFiles::DeleteFile("Game.bc");
    Step();
    EXPECT_FALSE(fs::exists(dataDir() / "Game.bc"));
    EXPECT_FALSE(SaveFiles::FileExists("Game.bc"));
}

}  // namespace
