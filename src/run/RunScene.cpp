/*
 * Wires the run's managers into a scene and into the hooks through which battle and data code
 * reach the run. InstallRunSeams sets the process-wide queries and tables, and AddRunLayer then
 * builds the managers for each holder. The queries look up the current scene or manager when they
 * are called, so they can be installed before those exist and keep working when a scene changes.
 */
#include "run/RunScene.h"

#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/GameManager.h"
#include "data/DataHooks.h"
#include "data/RecordServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/SaveManager.h"
#include "run/SceneManager.h"
#include "run/ScoreManager.h"
#include "run/ShopManager.h"

namespace tovran {

RunLayer AddRunLayer(engine::GameObject& holder, bool isMainScene) {
    RunLayer layer;
    layer.score = holder.AddComponent<ScoreManager>();
    layer.achieve = holder.AddComponent<AchieveManager>();
    layer.bag = holder.AddComponent<BackPackManager>();
    layer.shop = holder.AddComponent<ShopManager>();
    layer.scenes = holder.AddComponent<SceneManager>();
    layer.archive = holder.AddComponent<ArchiveManager>();
    // Set only after AddComponent has returned, so nothing that runs inside that call can rely on
    // this flag.
    layer.archive->isMainScene = isMainScene;
    // The four managers fill in one shared local set, which must be complete before the single
    // Install below passes it on.
    BattleServices::Hooks hooks;
    ArchiveManager::AddBattleHooks(hooks);
    SceneManager::AddBattleHooks(hooks);
    BackPackManager::AddBattleHooks(hooks);
    AchieveManager::AddBattleHooks(hooks);
    BattleServices::Install(hooks);
    return layer;
}

void InstallRunSeams(const RunSeamOptions& options) {
    SaveManager::InstallDataHooks();
    DataHooks::SetMainSceneQuery([] {
        engine::Scene* s = engine::Scenes::Current();
        return s && s->name() == "Main";
    });
    // Without the option no query is set here, so whatever DataHooks already holds stays in force.
    if (options.seedEveryStream) DataHooks::SetChallengeRunQuery([] { return true; });
    DataHooks::SetPlayerQuery([]() -> UnitPtr {
        GameManager* g = GameManager::GetInstance();
        return g ? g->player : nullptr;
    });
    RecordServices::Hooks records;
    records.getText = options.getText;
    // With no backpack manager alive the count is 0, so the caller can't tell that from a backpack
    // without the card.
    records.countBackpackCards = [](int itemID) {
        BackPackManager* b = BackPackManager::GetInstance();
        return b ? b->GetItemCount(itemID) : 0;
    };
    records.countAliveUnits = [](int unitID) {
        CampManager* c = CampManager::GetInstance();
        return c ? static_cast<int>(c->GetAliveUnitsByID(unitID).size()) : 0;
    };
    RecordServices::Install(records);
    AchieveManager::ProvideTable();
    ScoreManager::ProvideTable();
}

}  // namespace tovran
