/*
 * Draws one card outside the hand and answers the pointer over it. Init sets the face, back, cost
 * and clickability; a view may be filled again with another card, so it rewrites what the last one
 * left. Entering starts a growth sequence whose end opens the information pop-up, and leaving
 * shrinks the view and closes the pop-up. Both scale sequences write the same scale, so one is
 * stopped by name before the other starts. A click goes to the card information panel for a reward
 * or to the owning panel, and Move is a separate flight that can end by destroying the view.
 */
#include "ui/panels/UIItem.h"

#include "battle/CampManager.h"
#include "battle/GameManager.h"
#include "data/LanguageManager.h"
#include "data/Status.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

// Squared, so the tolerance is 0.1 units of distance and Move can test it without a square root.
constexpr float kArrived = 0.01f;  // squared distance that counts as there

// With no game manager the battle counts as not ended.
bool BattleEnded() {
    GameManager* game = GameManager::GetInstance();
    return game && game->gameState == GameState::BattleEnd;
}

std::string Localised(const std::string& key) {
    return LanguageManager::GetValue(key);
}

}  // namespace

// A view can be destroyed while the pointer still rests on it, without PointerExit running first,
// so the pop-up is closed here too.
void UIItem::OnDestroy() {
    CloseInfo();
}

// ---------------------------------------------------------------------------
// Display

void UIItem::Init(const ItemPtr& card, int viewIndex, bool basic, bool canClick) {
    // Done before the null check, so a reused view that was still enlarged returns to its rest
    // size even when it gets no card.
    transform()->SetLocalScale(normalScale);
    item = card;
    index = viewIndex;
    showBasic = basic;
    if (!item) return;
    const UIFightItemTuning fallback;
    const UIFightItemTuning& ft = faceTuning ? *faceTuning : fallback;
    const bool equip = item->GetCardAbilityType() == CardAbilityType::Equip;
    shown = CardFace::Show(face, ft, item, basic);
    if (item->itemState == ItemState::Lock) {
        // The face was filled just above, name included, so the name of a locked card has to be
        // cleared after that call.
        if (engine::Text* name = face.nameT.Get()) name->text.clear();
        SetBack(true);
    } else {
        // Assigned before SetBack, which can lower this flag but not raise it; a view that last
        // showed a locked card gets its badge back here.
        costVisible = !equip;
        if (engine::Image* badge = face.costI.Get()) badge->gameObject()->SetActive(costVisible);
        if (costVisible) ShowEnergy(basic);
        SetBack(false);
    }
    if (engine::Image* plate = face.nameBG.Get()) plate->gameObject()->SetActive(equip);
    // Without its dark plate the name stands on the light card face, where the
    // name colours read only with an outline of the plate's colour.
    if (engine::Text* name = face.nameT.Get()) {
        name->outlineWidth = equip ? 0 : ft.nameOutlineWidth;
        name->outlineColor = ft.nameOutlineColor;
    }
    // The position is computed from the tuned base, not added to the current one, so filling the
    // same view twice does not shift the picture twice.
    if (equip)
        if (engine::Image* icon = face.iconI.Get())
            engine::RectTransform::Of(icon->gameObject())
                ->SetAnchoredPosition(ft.picturePosition + ft.equipPictureOffset);
    const bool attack = item->GetCardAbilityType() == CardAbilityType::Attack;
    // The text is written even when empty, so a reused view does not keep the damage of an earlier
    // attack card.
    if (!attack) shown.damage.clear();
    if (engine::Text* dmg = face.damageT.Get()) dmg->text = shown.damage;
    SetInteractive(canClick);
}

void UIItem::ShowEnergy(bool basic) {
    if (!item) return;
    const UIFightItemTuning fallback;
    // After the battle the badge keeps its colour: there is nothing to use the card on.
    shownCost =
        CardFace::CostLook(item, basic, !BattleEnded(), faceTuning ? *faceTuning : fallback);
    CardFace::ShowCost(face, shownCost);
}

