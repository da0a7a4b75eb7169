/*
 * Lets the player pick cards for a skill, in one of three forms: copies of offered cards in a row,
 * hand cards moved into the row, or cards gathered in a middle row. Init settles the form and the
 * count; picks then arrive through a transparent catcher laid over a card or through the number
 * keys. chooseUIItems and picked run in parallel, so an insertion or removal in one must be made
 * in the other. Answers leave through EventManager::CardSelected, in one list for the offered and
 * hand forms and pick by pick for the middle form, and answered_ then shuts out further input.
 */
#include "ui/battle/UIFightChoose.h"

#include <algorithm>
#include <utility>

#include "battle/CardManager.h"
#include "data/Item.h"
#include "data/LanguageManager.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {
using AT = AttributeType;
constexpr int kReturnKey = 13;
// The skill whose description labels a level-up choice's button.
constexpr int kSkipLabelSkill = 209;
// CatcherOf knows a catcher by this name alone, so no other direct child of a card widget may bear
// it.
constexpr const char* kCatcherName = "Pick";

// The skill's target type alone decides the form; a null skill falls back to the offered row.
ChooseForm FormOf(const SkillPtr& skill) {
    if (!skill) return ChooseForm::Offered;
    switch (skill->skillTargetType) {
        case UnitType::HandCard:
            return ChooseForm::Hand;
        case UnitType::MiddleChooseCard:
            return ChooseForm::Middle;
        default:
            return ChooseForm::Offered;
    }
}

// Looks at direct children only, which is where AddCatcher puts the catcher. Null means the card
// has none at present.
engine::GameObject* CatcherOf(UIFightItem* w) {
    if (!w) return nullptr;
    for (const auto& child : w->gameObject()->children())
        if (child && child->name == kCatcherName) return child.get();
    return nullptr;
}

// Compares by widget identity, so two widgets showing the same card count as different.
template <class List>
bool Holds(const List& list, const UIFightItem* w) {
    return std::find_if(list.begin(), list.end(), [w](const auto& r) { return r.Get() == w; }) !=
           list.end();
}

// Sweeps out references whose widget is gone along with w, so the list may shrink by more than
// one.
template <class List>
void Drop(List& list, const UIFightItem* w) {
    std::erase_if(list, [w](const auto& r) { return !r || r.Get() == w; });
}

}  // namespace

// Without assigned tuning, one shared set of default values serves, so callers need no null check.
const UIFightChooseTuning& UIFightChoose::Tune() const {
    static const UIFightChooseTuning fallback;
    return tuning ? *tuning : fallback;
}

// The handler is joined with this as its owner, so each Join needs the matching Leave in
// OnDisable; otherwise keys would still be sent to a window that is switched off.
void UIFightChoose::OnEnable() {
    EventManager::OnKeyDownEvent.Join(this, &UIFightChoose::OnKeyDownEvent);
}

void UIFightChoose::OnDisable() {
    EventManager::OnKeyDownEvent.Leave(this, &UIFightChoose::OnKeyDownEvent);
}

void UIFightChoose::OnDestroy() {
    // Gone unanswered (the battle ended under it): the queue is not held for
    // a window that no longer exists; the token reports the end.
    if (!answered_) {
        if (UIManager* ui = UIManager::GetInstance()) ui->SetChoosePanelState(false);
    }
    // The hand's cards are the hand's again, wherever they stood (they
    // never were the window's children).
    if (form_ == ChooseForm::Hand) ReturnRowToHand();
    // For the middle form this is the place where the end is reported: its picks and its skip only
    // send CardSelected, and the window lives on until MiddleChooseEnd destroys it. The other two
    // forms report in Finish.
    end_.Report();
}

// ---------------------------------------------------------------------------
// Opening

void UIFightChoose::InitMiddle(UIFightPanel* panel, UnitType from, AttributeType to,
                               CardOption option) {
    // Prepares the middle form before the choice itself is known: the window stays hidden while
    // cards are added to its row, and a later Init with the skill opens it through ShowMiddle.
    uiFightPanel.Reset(panel);
    form_ = ChooseForm::Middle;
    cardFrom = from;
    destination = to;
    cardOption = option;
    middleHidden_ = true;
    if (UIManager* ui = UIManager::GetInstance()) ui->SetChoosePanelState(true);
    if (UIButton* sure = sureButton.Get()) sure->gameObject()->SetActive(false);
    // Done while still hidden because it sets portrait_ and the row's size, from which
    // GetTargetPositions and InsertChooseMiddleItem work out where arriving cards go and how large
    // they are.
    SetDeviceOrientationState();
    gameObject()->SetActive(false);
}

