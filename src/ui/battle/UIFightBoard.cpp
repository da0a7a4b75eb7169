/*
 * Connects the rules' unit actions to the widgets on the battle board. Each handler looks its
 * unit's widget up by object ID and either updates it at once and leaves the end to the queue, or
 * starts an animation that receives the end and reports it. The board also keeps two pools of
 * floating texts, which are taken, shown and returned for reuse. Every frame it checks the
 * screen's orientation and keeps the moving-unit and floating-text layers above the cells.
 * Handlers are joined in OnEnable and left in OnDisable, so the board reacts just while it is
 * enabled.
 */
#include "ui/battle/UIFightBoard.h"

#include <string>

#include "battle/BattleServices.h"
#include "battle/CampManager.h"
#include "battle/GameServices.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIDamage.h"
#include "ui/battle/UIDefence.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightUnit.h"
#include "ui/battle/UIFightUnitTuning.h"
#include "ui/battle/UILibraryButton.h"
#include "ui/shell/UIActionEnd.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// The defaults are static, so the returned reference stays valid after the call, whether or not a
// tuning was set.
const UIFightUnitTuning& UIFightBoard::Tune() const {
    static const UIFightUnitTuning defaults;
    return tuning ? *tuning : defaults;
}

void UIFightBoard::OnEnable() {
    JoinHandlers();
    EventManager::OnBattleEndEvent.Join(this, &UIFightBoard::OnBattleEndEvent);
    // The callback is stored in a global service and may be called when this board is gone, so it
    // holds a Ref and checks it rather than capturing this.
    engine::Ref<UIFightBoard> self(this);
    GameServices::Get().hidePlayerDialog = [self] {
        UIFightBoard* board = self.Get();
        if (!board) return;
        if (CampManager* camp = CampManager::GetInstance(); camp && camp->player)
            if (UIFightUnit* w = board->FindWidget(camp->player->objectID)) w->HideDialog();
    };
}

void UIFightBoard::OnDisable() {
    UIActionHandlers::LeaveAll(this);
    EventManager::OnBattleEndEvent.Leave(this, &UIFightBoard::OnBattleEndEvent);
    // Cleared together with the handlers, so the service does not keep a callback into a disabled
    // board.
    GameServices::Get().hidePlayerDialog = nullptr;
}

void UIFightBoard::OnBattleEndEvent() {
    // Input scripts and their log checks see the battle's end on screen.
    engine::Log::Info("battle end shown");
}