void UIItem::SetBack(bool active) {
    backVisible = active;
    if (engine::Image* b = back.Get()) b->gameObject()->SetActive(active);
    costVisible = costVisible && !active;
    if (engine::Text* cost = face.costT.Get()) cost->gameObject()->SetActive(!active);
}

// The back is a target as well as the frame, so a card showing its back can still be hit.
// OnPointerClick checks the flag again, while entering and leaving do not.
void UIItem::SetInteractive(bool value) {
    interactive = value;
    if (engine::Image* hit = face.frameI.Get()) hit->raycastTarget = value;
    if (engine::Image* b = back.Get()) b->raycastTarget = value;
}

// The picture is touched only on a change, so its state in the template has to agree with
// cursorVisible starting as false.
void UIItem::SetCursor(bool active) {
    if (cursorVisible == active) return;
    cursorVisible = active;
    if (engine::Image* c = cursor.Get()) c->gameObject()->SetActive(active);
}

void UIItem::ShowCount(int count) {
    SetCountValue("X " + std::to_string(count));
}

// A rarity outside the three cases keeps the earlier rewardCount, which is 0 on a fresh view and
// would read "X 0".
void UIItem::SetRewardCount() {
    if (!item) return;
    switch (item->GetCardRareType()) {
        case CardRareType::Normal:
            rewardCount = 3;
            break;
        case CardRareType::Advanced:
            rewardCount = 2;
            break;
        case CardRareType::Rarely:
            rewardCount = 1;
            break;
        default:
            break;
    }
    ShowCount(rewardCount);
}

void UIItem::SetCountValue(const std::string& text) {
    countText = text;
    if (engine::Text* count = countT.Get()) {
        count->text = text;
        count->gameObject()->SetActive(true);
    }
}

