#pragma once
// The start of each scene of a run: it picks the current scene record, shows
// its background, and by the run's state shows the reward screen again,
// reopens the shop, continues a battle from its snapshot or starts a new
// battle. It keeps the scene's live event objects, draws the units of each
// board row and the scene's boss.
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "bridge/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "run/RunEnums.h"

namespace tovran {

class Archive;
class Scene;
class InteractObjectRecord;

class SceneManager : public engine::Singleton<SceneManager> {
public:
    // The skill fired on the player when the reward screen is shown again.
    static constexpr int kContinueRewardSkill = 623;
    // The dialogue of a run's start reward.
    static constexpr int kStartRewardDialog = 66;
    // The template of an event object whose content names no template of its own.
    static constexpr const char* kEventObjectTemplate = "EventObject";

    // One live event object of the scene.
    struct LiveObject {
        int ID = 0;
        std::shared_ptr<InteractObjectRecord> record;
        engine::Ref<engine::GameObject> object;
    };

    engine::Ref<engine::GameObject> campTransform;
    engine::Ref<engine::GameObject> eventTransform;
    // Names of the landscape and portrait background pictures shown, and which is visible.
    std::string backgroundH;
    std::string backgroundV;
    bool portraitShown = false;
    std::shared_ptr<Scene> currentScene;
    std::vector<LiveObject> interactObjects;
    int lastGroupIndex = 0;
    int roomID = 0;
    int sceneStartEventIndex = 0;
    std::string nextSceneName;

    // The scene's set-up adds the board's questions to the battle hooks it installs.
    static void AddBattleHooks(BattleServices::Hooks& hooks);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    std::shared_ptr<Scene> GetCurrentScene() const;
    bool Clearance() const;
    std::vector<int> GetSlotUnitID(int row, int maxCol) const;
    // A boss unit identifier, or -1 when the scene names none.
    int GetRandomBossID() const;
    void CreateEventObject(const std::shared_ptr<InteractObjectRecord>& record);
    const LiveObject* GetEventObject(int ID) const;
    void SetAllInteractState(InteractState interactState);
    void SetAllInteractEnabled(bool enabled);
    void SetBackground();
    void OnInteractObjectEvent(int ID, InteractState interactState);
    bool AllSceneStartEventFinish() const { return true; }
    void OnPlayerDeath() {}
    void BossBattleStart() {}

private:
    static void LogSceneStart(const Archive& run, ArchiveState savedState);
};

}  // namespace tovran