void UIFightChoose::Init(UIFightPanel* panel, const ItemList& offered, const SkillPtr& choiceSkill,
                         const StatusPtr& skillStatus, AttributeType to, CardOption option,
                         const UnitPtr& concerned, UIActionEnd end) {
    uiFightPanel.Reset(panel);
    end_ = std::move(end);
    skill = choiceSkill;
    // After Init the status is never null, so its attributes are read below without a check.
    // MiddleChooseEnd relies on this too: a null status there tells it that the choice was not
    // opened yet.
    status = skillStatus ? skillStatus : std::make_shared<Status>();
    destination = to;
    cardOption = option;
    unit = concerned;
    form_ = FormOf(skill);
    cards.clear();
    // Null cards are left out before the count is taken, so targetCount is clamped to cards that
    // can really be picked.
    for (const ItemPtr& c : offered)
        if (c) cards.push_back(c);
    // A free choice may be confirmed with any number of picks, even none; otherwise the number
    // must match targetCount exactly.
    freeSelect = status->GetAttribute(AT::TargetFreeSelect) > 0;
    // The number the player picks, as the rules count it; never more than offered.
    targetCount = std::clamp(skill ? skill->targetLeftCount : 0, 0, static_cast<int>(cards.size()));
    if (UIManager* ui = UIManager::GetInstance()) ui->SetChoosePanelState(true);

    if (engine::Text* t = title.Get()) {
        TextManager* texts = TextManager::GetInstance();
        t->text = texts && skill ? texts->GetSkillWindowDesc(skill, status) : std::string();
    }
    if (engine::Text* t = windowTitle.Get()) {
        const bool hasTitle = skill && !skill->windowTitle.empty();
        t->gameObject()->SetActive(hasTitle);
        if (hasTitle) t->text = LanguageManager::GetValue(skill->windowTitle);
    }
    if (UIButton* sure = sureButton.Get(); sure && sure->text) {
        std::string label = LanguageManager::GetValue(Tune().sureKey);
        if (status->GetAttribute(AT::LevelUpSkipButton) > 0)
            if (TextManager* texts = TextManager::GetInstance())
                label = texts->GetEventSkillDesc(kSkipLabelSkill);
        sure->text->text = label;
    }

    switch (form_) {
        case ChooseForm::Hand:
            // The hand is drawn above the window and its cards are clicked
            // where they are.
            PlaceUnderHand();
            // Every card in the hand gets a catcher, not only the picked ones, because a click on
            // a hand card is what moves it into the row.
            if (panel)
                for (const engine::Ref<UIFightItem>& w : panel->handUIItems) AddCatcher(w.Get());
            break;
        case ChooseForm::Middle:
            ShowMiddle();
            break;
        case ChooseForm::Offered: {
            // One widget per offered card; the card's own widget stays the card's.
            engine::GameObject* row = chooseTransform.Get();
            for (size_t i = 0; i < cards.size(); ++i) {
                const ItemPtr& card = cards[i];
                engine::GameObject* g = engine::Instantiate("UIFightItem", row);
                auto* w = g ? g->GetComponent<UIFightItem>() : nullptr;
                if (!w) {
                    engine::Log::Error(
                        "UIFightChoose: no card widget template; the choice shows no cards");
                    if (g) engine::Destroy(g);
                    // The empty entry keeps the row, picked and cards on the same index, as Sure
                    // reads cards[i] by picked[i]. The number keys can still pick a card that has
                    // no widget.
                    chooseUIItems.emplace_back();
                    picked.push_back(false);
                    continue;
                }
                // The card's link is saved before the widget's Init and put back after it, so the
                // copy in this window does not end up as the card's widget, whatever Init does
                // with the link.
                const engine::Ref<CardView> before = card->uiFightItem;
                w->Init(card, static_cast<int>(i), panel);
                card->uiFightItem = before;
                // Input scripts name the offered cards by their place: Row/Card0, Row/Card1, ...
                g->name = "Card" + std::to_string(i);
                w->UpdateInfo();
                w->ShowEnergy(true);
                HoldInRow(w);
                chooseUIItems.emplace_back(w);
                picked.push_back(false);
            }
            break;
        }
    }
    if (UIButton* sure = sureButton.Get()) {
        // The middle form's button is the skip of a free choice, and only then shown.
        sure->gameObject()->SetActive(form_ != ChooseForm::Middle || freeSelect);
        // The listener keeps a reference that is looked up at the click instead of a bare this, so
        // a click that comes after the window is gone does nothing.
        engine::Ref<UIFightChoose> self(this);
        sure->button->onClick.AddListener([self] {
            if (UIFightChoose* c = self.Get()) c->Sure();
        });
    }
    RefreshSure();
    // Comes last because it lays out the row, which must be filled by then, and because its
    // fitting to the canvas depends on the parent that PlaceUnderHand may have changed.
    SetDeviceOrientationState();
}

