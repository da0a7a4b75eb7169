#pragma once
// The rules help: a paged panel, one tab button per page and the left and
// right controls stepping through the pages; each page is a picture with its
// lines of explanation. Opening it stops nothing; closing it sets the game's
// time scale back to 1 (it may be opened from the options during a run).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tovran {

class UIButton;
class UIToggle;

class UIGameHelp : public engine::Component {
public:
    engine::Ref<UIToggle> uiToggle;
    std::vector<engine::Ref<UIButton>> buttons;
    std::vector<engine::Ref<engine::GameObject>> showHelps;
    engine::Ref<engine::GameObject> selectHelp;
    int selectIndex = 0;
    engine::Ref<UIButton> leftButton, rightButton;

    // The shape the pages were built for; a turned screen builds the help
    // again on the same page.
    bool builtPortrait = false;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Init(int index);
    // Shows the page at the index (ignored outside the pages).
    void OnClick(int index);
    void OnLeftClick();
    void OnRightClick();
    void Return();

private:
    void OnKeyDown(int key);
};

}  // namespace tovran
