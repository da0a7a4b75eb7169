#pragma once
// The rebinding panel: one row per shown hotkey with its name and bound key.
// Clicking a row selects it; the next key pressed becomes its binding (a
// hotkey that held that key takes the row's old one), and the row is
// deselected. Keys that cannot be bound change nothing. Opened during a run
// it pauses the game until it closes.
#include <string>
#include <utility>
#include <vector>

#include "data/HotkeyDB.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tovran {

class InputManager;
class UIHotkeyPanel;

class UIHotkey : public engine::Component,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler,
                 public engine::PointerClickHandler {
public:
    engine::Ref<engine::Text> nameT, hotKeyT;
    engine::Color cursorOnColor{1, 0.85f, 0.3f, 1};
    engine::Color cursorOffColor{1, 1, 1, 1};
    engine::Color selectColor{0.4f, 0.9f, 1, 1};
    HotkeyPtr hotkey;
    engine::Ref<UIHotkeyPanel> uiHotkeyPanel;
    bool mouseEnter = false;

    void Init(const HotkeyPtr& hotkey, UIHotkeyPanel* panel);
    void SetHotKey();
    void CursorOn();
    void CursorOff();
    void SetSelectState(bool selected);
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;
};

class UIHotkeyPanel : public engine::Component {
public:
    // The panel from content/ui/UIHotkeyPanel.json, under the parent.
    static UIHotkeyPanel* Build(engine::GameObject* parent);

    InputManager* inputManager = nullptr;
    std::vector<engine::Ref<UIHotkey>> uiHotkeys;
    engine::Ref<UIHotkey> selectHotkey;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Builds the rows; pausing holds the game still until the panel closes.
    void Init(bool pausing = false);
    void OnChoose(UIHotkey* row);
    void OnAnyKeyDownEvent(int key);
    void ChangeHotKey(int key);
    void DefaultHotKeys();
    void ShowHotKeys();
    void Return();
    void SetDeviceOrientationState();

private:
    void SetCapture(bool on);
    bool holdsPause_ = false;
    bool portrait_ = false;
    engine::Ref<engine::GameObject> plate_, title_, header_, hint_;
    std::vector<engine::Ref<engine::GameObject>> buttons_;
    std::vector<std::pair<engine::Ref<engine::Text>, std::string>> texts_;
    void OnLanguageSelectedEvent();
};

}  // namespace tovran
