#pragma once
// The fixture battle of the battle harness with the battle screen on it: the
// battle panel (with its card move pipeline) and a board of unit widgets on a
// 1920x1080 canvas, so canvas units are screen pixels. The battle is started;
// stepping and settling are the harness's.
//
// Free of the test framework, so that benchmarks can build it as well.
#include <memory>

#include "support/BattleHarness.h"

namespace engine {
class GameObject;
}

namespace tovran {
class UIFightPanel;
class CardMovePipeline;
}  // namespace tovran

namespace tovran::test {

class BattlePanelScreen {
public:
    explicit BattlePanelScreen(int seed = 777);
    ~BattlePanelScreen();
    BattlePanelScreen(const BattlePanelScreen&) = delete;
    BattlePanelScreen& operator=(const BattlePanelScreen&) = delete;

    std::unique_ptr<BattleHarness> harness;
    UIFightPanel* panel = nullptr;
    CardMovePipeline* moves = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace tovran::test
