#pragma once
// The interface manager: the one entry point of the interface shell. Its
// inside is three parts with one job each, kept as bases so that the names
// callers use (`actionInfos`, `mainCamera`, ...) stay on the entry point:
// - UIActionQueue: the queue of user-interface actions and the questions the
//   battle engine polls about it;
// - UIScreenLayout: cameras, canvases, run header, orientation, cursor;
// - UIPanelStack: the open panels; the top one gets input, a modal one is a
//   pop window.
// The manager itself turns the hub's events into queued actions and answers
// the rest of the bridge's InterfaceView. Actions are played by the handlers
// that widgets register (UIActionHandlers); game rules that take effect when
// an action plays live in the battle engine (BattleActionRules).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/InterfaceView.h"
#include "bridge/UIActionInfo.h"
#include "bridge/UIActionType.h"
#include "data/Enums.h"
#include "data/SupportLanguage.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "run/RunEnums.h"
#include "ui/shell/UIActionEnd.h"
#include "ui/shell/UIActionQueue.h"
#include "ui/shell/UIManagerState.h"
#include "ui/shell/UIPanelStack.h"
#include "ui/shell/UIScreenLayout.h"

namespace tovran {

class UIFightPanel;
class UIFightUnit;
class UIFightItem;
class UIDefence;
class UILibraryButton;
class UIFightChoose;
class UIItemPanel;
class UIChoose;
class UIDialog;
class Dialog;
class UIMask;
class UIRunCounters;

// Where the reward cards of a row stand: the first card's offset from the
// canvas centre and the step between cards.
struct RewardRowLayout {
    float first = 0;
    float step = 0;
};
class UIItem;
class UIShopPanel;
class UIItemInfo;
class UIGameChoose;
class UIAttributeChoose;
class UIChallenge;
class UIRankPanel;
class UIHistory;
class UIScorePanel;
class UIAchievePanel;
class UISelectionPanel;
class UISelect;
class UIUnlock;
class UIOption;
class UIHotkeyPanel;
struct ScreenSize;
class UIUnitPanel;
class UIGameHelp;
class UIUnderCardPanel;
class Achieve;
class Score;

class UIManager : public engine::Singleton<UIManager, InterfaceView>,
                  public UIActionQueue,
                  public UIScreenLayout,
                  public UIPanelStack {
public:
    UIManager();

    // ---- Interface state the rules read ------------------------------------
    bool isMain = false;           // the main menu scene: no action is ever queued there
    int moveCount = 0;             // reward and coin animations in flight
    bool openChoosePanel = false;  // a choice window has been opened and not yet closed
    UIManagerState uiManagerState = UIManagerState::Game;
    // The card being dragged on the battle screen, if any.
    engine::Ref<UIFightItem> selectUIItem;
    // The unit widget under the pointer while a card is held, if any.
    engine::Ref<UIFightUnit> selectUIUnit;

    // Screens and widgets of the battle; empty until the battle screen
    // exists. The choice and item panels open themselves on the panel stack
    // as modal panels, which is what HavePopWindow answers.
    engine::Ref<UIFightPanel> uiFightPanel;
    engine::Ref<UIFightChoose> uiFightChoose;
    engine::Ref<UIItemPanel> uiItemPanel;
    engine::Ref<UIChoose> chooseRewardPanel;
    // The deck list of the battle; it and a card list may both be open.
    engine::Ref<UIItemPanel> cardGroup;
    // The open tutorial hint; one at a time.
    engine::Ref<UIMask> hintObject;
    // The manager's one open information pop-up.
    engine::Ref<engine::GameObject> popInfoPanel;
    // Parents of the reward row, the card lists and the pop-ups; the canvas
    // when the scene gives none.
    engine::Ref<engine::GameObject> rewardT;
    engine::Ref<engine::GameObject> showCardsT;
    engine::Ref<engine::GameObject> popPanelT;
    engine::Ref<UILibraryButton> libraryButton;
    // The energy orb, the experience bar and the run header of the battle.
    engine::Ref<UIRunCounters> runCounters;
    engine::Ref<UIDefence> discardButton;

    // ---- Lifecycle ----------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Sets the screen up for the scene: canvas factors, cameras, the run
    // header, the cursor, the portrait layout, and the orientation watch.
    void OnGameStart();
    // Changes to the named scene after delayTime seconds of game time,
    // through the loading screen and the intermediate scene; a second
    // request while one is on its way is ignored.
    void CreateLoadingPanel(const std::string& sceneName, float delayTime);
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
    // Handler of EventManager::UIAction: queues the record.
    void OnUIActionEvent(UIActionInfoPtr actionInfo);
    void OnMoveCardEvent(const MoveCardEventInfo& move);
    void OnShowCardEvent(ItemUIInfoList itemUIInfos, CardOption cardUIOption);
    void OnSelectCardEvent(const SelectCardEventInfo& choice);
    void OnSelectCardOptionEvent(ItemList cards, int count, CardOption cardOption);

    // ---- Questions the battle engine and the run ask ------------------------
    bool HaveAction(UIActionType actionType) const override {
        return UIActionQueue::HaveAction(actionType);
    }
    bool HaveActionOf(UIActionType first, UIActionType second) const override {
        return UIActionQueue::HaveActionOf(first, second);
    }
    bool HaveUIAction() const override { return UIActionQueue::HaveUIAction(); }
    size_t QueueLength() const override { return UIActionQueue::QueueLength(); }
    // A modal panel is open, or a dialogue.
    bool HavePopWindow() const override;
    bool HaveActiveDialog() const;
    // ---- Dialogues -----------------------------------------------------------
    // The open dialogue panels (a hidden one stays listed until it closes).
    std::vector<engine::Ref<UIDialog>> uiDialogs;
    void CreateDialogPanel(const std::shared_ptr<Dialog>& dialog);
    void SetDialogUIState(const std::shared_ptr<Dialog>& dialog, DialogState dialogState);
    void CloseDialogPanel(const std::shared_ptr<Dialog>& dialog);
    // A panel shows the dialogue now (open and not hidden): its queued action
    // is the one waiting for the dialogue's finish or hide.
    bool IsDialogShown(const std::shared_ptr<Dialog>& dialog) const;
    // A shown dialogue has typed its text and waits for the player.
    bool DialogWaitsForPlayer() const;
    // A card choice stands open with its cards in place and waits for the
    // player: a battle's choice window, a card list offering a choice, or
    // the reward row.
    bool ChoiceWaitsForPlayer() const;
    bool HaveChoosePanel() const override;
    // False for a negative identifier or an unknown unit; true when the unit is
    // found, even when it has no widget (then `uiFightUnit` is empty).
    bool TryGetUIObject(int objectID, engine::Ref<UIFightUnit>& uiFightUnit) const;
    engine::Ref<UIFightUnit> GetUIObject(int objectID) const;
    void SetChoosePanelState(bool open) { openChoosePanel = open; }
    int GetDeviceOrientation() const override { return deviceOrientation; }
    std::optional<bool> ShownPlayerTurn() const override;
    bool ShowCardsUnder(const ItemList& cards, engine::GameObject* slot) override;
    void ChangeMoveCount(int delta) override { moveCount += delta; }

    // ---- Panels and pause ----------------------------------------------------
    // The life pile, the armour pile and the deck of the battle as card lists;
    // the deck list toggles (a second call closes it).
    void ShowLibraryCards();
    void ShowDiscardCards();
    void ShowGroupCards();
    // A card list to choose from for a card option.
    void ShowGroupCards(const ItemList& cards, CardOption cardUIOption, int count);
    // Called by a card list when it closes: its pause is given back.
    void OnCardGroupClose(UIItemPanel* panel);
    // One pause count per holder: every panel that pauses holds one, and
    // the game runs again only when the last holder has let go. A holder
    // counts once however often it asks.
    void Pause(const void* holder);
    void ContinuePlay(const void* holder);
    int PauseCount() const { return static_cast<int>(pauseHolders_.size()); }
    // A card's information pop-up beside its anchors (or centred in portrait
    // and when descriptions do not follow their object); it replaces the
    // manager's previous one unless showItem keeps it apart.
    engine::GameObject* PopItemInfo(const ItemPtr& item, engine::GameObject* leftT,
                                    engine::GameObject* rightT, bool showBasic, bool showItem,
                                    float downHeight);
    // A pop-up of a title, a text and keyword boxes (units, buttons, piles).
    engine::GameObject* PopInfo(const std::string& title, const std::string& desc,
                                const std::vector<std::string>& keywords, engine::GameObject* leftT,
                                engine::GameObject* rightT);
    bool CentredPopups() const;
    // Hints: shown once each (the run store remembers them), one at a time;
    // a hint pauses the game like any panel. OnHintEvent is the hub's hint
    // handler; the running game's scene joins it (UIHintListener).
    void OnHintEvent(std::string key, int col);
    void CreateHint(const std::string& key, int col);
    void DestoryHint(UIMask* mask);
    // Lays the open panels out again once the turned frame is drawn: each
    // rebuilds itself through its own SetDeviceOrientationState.
    void LayOutOpenPanels() override;

    // ---- Reward cards ------------------------------------------------------------
    // Where the last battle reward card appeared.
    engine::Vec3 rewardPosition{};
    engine::Vec3 GetRewardPosition() const { return rewardPosition; }
    void SetRewardPosition(engine::Vec3 pos) { rewardPosition = pos; }
    // No reward row, or its choice has ended.
    bool IsRewardEnd() const;
    // Cards gained in the shop: shown in a row, then sent to the deck button.
    void ShowRewardCards(const ItemList& cards) override;
    // A battle reward card taken while the reward row is still open flies at
    // once; the last one, after the row has ended, goes through the queue.
    void ShowFightRewardUIItem(const ItemPtr& item, engine::Vec3 pos) override;
    // The row of n cards of that width on a canvas that wide: centred with
    // the gap between cards, or spread evenly when it does not fit.
    static RewardRowLayout LayOutRewardRow(float cardWidth, float gap, float canvasWidth, int n);

    // ---- Panels of the menus and between battles --------------------------------
    // Each opener makes its panel from its template under the named parent
    // and records it here; a panel clears nothing here when it closes, the
    // reference simply goes empty with the object.
    engine::Ref<UIShopPanel> uiShopPanel;
    engine::Ref<UIItemInfo> itemInfoPanel;
    engine::Ref<UIGameChoose> uiGameChoose;
    engine::Ref<UIAttributeChoose> attributeChoosePanel;
    engine::Ref<UIChallenge> challengePanel;
    engine::Ref<UIRankPanel> rankPanel;
    engine::Ref<UIHistory> historyPanel;
    engine::Ref<UIScorePanel> scorePanel;
    engine::Ref<UIAchievePanel> achievePanel;
    engine::Ref<UISelectionPanel> selectionPanel;
    engine::Ref<UISelect> giveupPanel;
    engine::Ref<UIOption> uiOption;
    engine::Ref<UIHotkeyPanel> hotkeyPanel;
    engine::Ref<UIUnitPanel> unitPanel;
    engine::Ref<UIGameHelp> helpPanel;

    // The shop (UIManagerShop.cpp): the panel over the stock, its prices,
    // the bought slot's new stock (none closes the slot), a bought card's
    // flight into the life pile, and the open card list's showing of a
    // removed or upgraded card.
    void CreateShopPanel(const ItemList& items);
    void UpdateShopCardsCostColor();
    void BuyEnd(const ItemPtr& card);
    void ShowRewardUIItem(const ItemPtr& card, engine::Vec3 pos);
    void ShowShopOptionCard(const ItemPtr& item, CardOption cardUIOption);
    // Installs the run's shop hooks (RunServices) that reach the calls above
    // on the scene's interface manager.
    static void InstallShopHooks();
    // The card information panel (UIManagerItemInfo.cpp): one card offered
    // for a decision (the hand card that asked for it, if any), or a list
    // of cards to browse from index.
    void CreateItemInfoPanel(const ItemPtr& item, CardOption cardUIOption, int index, int count,
                             UIFightItem* selectUIItem);
    void CreateItemInfoPanel(const ItemList& items, int index);
    // The score and the history (UIManagerScore.cpp).
    void CreateHistroy(int index);
    // The end of a run: the score panel titled by the title text key, over
    // everything; nothing while a scene is loading.
    void ShowScorePanel(const std::vector<std::shared_ptr<Score>>& scores, int totalPoint,
                        const std::string& titleKey);
    void OnGameFinish(const std::vector<std::shared_ptr<Score>>& scores, int totalPoint);
    void OnGameOver(const std::vector<std::shared_ptr<Score>>& scores, int totalPoint);
    // A short message that goes by itself.
    void ShowHintInfo(const std::string& str);
    // Character choice, challenge, name and seed windows, ranking
    // (UIManagerChoice.cpp).
    void CreateChoosePlayer(const std::vector<UnitPtr>& units);
    void CreateUIChallenge();
    void CreateNameWindow();
    void CreateSeedWindow();
    void CreateRankPanel();
    // The name window under the parent, as a pop window.
    void OpenNameWindow(engine::GameObject* parent);
    // Escape backs out of the top one of these panels (the name window first).
    void ReturnFromChoicePanel();
    // Mode and look-over menus, give-up question, run modifiers, achievements
    // and unlocks (UIManagerRunPanels.cpp).
    void CreateNewGameOption(ArchiveType archiveType);
    void CreateNewChallengeOption();
    void CreateSelectPanel(ArchiveType archiveType);
    void CreatSelectionPanel(int index);
    void CreateAttributeChoose();
    void CreateAchievePanel(const std::vector<std::shared_ptr<Achieve>>& achieves);
    void CreateUnlockPanel(const ItemList& cards);
    // The open unlock panel; a second one is not opened over it.
    engine::Ref<UIUnlock> unlockPanel;
    // Options and hotkeys (UIManagerSettings.cpp).
    void CreateOptionPanel(bool isMain);
    void CreateHotkeyPanel();
    // The screen mode at that index of the options' list (0 full screen and
    // 1 windowed at the current size, then the listed window sizes); full
    // screen at the current size for an index outside the list.
    ScreenSize GetScreenByIndex(int index) const;
    // The first start's language: the one the system names, unless the
    // player has chosen one.
    void SteamUILanguage(const std::string& key);
    // The canvases take the new screen's shape once it has been applied.
    void StartCanvasMatchDelay();
    // Catalogues and the rules help (UIManagerCatalogue.cpp).
    void CreateIllustration(CardAbilityType cardAbilityType);
    void CreateUnitPanel();
    void CreateHelp(int index);

    // ---- A unit's pop-up and the list of cards under a unit (UIManagerUnitInfo.cpp)
    // The list now shown, whether it was opened to stay (closed by the next
    // press anywhere), and the unit whose list stays.
    engine::Ref<UIUnderCardPanel> popUnderCardsPanel;
    bool stayUnderCardsPanel = false;
    engine::Ref<UIFightUnit> stayShowUnderCardsUnit;
    // The unit's name, its keyword line and description (or, for the
    // player, experience and hand size) beside its anchors, inside the screen.
    engine::GameObject* PopUnitInfo(const UnitPtr& unit, engine::GameObject* leftT,
                                    engine::GameObject* rightT);
    void ShowUnderEnemyCards(const ItemUIInfoList& itemUIInfos, bool stay,
                             UIFightUnit* uiFightUnit);
    void DisappearUnderEnmyCards();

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
    bool AcceptsActions() const override { return !isMain; }
    bool IsMainMenu() const override { return isMain; }
    UIFightPanel* LaidOutFightPanel() const override;
    // In the open shop a card option opens its panel at once; virtual so that
    // tests can stand in for the shop.
    virtual bool IsShopOpen() const;

private:
    engine::Sequence CreateLoadingPanelDelay(std::string sceneName, float delayTime);
    engine::Sequence CreateDialogPanelDelay(std::shared_ptr<Dialog> dialog);
    UIDialog* DialogPanelOf(const std::shared_ptr<Dialog>& dialog) const;
    // Calls visit(event, handler) for each event the manager listens to.
    template <class Visit>
    void ForEachSubscription(Visit&& visit);
    void InstallBattleScreenServices();
    // The marks of SetSelectUICard by the card's select type.
    void MarkAutoTargets(const ItemPtr& card);
    void MarkPileTargets(const ItemPtr& card);
    void MarkUnitTargets(const ItemPtr& card);
    std::string ReadLanguageKey() const;             // the saved language, through the text table
    SupportLanguagePtr FindSupportLanguage() const;  // the saved language's record
    // Opens the reward row or the card list of a card option; `end` is the
    // queued action's end, owed by the panel (none when opened at once).
    bool CreateCardOptionPanel(const ItemList& cards, int count, CardOption cardOption,
                               UIActionEnd end = {});
    engine::Sequence CreateRewardDelay(ItemList cards, int count, UIActionEnd end);
    engine::Sequence CreateHintDelay();
    engine::Sequence MoveRewardCards(std::vector<engine::Ref<UIItem>> views);
    // A new card list under the parent, open on the panel stack and pausing.
    UIItemPanel* MakeCardList(engine::GameObject* parent);
    void ShowPileCards(const ItemList& cards, UnitType pile, const char* titleKey);
    engine::GameObject* PanelParent(const engine::Ref<engine::GameObject>& preferred) const;
    void OnKeyDownEvent(int key);
    void OnLanguageSelectedEvent();
    // The action log's line for the rules' start of a dialogue.
    void OnDialogLogEvent(int dialogID, DialogState state);

    std::optional<std::string> language_;
    SupportLanguagePtr supportLanguage_;
    int queueIdleCheck_ = -1;
    std::vector<const void*> pauseHolders_;
};

}  // namespace tovran
