#pragma once
// The scenes of a run, in order.
#include <memory>
#include <string>
#include <vector>

#include "data/Scene.h"

namespace tovran {

class SceneDB {
public:
    int currentSceneID = 0;
    std::vector<ScenePtr> scenes;
    bool useTest = false;
    int monsterPercent = 30;
    int lastBossIndex = 0;
    int testBossIndex = 0;

    ScenePtr GetSceneByID(int ID) const;
    int GetIndexByID(int ID) const;  // 0 when absent
    // "1" followed by the first scene's localised name, and so on.
    std::vector<std::string> GetSceneNames() const;
    ScenePtr GetSceneByOrder(int index) const;

    static std::shared_ptr<SceneDB> LoadDB();
};
using SceneDBPtr = std::shared_ptr<SceneDB>;

}  // namespace tovran
