// The game program's own scenes carry the whole set of managers the
// simulator plays with: each of them answers its GetInstance in the main
// menu and in the game scene, and is that scene's own (not one left over
// from another scene); the loading scene starts too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/SlotManager.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "presentation/GameScenes.h"
#include "presentation/KeyEventSource.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/RunServices.h"
#include "run/SaveTestFixture.h"
#include "run/SceneManager.h"
#include "run/ScoreManager.h"
#include "run/ShopManager.h"
#include "ui/shell/UIManager.h"

namespace tovran::test {
namespace {

struct ManagerCheck {
    const char* name;
    // The instance GetInstance answers, and the one on the scene's holder.
    std::function<const void*()> instance;
    std::function<const void*(const engine::GameObject&)> onHolder;
};

template <class T>
ManagerCheck Check(const char* name) {
    return {name, [] { return static_cast<const void*>(T::GetInstance()); },
            [](const engine::GameObject& holder) {
                return static_cast<const void*>(holder.GetComponent<T>());
            }};
}

class GameScenesTest : public SaveTestFixture {
protected:
    void SetUp() override {
        SaveTestFixture::SetUp();
        ResetRunSeams();
        engine::Screen::SetSize(1280, 720);
        DataManager::SetContentDir(TOVRAN_CONTENT_DIR);
    }
    void TearDown() override {
        ClearRunSeams();
        SaveTestFixture::TearDown();
        engine::Screen::Reset();
    }
};

TEST_F(GameScenesTest, MainAndGameSceneHoldEveryManagerOfTheSet) {
    InstallGameScenes();
    const std::vector<ManagerCheck> set = {
        Check<DataManager>("DataManager"),         Check<GameManager>("GameManager"),
        Check<CardManager>("CardManager"),         Check<SlotManager>("SlotManager"),
        Check<CampManager>("CampManager"),         Check<UIManager>("UIManager"),
        Check<ScoreManager>("ScoreManager"),       Check<AchieveManager>("AchieveManager"),
        Check<BackPackManager>("BackPackManager"), Check<ShopManager>("ShopManager"),
        Check<SceneManager>("SceneManager"),       Check<ArchiveManager>("ArchiveManager"),
    };
    for (const char* name : {kMainSceneName, kGameSceneName}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::Scenes::LoadNow(name));
        Step(300);
        engine::GameObject* holder = scene().Find("Managers");
        ASSERT_NE(holder, nullptr);
        for (const ManagerCheck& m : set) {
            EXPECT_NE(m.instance(), nullptr) << m.name;
            EXPECT_EQ(m.instance(), m.onHolder(*holder)) << m.name << " is not the scene's own";
        }
        engine::GameObject* keys = scene().Find("Keys");
        ASSERT_NE(keys, nullptr);
        EXPECT_NE(keys->GetComponent<KeyEventSource>(), nullptr);
        EXPECT_EQ(ArchiveManager::GetInstance()->isMainScene, std::string(name) == kMainSceneName);
    }
    EXPECT_TRUE(engine::Scenes::LoadNow(kLoadingSceneName));
}

}  // namespace
}  // namespace tovran::test
