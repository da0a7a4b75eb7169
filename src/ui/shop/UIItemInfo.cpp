/*
 * Runs one card panel in two modes that share the same parts, told apart by cardUIOption: None
 * walks items by selectIndex, another value offers optionItem_ for a decision. One of the two Init
 * overloads sets the mode before the controls are used. PlaceParts lays the parts out for the
 * device orientation, and OpenInfo makes the pop-ups at anchors that this layout has moved, so
 * placement comes first. Sure, Cancel and Return each set done_ and end in Finish, which destroys
 * the panel; Sure first hands the decision to the fight choice, the reward row, the card list or
 * the shop.
 */
#include "ui/shop/UIItemInfo.h"

#include <algorithm>

#include "data/AttributeType.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightItem.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/PanelTunings.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIInfo.h"
#include "ui/panels/UIInfoPanel.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shop/UIShopPanel.h"

namespace tovran {

namespace {

// Accepts null, so optional template parts can be passed without a check. Refs to game objects
// come here through Get().
void Show(engine::GameObject* g, bool active) {
    if (g) g->SetActive(active);
}

template <class T>
void Show(const engine::Ref<T>& part, bool active) {
    if (T* p = part.Get()) p->gameObject()->SetActive(active);
}

void Place(engine::GameObject* g, engine::Vec2 at) {
    if (g) engine::RectTransform::Of(g)->SetAnchoredPosition(at);
}

// The title of a decision, by its option.
const char* TitleKey(CardOption option) {
    switch (option) {
        case CardOption::Reward:
            return "UIItemInfo1";
        case CardOption::Remove:
            return "UIItemInfo2";
        case CardOption::CardLevelUp:
            return "UIItemInfo3";
        case CardOption::Shop:
            return "UIItemInfo4";
        default:
            return "";
    }
}

}  // namespace

// Orientations 5 and 6 count as portrait. Without a UIManager the answer is false, so the layout
// falls back to landscape.
bool UIItemInfo::Portrait() const {
    UIManager* ui = UIManager::GetInstance();
    return ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6);
}

// Null when browsing an empty list: selectIndex is then 0, which is not below the size 0.
ItemPtr UIItemInfo::ShownItem() const {
    if (cardUIOption != CardOption::None) return optionItem_;
    if (selectIndex < 0 || static_cast<size_t>(selectIndex) >= items.size()) return nullptr;
    return items[static_cast<size_t>(selectIndex)];
}

// ---------------------------------------------------------------------------
// Browse mode

void UIItemInfo::Init(const ItemList& list, int startIndex) {
    cardUIOption = CardOption::None;
    items = list;
    // With three cards a start of 7 becomes 2 and a start of -1 becomes 0. The empty list is
    // handled apart because std::clamp needs its upper bound, here -1, not to lie below the lower.
    selectIndex = list.empty() ? 0 : std::clamp(startIndex, 0, static_cast<int>(list.size()) - 1);
    Show(title, false);
    Show(sureButton, false);
    Show(cancelButton, false);
    Show(returnButton, true);
    Show(hLevelUpT.Get(), false);
    Show(vLevelUpT.Get(), false);
    // showItem places the parts only when there is a large card; this call moves the anchor and
    // the controls in either case.
    PlaceParts();
    showItem();
}

void UIItemInfo::showItem() {
    const ItemPtr card = ShownItem();
    if (UIItem* view = uiItem.Get()) {
        view->Init(card, 0, true, false);
        // Placed again after the view's Init, so the position and scale from the tuning are the
        // last ones set.
        PlaceParts();
    }
    SetButtonActive();
    OpenInfo(info, card, infoT.Get(), false, false);
}

// Of three cards the first shows only the right control, the last only the left; a single card
// shows neither. The size is cast to int before 1 is taken off, so an empty list gives -1 instead
// of wrapping round.
void UIItemInfo::SetButtonActive() {
    const bool browse = cardUIOption == CardOption::None;
    Show(leftButton, browse && selectIndex > 0);
    Show(rightButton, browse && selectIndex < static_cast<int>(items.size()) - 1);
}

