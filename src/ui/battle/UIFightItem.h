#pragma once
// The battle screen's widget of one card: in the hand, among the played cards
// and wherever a card moves. It draws its card (frame by kind and rarity,
// picture, cost badge, name, description with keyword colours, damage) and
// handles the pointer: hover lifts and enlarges it, a press picks it up, a
// card carried above its leave height is held, released there it is played
// through the battle panel; a right press or bringing it back down to its
// return height puts it back. A play the card's conditions refuse shows the
// player's speech line instead. Heights are measured in one unit for both the
// card and the pointer: world units above the bottom of the canvas.
#include <memory>
#include <string>

#include "bridge/EventManager.h"
#include "bridge/Views.h"
#include "data/Enums.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "ui/battle/ItemUIState.h"
#include "ui/battle/UIFightItemTuning.h"
#include "ui/shell/UIActionEnd.h"

namespace tovran {

class UIFightPanel;
class UIFightUnit;

class UIFightItem : public CardView,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::DragHandler {
public:
    // The card the widget shows.
    ItemPtr item;
    // The pile the card is aimed at while it is dragged (ToLibrary, ToDiscard),
    // None when none; the play hands it to the rules.
    AttributeType uiTargetPile = AttributeType::None;

    // What the widget shows, refreshed by UpdateInfo.
    std::string shownIcon;
    std::string shownName;
    engine::Color shownNameColor;
    std::string shownCost;
    bool costVisible = true;
    std::string shownDamage;
    std::string shownDesc;
    engine::Color shownCostColor = engine::Color::White();
    // Whether the card can be used now; only cards in the hand are highlighted.
    bool highlight = false;
    bool highlightSpecial = false;
    bool interactive = true;

    // Place in the hand (also the drawing order at rest) and the rest values
    // the hand layout gives.
    int index = 0;
    ItemUIState itemUIState = ItemUIState::Normal;
    engine::Vec3 normalScale{1, 1, 1};
    engine::Vec3 largeScale{1.3f, 1.3f, 1};
    float normalAngle = 0;
    engine::Vec3 normalPosition{};
    float largePosY = 0;
    float leaveHeight = 240;
    float returnHeight = 200;
    engine::Ref<UIFightPanel> uiFightPanel;
    // The board unit the card is aimed at; set by the target highlighting.
    engine::Ref<UIFightUnit> uiTargetUnit;
    bool isMouseRightButtonDown = false;
    bool isMouseLeftButtonDown = false;
    engine::SequenceHandle moveAction;
    engine::SequenceHandle attackAction;
    engine::SequenceHandle displayCoroutine;

    // Parts made by the template.
    std::shared_ptr<const UIFightItemTuning> tuning;
    engine::Ref<engine::Image> frameI;  // receives the pointer
    engine::Ref<engine::Image> iconI;
    engine::Ref<engine::Image> cursor;
    engine::Ref<engine::Image> costI;
    engine::Ref<engine::Image> nameBG;
    engine::Ref<engine::Image> counterIconI;
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Text> costT;
    engine::Ref<engine::Text> descT;
    engine::Ref<engine::Text> damageT;

    void OnDestroy() override;

    // ---- Display --------------------------------------------------------------
    // Binds the widget to a card the first time.
    void Init(const ItemPtr& card, int handIndex, UIFightPanel* panel);
    // Binds a pooled widget to another card.
    void ResetItem(const ItemPtr& card, int handIndex);
    // Switches pointer input; switching it off also removes the highlight.
    void SetInteractive(bool value) override;
    // Refreshes the widget from its card.
    void UpdateInfo() override;
    void SetItem(ItemPtr shown) override { item = std::move(shown); }
    void ShowEnergy(bool showBasic);
    void SetCursor(bool active, bool special);
    bool IsCursorActive() const { return highlight; }
    // Drag heights for the present screen, from the panel's reference values.
    void SetDeviceOrientationState();
    // A clean hidden widget for the pool.
    void ResetUIState();

    // ---- States and motion ------------------------------------------------------
    void SetItemUIState(ItemUIState state);
    // Moves to a position at `speed` per second (0: by the distance); the
    // widget stops exactly on the target.
    void SetMoveAction(ItemUIState targetUIState, engine::Vec3 targetPos, float speed);
    void StopMoveAction(ItemUIState targetUIState);
    bool IsMoveState() const;
    void SetAngle(float angle);
    // The pointer's place on the widget's plane, at the rest depth.
    engine::Vec3 GetFollowPosition() const;

    // ---- Pointer --------------------------------------------------------------
    void PointerEnter();
    void SetMouseClicked();
    void SetMouseFollow();
    void ReturnHand(float speed);
    void PlayCard(bool consumeCardsToGainEnergy);
    void OnSelectedLeftButtonClick();
    void OnSelectedRightButtonClick();
    // Pile top cards belong to the pile buttons; none exist yet.
    bool IsCardBoxTop() const { return false; }

    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;

    // ---- Animations -------------------------------------------------------------
    // Slides a card lying under a board unit into another slot's object.
    void DropOut(engine::GameObject* targetSlot);
    // The attack of a summon card on a pile: a lift, a lunge toward the aim
    // point and back. The queue goes on once the lunge has struck (while the
    // card returns); a second attack while one runs, a hidden card, or a
    // lunge cut short (the card pooled or destroyed) ends the action at once.
    void StartAttackAction(engine::Vec3 aimPoint, UIActionEnd end);

private:
    engine::Sequence ShowNormalScale();
    engine::Sequence MoveAction(engine::Vec3 target, float speed, ItemUIState targetState);
    engine::Sequence MouseClickedAction();
    engine::Sequence FollowMouseAction();
    engine::Sequence DelayReturnHand();
    engine::Sequence DropOutAction(engine::Ref<engine::GameObject> slot);
    engine::Sequence AttackAction(engine::Vec3 aimPoint, UIActionEnd end);
    void StepTowards(engine::Vec3 target, float speed);
    // The card's height above the bottom of the canvas, in world units.
    float HeightOf(engine::Vec3 world) const;
    SelectType CardSelectType() const;
    void Refuse(const std::string& key);
};

}  // namespace tovran
