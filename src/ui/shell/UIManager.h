#pragma once
// The interface manager: the one component that owns the queue of
// user-interface actions. The battle engine never draws and never waits for a
// picture; it raises each visible consequence as an action, and this manager
// plays the actions one after another, each for its own time, while the rules
// run ahead. The engine polls HaveAction / HaveUIAction / HavePopWindow and the
// queue's length before it goes on.
//
// Queue rules in short:
// - an action with delay 0 does not pause: it starts, and the next one starts
//   in the same call; one with 0 < delay < 999 pauses for that many seconds of
//   game time; one with delay >= 999 pauses until its handler reports its end
//   (PlayNextUIAction / UpdateUIActionCount);
// - ends are not matched to actions: they are taken from the non-pausing count
//   first; nothing starts while a pausing action is outstanding.
//
// Every widget or panel an action drives is reached through a Ref; when it is
// missing the visible step is skipped and the action ends at once, so the
// queue runs headless. The game rules that happen inside the queue (a death
// removing its unit, damage feeding the score, a summon refreshing its status)
// run whether or not anything is drawn.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/InterfaceView.h"
#include "bridge/UIActionInfo.h"
#include "bridge/UIActionType.h"
#include "data/SupportLanguage.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIManagerState.h"

namespace tovran {

class UIFightPanel;
class UIFightUnit;
class UIFightItem;
class UIDefence;
class UILibraryButton;
class UIFightChoose;
class UIItemPanel;
class UIChoose;

class UIManager : public engine::Singleton<UIManager, InterfaceView> {
public:
    // ---- The queue and its counters --------------------------------------
    // Index 0 is the head; an action leaves the queue when it starts.
    std::deque<UIActionInfoPtr> actionInfos;
    // Started pausing actions (delay above 0) whose end has not been counted.
    int pauseActionCount = 0;
    // Started non-pausing actions (delay 0) whose end has not been counted.
    int noPauseActionCount = 0;
    // Set when a pausing action starts; while set, a deferred start does nothing.
    bool pauseNextAction = false;
    // Diagnostic switch: one log line per queued, started and counted action.
    bool openLog = false;

    // ---- Interface state the rules read ------------------------------------
    bool isMain = false;           // the main menu scene: no action is ever queued there
    int moveCount = 0;             // reward and coin animations in flight
    bool openChoosePanel = false;  // a choice window has been opened and not yet closed
    int deviceOrientation = 3;     // layout orientation code: 3 landscape, 5 portrait
    UIManagerState uiManagerState = UIManagerState::Game;

    // ---- Screen layout (scene data) ------------------------------------------
    // The cameras: the world, the cards (it and every camera beneath it), the
    // interface, the background, the effects and the loading screen. The
    // interface, background and loading cameras may be absent.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> cardCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> backgroundCamera;
    engine::Ref<engine::Camera> effectCamera;
    engine::Ref<engine::Camera> loadingCamera;
    // The reference canvas (its height and scale size the cameras), the main
    // interface canvas and the challenge canvas.
    engine::Ref<engine::Canvas> defaultCanvas;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Canvas> challengeCanvas;
    engine::Ref<engine::GameObject> fightPanel;  // the battle panel's object
    engine::Ref<engine::GameObject> effectPanel;
    engine::Ref<engine::GameObject> topBlack;  // bar over the portrait battle screen
    // The run header: information cells (item 0 gives the cell size), their
    // block, the player block, the run-modifier counts and the coin icon.
    std::vector<engine::Ref<engine::GameObject>> publicInfos;
    engine::Ref<engine::GameObject> publicInfoT;
    engine::Ref<engine::GameObject> playerInfoT;
    engine::Ref<engine::GameObject> attributeT;
    engine::Ref<engine::GameObject> coinI;
    engine::Ref<engine::Text> positiveT;
    engine::Ref<engine::Text> negativeT;
    engine::Ref<engine::Text> neutralT;
    engine::Ref<engine::Text> difficultyT;
    engine::Ref<engine::Text> levelT;
    // Cursor pictures (sprite names): the one in use, released and pressed.
    std::string cursorTexture;
    std::string cursorUpTexture;
    std::string cursorDownTexture;
    int cursorMode = 0;
    float phoneOffset = 80;        // shift for screens wider than 2:1
    float matchWidthOrHeight = 0;  // the last match factor given to `canvas`
    // The card being dragged on the battle screen, if any.
    engine::Ref<UIFightItem> selectUIItem;
    // The unit widget under the pointer while a card is held, if any.
    engine::Ref<UIFightUnit> selectUIUnit;

