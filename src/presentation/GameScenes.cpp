#include "presentation/GameScenes.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "presentation/KeyEventSource.h"
#include "run/ArchiveManager.h"

namespace tovran {

static_assert(std::string_view(kGameSceneName) == ArchiveManager::kBattleScene,
              "a run starts in the game scene");

SceneManagers BuildSceneManagers(const engine::Scene& scene, const SceneOptions& options) {
    SceneManagers built;
    built.holder = engine::GameObject::Create("Managers");
    if (options.battle) {
        built.battle = AddBattleLayer(*built.holder, options.battleLayer);
        if (options.ui) built.ui = AddShellLayer(*built.holder, options.addUIManager);
        if (options.run) built.run = AddRunLayer(*built.holder, scene.name() == kMainSceneName);
    }
    if (options.keys) engine::GameObject::Create("Keys")->AddComponent<KeyEventSource>();
    return built;
}

void RegisterGameScenes(const SceneOptions& options,
                        std::function<void(engine::Scene&)> afterBuild) {
    auto build = [options, afterBuild = std::move(afterBuild)](engine::Scene& scene) {
        BuildSceneManagers(scene, options);
        if (afterBuild) afterBuild(scene);
    };
    engine::Scenes::Register(kMainSceneName, build);
    engine::Scenes::Register(kGameSceneName, build);
    engine::Scenes::Register(kLoadingSceneName, [](engine::Scene&) {});
}

}  // namespace tovran

namespace tovran {

void InstallGameScenes() {
    InstallRunSeams();
    SceneOptions options;
    options.keys = true;
    RegisterGameScenes(options);
}

}  // namespace tovran