void UIFightBoard::JoinHandlers() {
    // Numbers, badges and buffs are shown at once; the queue ends them.
    UIActionHandlers::Join<UnitHPPayload>(this, [this](const UnitHPPayload& p, const auto&) {
        // A unit without a widget is passed over silently; the action still ends, because the
        // handler returns false in either case.
        if (UIFightUnit* w = FindWidget(p.unitObjectID)) w->UpdateUnitHP(p.healthPoint);
        return false;
    });
    UIActionHandlers::Join<UnitAttackPayload>(this,
                                              [this](const UnitAttackPayload& p, const auto&) {
                                                  if (UIFightUnit* w = FindWidget(p.unitObjectID))
                                                      w->UpdateUnitAttack(p.damage);
                                                  return false;
                                              });
    UIActionHandlers::Join<UnitAttributePayload>(
        this, [this](const UnitAttributePayload& p, const auto&) {
            if (UIFightUnit* w = FindWidget(p.unitObjectID))
                w->UpdateUnitAttribute(p.attribute, p.value);
            return false;
        });
    UIActionHandlers::Join<UnitBuffsPayload>(this, [this](const UnitBuffsPayload& p, const auto&) {
        if (UIFightUnit* w = FindWidget(p.unitObjectID)) w->UpdateBuffs();
        return false;
    });
    UIActionHandlers::Join<BuffTriggerPayload>(this,
                                               [this](const BuffTriggerPayload& p, const auto&) {
                                                   if (UIFightUnit* w = FindWidget(p.unitObjectID))
                                                       w->BuffTrigger(p.buffID);
                                                   return false;
                                               });
    UIActionHandlers::Join<BuffTimesTriggerPayload>(
        this, [this](const BuffTimesTriggerPayload& p, const auto&) {
            if (UIFightUnit* w = FindWidget(p.unitObjectID)) w->BuffTimesTrigger(p.buffID);
            return false;
        });
    UIActionHandlers::Join<ShowDamagePayload>(
        this, [this](const ShowDamagePayload& p, const auto&) {
            if (UIFightUnit* w = FindWidget(p.unitObjectID))
                w->ShowDamage(std::to_string(p.damage), p.colour);
            return false;
        });
    // The animations keep their action's end and report it themselves.
    UIActionHandlers::Join<AttackActionPayload>(this,
                                                [this](const AttackActionPayload& p, const auto&) {
                                                    // Here the return value depends on the widget. With
                                                    // one, the animation gets the end and true tells the
                                                    // queue to wait; without one, false lets the queue
                                                    // go on. Returning true without handing on an end
                                                    // would leave the queue waiting.
                                                    UIFightUnit* w = FindWidget(p.unitObjectID);
                                                    if (!w) return false;
                                                    w->StartAttackAction(UIActionEnd(1));
                                                    return true;
                                                });
    UIActionHandlers::Join<UnderAttackPayload>(this,
                                               [this](const UnderAttackPayload& p, const auto&) {
                                                   UIFightUnit* w = FindWidget(p.unitObjectID);
                                                   if (!w) return false;
                                                   w->StartUnderAttackAction(UIActionEnd(1));
                                                   return true;
                                               });
    UIActionHandlers::Join<DropOutUnitPayload>(this,
                                               [this](const DropOutUnitPayload& p, const auto&) {
                                                   // Follows the attack handlers' rule: the end is
                                                   // created only once a widget is there to report it.
                                                   UIFightUnit* w = FindWidget(p.unitObjectID);
                                                   if (!w) return false;
                                                   w->DropOut(p.row, UIActionEnd(1));
                                                   return true;
                                               });
    UIActionHandlers::Join<UnitDeathPayload>(this, [this](const UnitDeathPayload& p, const auto&) {
        // The death animation is not given an end, so the queue does not wait for it and later
        // actions may play while the widget is still going. FindWidget skips widgets marked for
        // destruction, so they are not picked for those actions.
        if (UIFightUnit* w = FindWidget(p.unitObjectID)) w->PlayAnimationDestroy();
        return false;
    });
    // A summon card on a pile lunges at the front cell of the middle column.
    // With no card widget or no such cell there is nothing to show.
    UIActionHandlers::Join<SummonAttackPayload>(
        this, [](const SummonAttackPayload& p, const auto&) {
            UIFightItem* card = SummonCardWidget(p.card);
            SlotManager* slots = SlotManager::GetInstance();
            Slot* aim = slots ? slots->GetSlot(1, 1) : nullptr;
            // An inactive card is turned down too: its lunge could not be seen, and the end would
            // depend on an animation on a hidden object.
            if (!card || !aim || !card->gameObject()->activeInHierarchy()) return false;
            card->StartAttackAction(aim->transform()->position(), UIActionEnd(1));
            return true;
        });
    // A summoned unit gets its widget on its cell.
    UIActionHandlers::Join<SummonActivePayload>(
        this, [](const SummonActivePayload& p, const auto&) {
            CampManager* camp = CampManager::GetInstance();
            UnitPtr unit = camp ? camp->GetUnitByObjectID(p.unitObjectID) : nullptr;
            Slot* slot = unit ? unit->slot.Get() : nullptr;
            // The check for an existing widget keeps a repeated action from putting a second one
            // on the cell. A unit without a cell gets none.
            if (slot && !unit->uiFightUnit) BattleServices::CreateUIUnit(unit, slot->gameObject());
            return false;
        });
}

// Looks for the card's own widget first, then at the live top card of the library, then of the
// discard pile. Null means the card is not shown in any of these places.
UIFightItem* UIFightBoard::SummonCardWidget(const ItemPtr& card) {
    if (!card) return nullptr;
    if (UIFightItem* own = card->uiFightItem.As<UIFightItem>().Get()) return own;
    // A live top card shows the card without being its own widget.
    if (UIManager* ui = UIManager::GetInstance())
        for (UIPileButton* pile : {static_cast<UIPileButton*>(ui->libraryButton.Get()),
                                   static_cast<UIPileButton*>(ui->discardButton.Get())})
            if (UIFightItem* live = pile ? pile->uiFightItem.Get() : nullptr;
                live && live->item == card)
                return live;
    return nullptr;
}

// Searches the widgets under the board first and asks the unit for its own widget only if that
// fails. A negative ID stands for no unit and returns null at once. The search runs anew on each
// call, so no table has to be kept in step as units come and go.
UIFightUnit* UIFightBoard::FindWidget(int objectID) const {
    if (objectID < 0) return nullptr;
    for (UIFightUnit* w : gameObject()->GetComponentsInChildren<UIFightUnit>(true))
        if (w->objectID == objectID && !w->gameObject()->IsMarkedForDestroy()) return w;
    // A widget shown outside the board (the lost run's line over the panel).
    if (CampManager* camp = CampManager::GetInstance())
        if (UnitPtr unit = camp->GetUnitByObjectID(objectID))
            return unit->uiFightUnit.As<UIFightUnit>().Get();
    return nullptr;
}

