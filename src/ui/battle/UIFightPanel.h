#pragma once
// The battle panel: the root of the battle screen. It owns the card widgets
// of the hand (laid out as a fan), the cards just played and a pool of spare
// widgets keyed by picture; the two pile counters; the end-turn button (used
// once per turn, hidden in the enemies' turn); the hero-skill button with its
// point count; the player's speech bubble; and the battle hotkeys. It turns
// the battle engine's turn events into screen changes and the player's
// input into the battle engine's own operations (playing a card raises the
// event hub's PlayCard, as the simulator's bot does).
#include <memory>
#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIFightPanelTuning.h"

namespace tovran {

class UIFightItem;
class UIButton;
class CardMovePipeline;
class UIEquipRow;

class UIFightPanel : public engine::Component {
public:
    // True while the screen shows the player's turn: gates the end-turn button
    // and card dragging.
    bool isPlayerTurn = false;

    // Parts of the panel that the screen layout places (template data): the
    // hand area, the raised-card anchor, the two pile stacks, the equipment
    // rows and the end-turn button.
    engine::Ref<engine::GameObject> handT;
    engine::Ref<engine::GameObject> largeT;
    engine::Ref<engine::GameObject> libraryCardBox;
    engine::Ref<engine::GameObject> discardCardBox;
    engine::Ref<engine::GameObject> equipT;
    engine::Ref<engine::GameObject> verticalEquipT;
    engine::Ref<UIEquipRow> equipRow;  // the icons in the two areas above
    engine::Ref<UIButton> pass;
    // More template parts: the hand's limit markers, the parent of played
    // cards, the hidden parent of pooled widgets, the counters, the hero-skill
    // button and the player's speech bubble.
    engine::Ref<engine::GameObject> handCardLeftT;
    engine::Ref<engine::GameObject> handCardRightT;
    engine::Ref<engine::GameObject> playedT;
    engine::Ref<engine::GameObject> loopT;
    engine::Ref<engine::Text> libraryCountT;
    engine::Ref<engine::Text> discardCountT;
    engine::Ref<UIButton> heroSkillButton;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::Text> bubbleText;
    std::shared_ptr<const UIFightPanelTuning> tuning;
    // Plays the rules' card moves (on the panel's object; template).
    engine::Ref<CardMovePipeline> cardMoves;
    // The template new card widgets are made from.
    std::string itemTemplate = "UIFightItem";

    std::vector<engine::Ref<UIFightItem>> handUIItems;
    std::vector<engine::Ref<UIFightItem>> playedCards;
    std::vector<engine::Ref<UIFightItem>> loopUIItems;
    // The card picked by hotkey, dragged or aimed, if any.
    engine::Ref<UIFightItem> selectUIItem;
    // Where the targeting arrow starts while a card aims; none otherwise.
    engine::Ref<engine::GameObject> arrowStartT;
    // Draws the targeting arrow; its object is shown only while a card aims.
    engine::Ref<engine::LineRenderer> arrowRenderer;
    // The target marks of the two pile stacks.
    engine::Ref<engine::Image> libraryCursor;
    engine::Ref<engine::Image> discardCursor;
    float startX = 0;
    float itemWidth = 200;
    float itemHeight = 280;
    bool passClicked = false;
    // Set by the panel template, which places the piles, the equipment rows and the end-turn
    // button for both orientations; the interface manager's header layout
    // leaves them where the template put them.
    bool placesOwnParts = false;
    int skillCount = 0;
    int moveCount = 0;
    int selectOptionCount = 0;
    float timeScale = 1;
    float moveSpeed = 5000;
    // Key codes of the battle hotkeys: end turn, and hand cards 1 to 10.
    int endTurnKey = 101;
    std::vector<int> handKeys{49, 50, 51, 52, 53, 54, 55, 56, 57, 48};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // ---- Battle and turns --------------------------------------------------------
    void BattleStart();
    // Empties the screen of the battle's widgets; the pool and counters stay.
    void BattleEnd();
    void OnTurnStartEvent(UnitPtr unit);
    void OnTurnEndEvent(UnitPtr unit);
    // The end-turn action (button, hotkey): once per player turn.
    void TurnPass();
    void TurnEndHint(bool hintState);
    // Hides the end-turn button outside the player's turn; ShowPassButton shows it.
    void DisableButtonPass();
    void ShowPassButton();
    void OnHeroSkillClick();
    void SetHeroSkillInteractable(bool interactable);
    void ShowSkillPointCount(int count);
    void OnKeyDownEvent(int key);
    void OnCardSpeedSelectedEvent(bool speedUp);
    void OnShowKeyCodeEvent(bool show);
    // The player's speech line, shown for the tuned time.
    void ShowPlayerDialog(const std::string& text);

