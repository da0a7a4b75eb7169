#pragma once
// The board widget of one unit: its portrait and frame, life and attack
// numbers, keyword badges, buff row, cursor highlight, speech bubble, buff
// hints and the stack of cards lying under it, and the animations the action
// queue asks of it (number pulses, the attack lunge, the hit shake, the slide
// to another cell, the boss drop, the death). Its cursor picture marks it as a
// target of the card being aimed; the pointer over it makes it the card's
// target.
//
// Every queued action it plays keeps its end in a UIActionEnd inside the
// sequence that plays it, so the end is reported exactly once: when the
// animation lets the queue go on, or, when the sequence is stopped early (the
// widget destroyed, or a new move replacing a running one), when the token
// goes with it. A widget made without the template (tests, bare components)
// has no parts and plays nothing, and still reports every end.
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/EventManager.h"
#include "bridge/Views.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIActionEnd.h"

namespace tovran {

struct UIFightUnitTuning;
class UIBuff;
class Slot;
class Buff;

class UIFightUnit : public UnitView,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler {
public:
    struct BuffHint {
        std::string text;
        std::string picture;
    };

    std::shared_ptr<const UIFightUnitTuning> tuning;
    std::weak_ptr<Unit> unit;
    // The bound unit's object identifier: the queue names units by it, also
    // after the unit has left its camp.
    int objectID = -1;
    // Sideways step of the stack of cards under the unit, set when the board is built.
    float middleColOffset = 0;
    bool canSelect = false;
    bool shouldAttackOthers = false;
    // Pointer over the widget (set by the pointer handlers).
    bool pointerInside = false;
    // The cursor is shown lit (pointer over a selectable or acting unit).
    bool highlighted = false;
    // The template's parts; empty on a bare widget.
    engine::Ref<engine::Image> cursor;
    engine::Color cursorColor{0, 0, 0, 0};
    engine::Ref<engine::Image> unitIcon;
    engine::Ref<engine::Image> rareTypeImage;
    engine::Ref<engine::Image> unitTypeImage;
    engine::Ref<engine::Image> hpImage;
    engine::Ref<engine::Image> attackImage;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Text> attackT;
    engine::Ref<engine::Image> rangeImage;
    engine::Ref<engine::Image> rebirthImage;
    engine::Ref<engine::Image> deathrattleImage;
    engine::Ref<engine::GameObject> attackHint;
    engine::Ref<engine::GameObject> attributeRect;
    engine::Ref<engine::GameObject> buffsRect;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::Text> bubbleDialog;
    // Where the unit's information pop-up opens: beside its right edge, or
    // its left one when the right would leave the screen.
    engine::Ref<engine::GameObject> leftInfoT;
    engine::Ref<engine::GameObject> rightInfoT;
    // The unit's information pop-up now open, if any.
    engine::Ref<engine::GameObject> infos;
    // An invisible hit area over the part of the stack of cards under the
    // unit that shows around it: the pointer there is on the unit, not on
    // one of the cards (which are not the player's to pick up).
    engine::Ref<engine::Image> underStack;
    // Badges shown or once shown, in the order they were added; a new entry
    // takes the place of the one removed last.
    std::vector<std::pair<AttributeType, engine::Ref<engine::GameObject>>> attributeImages;
    std::vector<engine::Ref<UIBuff>> uiBuffs;
    // Buff hints shown or waiting; each lowers it when its text ends.
    int buffInfoCount = 0;
    // Every buff hint asked for, in order (what the rules sent).
    std::deque<BuffHint> buffHints;
    // The speech queue: the head is the line shown (or shown last).
    std::deque<std::string> dialogTexts;
    std::string shownDialog;
    float bubbleTime = 0;
    bool isPlayerWidget = false;
    bool showLife = true;
    bool showAttack = true;
    // Cards laid under the unit by PutCardUnder.
    ItemList underCards;
    // The step of the stack the widget itself stands on (0 without cards).
    int underStep = 0;
    // Set once the death has started; the widget removes itself when it ends.
    bool dying = false;

