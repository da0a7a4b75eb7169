#pragma once
// The ranking: the standard leaderboard of each playable character. A column
// of role buttons picks the character; the panel shows its large picture, the
// player's own score and place, and the leaderboard in pages of ten rows. The
// difficulty number beside it only counts from 1 to the number of levels.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/choose/LeaderboardList.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tovran {

class Unit;
class UIButton;
class UIToggle;
using UnitPtr = std::shared_ptr<Unit>;

class UIRankPanel : public engine::Component {
public:
    struct Role {
        int objecctID = 0;
        UnitPtr unit;
        engine::Ref<UIButton> uIButton;
    };
    std::vector<Role> roleButtons;
    int selectIndex = 0;
    int hardLevel = 1;
    int maxHardLevel = 1;
    LeaderboardList rank;

    engine::Ref<engine::Image> bigIconI;
    engine::Ref<engine::GameObject> roleParent;
    engine::Ref<UIToggle> uiToggle;
    engine::Ref<UIButton> hardLeft;
    engine::Ref<UIButton> hardRight;
    engine::Ref<engine::Text> hardLevelT;
    engine::Ref<UIButton> returnButton;

    // The panel from content/ui/UIRankPanel.json filling the parent, bound;
    // it fills itself when it starts.
    static UIRankPanel* Build(engine::GameObject* parent);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void ChooseAbilityType(int index);
    void ChangeRanking(int step);
    void ChangeHardLevel(int step);
    void ShowHardLevel();
    void SetDeviceOrientationState();
    // The menu has no orientation watch: a turned screen is followed here.
    void LateUpdate() override;
    void Return();
    std::string RoleName() const;

private:
    void OnMyStdScore(int score, int rank, int count);
    void OnStdLeaderboard(std::vector<std::string> names, std::vector<int> scores);

    struct Look;
    std::shared_ptr<Look> look_;
    int laidOutPortrait_ = -1;  // the shape last laid out: -1 none yet, 0 landscape, 1 portrait
};

}  // namespace tovran