    // ---- Card moves -----------------------------------------------------------------
    // Reports the end of that many card moves to the queue (through the pipeline,
    // which never passes on more than it received).
    void MoveCardEnd(int cardCount);
    // Choices in flight besides the moves; never below 0.
    void ChangeMoveCount(int changeCount);
    bool HaveCardMove() const;

    // ---- Piles --------------------------------------------------------------------
    void ShowCardsCount();
    void ChangeLibraryCardCount(int changeCount);
    void ChangeDiscardCardCount(int changeCount);

    // ---- Hand -----------------------------------------------------------------------
    // Sorts the hand widgets into hand order (stably) and gives each its rest
    // place; with a drawn card, only the drawn card's arrival moves the others.
    void SetUIItemsPosition(UIFightItem* drawCard);
    void MoveNearCards(int index);
    void ReturnNearCards();
    float GetLargePos() const;
    engine::Ref<UIFightItem> AddItem(const ItemPtr& newItem, engine::Vec3 startPos);
    // One widget per hand card, in hand order, whatever the counts were before.
    void RefreshHandCards();
    engine::Ref<UIFightItem> GetHandUIItem(const ItemPtr& card) const;
    engine::Ref<UIFightItem> GetPlayedCard(const ItemPtr& card) const;
    // Plays the widget's card through the event hub, as the bot does.
    void SetPlayedCard(UIFightItem* uiFightItem, bool consumeCardsToGainEnergy);
    // Lays the hand out again for the screen's orientation.
    void SetDeviceOrientationState();
    bool IsPortrait() const;
    // The player's turn with nothing moving, or no battle turn running.
    bool BattleIdle() const;
    // A world height given for the reference canvas height (1080), for this screen.
    // World height above the canvas bottom of a height in canvas units above
    // the panel's foot.
    float HeightAboveFoot(float units) const;
    // World y of the bottom of the panel's canvas.
    float CanvasBottom() const;
    // Place of card `index` of `maxCount` shown in the middle of the screen.
    engine::Vec3 GetPosition(int index, int maxCount) const;

    // ---- Widgets and the pool -----------------------------------------------------
    // The widget of a card, placed at the position at normal scale under the
    // parent; a pooled widget of the same picture is reused when asked and free.
    engine::Ref<UIFightItem> CreateUIFightItem(const ItemPtr& item, int index,
                                               engine::Vec3 position, engine::GameObject* parent,
                                               bool usePool);
    engine::Ref<UIFightItem> GetLoopUIItem(const std::string& icon);
    void AddLoopUIItem(UIFightItem* uiFightItem);
    // Hands a widget back to the pool.
    void ReturnToPool(const engine::Ref<UIFightItem>& widget);

    // ---- Targeting arrow -----------------------------------------------------------
    // Shows the arrow from the object to the pointer and hides both pointers;
    // each frame the arrow follows the pointer, a left release confirms the
    // aim and a right release cancels it. isLibraryTop: the object is a pile's
    // live top card, seen through the card camera.
    void DrawLine(engine::GameObject* startT, bool isLibraryTop);
    // Removes the arrow and shows the pointers again.
    void DeletePoints();
    // The point of the panel's plane under a screen point.
    engine::Vec3 PanelPointAt(engine::Vec2 screen) const;
    // Colours a pile stack's target mark.
    void SetCardBoxCursor(CardBoxType box, engine::Color color);

private:
    engine::Sequence TurnPassDelay();
    engine::Sequence FlashSkillCount();
    engine::Sequence HideBubble();
    engine::Sequence ArrowAction(bool isLibraryTop);
    void PlaceArrow(bool isLibraryTop);
    void HideArrow();
    engine::Sequence SetUIItemsPositionDelay();
    void ChangeCount(engine::Text* label, int changeCount, CardBoxType box);
    void SetPassLabel(bool showKey);
    void SyncWithPiles();
    // Input scripts name a hand card also by its place in the rules' hand
    // (HeldCard0, HeldCard1, ...): a child over the card, renamed as the
    // hand changes, which holds even while the fan is being laid out again.
    void NameHeldCards();
    // The widgets that carry such a child, also after they left the hand.
    std::vector<engine::Ref<UIFightItem>> heldNamed_;
    void PlaceForOrientation();
    const UIFightPanelTuning& Tune() const;
    int idleCheck_ = -1;
};

}  // namespace tovran