    std::shared_ptr<Unit> GetUnit() const override { return unit.lock(); }
    void SetUnit(const std::shared_ptr<Unit>& shown) override;
    void SetMiddleColOffset(float offset) override { middleColOffset = offset; }
    // Colours the cursor: pointer over it, a valid target, the player's own
    // unit at rest, or nothing; and shows the attack hint on enemies that
    // can strike this turn.
    void SetHighlight() override;
    // The unit can be chosen as a target only while its health is above 0.
    void SetCanSelect(bool canSelectValue, bool shouldAttackOthersValue) override;
    void ShowBuffHint(const std::string& text, const std::string& picture) override;
    void PutCardUnder() override;
    void PlayerInit() override;
    // Queues a line in the speech bubble (the same line never twice in a
    // row); shown for the bubble's time, the next one following.
    void ShowDialog(const std::string& text, bool isGameOver);
    void HideDialog();
    // Removes the widget at once, with its buff row; a move it was playing
    // reports its end.
    void Destroy() override;

    // Numbers and badges, as the action queue sends them.
    void UpdateUnitHP(int healthPoint);
    void UpdateUnitAttack(int damage);
    void UpdateUnitAttribute(AttributeType attributeType, int value);
    void UpdateAttributeEffect(AttributeType attributeType, bool open);
    // The badge shown for the attribute, when one is (stacked or fixed).
    engine::GameObject* AttributeBadge(AttributeType attributeType) const;
    void UpdateBuffs();
    void BuffTrigger(int buffID);
    void BuffTimesTrigger(int buffID);
    void ShowDamage(const std::string& info, const std::string& colour);

    // Animations that play a queued action; each owes `end` to the queue.
    // The attack lunges at the player's widget and lets the queue go on
    // while it returns; a second attack while one runs ends at once.
    void StartAttackAction(UIActionEnd end);
    // The hit shake; a second hit while one runs ends at once.
    void StartUnderAttackAction(UIActionEnd end);
    // Moves to the cell of the unit's column in that row: a slide, or the
    // boss drop into row 0. A move that is running is replaced (its end is
    // reported). No such cell: nothing moves and the end is reported.
    void DropOut(int slotRow, UIActionEnd end);
    // The death: the widget dissolves and removes itself; it does not hold
    // the queue.
    void PlayAnimationDestroy();

    bool AttackRunning() const { return IsSequenceRunning("AttackAction"); }
    bool HitRunning() const { return IsSequenceRunning("UnderAttackAction"); }
    bool DropRunning() const { return IsSequenceRunning("Drop"); }

    // The pointer over the unit opens its pop-up and the list of the cards
    // under it; a click (when no card is held) keeps that list open until
    // the next press.
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void ShowInfos();
    void HideInfos();
    // The list of the cards under the unit, when there are any.
    void ShowUnderCards(bool stay);
    void OnDestroy() override;
    // A buff hint's text has ended.
    void BuffHintEnded();
    // The buff row follows the unit's displayed buffs: a buff added, gone or
    // counted down shows in the frame it changes.
    void LateUpdate() override;

private:
    const UIFightUnitTuning& Tune() const;
    void SetBubbleDialog(const std::string& text);
    engine::Sequence BubbleSequence();
    engine::Sequence BuffHintDelay(std::string text, std::string picture, float wait);
    void CreateBuffHint(const std::string& text, const std::string& picture);
    void LayOutStackedBadges();
    void FitUnderStack();
    void SetFrame();
    engine::Sequence Pulse(engine::Ref<engine::Image> badge);
    engine::Sequence AttackAction(UIActionEnd end);
    engine::Sequence UnderAttackAction(UIActionEnd end);
    engine::Sequence Translation(engine::Ref<Slot> target, UIActionEnd end);
    engine::Sequence BossDropOut(engine::Ref<Slot> target, UIActionEnd end);
    engine::Sequence Dissolve();
    // Steps the widget toward a point of the board at a speed per second;
    // ends on the point.
    engine::Sequence MoveTo(engine::Vec3 boardPoint, float speed);
    // Scales the widget toward a scale over a time.
    engine::Sequence ScaleTo(float scale, float time);
    engine::Vec3 BoardPosition() const;
    void SetBoardPosition(engine::Vec3 boardPoint);
    engine::GameObject* BoardObject() const;
    // Back on its cell (or the player's area), at the step of its stack.
    void Settle(Slot* slot);
    // The card widgets under the unit go to the cell it moves to.
    void MoveUnderCardsTo(Slot* slot);
    // Where a removed stacked badge stood; the next new badge takes it.
    int lastRemoved_ = -1;
    // The displayed buffs the row shows, with their counts.
    std::vector<std::pair<const Buff*, int>> shownBuffs_;
};

}  // namespace tovran
