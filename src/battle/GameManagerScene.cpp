// The game manager's members that run once a scene or a battle, or rarely:
// its joins to and leaves from the events, the battle's start and end, deaths,
// experience and the status events. They are kept apart from the turn loop and
// the skill queue, whose hot paths need the inlining room of their own file
// that these members' event and random-pick templates would otherwise take.
#include "battle/GameManager.h"

#include "battle/BattleHelpers.h"
#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManagerValues.h"
#include "battle/GameServices.h"
#include "battle/SlotManager.h"
#include "bridge/InterfaceView.h"
#include "bridge/Views.h"
#include "data/Data.h"
#include "data/Item.h"
#include "data/ListRandomUtility.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/Log.h"

namespace tovran {

namespace {

using AT = AttributeType;
using battle::IsDead;
using battle::When;
using game_manager::NameOf;
using game_manager::Whole;

}  // namespace

// ---- Component lifecycle --------------------------------------------------------

[[gnu::cold]] void GameManager::Awake() {
    engine::Singleton<GameManager>::Awake();
    // Diagnostics would flood a player's terminal; warnings and errors still
    // reach the log file.
    engine::Log::SetEnabled(false);
}

[[gnu::cold]] GameManager::GameManager() {
    BattleServices::AnswerRecords();
}

// Made and dropped once a scene: the queue's and the deaths' storage is let go
// out of line.
[[gnu::cold]] GameManager::~GameManager() = default;

void GameManager::Start() {}

// Each join here has its matching leave in OnDisable, with the same handler. A join added to one
// needs its leave in the other, or the event would go on calling a manager that is disabled or
// gone.
[[gnu::cold]] void GameManager::OnEnable() {
    EventManager::OnStatusEvent.Join(this, &GameManager::OnStatusEvent);
    EventManager::OnPlayCardEvent.Join(this, &GameManager::OnPlayCardEvent);
    EventManager::OnBattleStartEvent.Join(this, &GameManager::OnBattleStartEvent);
    EventManager::OnTurnStartEvent.Join(this, &GameManager::OnTurnStartEvent);
    EventManager::OnTurnEndEvent.Join(this, &GameManager::OnTurnEndEvent);
    EventManager::OnUnitDeathEvent.Join(this, &GameManager::OnUnitDeathEvent);
    EventManager::OnCardSelectedEvent.Join(this, &GameManager::OnCardSelectedEvent);
}

[[gnu::cold]] void GameManager::OnDisable() {
    EventManager::OnStatusEvent.Leave(this, &GameManager::OnStatusEvent);
    EventManager::OnPlayCardEvent.Leave(this, &GameManager::OnPlayCardEvent);
    EventManager::OnBattleStartEvent.Leave(this, &GameManager::OnBattleStartEvent);
    EventManager::OnTurnStartEvent.Leave(this, &GameManager::OnTurnStartEvent);
    EventManager::OnTurnEndEvent.Leave(this, &GameManager::OnTurnEndEvent);
    EventManager::OnUnitDeathEvent.Leave(this, &GameManager::OnUnitDeathEvent);
    EventManager::OnCardSelectedEvent.Leave(this, &GameManager::OnCardSelectedEvent);
}

// ---- Battle start ----------------------------------------------------------------

[[gnu::cold]] void GameManager::OnBattleStartEvent(int scene) {
    engine::Log::Info("GameManager OnBattleStartEvent");
    // Returns before anything is cleared, so a refused start leaves the queue, the sequences and
    // the state as they were.
    if (!player) {
        engine::Log::Error("GameManager OnBattleStartEvent: no player unit; battle not started");
        return;
    }
    // Sequences stop before the queue and the records are cleared. One left over from the last
    // battle, such as a pending GameOverDelay, would otherwise wake up inside the new one.
    StopAllSequences();
    skillInfos.clear();
    isSkillRunning = false;
    // A player unit carried over into this battle would still be on record from an earlier death,
    // and OnUnitDeathEvent would then ignore its next one.
    deathAnnounced_.clear();
    deathHandled_.clear();
    fireAgainDepth_ = 0;
    tempCopyCard.reset();
    tempCopyCardTarget.reset();
    lastTargetUnits.clear();
    lastTargetCards.clear();
    lastAttacker.reset();

    player->SetUnitState(UnitState::Stand);
    GameServices::UIBattleStart();
    // Comes before the cards' BattleStart, since it zeroes the card counts on the player and would
    // wipe any that were set there.
    ResetBattle(false);
    selectedUnit.reset();
    if (CardManager* cards = CardManager::GetInstance()) cards->BattleStart();
    GameServices::UIShowCardsCount();
    // The level is worked out afresh from the stored total. Passing false keeps levels that were
    // already earned from firing their LevelUp moments again.
    SetPlayerEXP(Whole(player->GetBasicAttribute(AT::ExpGained)), false);
    // Set before the first moments fire, because OnUnitDeathEvent drops deaths while the state is
    // BattleEnd. The 6 written below is GameStart in number form, for content that reads the
    // attribute.
    gameState = GameState::GameStart;
    player->SetBasicAttribute(AT::GameState, 6);
    // The GameStart moment belongs to scene 0 with an endless count of 0. Its firings get their
    // run of the queue here, ahead of the BattleStart moments below.
    if (scene == 0 && GameServices::GetEndLessTimes() == 0) {
        TriggerUnit(player, When(UnitType::Self, TriggerState::GameStart), nullptr);
        CheckSkillPool();
    }
    if (CampManager* camp = CampManager::GetInstance()) {
        camp->TriggerAllUnit(nullptr, When(UnitType::Self, TriggerState::BattleStart));
        camp->ClearActed();
    }
    player->SetBasicAttribute(AT::CurScene, static_cast<float>(scene));
    StartWaitChangeCamp();
}

// Clears what lasts for one battle only. HealthPoint, Level, ExpGained and GameState are not in
// the list, so they carry over. The turn counter and the pass flag are reset even without a
// player, and buffs stay when the game is being left.
[[gnu::cold]] void GameManager::ResetBattle(bool isExitGame) {
    engine::Log::Info("ResetBattle");
    curTurn = 0;
    isTurnButtonPressed = false;
    if (!player) return;
    for (AT a :
         {AT::Acted, AT::Defense, AT::Energy, AT::HeroSkillEnergy, AT::LibraryTopIsAttack,
          AT::LibraryTopIsCurse, AT::LibraryTopIsSkill, AT::LibraryCardEnergyCost,
          AT::CurLibraryCardCount, AT::CurDiscardCardCount, AT::CurHandCardCount,
          AT::CurHandCardCountSub1, AT::CurEquipmentCount, AT::CurHandCurseCardCount, AT::CurTurn,
          AT::CurUnitCardsCount, AT::CurTargetDamage, AT::CurTargetHP, AT::CurTargetUnitCardsCount})
        player->SetBasicAttribute(a, 0);
    if (!isExitGame) player->RemoveAllBuff();
}

// ---- Deaths and the end of a battle ----------------------------------------------

[[gnu::cold]] void GameManager::OnUnitDeathEvent(UnitPtr unit) {
    // Victory sets BattleEnd before it kills the remaining units, so deaths reported from there
    // end here and cannot start a second victory.
    if (gameState == GameState::BattleEnd || !unit) return;
    // A unit dies once; a second report of the same death is not counted again.
    if (!deathHandled_.insert(unit).second) return;
    engine::Log::InfoOf([&unit] { return "OnUnitDeathEvent " + NameOf(unit); });
    if (CampManager* camp = CampManager::GetInstance()) {
        UnitList alive = camp->GetAllAliveUnits();
        for (size_t i = alive.size(); i-- > 0;)
            if (alive[i] && alive[i] != player) alive[i]->RemoveReleasedBuff();
    }
    // The player's death is decided before the victory check. If the last enemy falls afterwards,
    // its death is dropped by the state test above and the defeat stands.
    if (unit == player) {
        gameState = GameState::BattleEnd;
        player->SetBasicAttribute(AT::GameState, 4);
        StartGameOverDelay();
        return;
    }
    SlotManager* slots = SlotManager::GetInstance();
    // This handler ends the battle at once only when there is a boss. In a battle without one, the
    // last enemy's death passes through here without a victory.
    if (!AnyEnemyAlive() && slots && slots->hasBoss) Victory();
}

[[gnu::cold]] void GameManager::Victory() {
    // A second call returns here, so the closing moments, the killing of units and the delay run
    // once. Both the field and the player's attribute (4 is BattleEnd) must agree; without a
    // player the test does not hold.
    if (gameState == GameState::BattleEnd && player &&
        Whole(player->GetBasicAttribute(AT::GameState)) == 4)
        return;
    GameServices::UIDisableButtonPass();
    gameState = GameState::BattleEnd;
    if (player) player->SetBasicAttribute(AT::GameState, 4);
    BattleEndEvent();
    GameServices::KillAllUnit();
    StartBattleEndDelay();
}

// The closing moments fire while the battle's attributes and buffs are still in place; ResetBattle
// wipes them only afterwards. Victory calls this before KillAllUnit, so units that are still alive
// get their moments too.
[[gnu::cold]] void GameManager::BattleEndEvent() {
    GameServices::AchieveBattleEnd();
    if (CampManager* camp = CampManager::GetInstance()) {
        camp->TriggerAllUnit(nullptr, When(UnitType::Self, TriggerState::BattleEnd));
        camp->TriggerAllUnit(nullptr, When(UnitType::Self, TriggerState::LeaveHand));
    }
    ResetBattle(false);
}

[[gnu::cold]] void GameManager::StartGameOverDelay() {
    StartSequence("GameOverDelay", GameOverDelay());
}

[[gnu::cold]] engine::Sequence GameManager::GameOverDelay() {
    GameServices::ShowPlayerDialog(GameServices::GetText("PopupDesc5"), true);
    // Keeps the message up for 2.2 seconds before GameOver is raised. A battle started in the
    // meantime stops this sequence, and GameOver is then not raised.
    co_await engine::WaitSeconds{2.2f};
    EventManager::GameOver();
}

[[gnu::cold]] void GameManager::StartBattleEndDelay() {
    StartSequence("BattleEndDelay", BattleEndDelay());
}

[[gnu::cold]] engine::Sequence GameManager::BattleEndDelay() {
    // After a fixed second the end is held back frame by frame, until no card choice, dialogue,
    // pop-up, interface entry or queued skill is left.
    co_await engine::WaitSeconds{1.0f};
    while (AnyWaitHolds()) co_await engine::WaitEndOfFrame{};
    GameServices::HidePlayerDialog();
    if (CardManager* cards = CardManager::GetInstance()) {
        // The position attribute holds an AttributeType number, here ToLibrary. Only this record
        // changes; the cards themselves stay in handCards, which the loop below walks again.
        for (const ItemPtr& c : cards->handCards)
            if (c) c->SetBasicAttribute(AT::CurCardPosition, static_cast<float>(AT::ToLibrary));
        cards->RemoveAllCardsBuff();
        for (const ItemPtr& c : cards->handCards) {
            if (!c) continue;
            // The flag is set on the card whether or not it has a view, so a card without one is
            // also closed to input.
            c->raycast = false;
            if (CardView* widget = c->uiFightItem.Get()) widget->SetInteractive(false);
        }
    }
    EventManager::BattleEnd();
}

// ---- Experience ---------------------------------------------------------------------

[[gnu::cold]] void GameManager::SetPlayerEXP(int totalEXP, bool triggerLevelUp) {
    // Kept from before the walk, so that the loop below can tell how many levels were gained.
    const int oldLevel = playerLevel;
    if (totalEXP < 1) {
        maxExp = 1;
    } else {
        int level = 1;
        int remain = totalEXP;
        int cost = 1;
        bool found = false;
        for (int step = 0; step < 99999; ++step) {
            // A level costs its own number, and 30 from level 30 on. A total of 7 pays 1, 2 and 3,
            // which leaves 1 at level 4, short of its cost of 4: playerLevel 4, remainExp 1,
            // maxExp 4. A total of 465 pays 435 for levels 1 to 29 and 30 for level 30, giving
            // level 31 with nothing over.
            cost = level < 30 ? level : 30;
            if (remain < cost) {
                found = true;
                break;
            }
            remain -= cost;
            ++level;
        }
        // At the step cap the level and remainder stay, but the cost shown
        // is the one of the level the walk stopped at.
        maxExp = level < 30 ? level : 30;
        if (found) {
            playerLevel = level;
            remainExp = remain;
        }
    }
    // One moment for each level gained: going from 2 to 5 fires three. An unchanged or lower level
    // fires none. The Level attribute is written after the loop, so during these moments it still
    // holds its former value.
    if (triggerLevelUp && player)
        for (int l = oldLevel; l < playerLevel; ++l) {
            engine::Log::Info("level up");
            TriggerUnit(player, When(UnitType::Self, TriggerState::LevelUp), nullptr);
        }
    if (player) player->SetBasicAttribute(AT::Level, static_cast<float>(playerLevel));
    EventManager::UIAction(EXPPayload{playerLevel, maxExp, remainExp});
}

// ---- Status events and the player's piles -----------------------------------------

[[gnu::cold]] void GameManager::OnStatusEvent(StatusPtr status) {
    if (!status) return;
    // Works on a copy of the list, so the random pick below narrows this event's entries and
    // leaves the status itself whole.
    std::vector<DataPtr> entries = status->list;
    if (status->effectiveType == EffectiveType::RandomEffective)
        entries = ListRandomUtility::GetRandom(entries, status->randomCount, SeedKey::None, false);
    // Skills go into a status of their own, so FollowUpEffect is handed nothing but skills. The
    // other kinds are raised as events by the switch below, which passes over skills.
    auto skills = std::make_shared<Status>();
    for (const DataPtr& d : entries)
        if (d && d->dataType == DataType::Skill) skills->AddData(d);
    FollowUpEffect(player, skills, nullptr, nullptr);
    for (const DataPtr& d : entries) {
        if (!d) continue;
        // The value's meaning depends on the kind: a quantity for Item, a state for Dialog and
        // Interact, an argument for Event. The remaining cases use the ID alone.
        const int v = Whole(d->value);
        switch (d->dataType) {
            case DataType::Item:
                EventManager::ItemQuantityChange(d->ID, v);
                break;
            case DataType::Dialog:
                EventManager::Dialog(d->ID, static_cast<DialogState>(v));
                break;
            case DataType::Event:
                EventManager::ResultEvent(static_cast<ResultEventType>(d->ID), v);
                break;
            case DataType::ObjectEvent:
                EventManager::ObjectEvent(d->ID);
                break;
            case DataType::Interact:
                EventManager::InteractObject(d->ID, static_cast<InteractState>(v));
                break;
            case DataType::UnlockItem:
                EventManager::UnlockCard(d->ID);
                break;
            case DataType::UnlockUnit:
                EventManager::UnlockUnit(d->ID);
                break;
            default:
                break;
        }
    }
    // Runs last, so skills still waiting in the queue resolve after the events of all entries have
    // been raised.
    CheckSkillPool();
}

[[gnu::cold]] void GameManager::KillPlayerByEmptyPiles() {
    if (!player || IsDead(player)) return;
    engine::Log::Info("player.SetBasicAttribute (AttributeType.HealthPoint, 0);");
    // Health and unit state are written before the death is announced, so listeners already find a
    // dead player. They also make a repeated call stop at the IsDead test.
    player->SetBasicAttribute(AT::HealthPoint, 0);
    player->SetUnitState(UnitState::Dead);
    EventManager::UnitDeath(player);
}

// ---- Rare waits ---------------------------------------------------------------------

[[gnu::cold]] engine::Sequence GameManager::WaitRestartCamp(UnitPtr unit) {
    while (true) {
        // Fetched anew each frame, since the interface may go away during the wait. No interface
        // counts as an empty queue, and with nothing queued the turn starts without waiting a
        // frame.
        InterfaceView* ui = InterfaceView::Current();
        if (!ui || ui->QueueLength() == 0) break;
        co_await engine::WaitEndOfFrame{};
    }
    EventManager::TurnStart(unit);
}

[[gnu::cold]] engine::Sequence GameManager::ResumeSkillPool() {
    // The frame's pause is what lets the game go on between two long runs of the queue.
    co_await engine::WaitEndOfFrame{};
    CheckSkillPool();
}

[[gnu::cold]] engine::Sequence GameManager::PlayTempCopyCard() {
    co_await engine::WaitEndOfFrame{};
    while (InterfaceHoldsSkills()) co_await engine::WaitEndOfFrame{};
    EventManager::UIAction(ActionDelayPayload{}, 0.2f);
    // Checked only after the waits, as the copy may have been dropped meanwhile. The card and
    // target are passed by value, so the play keeps hold of them even if the members are reset
    // during it.
    if (tempCopyCard) OnPlayCardEvent(tempCopyCard, tempCopyCardTarget, tempCopyCard->dropPile);
}

}  // namespace tovran
