#pragma once
// The game manager of the battle scene: it starts a battle, runs the turns of
// the player and the enemies one after another, gives each turn its trigger
// moments, drives the enemies' actions, levels the player up from experience
// and ends the battle on the player's death or on victory. It also owns the
// skill queue: every firing of a skill is queued as a SkillInfo and resolved
// newest first by one non-reentrant loop that holds back while the interface
// waits for the player.
//
// The engine draws no cards and refills no energy itself: a turn's start only
// fires the TurnStart moment, and the content's effects do the rest.
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/SkillInfo.h"
#include "bridge/EventManager.h"
#include "data/Enums.h"
#include "data/TriggerTime.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"

namespace tovran {

// Phase of the battle; BattleEnd doubles as "no battle running".
enum class GameState : int {
    BattleStart = 0,
    TurnStart = 1,
    UnitTurn = 2,
    TurnEnd = 3,
    BattleEnd = 4,
    GameOver = 5,
    GameStart = 6,
};

class Data;
class AttackResolver;
class CardChoice;
class SkillResolver;

class GameManager : public engine::Singleton<GameManager> {
public:
    GameManager();
    ~GameManager() override;
    // Skill 275 (the countered play) keeps a player with empty piles alive
    // while it is queued.
    static constexpr int kCounterSkillID = 275;
    // A SkillFireAgain chain longer than this is content gone wrong: further
    // repeats are dropped with a log line so that a battle always ends.
    static constexpr int kMaxFireAgainDepth = 64;
    // The most entries the queue loop resolves in one run before it yields to
    // the next frame; a self-feeding chain of skills cannot stall the game.
    static constexpr int kMaxResolvesPerRun = 20000;

    // The skill queue; index 0 is the head.
    std::deque<SkillInfoPtr> skillInfos;
    GameState gameState = GameState::BattleEnd;
    UnitPtr player;
    // The unit whose turn it is.
    UnitPtr selectedUnit;
    // The card played last.
    ItemPtr lastPlayedCard;
    // Units hit by the last skill.
    std::vector<UnitPtr> lastTargetUnits;
    // Cards chosen by the last card choice.
    ItemList lastTargetCards;
    UnitPtr lastAttacker;
    // Object identifier and board row of the enemy whose cards are addressed
    // (the EnemyCard pile and moves to a Unit).
    int enemyCardUnitID = -1;
    int enemyCardUnitRow = -1;
    // The temporary copy of an attack card played twice, and its target.
    ItemPtr tempCopyCard;
    UnitPtr tempCopyCardTarget;
    int playerLevel = 1;
    // Experience needed from the current level to the next.
    int maxExp = 1;
    // Experience gathered towards the next level.
    int remainExp = 0;
    // Cards drawn this turn.
    int drawCardCount = 0;
    int playedCardCount = 0;
    int playedAttackCardCount = 0;
    int usedEnergyCount = 0;
    // The player's turn number in this battle.
    int curTurn = 0;
    // The current turn is being passed.
    bool isTurnButtonPressed = false;
    // A skill of the queue is being resolved.
    bool isSkillRunning = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetPlayer(const UnitPtr& unit) { player = unit; }
    void SetState(GameState state) { gameState = state; }
    // True outside a battle, and while the player's own turn runs unpassed.
    bool isPlayerTurn() const;
    int GetPlayerLevel() const { return playerLevel; }

    // ---- Lifecycle and turns ---------------------------------------------------
    void OnBattleStartEvent(int scene);
    void OnTurnStartEvent(UnitPtr unit);
    void OnTurnEndEvent(UnitPtr unit);
    void OnUnitDeathEvent(UnitPtr unit);
    void ResetBattle(bool isExitGame);
    void NextUnit();
    // Levels recomputed from the run's total experience.
    void SetPlayerEXP(int totalEXP, bool triggerLevelUp);
    void BattleEndEvent();
    // Shows the end-turn hint when no hand card can be used.
    void CheckTurnEndTip();

    // Timed sequences, started by name. A second TurnPass while one runs is
    // ignored.
    void StartTurnPass();
    void StartWaitChangeCamp();
    void StartBattleEndDelay();
    void StartGameOverDelay();

    // The five waits of the turn flow: a pending card choice or dialogue, an
    // open pop-up, a non-empty interface queue, a non-empty skill queue.
    bool AnyWaitHolds() const;
    // The queue holds back: a pending card choice or dialogue, or a pop-up.
    bool InterfaceHoldsSkills() const;

