#pragma once
// The daily challenge: the server hands out the day's seed, and the seed alone
// decides the character, the difficulty and three run modifiers. The panel
// shows today's challenge with a countdown to the next day and its start
// button, and the daily leaderboard; the player may page back through
// earlier days (their challenge and leaderboard show, only today's starts).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "ui/choose/LeaderboardList.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tovran {

class Custom;
class Unit;
class UIButton;
using CustomPtr = std::shared_ptr<Custom>;
using UnitPtr = std::shared_ptr<Unit>;

class UIChallenge : public engine::Component {
public:
    int unitID = -1;
    std::vector<UnitPtr> units;
    int difficultyLevel = 1;
    std::vector<CustomPtr> customs;
    std::vector<engine::Ref<engine::Text>> infos;
    // Wall-clock readings (ChallengeClock): the server's time of today's
    // seed, the device's when it arrived, and their difference.
    std::int64_t serverTime = 0;
    std::int64_t receivedTime = 0;
    std::int64_t offsetTime = 0;
    int timePage = 0;
    int minTimePage = 0;
    LeaderboardList rank;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> gameInfoT;
    engine::Ref<engine::GameObject> rankT;
    engine::Ref<engine::Text> hintT;
    engine::Ref<engine::Text> lastTimeT;
    engine::Ref<engine::Image> bigIconI;
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Text> difficultyT;
    engine::Ref<engine::GameObject> attributeRect;
    engine::Ref<engine::Text> rankTimeT;
    engine::Ref<UIButton> timeL;
    engine::Ref<UIButton> timeR;
    engine::Ref<UIButton> startButton;
    engine::Ref<UIButton> returnButton;

    // The panel from content/ui/UIChallenge.json filling the parent, bound,
    // with its start button hidden until today's seed is known.
    static UIChallenge* Build(engine::GameObject* parent);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void SetDeviceOrientationState();
    // The menu has no orientation watch: a turned screen is followed here.
    void LateUpdate() override;
    void Return();
    void StartGame();
    void ChangeTime(int step);
    void ChangeRanking(int step);
    // Today's challenge is shown and may be started.
    bool TodayReady() const { return todayReady_; }
    // The shown day as "yyyyMMdd".
    std::string ShownDate() const;
    // The countdown text for a device reading now (the panel's offset applied).
    std::string CountdownText(std::int64_t localNow) const;

private:
    void OnSeed(int seed, std::string time, std::string start);
    void OnLeaderboard(std::vector<std::string> names, std::vector<int> scores);
    void OnMyScore(int score, int rank, int count);
    void OnNameReceived(std::string result);
    void ShowCustoms();
    void AskSeed(const std::string& date);
    engine::Sequence UpdateTimer();

    struct Look;
    std::shared_ptr<Look> look_;
    std::string wantedSeed_;
    bool todayReady_ = false;
    bool haveServerTime_ = false;
    int laidOutPortrait_ = -1;  // the shape last laid out: -1 none yet, 0 landscape, 1 portrait
};

}  // namespace tovran
