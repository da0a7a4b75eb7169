#pragma once
// The run layer of a scene: the score, achievement, backpack, shop and scene
// managers, then the archive manager (it hands the others the saved run as it
// wakes, so it comes last), and the battle's questions to the run answered by
// them. The run's process-wide seams (settings in the save files, the scene
// and player queries, the record counts, the score and achievement tables)
// are installed once per process, before the first scene.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace tovran {

class ScoreManager;
class AchieveManager;
class BackPackManager;
class ShopManager;
class SceneManager;
class ArchiveManager;

struct RunLayer {
    ScoreManager* score = nullptr;
    AchieveManager* achieve = nullptr;
    BackPackManager* bag = nullptr;
    ShopManager* shop = nullptr;
    SceneManager* scenes = nullptr;
    ArchiveManager* archive = nullptr;
};

// Adds the run managers to the holder and installs the battle's hooks into
// them. isMainScene: the holder lives in the main menu (no run is played there).
RunLayer AddRunLayer(engine::GameObject& holder, bool isMainScene);

struct RunSeamOptions {
    // Every random stream drawn from the run's seed, as in a challenge run, so
    // that a seed repeats (the simulator); otherwise a player run draws its
    // shuffles and targets unseeded.
    bool seedEveryStream = false;
    // The text of a key; empty: the language manager's.
    std::function<std::string(const std::string& key)> getText;
};

void InstallRunSeams(const RunSeamOptions& options = {});

}  // namespace tovran