    // ---- Skill queue and triggers ---------------------------------------------
    // Trigger operations of the skill queue. Virtual so that tests can watch
    // the moments the card and board managers raise.
    virtual void MoveCardTrigger(const ItemList& cards, const TriggerTime& triggerTime);
    // The card may be a pile's own entry (the walk over every card hands
    // those): an override copies it before it changes any pile.
    virtual void TriggerItem(const ItemPtr& card, const TriggerTime& triggerTime,
                             const StatusPtr& targetStatus);
    virtual void TriggerUnit(const UnitPtr& unit, const TriggerTime& triggerTime,
                             const StatusPtr& targetStatus);
    // How many unit triggers have found effects or buffs to work on so far: a
    // sweep that sees the count unchanged had no unit act.
    unsigned UnitTriggersWorked() const { return unitTriggersWorked_; }
    // Queues a skill firing of the attacker (at the head when insert is set).
    virtual void FireSkill(const UnitPtr& attacker, const DataPtr& data, const UnitPtr& target,
                           const ItemPtr& card, bool insert);
    // Queues each entry in list order at the head, so they resolve in reverse.
    void FireSkills(const UnitPtr& attacker, const std::vector<DataPtr>& skills,
                    const UnitPtr& target, const ItemPtr& card);
    // Resolves queued skills while nothing holds the queue back.
    virtual void CheckSkillPool();
    // Resolves one queued firing; false when it did not fire.
    bool FireSkill(const SkillInfoPtr& skillInfo);
    void OnStatusEvent(StatusPtr status);

    // ---- Consequences ------------------------------------------------------------
    // Writes new health back, runs dying and death moments; true only when the
    // attacker itself died in this call.
    bool CheckDead(const UnitPtr& attacker, const StatusPtr& attackerStatus, const UnitPtr& target,
                   const StatusPtr& targetStatus, const SkillPtr& skill);
    // Carries out the non-attribute entries of a worked status for the unit it
    // belongs to.
    void FollowUpEffect(const UnitPtr& unit, const StatusPtr& status, const ItemPtr& card,
                        const UnitPtr& target);
    // One skill of one attacker against one target; true when the attack took place.
    bool AttackStart(const UnitPtr& attacker, const SkillPtr& skill, const UnitPtr& target,
                     const ItemPtr& card, const StatusPtr& attackerStatus,
                     const StatusPtr& targetStatus);

    // ---- Playing cards and card choices ------------------------------------------
    // Plays the card; dropPile (ToLibrary, ToDiscard, None) is recorded on the
    // card for its command and summon skills.
    void OnPlayCardEvent(ItemPtr card, UnitPtr target, AttributeType dropPile);
    void OnCardSelectedEvent(ItemList cards, SkillPtr skill, StatusPtr skillStatus,
                             AttributeType destination, CardOption cardOption);

    // The player has no card left in hand, life pile or armour pile.
    bool PlayerPilesEmpty() const;
    // A firing of the skill is queued.
    bool IsSkillQueued(int skillID) const;
    // Kills the player for having no cards left (once).
    void KillPlayerByEmptyPiles();

private:
    friend class SkillResolver;
    friend class AttackResolver;
    friend class CardChoice;
    friend class FollowUp;
    friend class CardPlay;

    engine::Sequence UnitAction(UnitPtr unit);
    engine::Sequence TurnPass();
    engine::Sequence WaitRestartCamp(UnitPtr unit);
    engine::Sequence WaitChangeCamp();
    engine::Sequence GameOverDelay();
    engine::Sequence BattleEndDelay();
    engine::Sequence WaitActionFinish();
    // Runs the queue again a frame later, after a run resolved its most.
    engine::Sequence ResumeSkillPool();
    engine::Sequence PlayTempCopyCard();

    // The end of a won battle, with or without a boss.
    void Victory();
    bool AnyEnemyAlive() const;
    void StartWaitActionFinish();
    // Resolves the head entry (splitting a multi-fire entry) with the running
    // flag cleared on every way out.
    void ResolveHead();
    // The player's current Energy read with special values.
    float PlayerEnergy() const;
    // TriggerItem for a card that may have something at the moment. Kept out
    // of line: most cards have nothing, and their quick return then sets up
    // no frame for this work.
    [[gnu::noinline]] void TriggerItemWork(const ItemPtr& card, const TriggerTime& triggerTime,
                                           const StatusPtr& targetStatus);

    // Units whose death was already announced or handled in this battle. They
    // are kept by owner, not by address: a unit summoned later may be made at a
    // dead unit's address, and its own death must still count.
    std::set<std::weak_ptr<const Unit>, std::owner_less<>> deathAnnounced_;
    std::set<std::weak_ptr<const Unit>, std::owner_less<>> deathHandled_;
    // Depth of the SkillFireAgain chain being resolved.
    int fireAgainDepth_ = 0;
    // Counts on past its range by wrapping: only a change is looked for.
    unsigned unitTriggersWorked_ = 0;
    bool inTempCopyPlay_ = false;
};

}  // namespace tovran
