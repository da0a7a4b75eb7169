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
#include "data/SupportLanguage.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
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
    engine::Ref<UILibraryButton> libraryButton;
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
    void CreateCardOptionPanel(const ItemList& cards, int count, CardOption cardOption);
    void OnLanguageSelectedEvent();

    std::optional<std::string> language_;
    SupportLanguagePtr supportLanguage_;
    int queueIdleCheck_ = -1;
};

}  // namespace tovran