bool UIFightChoose::WaitsForPlayer() const {
    // An answer is only expected while the window is visible and unanswered; a row card still in
    // motion also holds it off, so nobody picks before the row has come to rest.
    if (answered_ || middleHidden_ || !gameObject()->activeInHierarchy()) return false;
    return std::none_of(chooseUIItems.begin(), chooseUIItems.end(),
                        [](const engine::Ref<UIFightItem>& w) { return w && w->IsMoveState(); });
}

void UIFightChoose::ShowMiddle() {
    middleHidden_ = false;
    gameObject()->SetActive(true);
    UIFightPanel* panel = uiFightPanel.Get();
    // Cards offered without a widget in the row (none flew in) get one where
    // they would have arrived.
    ItemList missing;
    // Matches by card and not by widget, so a card that already flew into the row gets no second
    // widget.
    for (const ItemPtr& c : cards) {
        const bool there = std::any_of(chooseUIItems.begin(), chooseUIItems.end(),
                                       [&c](const auto& w) { return w && w->item == c; });
        if (!there) missing.push_back(c);
    }
    if (panel && !missing.empty()) {
        const std::vector<engine::Vec3> at = GetTargetPositions(missing);
        for (size_t i = 0; i < missing.size(); ++i) {
            engine::Ref<UIFightItem> w =
                panel->CreateUIFightItem(missing[i], 0, at[i], panel->gameObject(), true);
            if (w) AddChooseMiddleItem(w.Get());
        }
    }
    // Cards that arrived while the window was hidden were only listed, not held; this pass takes
    // them into the row and gives them catchers. Cards created just above pass through HoldInRow
    // twice, which is harmless for the catcher because AddCatcher reuses an existing one.
    for (size_t i = 0; i < chooseUIItems.size(); ++i) {
        UIFightItem* w = chooseUIItems[i].Get();
        if (!w) continue;
        HoldInRow(w);
        w->index = static_cast<int>(i);
    }
    picked.assign(chooseUIItems.size(), false);
}

void UIFightChoose::PlaceUnderHand() {
    UIFightPanel* panel = uiFightPanel.Get();
    engine::GameObject* hand = panel ? panel->handT.Get() : nullptr;
    // Without a hand container there is nothing to order against, and the window keeps its parent
    // and place.
    if (!hand) return;
    // The window goes right under the hand container, inside the battle
    // panel: the hand is drawn above it, the rest of the panel below.
    gameObject()->SetParent(panel->gameObject(), true);
    gameObject()->SetSiblingIndex(hand->GetSiblingIndex());
}

// ---------------------------------------------------------------------------
// Row cards

engine::GameObject* UIFightChoose::AddCatcher(UIFightItem* w) {
    if (!w) return nullptr;
    // Makes repeated calls cheap and keeps to one catcher per card; HoldInRow and DeleteUIItem
    // both call this on cards that may already have one.
    if (engine::GameObject* there = CatcherOf(w)) return there;
    engine::GameObject* hit = engine::RectTransform::CreateObject(kCatcherName, w->gameObject());
    auto* hitRect = engine::RectTransform::Of(hit);
    // Full-stretch anchors with a zero size delta make the catcher exactly as large as the card,
    // at whatever size the card has.
    hitRect->SetAnchors({0, 0}, {1, 1});
    hitRect->SetSizeDelta({0, 0});
    auto* hitImage = hit->AddComponent<engine::Image>();
    // Alpha 0 hides the image, while raycastTarget still lets it receive the pointer.
    hitImage->color = engine::Color{0, 0, 0, 0};
    hitImage->raycastTarget = true;
    auto* listener = hit->AddComponent<engine::PointerListener>();
    engine::Ref<UIFightChoose> self(this);
    engine::Ref<UIFightItem> card(w);
    listener->onClick = [self, card](const engine::PointerEvent& e) {
        if (e.button != engine::PointerButton::Left) return;
        if (UIFightChoose* c = self.Get()) c->OnCardClicked(card.Get());
    };
    return hit;
}

