#pragma once
// The achievement panel: every listed achievement in a scrolled grid, two
// columns in landscape and one in portrait, rows from the top down.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "run/Achieve.h"
#include "ui/menu/UIBase.h"

namespace tovran {

class UIAchieve;

class UIAchievePanel : public UIBase {
public:
    std::vector<engine::Ref<UIAchieve>> uiAchieves;
    int col = 2;
    engine::Ref<engine::GameObject> scrollRect;
    engine::Ref<engine::GameObject> content;
    float offsetY = 16;

    void Init(const std::vector<AchievePtr>& achieves);
    void SetDeviceOrientationState();
    void Return() { DestroySelf(); }

private:
    engine::Sequence SetPosition();
};

}  // namespace tovran