void UIItemInfo::OnLeftClick() {
    // The bounds are tested here as well, so selectIndex stays in the list even if a click arrives
    // while the control is hidden.
    if (cardUIOption != CardOption::None || selectIndex <= 0) return;
    --selectIndex;
    showItem();
}

void UIItemInfo::OnRightClick() {
    if (cardUIOption != CardOption::None || selectIndex >= static_cast<int>(items.size()) - 1)
        return;
    ++selectIndex;
    showItem();
}

// ---------------------------------------------------------------------------
// Option mode

void UIItemInfo::Init(const ItemPtr& item, CardOption option, int slot, int count,
                      UIFightItem* asking) {
    // Kept apart from the browse list: ShownItem returns this card as long as the option is not
    // None.
    optionItem_ = item;
    cardUIOption = option;
    index = slot;
    // Decides the route of a confirmed reward: with an asking fight item Sure goes to the fight
    // choice, without one to the reward row at index.
    selectUIItem.Reset(asking);
    Show(leftButton, false);
    Show(rightButton, false);
    Show(returnButton, false);
    Show(hLevelUpT.Get(), false);
    Show(vLevelUpT.Get(), false);
    if (UIItem* view = uiItem.Get()) view->Init(item, 0, true, true);
    PlaceParts();
    if (option == CardOption::None) return;
    Show(title, true);
    if (engine::Text* t = title.Get()) t->text = LanguageManager::GetValue(TitleKey(option));
    Show(sureButton, true);
    Show(cancelButton, true);
    switch (option) {
        case CardOption::Reward:
            // Only a reward uses the count, and a count below 1 leaves both rewardCount and the
            // view alone. The case then falls through to share the pop-up and the locked view with
            // removal and purchase.
            if (count >= 1) {
                rewardCount = count;
                if (UIItem* view = uiItem.Get()) view->ShowCount(count);
            }
            [[fallthrough]];
        case CardOption::Remove:
        case CardOption::Shop:
            if (UIItem* view = uiItem.Get()) view->SetInteractive(false);
            OpenInfo(info, item, infoT.Get(), false, false);
            break;
        case CardOption::CardLevelUp: {
            if (!item) break;
            // The level is raised on a clone, so cancelling has nothing to undo: a level 1 card is
            // previewed at level 2 while optionItem_ stays at 1. Sure passes on optionItem_, not
            // this copy.
            newItem = item->Clone();
            newItem->SetBasicAttribute(AttributeType::CardLevel,
                                       item->GetBasicAttribute(AttributeType::CardLevel) + 1);
            // The status is refreshed after the level is set and before the views and pop-ups
            // receive the copy.
            newItem->UpdateStatus();
            newItem->compareUpgrade = true;
            Show(uiItem, false);
            // Both the landscape and the portrait pair are filled now, so turning the device only
            // has to switch which one is visible.
            ShowLevelUpItem(item, newItem, hBeforeUIItem.Get(), hNewUIItem.Get());
            ShowLevelUpItem(item, newItem, vBeforeUIItem.Get(), vNewUIItem.Get());
            // Shows the right pair and opens both pop-ups. It reads optionItem_ and newItem, so it
            // has to follow their setup.
            SetDeviceOrientationState();
            break;
        }
        default:
            break;
    }
}

void UIItemInfo::ShowLevelUpItem(const ItemPtr& item, const ItemPtr& upgraded, UIItem* beforeUIItem,
                                 UIItem* newUIItem) {
    if (beforeUIItem) beforeUIItem->Init(item, 0, true, false);
    if (newUIItem) newUIItem->Init(upgraded, 0, false, false);
    PlaceParts();
}

// ---------------------------------------------------------------------------
// Layout