void UIFightChoose::DropCatcher(UIFightItem* w) {
    if (engine::GameObject* hit = CatcherOf(w)) {
        // Renamed at once: a new catcher may be asked for before it is gone.
        hit->name = "PickGone";
        hit->SetActive(false);
        engine::Destroy(hit);
    }
}

void UIFightChoose::HoldInRow(UIFightItem* w) {
    // The widget only shows its card: switched off, it gets no pointer
    // events, so none of the hand card's lifting or playing runs in the
    // window; the catcher over the card takes the clicks.
    w->StopMoveAction(ItemUIState::LeavePanel);
    w->SetInteractive(false);
    w->SetAngle(0);
    w->SetEnabled(false);
    // Hand cards keep their parent even while they stand in the row, which leaves them drawn above
    // the window; SetUIItemsPos places them in world coordinates for that reason.
    if (form_ != ChooseForm::Hand)
        if (engine::GameObject* row = chooseTransform.Get()) w->gameObject()->SetParent(row, true);
    AddCatcher(w);
}

// Gives a card back to normal use: its catcher goes, its widget runs again, and it moves under the
// given parent as the last sibling. A null parent leaves it where it is.
void UIFightChoose::ReleaseFromRow(UIFightItem* w, engine::GameObject* parent) {
    if (!w) return;
    DropCatcher(w);
    w->SetEnabled(true);
    if (parent && w->gameObject()->parent() != parent) {
        w->gameObject()->SetParent(parent, true);
        w->gameObject()->SetAsLastSibling();
    }
}

void UIFightChoose::OnCardClicked(UIFightItem* w) {
    if (!w || answered_) return;
    const auto it = std::find_if(chooseUIItems.begin(), chooseUIItems.end(),
                                 [w](const auto& r) { return r.Get() == w; });
    // In the hand form, cards in the hand and in the row both have catchers, so the same click
    // toggles: a row card goes back and a hand card comes in.
    if (form_ == ChooseForm::Hand) {
        if (it != chooseUIItems.end())
            DeleteUIItem(w);
        else
            AddUIItem(w);
        return;
    }
    // The index is looked up at the click rather than stored in the catcher, because middle cards
    // shift down as others leave.
    if (it != chooseUIItems.end()) JoinChoose(static_cast<int>(it - chooseUIItems.begin()));
}

// ---------------------------------------------------------------------------
// Picking

void UIFightChoose::JoinChoose(int i) {
    if (answered_ || i < 0 || i >= static_cast<int>(chooseUIItems.size())) return;
    const size_t at = static_cast<size_t>(i);
    if (form_ == ChooseForm::Hand) {
        DeleteUIItem(chooseUIItems[at].Get());
        return;
    }
    if (form_ == ChooseForm::Middle) {
        if (middleHidden_ || !skill) return;
        UIFightItem* w = chooseUIItems[at].Get();
        if (!w || !w->item) return;
        // Each pick is handed on at once; the card moves take it away.
        UIFightPanel* panel = uiFightPanel.Get();
        // The card leaves the row before CardSelected is sent, so it cannot be picked twice and
        // the row already holds only the remaining cards when the handlers run.
        chooseUIItems.erase(chooseUIItems.begin() + i);
        if (at < picked.size()) picked.erase(picked.begin() + i);
        ReleaseFromRow(w, panel ? panel->gameObject() : nullptr);
        ++middleSelectCount;
        UIManager* ui = UIManager::GetInstance();
        const bool last = middleSelectCount >= targetCount;
        // A fixed choice is closed before its last pick is sent, a free one after it. With a count
        // of 2, a fixed choice sends [A] and then [B]; a free one sends [A], [B] and finally an
        // empty list that ends it.
        if (!freeSelect && last) {
            answered_ = true;
            if (ui) ui->SetChoosePanelState(false);
        }
        EventManager::CardSelected({w->item}, skill, status, destination, cardOption);
        if (freeSelect && last) {
            // The choice is over: an empty pick tells the battle engine so.
            answered_ = true;
            if (ui) ui->SetChoosePanelState(false);
            EventManager::CardSelected({}, skill, status, destination, cardOption);
        }
        RefreshSure();
        return;
    }
    if (at >= picked.size()) return;
    // Offered form: a click toggles the mark and the card stays in the row. pickOrder holds the
    // picked indices, oldest first.
    if (picked[at]) {
        picked[at] = false;
        pickOrder.erase(std::remove(pickOrder.begin(), pickOrder.end(), i), pickOrder.end());
    } else {
        // Past the count the earliest pick goes back; with nothing to pick
        // (a count of 0) a click picks nothing.
        const int limit = freeSelect ? static_cast<int>(cards.size()) : targetCount;
        if (limit <= 0) return;
        // With a count of 2 and cards 0 and 3 picked in that order, a click on card 4 clears card
        // 0 and leaves 3 and 4. In a free choice the limit is the number of cards, so nothing is
        // pushed out.
        if (PickedCount() >= limit && !pickOrder.empty()) {
            picked[static_cast<size_t>(pickOrder.front())] = false;
            pickOrder.erase(pickOrder.begin());
        }
        picked[at] = true;
        pickOrder.push_back(i);
    }
    RefreshSure();
    SetUIItemsPos();
}

