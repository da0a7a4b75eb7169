#pragma once
// The one way the game's scenes get their managers: the battle layer
// (registry and battle managers), the interface layer (the interface manager)
// and the run layer (run managers and the battle's hooks into them), added in
// that order to one "Managers" holder; the order matters (the registry first;
// the score, achievement and backpack managers before the archive manager).
// The game, the simulator and the test worlds all build through here; the
// options pick the layers and put in replacement managers.
#include <functional>
#include <string>

#include "battle/BattleScene.h"
#include "run/RunScene.h"
#include "ui/shell/ShellScene.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace tovran {

// The game's scenes: the main menu, the scene runs and battles are played in,
// and the intermediate scene a change of scene passes through.
inline constexpr const char* kMainSceneName = "Main";
inline constexpr const char* kGameSceneName = "VuvorEred";
inline constexpr const char* kLoadingSceneName = "ClearScene";

struct SceneOptions {
    // The battle layer; off: none of it (nor the layers above, which need it).
    bool battle = true;
    BattleLayerOptions battleLayer;
    bool ui = true;
    AddUIManagerFn addUIManager;
    bool run = true;
    // Key presses reach the event hub (the game; the simulator has no keys).
    bool keys = false;
    // The game scene shows the battle screen (the game; the simulator and the
    // test worlds draw nothing).
    bool battleScreen = false;
    // Every scene plays its sound effects and music (the game; the simulator
    // is silent).
    bool audio = false;
    // The main menu, the loading screen and the change of scene through it
    // (the game; the simulator switches scenes directly).
    bool menuScreen = false;
    // The game scene shows the tutorial hints the battle raises (the running
    // game; scripted test worlds keep them off so that nothing pauses them).
    bool hints = false;
};

struct SceneManagers {
    engine::GameObject* holder = nullptr;
    BattleLayer battle;
    UIManager* ui = nullptr;
    RunLayer run;
};

// Builds the managers the options ask for into a new holder of the current
// scene (named scene: the run layer's main-menu flag follows its name).
SceneManagers BuildSceneManagers(const engine::Scene& scene, const SceneOptions& options = {});

// Registers the game's three scenes: the main menu and the game scene with
// the managers of the options, the loading scene with none (it only carries
// the change of scene). afterBuild runs after a scene's managers are built.
void RegisterGameScenes(const SceneOptions& options,
                        std::function<void(engine::Scene&)> afterBuild = {});

// What the game program itself starts with: the run's seams installed and its
// three scenes registered with every layer, the keys and the battle screen.
// seedEveryStream: every random stream of a run is drawn from its seed;
// hints: the game scene shows its tutorial hints.
void InstallGameScenes(bool seedEveryStream = false, bool hints = false);
// The run's calls into the main menu's panels: the give-up question, the
// character choice, the achievements and the unlocked cards. Part of
// InstallGameScenes; tests of the panels call it alone.
void InstallMenuPanelHooks();
// Part of InstallGameScenes: the options panel's way to the sound levels, and
// the first scene's choice of the system's language.
void InstallOptionServices();
// The system's language as the language table names it ("English",
// "Chinese"), from the locale environment; "English" when none is set.
std::string SystemLanguageName();

// Starts a new run of the character from the main menu's managers, as the
// simulator does: the main scene is loaded now, the run's seed set (seed < 0:
// none) and the run made, which moves to the game scene at the end of the
// frame. False, with a log line, when no run could be made.
bool StartNewRun(int character, int difficulty, int seed);

}  // namespace tovran
