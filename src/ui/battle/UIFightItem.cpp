/*
 * Runs one card widget of the battle panel: it paints the card's face and lets the pointer raise
 * the card, carry or aim it, and play it. The usual path is Normal, MouseEnter, MouseClicked,
 * FollowMouse, then LeavePanel when played, or Normal again through ReturnHand. The pointer
 * handlers and the sequences share itemUIState: the two pointer sequences loop while it holds
 * their own state, so writing another value ends them. Init comes first, since it links card,
 * widget and panel and sets the heights that decide when a card is lifted or given up.
 */
#include "ui/battle/UIFightItem.h"

#include <algorithm>
#include <cmath>

#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/Item.h"
#include "data/RecordServices.h"
#include "data/Status.h"
#include "data/TextManager.h"
#include "data/Unit.h"
#include "data/Utility.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/panels/CardFace.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UISounds.h"

namespace tovran {

namespace {

using AT = AttributeType;
constexpr float kArrived = 0.1f;  // squared distance that counts as there

// Without a game manager it counts as not the player's turn, so cards stay dark and cannot be
// picked up outside a choice.
bool PlayerTurn() {
    GameManager* game = GameManager::GetInstance();
    return game && game->isPlayerTurn();
}

bool ChoicePanelOpen() {
    UIManager* ui = UIManager::GetInstance();
    return ui && ui->HaveChoosePanel();
}

// A queued card choice or dialog keeps cards down, unless a popup window is open. Without an
// interface manager nothing blocks.
bool QueueBlocksLift() {
    UIManager* ui = UIManager::GetInstance();
    if (!ui) return false;
    return (ui->HaveAction(UIActionType::SelectCard) || ui->HaveAction(UIActionType::Dialog)) &&
           !ui->HavePopWindow();
}

}  // namespace

// The card may be shown by another widget by now, so its link is cleared only while it still
// points here.
void UIFightItem::OnDestroy() {
    if (item && item->uiFightItem == this) item->uiFightItem.Reset();
}

// ---------------------------------------------------------------------------
// Display

void UIFightItem::Init(const ItemPtr& card, int handIndex, UIFightPanel* panel) {
    item = card;
    index = handIndex;
    // Set before SetDeviceOrientationState, which takes the leave and return heights from this
    // panel.
    uiFightPanel.Reset(panel);
    if (item) item->uiFightItem.Reset(this);
    SetDeviceOrientationState();
    // Equip cards get the name background and their own picture size and place. The position is
    // built from the tuned base, not from the present one, so a second Init does not shift the
    // picture further.
    if (item && item->GetCardAbilityType() == CardAbilityType::Equip && tuning) {
        if (engine::Image* bg = nameBG.Get()) bg->gameObject()->SetActive(true);
        if (engine::Image* icon = iconI.Get()) {
            icon->transform()->SetLocalScale(tuning->equipPictureScale);
            engine::RectTransform::Of(icon->gameObject())
                ->SetAnchoredPosition(tuning->picturePosition + tuning->equipPictureOffset);
        }
    }
    if (engine::Text* dmg = damageT.Get())
        dmg->gameObject()->SetActive(item && item->GetCardAbilityType() == CardAbilityType::Attack);
    UpdateInfo();
}

// Puts another card on the same widget. The panel, the heights and the layout by ability type stay
// as Init set them; only the face, cost and highlight are refreshed.
void UIFightItem::ResetItem(const ItemPtr& card, int handIndex) {
    item = card;
    index = handIndex;
    if (item) item->uiFightItem.Reset(this);
    UpdateInfo();
}

// Switching off also puts out the highlight. Switching on does not light it again: that waits for
// the next SetCursor call, for instance from UpdateInfo.
void UIFightItem::SetInteractive(bool value) {
    interactive = value;
    if (engine::Image* hit = frameI.Get()) hit->raycastTarget = value;
    if (!value) SetCursor(false, false);
}

void UIFightItem::UpdateInfo() {
    if (!item) return;
    // Default look for a widget that was given no tuning, so the face is still painted.
    const UIFightItemTuning fallback;
    const CardFaceShown shown =
        CardFace::Show({frameI, iconI, nameBG, nameT, descT, costI, costT, damageT},
                       tuning ? *tuning : fallback, item, false);
    shownIcon = shown.icon;
    shownName = shown.name;
    shownNameColor = shown.nameColor;
    shownDesc = shown.desc;
    shownDamage = shown.damage;

    // Equip cards show neither cost nor highlight and are done here; the hand check and ShowEnergy
    // below are for the other kinds.
    if (item->GetCardAbilityType() == CardAbilityType::Equip) {
        costVisible = false;
        if (engine::Image* badge = costI.Get()) badge->gameObject()->SetActive(false);
        SetCursor(false, false);
        return;
    }
    // A positive Summon attribute hides the cost badge, and the pointer handlers below use the
    // same attribute to refuse a pick-up on press.
    const bool summon = item->GetBasicAttribute(AT::Summon) > 0;
    costVisible = !summon;
    if (engine::Image* badge = costI.Get()) badge->gameObject()->SetActive(costVisible);
    // The card's place is stored as an attribute whose value is itself an AttributeType number,
    // hence the comparison of two ints.
    const bool inHand = static_cast<int>(item->GetStatus()->GetAttribute(AT::CurCardPosition)) ==
                        static_cast<int>(AT::ToHand);
    if (inHand) {
        bool counter = false;
        // The counter icon needs all of this: a hand card that is no summon, not a card-box top,
        // and a player whose Counter attribute is above zero.
        if (!summon && !IsCardBoxTop()) {
            GameManager* game = GameManager::GetInstance();
            counter = game && game->player &&
                      game->player->GetStatus()->GetAttribute(AT::Counter, true) > 0;
        }
        if (engine::Image* c = counterIconI.Get()) c->gameObject()->SetActive(counter);
        SetCursor(item->IsUseConditionsSatisfied(), item->isTriggerConditionsSatisfied(nullptr));
    } else {
        if (engine::Image* c = counterIconI.Get()) c->gameObject()->SetActive(false);
        SetCursor(false, false);
    }
    ShowEnergy(false);
}

void UIFightItem::ShowEnergy(bool showBasic) {
    if (!item) return;
    const UIFightItemTuning fallback;
    const CardCostLook look =
        CardFace::CostLook(item, showBasic, true, tuning ? *tuning : fallback);
    shownCostColor = look.textColor;
    shownCost = look.text;
    CardFace::ShowCost({frameI, iconI, nameBG, nameT, descT, costI, costT, damageT}, look);
}

// The caller's wish to light the card is only one condition: the widget must also be interactive,
// not already leaving, and it must be the player's turn. The special colour depends on the
// highlight, so SetCursor(false, true) shows nothing.
void UIFightItem::SetCursor(bool active, bool special) {
    highlight = interactive && active && itemUIState != ItemUIState::LeavePanel && PlayerTurn();
    highlightSpecial = highlight && special;
    if (engine::Image* c = cursor.Get()) {
        c->gameObject()->SetActive(highlight);
        if (highlight && tuning)
            c->color = special ? tuning->cursorSpecialColor : tuning->cursorColor;
    }
}

void UIFightItem::SetDeviceOrientationState() {
    // Set from the panel's reference heights each time, so that repeated
    // orientation changes never compound.
    UIFightPanel* panel = uiFightPanel.Get();
    // Without a panel or its tuning the heights keep their earlier values.
    if (!panel || !panel->tuning) return;
    const UIFightPanelTuning& t = *panel->tuning;
    // Both heights are later compared with the results of HeightOf, so they must be measured from
    // the same canvas bottom.
    leaveHeight = panel->HeightAboveFoot(t.leaveHeight);
    returnHeight = panel->HeightAboveFoot(t.returnHeight);
}

void UIFightItem::ResetUIState() {
    // Stopped first, so that no running move or shrink overwrites the values set below. The tokens
    // are then emptied by hand, because a stopped sequence does not reach its own last lines.
    StopAllSequences();
    moveAction = {};
    attackAction = {};
    displayCoroutine = {};
    transform()->SetLocalScale(normalScale);
    transform()->SetLocalPosition({});
    SetAngle(0);
    itemUIState = ItemUIState::Normal;
    isMouseLeftButtonDown = isMouseRightButtonDown = false;
    SetCursor(false, false);
    // The widget stays hidden until something activates it again, such as SetMoveAction with the
    // Normal state.
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------
// States and motion

void UIFightItem::SetItemUIState(ItemUIState state) {
    // Stored before a sequence starts, because MouseClickedAction and FollowMouseAction check it
    // at the top of their loops and would end at once under the old state.
    itemUIState = state;
    switch (state) {
        case ItemUIState::Normal:
            // Stopping by name before starting keeps a single shrink running; two would both
            // change the scale in one frame.
            StopSequence("ShowNormalScale");
            StartSequence("ShowNormalScale", ShowNormalScale());
            break;
        case ItemUIState::MouseClicked:
            // A blocked card drops back to MouseEnter, so it stays raised and can be clicked again
            // once the queue is free.
            if (QueueBlocksLift()) {
                itemUIState = ItemUIState::MouseEnter;
                break;
            }
            StopSequence("MouseClickedAction");
            StartSequence("MouseClickedAction", MouseClickedAction());
            break;
        case ItemUIState::FollowMouse:
            // A card-box top that is not aimed at a unit keeps the FollowMouse state but gets no
            // sequence, so it stays where it is until the button is released.
            if (IsCardBoxTop() && CardSelectType() != SelectType::Unit) break;
            StopSequence("FollowMouseAction");
            StartSequence("FollowMouseAction", FollowMouseAction());
            break;
        case ItemUIState::LeavePanel:
            if (UIFightPanel* panel = uiFightPanel.Get()) panel->DeletePoints();
            SetCursor(false, false);
            break;
        default:
            break;
    }
}

void UIFightItem::SetMoveAction(ItemUIState targetUIState, engine::Vec3 targetPos, float speed) {
    // A card being drawn keeps DrawCard for the whole flight, and MoveAction turns it into Normal
    // on arrival. Other cards take the target state at once, before they have moved.
    if (itemUIState != ItemUIState::DrawCard) itemUIState = targetUIState;
    if (targetUIState == ItemUIState::Normal) {
        // Going home wakes a widget that ResetUIState has hidden. It may still be inactive
        // afterwards, for example under an inactive parent, and then no sequence is started.
        if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
        if (!isActiveAndEnabled()) return;
        StopSequence("ShowNormalScale");
        StartSequence("ShowNormalScale", ShowNormalScale());
        SetAngle(normalAngle);
    }
    if (!isActiveAndEnabled()) return;
    const engine::Vec3 here = transform()->position();
    const engine::Vec3 delta = targetPos - here;
    // The limit is a squared distance: 0.3 units away gives 0.09, which is below 0.1, so no move
    // starts. The state has already changed by then.
    if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z <= kArrived) return;
    if (moveAction) StopSequence(moveAction);
    // Zero or less asks for a speed that fits the distance. With factor 5 and floor 500, 1000
    // units give 5000 per second and take 0.2 seconds; 40 units would give 200, are raised to 500
    // and take 0.08 seconds.
    if (speed <= 0) {
        const float factor = tuning ? tuning->moveSpeedFactor : 5;
        const float floor = tuning ? tuning->moveSpeedFloor : 500;
        speed = std::max(delta.Length() * factor, floor);
    }
    moveAction = StartSequence("MoveAction", MoveAction(targetPos, speed, targetUIState));
}

// Leaves the card where the move had brought it. The state is written directly, so the sequence
// that SetItemUIState would start for it does not run.
void UIFightItem::StopMoveAction(ItemUIState targetUIState) {
    if (moveAction) StopSequence(moveAction);
    moveAction = {};
    itemUIState = targetUIState;
}

bool UIFightItem::IsMoveState() const {
    // The token and the sequence's name must agree; a token left over from a finished move does
    // not count as moving.
    return static_cast<bool>(moveAction) && IsSequenceRunning("MoveAction");
}

void UIFightItem::SetAngle(float angle) {
    transform()->SetLocalEulerAngles({0, 0, angle});
}

// Speed is in units per second: 3000 at 60 frames a second is a step of 50 units. MoveTowards
// stops at the target instead of passing it.
void UIFightItem::StepTowards(engine::Vec3 target, float speed) {
    transform()->SetPosition(engine::Vec3::MoveTowards(transform()->position(), target,
                                                       speed * engine::Time::deltaTime));
}

engine::Sequence UIFightItem::MoveAction(engine::Vec3 target, float speed,
                                         ItemUIState targetState) {
    // Per second and clamped at the target: the same move takes the same
    // time at any frame rate and ends exactly on the target.
    while (true) {
        const engine::Vec3 d = target - transform()->position();
        // Squared as well: 1e-6 means within 0.001 units, after which the position is set exactly.
        if (d.x * d.x + d.y * d.y + d.z * d.z <= 1e-6f) break;
        StepTowards(target, speed);
        co_await engine::NextFrame{};
    }
    transform()->SetPosition(target);
    // Reached only by a move that runs to its end. Code that stops a move early has to empty or
    // replace the token itself.
    moveAction = {};
    if (targetState == ItemUIState::Normal) {
        // The highlight is worked out anew on arrival, since the conditions may have changed
        // during the flight.
        if (item)
            SetCursor(item->IsUseConditionsSatisfied(),
                      item->isTriggerConditionsSatisfied(nullptr));
        // A drawn card becomes an ordinary hand card here, and only then is the panel asked to
        // place the hand again.
        if (itemUIState == ItemUIState::DrawCard) {
            itemUIState = ItemUIState::Normal;
            if (UIFightPanel* panel = uiFightPanel.Get()) panel->SetUIItemsPosition(nullptr);
        }
    }
}

engine::Sequence UIFightItem::ShowNormalScale() {
    // The lower limit keeps a shrink time of zero from dividing by zero on the next line.
    const float time = tuning ? std::max(tuning->shrinkTime, 1e-3f) : 0.2f;
    // The rate is fixed at the start, so the shrink takes the same time from any size: from 1.5 to
    // 1 in 0.2 seconds is 2.5 per second. A card already at or below normal size skips the loop
    // and is set to normal size directly.
    const float rate = (transform()->localScale().x - normalScale.x) / time;
    while (transform()->localScale().x > normalScale.x) {
        engine::Vec3 s = transform()->localScale();
        const float step = rate * engine::Time::deltaTime;
        s.x = std::max(s.x - step, normalScale.x);
        s.y = std::max(s.y - step, normalScale.y);
        transform()->SetLocalScale(s);
        if (s.x <= normalScale.x) break;
        co_await engine::NextFrame{};
    }
    transform()->SetLocalScale(normalScale);
}

engine::Vec3 UIFightItem::GetFollowPosition() const {
    const engine::Vec2 screen = engine::Input::mousePosition();
    // Fallback when the parent has no rect or the conversion fails: the raw screen point is used
    // as a world position.
    engine::Vec3 world{screen.x, screen.y, normalPosition.z};
    const engine::GameObject* parent = gameObject()->parent();
    if (const engine::RectTransform* rt = parent ? engine::RectTransform::Of(parent) : nullptr) {
        engine::Vec2 local;
        if (rt->ScreenPointToLocal(screen, engine::Canvas::CameraFor(parent), local))
            world = rt->TransformPoint({local.x, local.y, 0});
    }
    // The conversion gives a point on the parent's plane, so the card's own depth is put back.
    world.z = normalPosition.z;
    return world;
}

// Measures from the canvas bottom, so a card at y -300 over a bottom of -540 is 240 high. Without
// a panel the bottom counts as zero.
float UIFightItem::HeightOf(engine::Vec3 world) const {
    const UIFightPanel* panel = uiFightPanel.Get();
    return world.y - (panel ? panel->CanvasBottom() : 0.0f);
}

// A widget without a card counts as AutoTarget, so the unit and pile branches can rely on having a
// card.
SelectType UIFightItem::CardSelectType() const {
    return item ? item->GetSelectType() : SelectType::AutoTarget;
}

// ---------------------------------------------------------------------------
// Pointer

void UIFightItem::PointerEnter() {
    UIManager* ui = UIManager::GetInstance();
    if (ui && ui->uiManagerState == UIManagerState::Loading) return;
    isMouseLeftButtonDown = isMouseRightButtonDown = false;
    // A card that is already held keeps its position and scale when the pointer crosses it again.
    if (itemUIState == ItemUIState::MouseClicked || itemUIState == ItemUIState::FollowMouse) return;
    // IsMoveState has to be asked before the move is stopped below. The other way round it would
    // be false, and a card caught in flight would not become MouseEnter.
    if (itemUIState == ItemUIState::Normal || IsMoveState()) itemUIState = ItemUIState::MouseEnter;
    if (moveAction) StopSequence(moveAction);
    moveAction = {};
    if (!IsCardBoxTop())
        if (UIFightPanel* panel = uiFightPanel.Get()) panel->MoveNearCards(index);
    // Drawn above its neighbours while raised; ReturnHand and OnPointerExit put it back at its
    // hand index.
    gameObject()->SetAsLastSibling();
    // Built from the card's resting place, not from where it is now, so a card caught in flight
    // rises at its own spot in the hand.
    transform()->SetPosition({normalPosition.x, largePosY, normalPosition.z});
    // A shrink still running would pull the enlarged scale down again.
    StopSequence("ShowNormalScale");
    transform()->SetLocalScale(largeScale);
    SetAngle(0);
}

void UIFightItem::SetMouseClicked() {
    // Outside the player's turn a card can be picked up only while a choice window is open.
    if (!ChoicePanelOpen() && !PlayerTurn()) return;
    // A press and the drag that follows both call this; once the card has left MouseEnter the
    // later calls do nothing.
    if (itemUIState != ItemUIState::MouseEnter) return;
    SetItemUIState(ItemUIState::MouseClicked);
    SetAngle(0);
    UISounds::Play(UISound::PickUpCard);
}

engine::Sequence UIFightItem::MouseClickedAction() {
    while (itemUIState == ItemUIState::MouseClicked) {
        // While a choice window is open the card is neither carried nor lifted and just waits in
        // this state.
        if (!ChoicePanelOpen()) {
            if (!IsCardBoxTop()) transform()->SetPosition(GetFollowPosition());
            // The small tolerance lets a card that rounding leaves a hair below the leave height
            // still count as lifted. A card-box top skips the height test and goes on in the first
            // pass.
            if (HeightOf(transform()->position()) - leaveHeight >= -0.01f || IsCardBoxTop()) {
                // Either starts FollowMouse or sends the card home, so this sequence has nothing
                // left to do.
                SetMouseFollow();
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

void UIFightItem::Refuse(const std::string& key) {
    if (UIFightPanel* panel = uiFightPanel.Get())
        panel->ShowPlayerDialog(RecordServices::GetText(key));
    ReturnHand(0);
}

void UIFightItem::SetMouseFollow() {
    UIFightPanel* panel = uiFightPanel.Get();
    // Without a panel, or outside the player's turn by the panel's own flag, the card goes home
    // without a message.
    if (!panel || !panel->isPlayerTurn) {
        ReturnHand(0);
        return;
    }
    const bool choice = ChoicePanelOpen();
    // An open choice overrides the card's use conditions here and its energy below, but not a
    // blocked queue.
    if (!QueueBlocksLift() && item && (item->IsUseConditionsSatisfied() || choice)) {
        GameManager* game = GameManager::GetInstance();
        if (game && game->gameState == GameState::BattleEnd) {
            ReturnHand(0);
            return;
        }
        // Energy is tested after the use conditions, so a card that fails both gets the message
        // for the conditions.
        if (item->IsEnergySatisfied() || choice) {
            // The selection must stand before the state changes, because FollowMouseAction draws
            // the aiming line only when the panel has a selected card.
            panel->selectUIItem.Reset(this);
            if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectUICard(this);
            SetItemUIState(ItemUIState::FollowMouse);
            return;
        }
        Refuse("PopupDesc8");
        return;
    }
    Refuse("PopupDesc9");
}

engine::Sequence UIFightItem::FollowMouseAction() {
    while (itemUIState == ItemUIState::FollowMouse) {
        UIFightPanel* panel = uiFightPanel.Get();
        const SelectType select = CardSelectType();
        const engine::Vec3 follow = GetFollowPosition();
        // Aimed cards do not travel with the pointer; a line runs from them instead. It is begun
        // only while the panel has no arrow start, so it is not begun again each frame. Other
        // cards are carried.
        if (select == SelectType::Unit || select == SelectType::Pile) {
            if (IsCardBoxTop()) transform()->SetPosition(normalPosition);
            if (panel && !panel->arrowStartT && panel->selectUIItem) {
                panel->DrawLine(gameObject(), IsCardBoxTop());
                StopSequence("ShowNormalScale");
                StartSequence("ShowNormalScale", ShowNormalScale());
            }
        } else {
            transform()->SetPosition(follow);
        }
        // The pointer's height and the card's are compared in the same unit.
        // The piles lie low beside the hand: a card aimed at a pile stays
        // aimed while the pointer is on one.
        const bool onPile = select == SelectType::Pile && uiTargetPile != AT::None;
        // Dropping the pointer to the return height cancels the card. The pointer is measured, not
        // the card, because an aimed card stays in place.
        if (HeightOf(follow) <= returnHeight && !onPile) {
            ReturnHand(0);
            // ReturnHand leaves the panel's selection alone for a card-box top that the manager no
            // longer has selected, so it is cleared here in any case.
            if (panel) panel->selectUIItem.Reset();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void UIFightItem::ReturnHand(float speed) {
    // Sets the state back to Normal, which also ends a running MouseClickedAction or
    // FollowMouseAction.
    SetMoveAction(ItemUIState::Normal, normalPosition, speed);
    UIManager* ui = UIManager::GetInstance();
    // A hand card clears its aim and lets its neighbours close up each time. A card-box top
    // touches the shared selection only if it is the selected card, so it does not disturb another
    // card's aim.
    if (!IsCardBoxTop() || (ui && ui->selectUIItem == this)) {
        if (UIFightPanel* panel = uiFightPanel.Get()) {
            panel->DeletePoints();
            if (panel->selectUIItem == this) panel->selectUIItem.Reset();
        }
        if (ui && ui->selectUIItem == this) ui->SetSelectUICard(nullptr);
        // The targets are forgotten, so the next lift cannot be played at the old one.
        uiTargetUnit.Reset();
        uiTargetPile = AT::None;
        if (!IsCardBoxTop())
            if (UIFightPanel* panel = uiFightPanel.Get()) panel->ReturnNearCards();
    }
    gameObject()->SetSiblingIndex(index);
}

void UIFightItem::OnSelectedLeftButtonClick() {
    if (itemUIState == ItemUIState::FollowMouse) {
        // Release below the leave height keeps the card in hand, so with a leave height of 300 a
        // card at 120 goes on following. Cards aimed at a unit skip the test, since their own
        // height says nothing about the aim.
        if (CardSelectType() != SelectType::Unit && HeightOf(transform()->position()) < leaveHeight)
            return;  // still held: carried below its leave height
        PlayCard(false);
    }
    isMouseLeftButtonDown = false;
}

void UIFightItem::OnSelectedRightButtonClick() {
    if (itemUIState == ItemUIState::MouseClicked || itemUIState == ItemUIState::FollowMouse) {
        // Cancelling uses a speed of its own instead of one worked out from the distance.
        ReturnHand(tuning ? tuning->cancelReturnSpeed : 4000);
        UISounds::Play(UISound::PutDownCard);
    }
    isMouseRightButtonDown = false;
}

void UIFightItem::PlayCard(bool consumeCardsToGainEnergy) {
    (void)consumeCardsToGainEnergy;
    const SelectType select = CardSelectType();
    // A card aimed at a unit is never played without its unit, whichever
    // button plays it: the rules would resolve it against nobody.
    bool allowed = select != SelectType::Unit || static_cast<bool>(uiTargetUnit);
    if (allowed && select == SelectType::Unit) {
        // Not null here: for a unit card the first test has already required a target.
        UIFightUnit* target = uiTargetUnit.Get();
        if (target->shouldAttackOthers) {
            if (UIFightPanel* panel = uiFightPanel.Get())
                panel->ShowPlayerDialog(RecordServices::GetText("UI107"));
            allowed = false;
        } else if (!target->canSelect) {
            UnitPtr unit = target->unit.lock();
            // This one unit ID is refused without a message; a target whose unit is gone still
            // gets it.
            if (UIFightPanel* panel = uiFightPanel.Get(); panel && (!unit || unit->ID != 123))
                panel->ShowPlayerDialog(RecordServices::GetText("UI106"));
            allowed = false;
        }
    }
    if (allowed && select == SelectType::Pile) {
        CardManager* cards = CardManager::GetInstance();
        // A pile card needs a pile under the pointer, and the library or discard pile must hold a
        // card. Without a card manager both count as empty.
        if (uiTargetPile == AT::None ||
            (uiTargetPile == AT::ToLibrary && (!cards || cards->libraryCards.empty())) ||
            (uiTargetPile == AT::ToDiscard && (!cards || cards->discardCards.empty())))
            allowed = false;
    }
    if (!allowed) {
        ReturnHand(0);
        return;
    }
    // Ends FollowMouseAction, which would otherwise keep moving the card or send it home after it
    // was played.
    itemUIState = ItemUIState::LeavePanel;
    if (UIManager* ui = UIManager::GetInstance()) {
        if (select != SelectType::Unit) ui->SetEffectPanelActive(false);
        if (ui->selectUIItem == this) ui->SetSelectUICard(nullptr);
    }
    SetCursor(false, false);
    // Comes last, when the state, the manager's selection and the highlight no longer treat the
    // card as held.
    if (UIFightPanel* panel = uiFightPanel.Get()) panel->SetPlayedCard(this, false);
}

void UIFightItem::OnPointerEnter(const engine::PointerEvent&) {
    if (!IsCardBoxTop()) PointerEnter();
}

void UIFightItem::OnPointerExit(const engine::PointerEvent&) {
    isMouseLeftButtonDown = isMouseRightButtonDown = false;
    // Only a hovered card goes back when the pointer leaves; a held one may lag behind the pointer
    // and must stay held.
    if (itemUIState != ItemUIState::MouseEnter) return;
    // Above the leave height the card is put back in full, neighbours included. Below it only the
    // card glides home, and the neighbours wait for DelayReturnHand.
    if (HeightOf(transform()->position()) > leaveHeight) {
        ReturnHand(0);
    } else {
        SetMoveAction(ItemUIState::Normal, normalPosition, 0);
        if (UIFightPanel* panel = uiFightPanel.Get()) panel->DeletePoints();
    }
    uiTargetUnit.Reset();
    SetAngle(normalAngle);
    gameObject()->SetSiblingIndex(index);
    // Restarted, so the wait counts from the latest exit.
    StopSequence("DelayReturnHand");
    StartSequence("DelayReturnHand", DelayReturnHand());
}

engine::Sequence UIFightItem::DelayReturnHand() {
    // Gives the pointer time to reach the next card. If it slides from one card to its neighbour,
    // that one is in MouseEnter when the wait ends, and the spread it has just made is kept.
    co_await engine::WaitSeconds{tuning ? tuning->delayReturnTime : 0.1f};
    UIFightPanel* panel = uiFightPanel.Get();
    // Looked up after the wait, since the panel may have gone in the meantime.
    if (!panel) co_return;
    for (const engine::Ref<UIFightItem>& w : panel->handUIItems)
        if (w && w->itemUIState == ItemUIState::MouseEnter) co_return;
    panel->ReturnNearCards();
}

void UIFightItem::OnPointerDown(const engine::PointerEvent& e) {
    if (e.button == engine::PointerButton::Right) {
        isMouseRightButtonDown = true;
        OnSelectedRightButtonClick();
        return;
    }
    if (e.button != engine::PointerButton::Left) return;
    isMouseLeftButtonDown = true;
    if (item && item->GetBasicAttribute(AT::Summon) <= 0) SetMouseClicked();
    // Outside a choice the pressed flag is dropped at once; it outlasts the press only while a
    // choice window is open.
    if (!ChoicePanelOpen()) isMouseLeftButtonDown = false;
}

void UIFightItem::OnPointerUp(const engine::PointerEvent& e) {
    if (e.button == engine::PointerButton::Right) {
        if (itemUIState != ItemUIState::MouseEnter) {
            OnSelectedRightButtonClick();
        } else if (isMouseRightButtonDown && PlayerTurn() && !ChoicePanelOpen()) {
            GameManager* game = GameManager::GetInstance();
            if (game && game->player &&
                game->player->GetBasicStatus()->GetAttribute(AT::ConsumeCardsToGainEnergy, true) >
                    0)
                PlayCard(true);
        }
        isMouseRightButtonDown = false;
        return;
    }
    if (e.button != engine::PointerButton::Left) return;
    // Releasing a followed card tries to play it; one that was clicked but not yet lifted goes
    // home. A card in LeavePanel has been played already and is left alone.
    if (!ChoicePanelOpen() && item && item->GetBasicAttribute(AT::Summon) <= 0 &&
        itemUIState != ItemUIState::Normal) {
        if (itemUIState == ItemUIState::FollowMouse)
            OnSelectedLeftButtonClick();
        else if (itemUIState != ItemUIState::LeavePanel)
            ReturnHand(0);
    }
    isMouseLeftButtonDown = false;
}

// A press refused because the queue was blocked leaves the card in MouseEnter, so dragging on asks
// again.
void UIFightItem::OnDrag(const engine::PointerEvent& e) {
    if (e.button == engine::PointerButton::Left && itemUIState == ItemUIState::MouseEnter)
        SetMouseClicked();
}

// ---------------------------------------------------------------------------
// Animations

void UIFightItem::DropOut(engine::GameObject* targetSlot) {
    if (!targetSlot) return;
    // Moved one level up with its world position kept, so the card leaves its container without a
    // visible jump.
    if (engine::GameObject* parent = gameObject()->parent())
        gameObject()->SetParent(parent->parent(), true);
    if (displayCoroutine) StopSequence(displayCoroutine);
    displayCoroutine =
        StartSequence("DropOut", DropOutAction(engine::Ref<engine::GameObject>(targetSlot)));
}

engine::Sequence UIFightItem::DropOutAction(engine::Ref<engine::GameObject> slot) {
    const float speed = tuning ? tuning->dropSpeed : 3000;
    while (slot) {
        // Read again each frame, so a slot that moves is still reached.
        const engine::Vec3 target = slot->transform()->position();
        if (engine::Vec3::Distance(transform()->position(), target) <= 1e-3f) break;
        StepTowards(target, speed);
        co_await engine::NextFrame{};
    }
    // If the slot was destroyed on the way, the card stays where it is, under the parent that
    // DropOut gave it.
    if (slot) {
        gameObject()->SetParent(slot.Get(), false);
        transform()->SetLocalPosition({});
    }
    displayCoroutine = {};
}

// A second lunge during the first, or one on a hidden card, is skipped, not played later.
void UIFightItem::StartAttackAction(engine::Vec3 aimPoint, UIActionEnd end) {
    // The end goes with the token: at once here, or kept by the sequence,
    // which reports it when the lunge strikes or, stopped early, as it goes.
    if (IsSequenceRunning("AttackAction") || !gameObject()->activeInHierarchy()) return;
    attackAction = StartSequence("AttackAction", AttackAction(aimPoint, std::move(end)));
}

engine::Sequence UIFightItem::AttackAction(engine::Vec3 aimPoint, UIActionEnd end) {
    // Lives in the sequence's own frame, so the reference below stays valid across the waits.
    const UIFightItemTuning fallback;
    const UIFightItemTuning& t = tuning ? *tuning : fallback;
    const engine::Vec3 start = transform()->position();
    // The lift goes towards negative z, and the aim below is raised by the same amount, so the
    // lunge is level when card and target share a depth.
    const engine::Vec3 lifted = start + engine::Vec3{0, 0, -t.attackLift};
    while (engine::Vec3::Distance(transform()->position(), lifted) > 1e-3f) {
        StepTowards(lifted, t.attackLiftSpeed);
        co_await engine::NextFrame{};
    }
    const engine::Vec3 aim = aimPoint + engine::Vec3{0, 0, -t.attackLift};
    const engine::Vec3 toward = aim - lifted;
    const float length = toward.Length();
    // The lunge covers a fixed distance in the target's direction: for an offset of (300, 400, 0),
    // length 500, an attackLunge of 100 moves the card by (60, 80, 0). A target straight at the
    // card has length zero and gives no lunge instead of a division by zero.
    const engine::Vec3 lunge = length > 0 ? lifted + toward * (t.attackLunge / length) : lifted;
    while (engine::Vec3::Distance(transform()->position(), lunge) > 1e-3f) {
        StepTowards(lunge, t.attackLungeSpeed);
        co_await engine::NextFrame{};
    }
    // Reported at the strike, so whoever waits for this end need not wait for the way back.
    end.Report();
    co_await engine::WaitSeconds{0.1f};
    while (engine::Vec3::Distance(transform()->position(), start) > 1e-3f) {
        StepTowards(start, t.attackBackSpeed);
        co_await engine::NextFrame{};
    }
    // The loop stops within 0.001 units, so the exact start is restored and repeated attacks do
    // not make the card drift.
    transform()->SetPosition(start);
    attackAction = {};
}

}  // namespace tovran