void UIFightChoose::AddUIItem(UIFightItem* w) {
    UIFightPanel* panel = uiFightPanel.Get();
    if (!w || !panel || form_ != ChooseForm::Hand || answered_) return;
    // Only a card now in the hand's list may enter the row, which also rules out one that is
    // already there.
    if (!Holds(panel->handUIItems, w)) return;
    // For a free choice the limit is all cards in hand and row together, so the row never counts
    // as full and no card is sent back.
    const int limit = freeSelect
                          ? static_cast<int>(panel->handUIItems.size() + chooseUIItems.size())
                          : targetCount;
    if (limit <= 0) return;
    // A full row swaps instead of refusing: with a count of 1 and A in the row, choosing B returns
    // A to the hand and then brings B in.
    if (static_cast<int>(chooseUIItems.size()) >= limit && !chooseUIItems.empty()) {
        // The row card under the pointer goes back, or the first one.
        const engine::Vec2 pointer = engine::Input::mousePosition();
        UIFightItem* back = chooseUIItems.front().Get();
        // The loop does not stop at the first hit, so where squeezed cards overlap the later one
        // in the row is taken.
        for (const engine::Ref<UIFightItem>& r : chooseUIItems) {
            UIFightItem* c = r.Get();
            if (!c) continue;
            engine::Vec3 corners[4];
            engine::RectTransform::Of(c->gameObject())->GetWorldCorners(corners);
            if (pointer.x >= corners[0].x && pointer.x <= corners[2].x &&
                pointer.y >= corners[0].y && pointer.y <= corners[2].y)
                back = c;
        }
        DeleteUIItem(back);
    }
    Drop(panel->handUIItems, w);
    // The card has left the hand's list, so the panel must not keep it as its selected card.
    if (panel->selectUIItem == w) panel->selectUIItem.Reset();
    HoldInRow(w);
    chooseUIItems.emplace_back(w);
    picked.push_back(true);
    // Two layouts are needed after a move: the panel closes the gap in the hand, and SetUIItemsPos
    // below spreads the row anew.
    panel->SetUIItemsPosition(nullptr);
    RefreshSure();
    SetUIItemsPos();
}

void UIFightChoose::DeleteUIItem(UIFightItem* w) {
    UIFightPanel* panel = uiFightPanel.Get();
    if (!w || !panel || form_ != ChooseForm::Hand) return;
    const auto it = std::find_if(chooseUIItems.begin(), chooseUIItems.end(),
                                 [w](const auto& r) { return r.Get() == w; });
    if (it == chooseUIItems.end()) return;
    // The position in the row is worked out from the iterator, so this must come before the erase
    // from chooseUIItems that invalidates it.
    picked.erase(picked.begin() + (it - chooseUIItems.begin()));
    chooseUIItems.erase(it);
    // Undoes what the row did to the card: the widget runs again, at its own scale and in the
    // normal state. It joins the end of the hand's list, not its former place.
    w->SetEnabled(true);
    w->transform()->SetLocalScale(w->normalScale);
    w->itemUIState = ItemUIState::Normal;
    panel->handUIItems.emplace_back(w);
    w->UpdateInfo();
    // Still clicked for the window while the choice is open.
    AddCatcher(w);
    panel->SetUIItemsPosition(nullptr);
    RefreshSure();
    SetUIItemsPos();
}

