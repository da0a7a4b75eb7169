#pragma once
// The process-wide anchor of enemy choices. How an enemy picks its action is
// the game manager's unit action; this component only has to be findable
// from anywhere in the battle scene.
#include "engine/core/Singleton.h"

namespace tovran {

class AIManager : public engine::Singleton<AIManager> {
public:
    // The recorded instance, else the scene's (looked up under a lock).
    static AIManager* GetInstance();
};

}  // namespace tovran