// Hands out a pooled text or builds a new one, and returns null if there is no layer to hold it.
// The text leaves the pool here, so it must come back through ReturnText to be used again.
UIDamage* UIFightBoard::TakeText(bool isDamage) {
    auto& pool = isDamage ? loopDamages : loopBuffHints;
    while (!pool.empty()) {
        UIDamage* text = pool.front().Get();
        // Removed whether or not it is still alive, so references to destroyed texts are weeded
        // out on the way to a usable one.
        pool.erase(pool.begin());
        if (text) return text;
    }
    engine::GameObject* layer = floatLayer.Get();
    if (!layer) return nullptr;
    const UIFightUnitTuning& t = Tune();
    engine::GameObject* g =
        engine::RectTransform::CreateObject(isDamage ? "Damage" : "BuffHint", layer);
    engine::RectTransform::Of(g)->SetSizeDelta(t.floatSize);
    engine::GameObject* label = engine::RectTransform::CreateObject("Text", g);
    engine::RectTransform::Of(label)->SetSizeDelta(t.floatSize);
    auto* text = label->AddComponent<engine::Text>();
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outlineColor = t.outlineColor;
    text->outlineWidth = 3;
    text->raycastTarget = false;
    text->wrap = false;
    engine::GameObject* iconObject = engine::RectTransform::CreateObject("Icon", g);
    auto* iconRect = engine::RectTransform::Of(iconObject);
    // The icon is a square of 70 percent of the text's height, placed half a text width to the
    // left. For a size of 200 by 50 that is 35 by 35 at x = -100. It starts hidden, for texts
    // without an icon.
    iconRect->SetSizeDelta({t.floatSize.y * 0.7f, t.floatSize.y * 0.7f});
    iconRect->SetAnchoredPosition({-t.floatSize.x * 0.5f, 0});
    auto* icon = iconObject->AddComponent<engine::Image>();
    icon->raycastTarget = false;
    iconObject->SetActive(false);
    auto* floating = g->AddComponent<UIDamage>();
    // The new text gets its motion values once, here; a pooled text is returned above without
    // reading the tuning again.
    floating->board.Reset(this);
    floating->infoT.Reset(text);
    floating->iconI.Reset(icon);
    floating->lifeTime = t.floatDuration;
    floating->speed = t.floatSpeed;
    floating->sizeSpeed = t.floatSizeSpeed;
    floating->maxScale = t.floatMaxScale;
    return floating;
}

// The text's own isDamage flag picks the pool, so it has to agree with the kind asked for in
// TakeText. A text must be returned once per use, as a second return would put it in the pool
// twice.
void UIFightBoard::ReturnText(UIDamage* text) {
    if (!text) return;
    (text->isDamage ? loopDamages : loopBuffHints).emplace_back(text);
}

// Converts a world position to the board's local space, which takes in the board's scale: at a
// scale of 0.5, an offset of 10 world units becomes 20 board units.
engine::Vec3 UIFightBoard::BoardPoint(engine::Vec3 world) const {
    return transform()->InverseTransformPoint(world);
}

void UIFightBoard::LayOut(bool landscape) {
    const UIFightUnitTuning& t = Tune();
    auto* rt = engine::RectTransform::Of(gameObject());
    const engine::Vec2 boardAt = landscape ? t.boardPosition : t.portraitBoardPosition;
    const float scale = landscape ? 1.0f : t.portraitBoardScale;
    if (rt) rt->SetAnchoredPosition(boardAt);
    transform()->SetLocalScale({scale, scale, 1});
    if (engine::GameObject* player = playerArea.Get())
        if (auto* p = engine::RectTransform::Of(player)) {
            const engine::Vec2 at = landscape ? t.playerPosition : t.portraitPlayerPosition;
            // The player's place is given in the same space as the board's, so the board's offset
            // and scale are taken out again. With the board at 100, a scale of 0.5 and a target of
            // 300, the local value is (300 - 100) / 0.5 = 400, and 100 + 400 * 0.5 is 300 again.
            p->SetAnchoredPosition({(at.x - boardAt.x) / scale, (at.y - boardAt.y) / scale});
        }
    laidOut_ = landscape ? 1 : 0;
}

void UIFightBoard::LateUpdate() {
    const bool landscape = engine::Screen::IsLandscape();
    // Lays out just when the orientation differs from the one last applied, so a steady screen
    // costs one comparison per frame.
    if (laidOut_ != (landscape ? 1 : 0)) LayOut(landscape);
    // Cells made by the slot manager take their input-script names, and the
    // layers of moving units and floating texts stay over them.
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->GetChild(i);
        if (Slot* slot = child->GetComponent<Slot>()) {
            const std::string name =
                "Slot" + std::to_string(slot->coord.x) + "_" + std::to_string(slot->coord.y);
            // Assigned only on a difference, so names already set are not written again each
            // frame.
            if (child->name != name) child->name = name;
        }
    }
    const int n = static_cast<int>(gameObject()->childCount());
    engine::GameObject* front = frontLayer.Get();
    engine::GameObject* floats = floatLayer.Get();
    // The order of these two lines matters: the front layer goes last, then the floating layer
    // goes behind it in the list and so draws on top. If a new cell comes after both, front moves
    // to n - 1, then floats takes n - 1 and pushes front to n - 2. The index checks leave the list
    // alone once both are in place.
    if (front && front->GetSiblingIndex() != n - 2) front->SetAsLastSibling();
    if (floats && floats->GetSiblingIndex() != n - 1) floats->SetAsLastSibling();
}

}  // namespace tovran