void UIFightChoose::ReturnRowToHand() {
    UIFightPanel* panel = uiFightPanel.Get();
    if (!panel) return;
    for (const engine::Ref<UIFightItem>& r : chooseUIItems) {
        UIFightItem* w = r.Get();
        if (!w) continue;
        w->SetEnabled(true);
        w->transform()->SetLocalScale(w->normalScale);
        w->itemUIState = ItemUIState::Normal;
        // The check keeps a card from being listed twice in the hand.
        if (!Holds(panel->handUIItems, w)) panel->handUIItems.emplace_back(w);
    }
    chooseUIItems.clear();
    picked.clear();
    // With the catchers gone from the whole hand, clicks reach the cards themselves again.
    // OnDestroy calls this too; after Sure the row is empty by then and little is left to do.
    for (const engine::Ref<UIFightItem>& r : panel->handUIItems) DropCatcher(r.Get());
    panel->SetUIItemsPosition(nullptr);
}

// Each form counts differently: the hand form by the cards in the row, the middle form by the
// picks already sent, since those have left the row, and the offered form by its marks.
int UIFightChoose::PickedCount() const {
    if (form_ == ChooseForm::Hand) return static_cast<int>(chooseUIItems.size());
    if (form_ == ChooseForm::Middle) return middleSelectCount;
    return static_cast<int>(std::count(picked.begin(), picked.end(), true));
}

bool UIFightChoose::CanSure() const {
    if (answered_) return false;
    // The middle form's button only skips a free choice.
    if (form_ == ChooseForm::Middle) return freeSelect && !middleHidden_;
    // With a count of 2 that is not free, one pick keeps the button off and two turn it on. A
    // count of 0 can be confirmed at once, with an empty answer.
    return freeSelect || PickedCount() == targetCount;
}

void UIFightChoose::RefreshSure() {
    if (UIButton* sure = sureButton.Get()) sure->SetInteractable(CanSure());
}

void UIFightChoose::Sure() {
    // Checked again here because the Return key comes straight to this method, past the button's
    // interactable state.
    if (!CanSure()) return;
    if (form_ == ChooseForm::Middle) {
        // Skipped: the rest of the row goes where the skill sends it; the
        // window closes when its last card has left.
        answered_ = true;
        if (UIManager* ui = UIManager::GetInstance()) ui->SetChoosePanelState(false);
        RefreshSure();
        EventManager::CardSelected({}, skill, status, destination, cardOption);
        return;
    }
    ItemList chosen;
    if (form_ == ChooseForm::Hand) {
        // The cards are gathered before ReturnRowToHand, which empties the row.
        for (const engine::Ref<UIFightItem>& r : chooseUIItems)
            if (r && r->item) chosen.push_back(r->item);
        // The chosen cards go back into the hand's list, in hand order, from
        // where the battle engine's moves take them on.
        ReturnRowToHand();
    } else {
        for (size_t i = 0; i < cards.size() && i < picked.size(); ++i)
            if (picked[i]) chosen.push_back(cards[i]);
    }
    Finish(chosen);
}

void UIFightChoose::Finish(const ItemList& chosen) {
    // Set before anything is sent, so no further click or key counts, and OnDestroy does not
    // switch the choose panel state off a second time.
    answered_ = true;
    if (UIManager* ui = UIManager::GetInstance()) ui->SetChoosePanelState(false);
    // The battle engine moves the chosen cards and goes on with the skill,
    // then the queue plays on: the same answer the bot gives.
    EventManager::CardSelected(chosen, skill, status, destination, cardOption);
    end_.Report();
    engine::Destroy(gameObject());
}

void UIFightChoose::OnKeyDownEvent(int key) {
    // A middle window that is still gathering its cards has no skill to answer for, so keys are
    // ignored until ShowMiddle.
    if (middleHidden_) return;
    if (key == kReturnKey) {
        Sure();
        return;
    }
    // The number keys (1-9, then 0) pick the row's cards; in the hand form
    // they pick the hand's cards, as they play them outside the choice.
    int i = -1;
    // Key '3' gives index 2 and '0' gives index 9, the tenth card; any other key leaves -1 and is
    // dropped.
    if (key >= '1' && key <= '9') i = key - '1';
    if (key == '0') i = 9;
    if (i < 0) return;
    if (form_ == ChooseForm::Hand) {
        UIFightPanel* panel = uiFightPanel.Get();
        // A picked card leaves this list and the rest move up, so pressing 1 twice takes two
        // different cards.
        if (panel && i < static_cast<int>(panel->handUIItems.size()))
            AddUIItem(panel->handUIItems[static_cast<size_t>(i)].Get());
        return;
    }
    JoinChoose(i);
}