    // Screens and widgets the queue drives; empty until the battle screen exists.
    engine::Ref<UIFightPanel> uiFightPanel;
    engine::Ref<UIFightChoose> uiFightChoose;
    engine::Ref<UIItemPanel> uiItemPanel;
    engine::Ref<UIChoose> chooseRewardPanel;
    engine::Ref<UILibraryButton> libraryButton;
    engine::Ref<UIDefence> discardButton;

    // ---- Lifecycle ----------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- Start-up and screen layout --------------------------------------------
    // Sets the screen up for the scene: canvas factors, cameras, the run
    // header, the cursor, the portrait layout, and the orientation watch.
    void OnGameStart();
    // The hardware cursor: the current picture, or the platform's own.
    void ShowCursor(bool isShow);
    float GetScreenWidthScale() const;
    float GetScreenHeightScale() const;
    float GetCanvasWidth() const;
    float GetCanvasHeight() const;
    // ---- Battle screen services -----------------------------------------------
    // Thin forwards to the battle panel; the battle engine reaches them
    // through its service hooks, which the manager installs while enabled.
    void OnBattleStart();
    void OnTurnStart(const UnitPtr& unit);
    void ShowCardsCount();
    void DisableButtonPass();
    void TurnEndHint(bool hintState);
    // ---- Target highlighting ----------------------------------------------------
    // Makes the widget the card being aimed and marks the units or piles it
    // may target; none clears every mark.
    void SetSelectUICard(UIFightItem* uiFightItem);
    // The unit widget under the pointer (or none); the aimed card takes it as
    // its target.
    void SetSelectUnit(UIFightUnit* uiFightUnit);
    // Gives the dragged card the pile it would be dropped on.
    void SetSelectPile(AttributeType uiTargetPile);
    void SetEffectPanelActive(bool active);

    // ---- Events to actions --------------------------------------------------
    // Handler of EventManager::UIAction; also called by the manager's own
    // operations.
    void OnUIActionEvent(UIActionType actionType, int actionObjectID, int targetObjectID,
                         std::string str1, std::string str2, float delayTime, ItemPtr card,
                         ItemPtr beforeCard);
    // Second form, for choice actions: no object identifiers, no single card.
    void OnUIActionEvent(UIActionType actionType, ItemList cards, SkillPtr skill,
                         StatusPtr skillStatus, UnitPtr unit, std::string str1, std::string str2,
                         float delayTime);
    void OnMoveCardEvent(ItemList cards, UnitType cardFrom, AttributeType destination,
                         UnitPtr fromUnit, UnitPtr toUnit);
    void OnShowCardEvent(ItemUIInfoList itemUIInfos, CardOption cardUIOption);
    void OnSelectCardEvent(ItemList cards, SkillPtr skill, StatusPtr skillStatus,
                           AttributeType destination, CardOption cardOption, UnitPtr unit);
    void OnSelectCardOptionEvent(ItemList cards, int count, CardOption cardOption);

    // ---- Queueing, playing, ending -----------------------------------------
    // Queues an action and, when the queue is idle, starts it once the frame
    // has been drawn.
    void AddUIAction(UIActionInfoPtr actionInfo);
    // Starts the action unless a pausing action has started meanwhile.
    void PlayUIAction(const UIActionInfoPtr& actionInfo);
    // Starts one queued action. An action that is no longer queued has already
    // started and is not started again.
    void UIAction(const UIActionInfoPtr& actionInfo);
    // Counts `count` ended actions without starting the next one.
    void UpdateUIActionCount(int count, bool openLog);
    // Counts `count` ended actions, then plays the head when no pausing action
    // is outstanding. Every handler reports the end of its action through this.
    void PlayNextUIAction(int count, bool openLog);

    // ---- Questions the battle engine and the run ask ------------------------
    // True while an action of that type waits in the queue (started ones do not).
    bool HaveAction(UIActionType actionType) const override;
    // True while any action waits or is still playing.
    bool HaveUIAction() const override;
    bool HavePopWindow() const override;
    bool HaveActiveDialog() const;
    bool HaveChoosePanel() const override;
    // True when a MoveCard action for that very card waits in the queue.
    bool IsMoveActionContainsCard(const ItemPtr& card) const;
    // False for a negative identifier or an unknown unit; true when the unit is
    // found, even when it has no widget (then `uiFightUnit` is empty).
    bool TryGetUIObject(int objectID, engine::Ref<UIFightUnit>& uiFightUnit) const;
    engine::Ref<UIFightUnit> GetUIObject(int objectID) const;
    void SetChoosePanelState(bool open) { openChoosePanel = open; }
    int GetDeviceOrientation() const override { return deviceOrientation; }
    size_t QueueLength() const override { return actionInfos.size(); }
    std::optional<bool> ShownPlayerTurn() const override;
    bool ShowCardsUnder(const ItemList& cards, engine::GameObject* slot) override;
    void ChangeMoveCount(int delta) override { moveCount += delta; }

