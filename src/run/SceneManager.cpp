/*
 * Brings a scene of a run to life from its saved archive and answers the battle's questions about
 * which units stand on the board. Start reads the current run, finds the scene record by its
 * sceneIndex and branches on archiveState into reward, shop or fight, driving the other managers
 * in a fixed order and then raising the event that sets play going. Through AddBattleHooks the
 * battle code reaches GetCurrentScene, GetSlotUnitID and GetRandomBossID without holding the
 * manager. Interactable objects follow a separate path: OnInteractObjectEvent adds them to
 * interactObjects or removes them, and the SetAll methods work over that list.
 */
#include "run/SceneManager.h"

#include <cmath>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "battle/InteractObject.h"
#include "battle/SlotManager.h"
#include "bridge/InterfaceView.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "data/InteractObjectDB.h"
#include "data/InteractObjectRecord.h"
#include "data/ListRandomUtility.h"
#include "data/RecordServices.h"
#include "data/Scene.h"
#include "data/SceneDB.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/RunHelpers.h"

namespace tovran {

namespace {
using run::Table;
using run::Truncated;
using AT = AttributeType;

}  // namespace

// Each hook looks the manager up when it is called instead of capturing it now, so the hooks can
// be installed before a SceneManager exists and hold no pointer to one that has gone. Without a
// manager they answer null, an empty list or -1.
void SceneManager::AddBattleHooks(BattleServices::Hooks& hooks) {
    hooks.getCurrentScene = [] {
        SceneManager* m = GetInstance();
        return m ? m->GetCurrentScene() : nullptr;
    };
    hooks.getSlotUnitIDs = [](int row, int maxCol) {
        SceneManager* m = GetInstance();
        return m ? m->GetSlotUnitID(row, maxCol) : std::vector<int>{};
    };
    hooks.getRandomBossID = [] {
        SceneManager* m = GetInstance();
        return m ? m->GetRandomBossID() : -1;
    };
}

// Paired with OnDisable: the listener is registered with this object's address, so it has to be
// taken off again with the same object and method.
void SceneManager::OnEnable() {
    EventManager::OnInteractObjectEvent.Join(this, &SceneManager::OnInteractObjectEvent);
}

void SceneManager::OnDisable() {
    EventManager::OnInteractObjectEvent.Leave(this, &SceneManager::OnInteractObjectEvent);
}

// Looks the scene up afresh from the run's sceneIndex at each call, whereas the currentScene field
// holds what Start found. Null means no run, no scene table or no record for that index.
std::shared_ptr<Scene> SceneManager::GetCurrentScene() const {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    auto scenes = Table<SceneDB>();
    if (!archive || !archive->currentArchive || !scenes) return nullptr;
    return scenes->GetSceneByOrder(archive->currentArchive->sceneIndex);
}

bool SceneManager::Clearance() const {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    auto scenes = Table<SceneDB>();
    if (!archive || !archive->currentArchive || !scenes) return false;
    // True on the last scene or beyond: with three scenes, index 2 gives 2 >= 2. The size is cast
    // to int before the subtraction, since an unsigned 0 - 1 would wrap to a huge number for an
    // empty table.
    return archive->currentArchive->sceneIndex >= static_cast<int>(scenes->scenes.size()) - 1;
}

void SceneManager::Start() {
    engine::Scene* scene = engine::Scenes::Current();
    // The main menu has its own panels; nothing of a run starts there.
    if (scene && scene->name() == "Main") return;
    ArchiveManager* archive = ArchiveManager::GetInstance();
    if (!archive || !archive->currentArchive) {
        engine::Log::Error("SceneManager: no current run; the scene does not start");
        return;
    }
    EventManager::CardSpeedSelected(archive->GetCardSpeedUp());
    currentScene = GetCurrentScene();
    if (!currentScene) {
        engine::Log::Error("SceneManager: the run's scene " +
                           std::to_string(archive->currentArchive->sceneIndex) +
                           " is not in the scene table");
        return;
    }
    backgroundH = currentScene->backgroundName;
    backgroundV = currentScene->backgroundVName;
    SetBackground();

    Archive& run = *archive->currentArchive;
    // Kept apart because the reward branch overwrites run.archiveState below, while the log line
    // has to tell the state the run was loaded with.
    const ArchiveState savedState = run.archiveState;
    GameManager* game = GameManager::GetInstance();
    CardManager* cards = CardManager::GetInstance();
    CampManager* camp = CampManager::GetInstance();
    // Shared by the reward and shop branches. The player must be created first, because the
    // experience is read from the player's own ExpGained attribute. The fight branch does not use
    // it: there the cards come from the archive through SetArchiveCards, not from BattleStart.
    auto startPlayer = [&] {
        if (camp) camp->CreatePlayer();
        if (game && game->player)
            game->SetPlayerEXP(Truncated(game->player->GetBasicAttribute(AT::ExpGained)), false);
        if (cards) cards->BattleStart();
    };
    switch (run.archiveState) {
        case ArchiveState::Reward:
        case ArchiveState::ContinueReward: {
            // Reward becomes ContinueReward, and both states lead into this branch, so a run
            // loaded again in either state comes back to the reward.
            run.archiveState = ArchiveState::ContinueReward;
            startPlayer();
            if (game && game->player) {
                game->SetState(GameState::GameStart);
                // The reward is brought back by firing a skill on the player, with the player
                // created and the GameStart state set beforehand. The skill pool is checked after
                // the skill has been fired.
                auto skill = MakeData(DataType::Skill, kContinueRewardSkill, 1);
                skill->valueType = ValueType::Value;
                game->FireSkill(game->player, skill, nullptr, nullptr, true);
                game->CheckSkillPool();
                game->StartBattleEndDelay();
            }
            break;
        }
        case ArchiveState::Shop:
            startPlayer();
            EventManager::ResultEvent(ResultEventType::Shop, 0);
            break;
        // Rebuilds the battle before any event is raised: slots, then the player, then the cards,
        // then the cards lying under the slots. The saved turn number decides how play goes on: 0
        // starts a new battle, another number resumes the saved one.
        case ArchiveState::Fight: {
            if (SlotManager* slots = SlotManager::GetInstance()) slots->GenerateSlot();
            if (camp) camp->CreatePlayer();
            if (cards) cards->SetArchiveCards();
            if (SlotManager* slots = SlotManager::GetInstance()) slots->ArchivePutUnderCards();
            // As saved: before the turn that starts now draws its cards.
            LogSceneStart(run, savedState);
            const int gameTurn = archive->sceneObject.gameTurn;
            // Both conditions matter: the flag alone would open the start reward dialogue again
            // when a battle is resumed in a later turn.
            if (run.startGameReward && gameTurn == 0)
                EventManager::Dialog(kStartRewardDialog, DialogState::Start);
            if (gameTurn != 0 && game && game->player) {
                game->SetPlayerEXP(Truncated(game->player->GetBasicAttribute(AT::ExpGained)),
                                   false);
                // The game state is saved as a number among the player's attributes, so it is cut
                // to an integer and cast back. It is put in place before TurnStart, so listeners
                // to that event already find the restored state.
                game->SetState(static_cast<GameState>(
                    Truncated(game->player->GetBasicAttribute(AT::GameState))));
                EventManager::TurnStart(game->player);
            } else {
                EventManager::BattleStart(run.sceneIndex);
            }
            break;
        }
    }
    // The fight branch has written its line already, before its turn began. The other states are
    // logged here, after the branch has created the player and run its steps.
    if (savedState != ArchiveState::Fight) LogSceneStart(run, savedState);
    // Runs for each state that reaches this point, so a continued scene also clears SceneFinish
    // and reports the run's unit again.
    if (AchieveManager* achieve = AchieveManager::GetInstance()) {
        achieve->ClearAchievement(AchieveType::SceneFinish);
        achieve->SetAchievement(AchieveType::Player, run.unitID, 0);
    }
    // Music belongs to the presentation layer.
}

// What the scene starts from, as one line: the run continued after a crash
// can be checked against the save files it was read from.
void SceneManager::LogSceneStart(const Archive& run, ArchiveState savedState) {
    // Managers that are absent count as zero in the line, so logging cannot stop a scene from
    // starting.
    ArchiveManager* archive = ArchiveManager::GetInstance();
    BackPackManager* backpack = BackPackManager::GetInstance();
    const int turn = archive ? archive->sceneObject.gameTurn : 0;
    std::string line = "scene start: run " + std::to_string(run.ID) + ", scene " +
                       std::to_string(run.sceneIndex) + ", state " +
                       std::to_string(static_cast<int>(savedState)) + ", turn " +
                       std::to_string(turn) + ", coins " +
                       std::to_string(backpack ? Truncated(backpack->GetCoin()) : 0) + ", deck " +
                       std::to_string(backpack ? backpack->ItemEffects().size() : 0);
    CardManager* cards = CardManager::GetInstance();
    // Card counts are added for a resumed battle only, that is a fight with a turn above 0. In the
    // text "life" is the size of libraryCards and "armour" the size of discardCards.
    if (cards && savedState == ArchiveState::Fight && turn > 0)
        line += "; cards: life " + std::to_string(cards->libraryCards.size()) + ", hand " +
                std::to_string(cards->handCards.size()) + ", armour " +
                std::to_string(cards->discardCards.size()) + ", equipped " +
                std::to_string(cards->equippedCards.size());
    engine::Log::Info(line);
}

void SceneManager::SetBackground() {
    InterfaceView* ui = InterfaceView::Current();
    // Without an interface view the orientation counts as 3, which leaves portraitShown false.
    // Both picture names are kept in any case; this method just chooses between them.
    const int orientation = ui ? ui->GetDeviceOrientation() : 3;
    portraitShown = orientation == 5 || orientation == 6;
}

void SceneManager::OnInteractObjectEvent(int ID, InteractState state) {
    if (state == InteractState::Start || state == InteractState::FarStart) {
        auto table = Table<InteractObjectDB>();
        auto record = table ? table->GetInteractObjectByID(ID) : nullptr;
        if (!record) {
            engine::Log::Warning("OnInteractObjectEvent: object " + std::to_string(ID) +
                                 " is not in the interactable-object table");
            return;
        }
        CreateEventObject(record);
    } else if (state == InteractState::Finish) {
        // Takes away the first entry with this ID. If the same ID was started twice there are two
        // entries, and the later one stays until another Finish. The loop must stop after the
        // erase, which makes its iterator invalid.
        for (auto it = interactObjects.begin(); it != interactObjects.end(); ++it) {
            if (it->ID != ID) continue;
            // The object is destroyed before the entry is erased, because the entry holds the
            // reference used to reach it.
            if (it->object) engine::Destroy(it->object.Get());
            interactObjects.erase(it);
            break;
        }
    }
}

void SceneManager::CreateEventObject(const std::shared_ptr<InteractObjectRecord>& record) {
    if (!record) return;
    // The screen gives the objects a layer of its own; headless they hang
    // under this manager.
    engine::GameObject* parent = eventTransform ? eventTransform.Get() : gameObject();
    // Three tries in turn: a template named by the record, the general event template, and at last
    // a bare object with the record's name. The code below therefore works with an object that may
    // lack any component.
    engine::GameObject* object = engine::Instantiate(record->interactName, parent);
    if (!object) object = engine::Instantiate(kEventObjectTemplate, parent);
    if (!object) object = engine::GameObject::Create(record->interactName, parent);
    // The live object carries the record's rules, so a click or a contact
    // raises what the table gives it.
    InteractObject* rules = object->GetComponent<InteractObject>();
    if (!rules) rules = object->AddComponent<InteractObject>();
    rules->interactName = record->interactName;
    rules->ID = record->ID;
    rules->position = record->position;
    // A status missing from the record leaves the one the template's component brought. The plain
    // fields and events around it are overwritten without such a test.
    if (record->status) rules->status = record->status;
    if (record->clickStatus) rules->clickStatus = record->clickStatus;
    rules->openEvent = record->openEvent;
    rules->closeEvent = record->closeEvent;
    rules->objectEvents = record->objectEvents;
    rules->animator.Reset(object->GetComponent<engine::Animator>());
    interactObjects.push_back({record->ID, record, object});
}

// The pointer leads into the interactObjects vector, so it must not be kept across an event that
// may add or remove an object. With a repeated ID the oldest entry is returned.
const SceneManager::LiveObject* SceneManager::GetEventObject(int ID) const {
    for (const LiveObject& o : interactObjects)
        if (o.ID == ID) return &o;
    return nullptr;
}

void SceneManager::SetAllInteractState(InteractState state) {
    // Works on a copy because a listener may change interactObjects while the events are raised,
    // as OnInteractObjectEvent does on Start and Finish. Walking the member itself would then use
    // invalid iterators.
    const std::vector<LiveObject> live = interactObjects;
    for (const LiveObject& o : live) EventManager::InteractObject(o.ID, state);
}

void SceneManager::SetAllInteractEnabled(bool enabled) {
    // An object's hit area is the picture on its own object; one without a
    // picture has none to switch.
    for (const LiveObject& o : interactObjects)
        if (engine::GameObject* g = o.object.Get())
            if (engine::Graphic* hit = g->GetComponent<engine::Graphic>())
                hit->raycastTarget = enabled;
}

// Chooses the unit IDs of one board row. Effects from index 1 on each contribute their own
// randomCount of units, effect 0 is the pool that fills the remaining columns, and the lot is then
// mixed. For maxCol 5 and one further effect with randomCount 2, two units come from that effect
// and three from the pool.
std::vector<int> SceneManager::GetSlotUnitID(int row, int maxCol) const {
    std::vector<int> result;
    // The hook may ask before Start has set currentScene, so the scene is then looked up from the
    // run.
    if (!currentScene && !GetCurrentScene()) return result;
    std::shared_ptr<Scene> scene = currentScene ? currentScene : GetCurrentScene();
    LevelPtr level = scene->GetLevelByOrder(row);
    if (!level || level->effects.empty()) return result;
    std::vector<DataPtr> drawn;
    for (size_t i = 1; i < level->effects.size(); ++i) {
        const EffectPtr& e = level->effects[i];
        if (!e || !e->status) continue;
        const int count = e->status->randomCount;
        for (const DataPtr& d :
             ListRandomUtility::GetRandom(e->status->list, count, SeedKey::Level, false))
            drawn.push_back(d);
        maxCol -= count;
    }
    const EffectPtr& first = level->effects[0];
    // A named empty list lets pool stay a reference, without copying the real list, when effect 0
    // or its status is missing.
    const std::vector<DataPtr> empty;
    const std::vector<DataPtr>& pool = first && first->status ? first->status->list : empty;
    // Counts down even when a draw yields nothing, so an empty pool ends the loop and gives a
    // shorter row. If the effects above used up all the columns, maxCol is 0 or less and nothing
    // is drawn here.
    for (; maxCol > 0; --maxCol) {
        DataPtr d = ListRandomUtility::GetRandom(pool, SeedKey::Level);
        if (d) drawn.push_back(d);
    }
    for (const DataPtr& d : drawn) {
        // Each unit goes to a random place among those already set, which mixes the fixed picks
        // with the fillers. The bound is size() + 1 because the end is a place too: with two IDs
        // set there are the places 0, 1 and 2.
        const int pos =
            RecordServices::RandomRange0(static_cast<int>(result.size()) + 1, SeedKey::Level);
        result.insert(result.begin() + pos, d->ID);
    }
    return result;
}

int SceneManager::GetRandomBossID() const {
    std::shared_ptr<Scene> scene = currentScene ? currentScene : GetCurrentScene();
    if (!scene || !scene->bossLevel || scene->bossLevel->effects.empty() ||
        !scene->bossLevel->effects[0])
        return -1;
    DataPtr d =
        ListRandomUtility::GetRandom(scene->bossLevel->effects[0]->status->list, SeedKey::Level);
    return d ? d->ID : -1;
}

}  // namespace tovran