// ---------------------------------------------------------------------------
// The middle row

std::vector<engine::Vec3> UIFightChoose::GetTargetPositions(const ItemList& arriving) const {
    // Places are worked out as if the arriving cards were alone in the row; cards already there
    // are not counted. Without a row object all of them get the window's own position.
    const int n = static_cast<int>(arriving.size());
    std::vector<engine::Vec3> at;
    const engine::GameObject* row = chooseTransform.Get();
    if (!row) {
        at.assign(arriving.size(), transform()->position());
        return at;
    }
    const RowPlaces places = Places(n, CardWidth());
    for (int i = 0; i < n; ++i)
        at.push_back(row->transform()->TransformPoint({places.first + places.step * i, 0, 0}));
    return at;
}

void UIFightChoose::AddChooseMiddleItem(UIFightItem* w) {
    InsertChooseMiddleItem(w, static_cast<int>(chooseUIItems.size()));
}

void UIFightChoose::InsertChooseMiddleItem(UIFightItem* w, int index) {
    if (!w || Holds(chooseUIItems, w)) return;
    w->StopMoveAction(ItemUIState::LeavePanel);
    // The scale from Places depends on the orientation and not on the number of cards, so asking
    // for a single card is enough.
    w->transform()->SetLocalScale(w->normalScale * Places(1, CardWidth()).scale);
    index = std::clamp(index, 0, static_cast<int>(chooseUIItems.size()));
    chooseUIItems.insert(chooseUIItems.begin() + index, engine::Ref<UIFightItem>(w));
    // The mark goes in at the same index as the card, or at the end if picked is shorter, to keep
    // the two lists aligned.
    picked.insert(picked.begin() + std::min<size_t>(static_cast<size_t>(index), picked.size()),
                  false);
    // A window already shown takes the card into its row at once.
    if (!middleHidden_ && skill) HoldInRow(w);
}

void UIFightChoose::MiddleChooseEnd(UIFightItem* w) {
    if (!w) return;
    // A card the player picked is no longer listed, as JoinChoose took it out; it is still
    // released here and the check for an empty row still runs.
    const auto it = std::find_if(chooseUIItems.begin(), chooseUIItems.end(),
                                 [w](const auto& r) { return r.Get() == w; });
    if (it != chooseUIItems.end()) {
        const auto i = it - chooseUIItems.begin();
        if (static_cast<size_t>(i) < picked.size()) picked.erase(picked.begin() + i);
        chooseUIItems.erase(it);
    }
    UIFightPanel* panel = uiFightPanel.Get();
    ReleaseFromRow(w, panel ? panel->gameObject() : nullptr);
    // References to widgets that are gone would otherwise keep the row from counting as empty, and
    // the window would stay open.
    std::erase_if(chooseUIItems, [](const auto& r) { return !r; });
    if (!chooseUIItems.empty()) return;
    if (!status || freeSelect || answered_)
        if (UIManager* ui = UIManager::GetInstance()) ui->SetChoosePanelState(false);
    answered_ = true;
    engine::Destroy(gameObject());
}

// ---------------------------------------------------------------------------
// Layout

void UIFightChoose::LateUpdate() {
    UIFightPanel* panel = uiFightPanel.Get();
    // Laying out again only when the orientation differs from the last layout spares the work on
    // other frames.
    if (panel && panel->IsPortrait() != portrait_) SetDeviceOrientationState();
}

float UIFightChoose::CardWidth() const {
    const UIFightPanel* panel = uiFightPanel.Get();
    return panel ? panel->itemWidth : 200.0f;
}

