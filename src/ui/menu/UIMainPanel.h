#pragma once
// The main menu's column of buttons: continue or start a journey and the
// other entries the template binds. Decides which are shown, stacks the shown
// ones without gaps, plays their entrance one after another, keeps their
// labels in the current language and applies the stored screen mode.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tovran {

class UIButton;

class UIMainPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> continueGame;
    engine::Ref<engine::GameObject> history;
    engine::Ref<engine::GameObject> exit;
    engine::Ref<engine::GameObject> achievement;
    // Top first.
    std::vector<engine::Ref<UIButton>> buttons;
    engine::Ref<UIButton> startText;
    engine::Ref<engine::Text> startCursorText;
    engine::Vec3 startPos{};
    float offset = 110;
    // Seconds of real time between two buttons' entrances.
    static constexpr float kEntranceGap = 0.1f;

    // The main menu with its background, title and buttons
    // (content/ui/UIMainPanel.json), on a canvas of its own.
    static UIMainPanel* Build();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void SortButtons();
    void SetButtonsActive(bool active);
    void InteractableButtons();
    void OnLanguageSelectedEvent();
    void Quit();

    // The text key of the start button's label.
    const std::string& StartKey() const { return startKey_; }

private:
    engine::Sequence ShowButtonDelay();
    void ApplyStoredScreenMode();
    std::string startKey_;
};

}  // namespace tovran