void UIItemInfo::PlaceParts() {
    // Without a tuning the default values of the struct apply. The reference may point at this
    // local, so it must not be kept beyond the call.
    const UIItemInfoTuning fallback;
    const UIItemInfoTuning& t = tuning ? *tuning : fallback;
    const bool portrait = Portrait();
    const engine::Vec2 card = portrait ? t.portraitCardPosition : t.cardPosition;
    if (UIItem* view = uiItem.Get()) {
        Place(view->gameObject(), card);
        view->transform()->SetLocalScale(t.cardScale);
    }
    // The pop-up anchor is measured from the card: a card at x -200 with an offset of 150 puts it
    // at -50.
    Place(infoT.Get(), {card.x + t.infoOffsetX, card.y + t.infoOffsetY});
    // The two views of each pair have fixed places for their own orientation, but both pairs share
    // one set of pop-up anchors. These therefore follow the pair that is visible now.
    const engine::Vec2 before = portrait ? t.portraitBeforePosition : t.beforePosition;
    const engine::Vec2 after = portrait ? t.portraitNewPosition : t.newPosition;
    for (UIItem* v : {hBeforeUIItem.Get(), hNewUIItem.Get(), vBeforeUIItem.Get(), vNewUIItem.Get()})
        if (v) v->transform()->SetLocalScale(t.pairScale);
    if (UIItem* v = hBeforeUIItem.Get()) Place(v->gameObject(), t.beforePosition);
    if (UIItem* v = hNewUIItem.Get()) Place(v->gameObject(), t.newPosition);
    if (UIItem* v = vBeforeUIItem.Get()) Place(v->gameObject(), t.portraitBeforePosition);
    if (UIItem* v = vNewUIItem.Get()) Place(v->gameObject(), t.portraitNewPosition);
    // Landscape: the before card's pop-up on its left, the after card's on its
    // right; portrait: both on the right of their cards.
    Place(beforeInfoT.Get(), {before.x + (portrait ? t.pairInfoOffset.x : -t.pairInfoOffset.x),
                              before.y + t.pairInfoOffset.y});
    Place(newInfoT.Get(), {after.x + t.pairInfoOffset.x, after.y + t.pairInfoOffset.y});
    // Confirm, cancel and close share one portrait shift, which is zero in landscape. The arrows
    // and the title have separate portrait positions instead.
    const engine::Vec2 lift = portrait ? t.portraitButtonsOffset : engine::Vec2{0, 0};
    auto button = [&](const engine::Ref<UIButton>& b, engine::Vec2 at) {
        if (UIButton* p = b.Get()) Place(p->gameObject(), {at.x + lift.x, at.y + lift.y});
    };
    button(sureButton, t.surePosition);
    button(cancelButton, t.cancelPosition);
    button(returnButton, t.returnPosition);
    if (UIButton* b = leftButton.Get())
        Place(b->gameObject(), portrait ? t.portraitLeftPosition : t.leftPosition);
    if (UIButton* b = rightButton.Get())
        Place(b->gameObject(), portrait ? t.portraitRightPosition : t.rightPosition);
    if (engine::Text* heading = title.Get())
        Place(heading->gameObject(), portrait ? t.portraitTitlePosition : t.titlePosition);
}

// Serves a turned device and the first display of an upgrade. The pop-ups are reopened rather than
// moved, and only after PlaceParts has put their anchors in the new places.
void UIItemInfo::SetDeviceOrientationState() {
    PlaceParts();
    const bool portrait = Portrait();
    switch (cardUIOption) {
        case CardOption::None:
            OpenInfo(info, ShownItem(), infoT.Get(), false, false);
            break;
        case CardOption::CardLevelUp:
            Show(hLevelUpT.Get(), !portrait);
            Show(vLevelUpT.Get(), portrait);
            // In landscape the before card's pop-up opens to the left, away from the after card at
            // its side. In portrait both open the usual way.
            OpenInfo(beforeInfo, optionItem_, beforeInfoT.Get(), false, !portrait);
            OpenInfo(newInfo, newItem, newInfoT.Get(), false, false);
            break;
        case CardOption::Reward:
        case CardOption::Remove:
        case CardOption::Shop:
            // The anchor moved with the card: the pop-up is made again there,
            // kept inside the turned screen.
            OpenInfo(info, optionItem_, infoT.Get(), false, false);
            break;
        default:
            break;
    }
}

