#pragma once
// The battle screen of the game scene, built in one place: an interface
// canvas scaled from the reference resolution, the scene's background picture,
// the board's unit widgets and the battle panel with its hand. It hands the
// canvas and the panel to the interface manager and lets the manager set the
// screen up (canvas factors, orientation watch), so every battle of a run is
// shown. The look comes from content/ui/BattleScreen.json.
namespace engine {
class GameObject;
}  // namespace engine

namespace tovran {

class BattleScreen {
public:
    // Builds the screen into the current scene; returns its canvas object.
    static engine::GameObject* Build();
};

}  // namespace tovran