// Shares the label with ShowCount, so the later call wins. An unlisted source, or an enemy unit
// that is not found, leaves the label as it was.
void UIItem::ShowCardFrom(UnitType cardFrom, int objectID) {
    switch (cardFrom) {
        case UnitType::HandCard:
            SetCountValue(Localised("UI358"));
            break;
        case UnitType::LibraryCard:
            SetCountValue(Localised("UI356"));
            break;
        case UnitType::DiscardCard:
            SetCountValue(Localised("UI357"));
            break;
        case UnitType::PlayerCard:
            SetCountValue(Localised("UI365"));
            break;
        case UnitType::EnemyCard: {
            CampManager* camp = CampManager::GetInstance();
            UnitPtr unit = camp ? camp->GetUnitByObjectID(objectID) : nullptr;
            if (unit) SetCountValue(Localised(unit->unitName));
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------------------
// Pointer

void UIItem::OnPointerEnter(const engine::PointerEvent&) {
    PointerEnter();
}

void UIItem::OnPointerExit(const engine::PointerEvent&) {
    PointerExit();
}

void UIItem::OnPointerClick(const engine::PointerEvent&) {
    if (interactive) OnClick();
}

// Moving to the last sibling draws the enlarged card over its neighbours; PointerExit puts it back
// at `index`.
void UIItem::PointerEnter() {
    itemUIState = ItemUIState::MouseEnter;
    StopSequence("ShowNormalScale");
    StartSequence("ShowLargeScale", ShowLargeScale());
    gameObject()->SetAsLastSibling();
}

void UIItem::PointerExit() {
    itemUIState = ItemUIState::Normal;
    StopSequence("ShowLargeScale");
    StartSequence("ShowNormalScale", ShowNormalScale());
    gameObject()->SetSiblingIndex(index);
    CloseInfo();
}

// Only x is compared. With the default values the growth from 1 to 1.2 at 1.5 per second takes
// about 0.13 seconds. The pop-up opens after the loop, so a pointer that merely passes over opens
// none.
engine::Sequence UIItem::ShowLargeScale() {
    while (transform()->localScale().x < largeScale.x) {
        transform()->SetLocalScale(transform()->localScale() +
                                   sizeSpeed * engine::Time::unscaledDeltaTime);
        co_await engine::NextFrame{};
    }
    transform()->SetLocalScale(largeScale);
    OpenInfo();
}

engine::Sequence UIItem::ShowNormalScale() {
    while (transform()->localScale().x > normalScale.x) {
        transform()->SetLocalScale(transform()->localScale() -
                                   sizeSpeed * engine::Time::unscaledDeltaTime);
        co_await engine::NextFrame{};
    }
    // The last step can overshoot, so the exact rest scale is set at the end.
    transform()->SetLocalScale(normalScale);
}

void UIItem::OpenInfo() {
    if (info || !item || item->itemState == ItemState::Lock) return;
    if (UIManager* ui = UIManager::GetInstance())
        info.Reset(ui->PopItemInfo(item, leftInfoT.Get(), rightInfoT.Get(), false, false, 0));
}

// The manager's reference is cleared only if it still points at this pop-up, so one opened since
// by another view stays registered. The comparison has to come before `info` is reset.
void UIItem::CloseInfo() {
    if (!info) return;
    if (UIManager* ui = UIManager::GetInstance(); ui && ui->popInfoPanel == info)
        ui->popInfoPanel.Reset();
    engine::Destroy(info);
    info.Reset();
}

void UIItem::OnClick() {
    UIManager* ui = UIManager::GetInstance();
    if (!ui || !item) return;
    if (ui->HaveChoosePanel()) {
        if (uiChoose) {
            // A card of the reward row is confirmed in the card information
            // panel, which hands the row this place.
            StopSequence("ShowLargeScale");
            // Stopping the growth matters as much as closing the pop-up: left running, it would
            // reach its end and open the pop-up again.
            StartSequence("ShowNormalScale", ShowNormalScale());
            CloseInfo();
            ui->CreateItemInfoPanel(item, CardOption::Reward, index, rewardCount, nullptr);
        } else if (UIItemPanel* panel = uiItemPanel.Get()) {
            panel->OnClick(this);
        }
    } else if (UIItemPanel* panel = uiItemPanel.Get();
               panel && item->itemState != ItemState::Lock) {
        StopSequence("ShowLargeScale");
        StartSequence("ShowNormalScale", ShowNormalScale());
        CloseInfo();
        panel->IllustrationOnClick(item);
    }
}

// ---------------------------------------------------------------------------
// Motion

void UIItem::MoveToDestory(engine::Vec3 targetPos, float stayTime, bool front) {
    if (engine::Text* count = countT.Get()) count->gameObject()->SetActive(false);
    StartSequence("Move", Move(targetPos, stayTime, front, true));
}

// stayTime is waited once: before the flight when frontDelay is set, otherwise after arrival. The
// flight runs on deltaTime, so unlike the hover scaling it follows the game's time scale.
engine::Sequence UIItem::Move(engine::Vec3 targetPos, float stayTime, bool frontDelay,
                              bool destroy) {
    if (frontDelay) co_await engine::WaitSeconds{stayTime};
    const float speed = tuning ? tuning->moveSpeed : 5000.0f;
    while (true) {
        const engine::Vec3 at = transform()->position();
        const engine::Vec3 d = targetPos - at;
        const float dist2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (dist2 <= kArrived) break;
        // MoveTowards stops at the target instead of passing it, so the distance shrinks until the
        // arrival test ends the loop.
        transform()->SetPosition(
            engine::Vec3::MoveTowards(at, targetPos, speed * engine::Time::deltaTime));
        co_await engine::NextFrame{};
    }
    transform()->SetPosition(targetPos);
    if (!frontDelay) co_await engine::WaitSeconds{stayTime};
    if (destroy) engine::Destroy(gameObject());
}

}  // namespace tovran
