#pragma once
// One scene of a run: its name, backgrounds, levels and boss level, board
// width and music.
#include <memory>
#include <string>
#include <vector>

#include "data/Level.h"

namespace tovran {

class Scene {
public:
    std::string name;  // text key
    int ID = 0;
    std::string backgroundName;   // landscape background picture
    std::string backgroundVName;  // portrait background picture
    std::vector<LevelPtr> levels;
    LevelPtr bossLevel = std::make_shared<Level>();
    int maxCol = 0;  // board columns
    std::vector<std::string> normalAudioClips;
    std::vector<std::string> bossAudioClips;

    // The level at that position, or null past the list.
    LevelPtr GetLevelByOrder(int order) const;
};
using ScenePtr = std::shared_ptr<Scene>;

}  // namespace tovran