void UIItemInfo::OpenInfo(engine::Ref<engine::GameObject>& slot, const ItemPtr& card,
                          engine::GameObject* anchor, bool showBasic, bool leftSide) {
    // The old pop-up goes first, even if no new one can be made, so a null card or anchor leaves
    // the slot empty instead of showing the previous card's text.
    if (slot) engine::Destroy(slot);
    slot.Reset();
    UIManager* ui = UIManager::GetInstance();
    if (!ui || !card || !anchor) return;
    engine::GameObject* pop = ui->PopItemInfo(card, anchor, anchor, showBasic, true, 0);
    // Stored before the panel component is looked up, so a pop-up without one is still destroyed
    // later.
    slot.Reset(pop);
    UIInfoPanel* panel = pop ? pop->GetComponent<UIInfoPanel>() : nullptr;
    if (!panel || !leftSide) return;
    const UIInfoTuning& t = PanelTemplates::InfoTuning();
    // Moves each box to minus half its width, x -150 for a width of 300, and keeps its height.
    // SortInfos then arranges the boxes from these new positions.
    for (UIInfo* box : panel->Boxes()) {
        const engine::Vec3 at = box->transform()->localPosition();
        box->transform()->SetLocalPosition({-t.boxWidth * 0.5f, at.y, 0});
    }
    panel->SortInfos(t.gap, t.margin);
}

void UIItemInfo::CloseInfos() {
    for (engine::Ref<engine::GameObject>* slot : {&info, &beforeInfo, &newInfo}) {
        if (*slot) engine::Destroy(*slot);
        slot->Reset();
    }
}

// ---------------------------------------------------------------------------
// Controls

void UIItemInfo::Sure() {
    // done_ lets the first control win: a second click, or a cancel after a confirm, does nothing.
    if (done_ || cardUIOption == CardOption::None) return;
    done_ = true;
    UIManager* ui = UIManager::GetInstance();
    switch (cardUIOption) {
        case CardOption::Reward:
            // The asking item is searched by identity in the current choice list, and its place
            // there is what JoinChoose gets. If it is not in the list nothing joins, but the panel
            // still closes.
            if (UIFightItem* asking = selectUIItem.Get()) {
                UIFightChoose* choose = ui ? ui->uiFightChoose.Get() : nullptr;
                if (choose)
                    for (size_t i = 0; i < choose->chooseUIItems.size(); ++i)
                        if (choose->chooseUIItems[i].Get() == asking) {
                            choose->JoinChoose(static_cast<int>(i));
                            break;
                        }
            } else if (UIChoose* row = ui ? ui->chooseRewardPanel.Get() : nullptr) {
                // A card of the reward row: the row takes the card at its place.
                row->OnClick(index);
            }
            break;
        case CardOption::Remove:
        case CardOption::CardLevelUp:
            if (UIItemPanel* list = ui ? ui->uiItemPanel.Get() : nullptr)
                list->ShopOptionSure(optionItem_, cardUIOption);
            break;
        case CardOption::Shop:
            // The shop gets only the slot number and reads the article from its own list.
            if (UIShopPanel* shop = ui ? ui->uiShopPanel.Get() : nullptr) shop->Buy(index);
            break;
        default:
            break;
    }
    Finish();
}

void UIItemInfo::Cancel() {
    if (done_ || cardUIOption == CardOption::None) return;
    done_ = true;
    // Only the card list is told of a cancelled removal or upgrade. A refused reward or purchase
    // just closes the panel.
    if (cardUIOption == CardOption::CardLevelUp || cardUIOption == CardOption::Remove)
        if (UIManager* ui = UIManager::GetInstance())
            if (UIItemPanel* list = ui->uiItemPanel.Get()) list->ShopOptionCancel();
    Finish();
}

void UIItemInfo::Return() {
    // The counterpart of the guards in Sure and Cancel: this control ends browse mode only, so a
    // decision cannot be skipped through it.
    if (done_ || cardUIOption != CardOption::None) return;
    done_ = true;
    Finish();
}

void UIItemInfo::Finish() {
    // The pop-ups are objects of their own and are destroyed explicitly. The manager is told
    // before the panel's destruction, while its game object is still valid to pass.
    CloseInfos();
    if (UIManager* ui = UIManager::GetInstance()) ui->ClosePanel(gameObject());
    engine::Destroy(gameObject());
}

}  // namespace tovran