UIFightChoose::RowPlaces UIFightChoose::Places(int n, float cardWidth) const {
    const UIFightChooseTuning& t = Tune();
    RowPlaces p;
    p.scale = portrait_ ? t.portraitCardScale : t.cardScale;
    const float width = portrait_ ? t.portraitRowWidth : t.rowWidth;
    const float card = cardWidth * p.scale;
    // Centred with a gap; a row wider than the area is squeezed so that its
    // first card's left edge lies on the area's left edge.
    p.step = card + t.cardGap;
    p.first = -p.step * (static_cast<float>(n) * 0.5f - 0.5f);
    // In an area 1000 wide, ten such cards would need 2200, so the step becomes 100 and the first
    // centre (200 - 1000) / 2 = -400, which puts that card's left edge at -500.
    if (n > 0 && width < p.step * static_cast<float>(n)) {
        p.step = width / static_cast<float>(n);
        p.first = (card - width) * 0.5f;
    }
    return p;
}

void UIFightChoose::SetDeviceOrientationState() {
    UIFightPanel* panel = uiFightPanel.Get();
    // Without a panel the landscape layout is used.
    portrait_ = panel && panel->IsPortrait();
    const UIFightChooseTuning& t = Tune();
    if (engine::GameObject* p = plate.Get()) {
        engine::RectTransform::Of(p)->SetSizeDelta(portrait_ ? t.portraitPlateSize : t.plateSize);
        engine::RectTransform::Of(p)->SetAnchoredPosition(
            form_ == ChooseForm::Hand ? t.handFormOffset : engine::Vec2{0, 0});
    }
    if (engine::GameObject* row = chooseTransform.Get())
        engine::RectTransform::Of(row)->SetSizeDelta(
            {portrait_ ? t.portraitRowWidth : t.rowWidth, 0});
    // Inside the battle panel the window still covers the whole canvas,
    // whose foot may lie below the panel's.
    engine::GameObject* parent = gameObject()->parent();
    if (panel && parent == panel->gameObject()) {
        engine::GameObject* canvas = parent->parent();
        const engine::RectTransform* cr = canvas ? engine::RectTransform::Of(canvas) : nullptr;
        auto* rt = engine::RectTransform::Of(gameObject());
        // Anchored along the panel's foot with the pivot at the bottom, the window takes its width
        // from the panel and its height from the canvas.
        rt->SetAnchors({0, 0}, {1, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetSizeDelta({0, cr ? cr->rect().height : 1080.0f});
        rt->SetAnchoredPosition({0, 0});
        if (cr) {
            engine::Vec3 corners[4];
            cr->GetWorldCorners(corners);
            // Since the pivot lies on the window's lower edge, setting y to the canvas's bottom
            // corner brings the two edges together; x and z stay as they are.
            const engine::Vec3 at = transform()->position();
            transform()->SetPosition({at.x, corners[0].y, at.z});
        }
    }
    SetUIItemsPos();
}

void UIFightChoose::SetUIItemsPos() {
    const UIFightChooseTuning& t = Tune();
    const engine::GameObject* row = chooseTransform.Get();
    const int n = static_cast<int>(chooseUIItems.size());
    if (n == 0 || !row) return;
    const RowPlaces places = Places(n, CardWidth());
    for (int i = 0; i < n; ++i) {
        UIFightItem* w = chooseUIItems[static_cast<size_t>(i)].Get();
        // A slot without a widget is skipped but keeps its space, so the other cards stay at the
        // places their indices give.
        if (!w) continue;
        // Only offered cards are lifted and marked: in the other forms a pick shows by the card
        // entering or leaving the row.
        const bool isPicked = form_ == ChooseForm::Offered &&
                              static_cast<size_t>(i) < picked.size() &&
                              picked[static_cast<size_t>(i)];
        const float lift = isPicked ? t.pickLift : 0.0f;
        const engine::Vec3 local{places.first + places.step * i, lift, 0};
        // Children of the row take the local place directly. For other cards the same place is
        // turned into a world point, and their own scale is multiplied in because the row's
        // parentage does not apply to them.
        if (w->gameObject()->parent() == row) {
            w->transform()->SetLocalScale({places.scale, places.scale, 1});
            engine::RectTransform::Of(w->gameObject())->SetAnchoredPosition({local.x, local.y});
        } else {
            // A hand card in the row stays in the hand's container, drawn
            // above the window.
            w->transform()->SetLocalScale(w->normalScale * places.scale);
            w->transform()->SetPosition(row->transform()->TransformPoint(local));
        }
        w->index = i;
        // Sibling order follows the row, so overlapping cards in a squeezed row are layered in
        // index order.
        if (w->gameObject()->parent() == row) w->gameObject()->SetSiblingIndex(i);
        if (engine::Image* c = w->cursor.Get()) c->gameObject()->SetActive(isPicked);
    }
}

}  // namespace tovran
