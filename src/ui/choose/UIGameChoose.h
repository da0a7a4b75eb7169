#pragma once
// The character and game choice: one playable character at a time, large,
// with arrows through the roster; the difficulty among the levels unlocked
// for that character; the run modifiers; the start of the run; and the
// character's standard leaderboard, which needs a player name (the name
// window asks for one first).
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
using UnitPtr = std::shared_ptr<Unit>;

// One character of the roster.
struct GameData {
    UnitPtr unit;
    bool isUnlock = false;
};

class UIGameChoose : public engine::Component {
public:
    std::vector<GameData> gameDatas;
    int selectIndex = 0;
    int pageCount = 0;
    int hardLevel = 1;
    int maxHardLevel = 1;
    int realMaxHardLevel = 1;
    LeaderboardList rank;

    engine::Ref<engine::Image> iconI;
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Text> hardLevelT;
    engine::Ref<engine::Text> hardTitle;
    engine::Ref<UIButton> hardLeft;
    engine::Ref<UIButton> hardRight;
    engine::Ref<engine::GameObject> hardLock;
    engine::Ref<engine::GameObject> unlock;
    engine::Ref<engine::Text> unlockT;
    engine::Ref<UIButton> playerLeft;
    engine::Ref<UIButton> playerRight;
    engine::Ref<UIButton> customButton;
    engine::Ref<UIButton> startButton;
    engine::Ref<UIButton> returnButton;
    engine::Ref<UIButton> rankButton;
    engine::Ref<engine::GameObject> difficultyT;
    // Two picture names per roster place: unlocked, then locked.
    std::vector<std::string> sprites;

    // Where the widgets stand in each layout (from the tuning file).
    struct Places;

    // The panel from content/ui/UIGameChoose.json, filling the parent, its
    // buttons bound; hidden ranking view.
    static UIGameChoose* Build(engine::GameObject* parent);

    void OnEnable() override;
    void OnDisable() override;

    void Init(const std::vector<UnitPtr>& units);
    void SetDeviceOrientationState();
    // The menu has no orientation watch: a turned screen is followed here.
    void LateUpdate() override;
    void ShowSelectInfo();
    void ShowHardLevel();
    void TurnPage(int step);
    void ChangeHardLevel(int step);
    void StartGame();
    void ChooseAttribute();
    void Return();
    void ShowRank();
    void ChooseEnd();
    void ChangeRanking(int step);
    bool RankShown() const;
    // The shown character's entry, or null without one.
    const GameData* Selected() const;

private:
    void OnMyStdScore(int score, int rank, int count);
    void OnStdLeaderboard(std::vector<std::string> names, std::vector<int> scores);
    void OnNameReceived(std::string result);
    void SetRoster();
    // The picture of roster place index, by the panel's list of names; the
    // character's own large picture when the list has none for that place.
    std::string PictureOf(size_t index, bool unlocked) const;
    std::string RoleName() const;

    std::shared_ptr<Places> places_;
    engine::Color lockedTint_{0.35f, 0.35f, 0.4f, 1};
    int laidOutPortrait_ = -1;  // the shape last laid out: -1 none yet, 0 landscape, 1 portrait
};

}  // namespace tovran