    // ---- Small services of the shell ----------------------------------------
    // A change of 0 sets the coin display; otherwise a PopCoin action shows it.
    void ShowCoin(int coin, int changeCoin) override;
    // Shows the number in the diamond counter, when there is one.
    void ShowDiamonds(int diamonds) override;
    void OnUnlockUnitEvent(int unitID) override;
    // The current language key, read once and kept until LanguageSelected.
    const std::string& GetLanguage();
    // The current language's record; kept between calls, except in the main
    // menu, where the language may change at any time.
    SupportLanguagePtr GetSupportLanguage();

protected:
    // The visible step of one started action, called exactly once per start:
    // hands it to the widget, panel or dialogue that plays it. Returns true
    // when that handler took the action over and will report its end; false
    // when there was nothing to play (a missing widget, a headless run) or the
    // step finished at once. Screens that are not built yet answer false.
    // Tests replace it with scripted handlers.
    virtual bool StartVisible(const UIActionInfoPtr& actionInfo);

private:
    // Calls visit(event, handler) for each event the manager listens to.
    template <class Visit>
    void ForEachSubscription(Visit&& visit);
    void WatchIdleQueue();
    void InstallBattleScreenServices();
    // Screen layout.
    void SizeCameras();
    void FillRunHeader();
    void SetUpPortrait();
    void SetCardFieldOfView(float fieldOfView);
    // The marks of SetSelectUICard by the card's select type.
    void MarkAutoTargets(const ItemPtr& card);
    void MarkPileTargets(const ItemPtr& card);
    void MarkUnitTargets(const ItemPtr& card);
    void SwitchToLandscape();
    void SwitchToPortrait();
    void LayOutHeader();
    engine::Sequence SetDeviceOrientationStateDelay();
    engine::Sequence DeviceOrientationDealy();
    void WatchOrientation();
    void UpdateCursor();

    // Timed sequences of the queue.
    engine::Sequence PlayUIActionDelay(UIActionInfoPtr actionInfo);
    engine::Sequence PlayNextUIActionDelay(float delayTime);

    // Steps 1-5 of a start: count it, take it out of the queue, dispatch it,
    // then end it by its delay.
    void RunAction(const UIActionInfoPtr& actionInfo);
    // Who ends a started action: the dispatcher by its type (or, for a delay
    // between 0 and 999, the clock), the dispatcher because there was nothing
    // to play it, or the handler that plays it.
    enum class ActionEnd { ByType, Skipped, ByHandler };
    ActionEnd Dispatch(const UIActionInfoPtr& actionInfo);
    // A negative or NaN delay is 0 (no pause).
    static float SanitizeDelay(float delayTime);
    bool IsQueued(const UIActionInfoPtr& actionInfo) const;
    void Trace(const char* what, const UIActionInfo* info, int count, bool force = false) const;

    // Game rules that run inside the queue, drawn or not.
    void RunUnitDeath(const UIActionInfoPtr& actionInfo);
    void RunShowDamageScore(const UIActionInfoPtr& actionInfo);
    void RunSummonActive(const UIActionInfoPtr& actionInfo);
    void RunSelectCardPauseRelease(const UIActionInfoPtr& actionInfo);

    // Reach into the neighbours; each is the one place that names its
    // neighbour. The first four are virtual so that tests can stand in for the
    // camp, the score and the shop.
    virtual UnitPtr FindUnit(int objectID) const;          // CampManager.GetUnitByObjectID
    virtual void RemoveUnitFromCamp(const UnitPtr& unit);  // CampManager.RemoveUnit(unit, None)
    virtual void SetDamageScore(int damage);  // ScoreManager.SetScoreValue(DamagePoint)
    virtual bool IsShopOpen() const;          // ShopManager.shopState != None
    bool SkillTargetsMiddleChoose(const SkillPtr& skill) const;  // skillTargetType == 106
    std::string ReadLanguageKey() const;             // the saved language, through the text table
    SupportLanguagePtr FindSupportLanguage() const;  // the saved language's record
    void CreateCardOptionPanel(const ItemList& cards, int count, CardOption cardOption);
    void OnLanguageSelectedEvent();

    // The delay-0 cascade runs as a loop: a start that ends at once asks for the
    // next head instead of starting it from inside itself.
    bool pumping_ = false;
    bool pumpRequested_ = false;
    // Deferred starts waiting for the end of the frame (they keep the idle
    // watch from kicking a queue that is about to start). Shared with the
    // sequences, which may be stopped after the manager is gone.
    std::shared_ptr<int> pendingStarts_ = std::make_shared<int>(0);

    std::optional<std::string> language_;
    SupportLanguagePtr supportLanguage_;
    int queueIdleCheck_ = -1;
};

}  // namespace tovran
