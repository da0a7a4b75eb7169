/*
 * Shows cards in a scrolling grid, either as a list to choose from or as the card catalogue, each
 * with its own Init. Both fill itemUIInfos with one cell per entry, let LayOut give the cells
 * their positions, and then have LoopItems bind a small pool of UIItem views to the cells near the
 * visible band; that order matters, because views are matched to cells by position. In a choice,
 * clicks gather cards in chooseItems until the wanted count is reached, the choice is reported as
 * an event and the panel closes, except in the shop, where each card is confirmed first. In the
 * catalogue, the role, sort and level buttons rebuild or refill the grid from copies of the cards.
 */
#include "ui/panels/UIItemPanel.h"

#include <algorithm>
#include <cmath>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/Status.h"
#include "data/TextManager.h"
#include "data/TriggerTime.h"
#include "data/Unit.h"
#include "data/UnitDB.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "run/ShopManager.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIToggle.h"

namespace tovran {

namespace {

using AT = AttributeType;

// Without a manager the answer is landscape.
bool Portrait() {
    UIManager* ui = UIManager::GetInstance();
    return ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6);
}

// Compares basic attributes, not the current status, so a changed cost in the status alone does
// not split a group, while two levels of one card stay apart. Neither pointer may be null;
// BuildEntries skips null cards first.
bool SameCard(const ItemPtr& a, const ItemPtr& b) {
    return a->ID == b->ID && a->GetName() == b->GetName() && a->desc == b->desc &&
           a->GetBasicAttribute(AT::CostEnergy) == b->GetBasicAttribute(AT::CostEnergy) &&
           a->GetBasicAttribute(AT::CardLevel) == b->GetBasicAttribute(AT::CardLevel);
}

bool ShopOpen() {
    ShopManager* shop = ShopManager::GetInstance();
    return shop && shop->shopState == ShopState::Normal;
}

// These options have no fixed number to reach, so OnClick does not end them by count and Init
// shows the confirm button for them.
bool AnyCount(CardOption option) {
    return option == CardOption::RemoveAnyCount || option == CardOption::ReplaceAnyCount;
}

}  // namespace

void UIItemPanel::OnDestroy() {
    // A lent switch is not a child of this panel: it goes with it.
    if (lentTo_ && levelToggle) engine::Destroy(levelToggle->gameObject());
    // A panel that goes without closing (its scene ended, a newer panel took
    // its place) still gives its pause back.
    if (!closed_)
        if (UIManager* ui = UIManager::GetInstance()) ui->OnCardGroupClose(this);
}

bool UIItemPanel::PortraitLayout() const {
    // The catalogue also opens in the menus, which follow the screen's shape
    // without a battle screen's orientation watch: it goes by its own shape.
    if (isIllustration) {
        // A square panel counts as landscape.
        const engine::Vec2 s = engine::RectTransform::Of(gameObject())->size();
        return s.y > s.x;
    }
    return Portrait();
}

// ---------------------------------------------------------------------------
// Building

void UIItemPanel::Init(const ItemList* items, CardOption option, int count, MergeType merge) {
    if (engine::Text* t = title.Get(); t && !titleKey.empty())
        t->text = LanguageManager::GetValue(titleKey);
    // Remembers whether a list was given at all: null means the whole battle while an empty list
    // means no cards, and allCards looks the same for both. RebuildDelay needs the difference.
    hasCards_ = items != nullptr;
    allCards = items ? *items : ItemList{};
    cardOption = option;
    mergeType = merge;
    chooseCount = count;
    const UIItemPanelTuning fallback;
    const UIItemPanelTuning& t = tuning ? *tuning : fallback;
    if (UIButton* sure = sureButton.Get()) sure->gameObject()->SetActive(AnyCount(option));
    // Alone, the close control stands in the middle.
    if (UIButton* back = returnButton.Get())
        engine::RectTransform::Of(back->gameObject())
            ->SetAnchoredPosition(AnyCount(option) ? t.returnPosition
                                                   : engine::Vec2{0, t.returnPosition.y});
    // One cell is the card template's size at the view's rest scale.
    engine::GameObject* probe = engine::Instantiate("UIItem", gameObject());
    // The size is measured on a throwaway view; if the template gives no UIItem, the earlier cell
    // size stays in force.
    if (UIItem* view = probe ? probe->GetComponent<UIItem>() : nullptr) {
        const engine::Vec2 size = engine::RectTransform::Of(probe)->sizeDelta();
        itemWidth = size.x * view->normalScale.x;
        itemHeight = size.y * view->normalScale.y;
    }
    // Destruction waits for the end of the frame, so the probe is hidden now to keep it from being
    // drawn.
    if (probe) {
        probe->SetActive(false);
        engine::Destroy(probe);
    }
    // Emptied first because merging searches the cells added so far; old ones would be counted
    // again.
    itemUIInfos.clear();
    BuildEntries(items);
    // chooseItems outlives a rebuild, so cards chosen before the screen was turned are marked
    // again in the new cells.
    for (Cell& c : itemUIInfos)
        c.choose =
            std::find(chooseItems.begin(), chooseItems.end(), c.info->item) != chooseItems.end();
    maxCol = Portrait() ? t.portraitColumns : t.landscapeColumns;
    DestroyViews();
    LayOut();
    LoopItems();
}

void UIItemPanel::BuildEntries(const ItemList* items) {
    if (!items) {
        // The whole battle: the piles, the hand, the player's and the enemies' cards.
        showCardFrom = true;
        CardManager* cards = CardManager::GetInstance();
        if (!cards) return;
        // A pile card that still has a uiFightItem is passed over; the hand and player cards below
        // are added without that test.
        for (const ItemPtr& c : cards->libraryCards)
            if (c && !c->uiFightItem) AddItemUIInfo(c, UnitType::LibraryCard, -1);
        for (const ItemPtr& c : cards->discardCards)
            if (c && !c->uiFightItem) AddItemUIInfo(c, UnitType::DiscardCard, -1);
        for (const ItemPtr& c : cards->handCards) AddItemUIInfo(c, UnitType::HandCard, -1);
        for (const ItemPtr& c : cards->playerCards) AddItemUIInfo(c, UnitType::PlayerCard, -1);
        return;
    }
    showCardFrom = false;
    for (const ItemPtr& card : *items) {
        if (!card) continue;
        if (mergeType == MergeType::All) {
            // Three equal cards give one cell with count 3. The cell keeps the first of them as
            // its item, and that is the card a click chooses.
            auto same = std::find_if(itemUIInfos.begin(), itemUIInfos.end(),
                                     [&](const Cell& c) { return SameCard(c.info->item, card); });
            if (same != itemUIInfos.end()) {
                ++same->info->count;
                continue;
            }
        } else if (mergeType == MergeType::OnlyNeighbor) {
            continue;
        }
        // The position stays zero until LayOut sets it, and the chosen mark is set by Init once
        // the cells exist.
        auto info = std::make_shared<ItemUIInfo>();
        info->item = card;
        info->count = 1;
        info->unitObjectID = -1;
        itemUIInfos.push_back({info, {}, false});
    }
}

// Used for the whole-battle list; a list passed in by the caller is not filtered this way.
// Levelling up needs a MaxCardLevel of at least 0, and the other choosing options leave out cards
// marked CannotRemove, while plain viewing (CardOption::None) shows them.
void UIItemPanel::AddItemUIInfo(const ItemPtr& card, UnitType cardFrom, int unitObjectID) {
    if (!card) return;
    if (cardOption == CardOption::CardLevelUp) {
        if (card->GetStatus()->GetAttribute(AT::MaxCardLevel) < 0) return;
    } else if (cardOption != CardOption::None && card->GetBasicAttribute(AT::CannotRemove) > 0) {
        return;
    }
    auto info = std::make_shared<ItemUIInfo>();
    info->item = card;
    info->cardFrom = cardFrom;
    info->unitObjectID = unitObjectID;
    info->count = 1;
    itemUIInfos.push_back({info, {}, false});
}

// Sizes the scroll area and its content, then places the cells row by row in the content's centred
// coordinates. It needs itemWidth, itemHeight and maxCol set beforehand and leaves the views
// alone, so LoopItems has to follow.
void UIItemPanel::LayOut() {
    const UIItemPanelTuning fallback;
    const UIItemPanelTuning& t = tuning ? *tuning : fallback;
    const bool portrait = PortraitLayout();
    engine::RectTransform* scroll =
        scrollRect ? engine::RectTransform::Of(scrollRect->gameObject()) : nullptr;
    if (scroll) scroll->SetSizeDelta(portrait ? t.portraitScrollSize : t.scrollSize);
    scrollRectHeight = scroll ? scroll->sizeDelta().y : 0;
    const float contentWidth = portrait ? t.portraitContentWidth : t.contentWidth;
    const int n = static_cast<int>(itemUIInfos.size());
    // At least one column, since the next line divides by it. Seven cards in three columns give 7
    // / 3 = 2 full rows and one more for the remainder, so 3.
    maxCol = std::max(maxCol, 1);
    maxRow = n / maxCol + (n % maxCol ? 1 : 0);
    const float needed = t.offsetY + (itemHeight + t.offsetY) * static_cast<float>(maxRow);
    // The content is at least as tall as the scroll area, so a short list starts at the top
    // instead of floating in the middle.
    const float contentHeight = std::max(needed, scrollRectHeight);
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    if (area) area->SetSizeDelta({contentWidth, contentHeight});
    // Centres the columns around zero: three columns with a step of 100 start at -100 and stand at
    // -100, 0 and 100.
    startX = (itemWidth + t.offsetX) * static_cast<float>(maxCol - 1) * -0.5f;
    // With a content height of 500, a card height of 100 and an offsetY of 20, the first row's
    // centre is 250 - 60 = 190, so its upper edge lies 10 below the content's top.
    startY = contentHeight * 0.5f - (itemHeight + t.offsetY) * 0.5f;
    for (int k = 0; k < n; ++k) {
        // Cells fill a row from left to right: with three columns, k = 4 lands in row 1, column 1.
        const int i = k / maxCol, j = k % maxCol;
        itemUIInfos[static_cast<size_t>(k)].pos = {
            startX + (itemWidth + t.offsetX) * static_cast<float>(j),
            startY - (itemHeight + t.offsetY) * static_cast<float>(i), 0};
    }
    // The content's top meets the scroll area's top.
    if (area) area->SetLocalPosition({0, (scrollRectHeight - contentHeight) * 0.5f, 0});
    // Kept for LoopItems, which places the scroll handle again without a new layout.
    neededHeight_ = needed;
    ShowScrollbar(needed);
    transform()->SetLocalPosition({0, 0, 0});
}

void UIItemPanel::ShowScrollbar(float neededHeight) {
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    const float contentHeight = area ? area->sizeDelta().y : scrollRectHeight;
    // How far the content has moved from its resting place. With a view of 400 and a content of
    // 1000 it rests at y = -300; at y = 0 it has scrolled 300.
    const float top =
        area ? area->localPosition().y - (scrollRectHeight - contentHeight) * 0.5f : 0;
    PlaceScrollHandle(scrollbar.Get(), neededHeight > scrollRectHeight, scrollRectHeight,
                      contentHeight, top);
}

// The handle takes the same share of the track as the view takes of the content. View 400, content
// 1000 and scrolled 300 give a handle of 160 and a travel of 600; its centre goes from 120 at the
// top down by half of 240, to 0. The lower limits of 1 prevent division by zero, and the clamp
// keeps the handle on its track when the content is pulled past an end.
void UIItemPanel::PlaceScrollHandle(engine::GameObject* bar, bool show, float viewHeight,
                                    float contentHeight, float scrolled) {
    if (!bar) return;
    bar->SetActive(show);
    if (!show) return;
    const float handle = viewHeight * viewHeight / std::max(contentHeight, 1.0f);
    const float travel = std::max(contentHeight - viewHeight, 1.0f);
    auto* rt = engine::RectTransform::Of(bar);
    rt->SetSizeDelta({rt->sizeDelta().x, handle});
    rt->SetAnchoredPosition(
        {rt->anchoredPosition().x,
         (viewHeight - handle) * 0.5f -
             (viewHeight - handle) * std::clamp(scrolled / travel, 0.0f, 1.0f)});
}

// ---------------------------------------------------------------------------
// Views

bool UIItemPanel::NearVisibleBand(const Cell& cell) const {
    // The sum is the cell's height relative to the scroll area's centre. With a view of 400 and
    // cards 100 high, cells up to 200 + 200 = 400 from the centre qualify, so cards are ready
    // before they scroll into sight.
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    const float y = (area ? area->localPosition().y : 0) + cell.pos.y;
    return std::fabs(y) <= scrollRectHeight * 0.5f + 2 * itemHeight;
}

// Counts live views; references to destroyed ones can remain in the list until LoopItems drops
// them.
size_t UIItemPanel::ViewCount() const {
    return static_cast<size_t>(
        std::count_if(uiItems.begin(), uiItems.end(), [](const auto& v) { return bool(v); }));
}

// Exact comparison works because a view gets its position copied straight from a cell and hovering
// changes its scale, not its place. A view that has been moved elsewhere finds no cell.
UIItemPanel::Cell* UIItemPanel::CellAt(engine::Vec3 pos) {
    for (Cell& c : itemUIInfos)
        if (c.pos == pos) return &c;
    return nullptr;
}

void UIItemPanel::LoopItems() {
    ShowScrollbar(neededHeight_);  // the handle follows the scrolled content
    // Dead references go first, as the loop below uses the pointers without checking them.
    std::erase_if(uiItems, [](const auto& v) { return !v; });
    // Views more than two rows beyond the visible band are free.
    std::vector<UIItem*> free;
    // Marks the cells that already have a fitting view, so the second pass fills just the gaps.
    std::vector<bool> covered(itemUIInfos.size(), false);
    for (const auto& ref : uiItems) {
        UIItem* v = ref.Get();
        const engine::Vec3 at = v->transform()->localPosition();
        Cell* cell = nullptr;
        size_t k = 0;
        // The card has to match as well as the place, because after a rebuild the same place can
        // belong to another card.
        for (; k < itemUIInfos.size(); ++k)
            if (itemUIInfos[k].pos == at && itemUIInfos[k].info->item == v->item) {
                cell = &itemUIInfos[k];
                break;
            }
        // The null test must stay first: without a match k equals the number of cells and
        // covered[k] would read past the end. The last test frees a second view standing on the
        // same cell.
        if (!cell || !NearVisibleBand(*cell) || covered[k]) {
            free.push_back(v);
        } else {
            covered[k] = true;
        }
    }
    size_t nextFree = 0;
    for (size_t k = 0; k < itemUIInfos.size(); ++k) {
        const Cell& cell = itemUIInfos[k];
        if (covered[k] || !NearVisibleBand(cell)) continue;
        // Free views are used up before new ones are made, so the pool grows with the number of
        // rows near the band, not with the length of the list.
        UIItem* view = nextFree < free.size() ? free[nextFree++] : CreateUIItem(cell);
        if (view) FillView(view, cell, k);
    }
    // Free views left over stay out of sight until a cell needs them.
    for (; nextFree < free.size(); ++nextFree) free[nextFree]->gameObject()->SetActive(false);
}

void UIItemPanel::DestroyViews() {
    // The whole view goes, not only its component: a view's pictures left
    // behind would stay drawn over the new grid.
    for (const auto& v : uiItems)
        if (UIItem* view = v.Get()) {
            // Hidden at once, because destruction comes at the end of the frame and the new grid
            // is built in this one.
            view->gameObject()->SetActive(false);
            engine::Destroy(view->gameObject());
        }
    uiItems.clear();
}

UIItem* UIItemPanel::CreateUIItem(const Cell& cell) {
    engine::GameObject* g = engine::Instantiate("UIItem", content.Get());
    UIItem* view = g ? g->GetComponent<UIItem>() : nullptr;
    if (!view) return nullptr;
    view->uiItemPanel.Reset(this);
    view->transform()->SetLocalPosition(cell.pos);
    // LoopItems calls this after its walk over uiItems has ended, so growing the vector here
    // invalidates no iterator in use.
    uiItems.emplace_back(view);
    return view;
}

// Rewrites everything a recycled view may carry from its last card: name, face, place, label and
// cursor. It does not change uiItems, so LookOverUpdate can call it while looping over them.
void UIItemPanel::FillView(UIItem* view, const Cell& cell, size_t cellIndex) {
    UIManager* ui = UIManager::GetInstance();
    GameManager* game = GameManager::GetInstance();
    // True in the catalogue, after a battle, and while this panel is the one the manager holds as
    // its cardGroup.
    const bool basic = isIllustration || (game && game->gameState == GameState::BattleEnd) ||
                       (ui && ui->cardGroup.Get() == this);
    view->gameObject()->SetActive(true);
    view->gameObject()->name = "Card" + std::to_string(cellIndex);
    // The index given is 0, so a view goes back to the first place among its siblings once the
    // pointer leaves it.
    view->Init(cell.info->item, 0, basic, true);
    view->transform()->SetLocalPosition(cell.pos);
    if (mergeType != MergeType::None) view->ShowCount(cell.info->count);
    view->SetCursor(cell.choose);
    // Writes the same label as the count above, so the source wins when both apply.
    if (showCardFrom) view->ShowCardFrom(cell.info->cardFrom, cell.info->unitObjectID);
}

// ---------------------------------------------------------------------------
// Choosing

void UIItemPanel::OnClick(UIItem* view) {
    // A click toggles the card. Choosing may complete the count and end the panel, so nothing here
    // should use the view after Return.
    if (!view || !view->item) return;
    const ItemPtr card = view->item;
    // May be null, as when the view no longer stands on a cell; the choice is still recorded in
    // chooseItems, but no cell is marked.
    Cell* cell = CellAt(view->transform()->localPosition());
    GameManager* game = GameManager::GetInstance();
    const UnitPtr player = game ? game->player : nullptr;
    auto chosen = std::find(chooseItems.begin(), chooseItems.end(), card);
    if (chosen != chooseItems.end()) {
        if (cell) cell->choose = false;
        view->SetCursor(false);
        chooseItems.erase(chosen);
        // The player's record of the removed card's rarity goes back to what
        // it was before this card was chosen.
        auto before = std::find_if(rareBefore_.begin(), rareBefore_.end(),
                                   [&](const auto& p) { return p.first == card; });
        if (before != rareBefore_.end()) {
            if (player) player->SetBasicAttribute(AT::RemovedCardRare, before->second);
            rareBefore_.erase(before);
        }
        return;
    }
    if (cell) cell->choose = true;
    view->SetCursor(true);
    chooseItems.push_back(card);
    if (player) {
        // The old value has to be saved before the next line overwrites it; unchoosing the card or
        // ShopOptionCancel puts it back.
        rareBefore_.emplace_back(card, player->GetBasicAttribute(AT::RemovedCardRare));
        player->SetBasicAttribute(AT::RemovedCardRare, card->GetBasicAttribute(AT::CardRareType));
    }
    if (AnyCount(cardOption)) return;
    // With a chooseCount of 2 the first card stops here and the second goes on. Unchoosing
    // returned earlier, so a falling count cannot complete the choice.
    if (static_cast<int>(chooseItems.size()) != chooseCount) return;
    if (ShopOpen()) {
        // In the shop each chosen card is confirmed in the card information
        // panel; the list stays open for the service's showing.
        if (UIManager* ui = UIManager::GetInstance())
            for (const ItemPtr& c : chooseItems)
                ui->CreateItemInfoPanel(c, cardOption, 0, 0, nullptr);
        return;
    }
    // The choice is reported before the status update, so the update sees what the listeners
    // changed, and the panel closes last because the report reads its cells.
    ReportChoice();
    if (CardManager* cards = CardManager::GetInstance()) cards->UpdateAllCardsStatus();
    Return();
}

// The entries come in grid order, not in the order of the clicks, and a merged cell yields one
// entry that carries its count.
ItemUIInfoList UIItemPanel::ChosenEntries() const {
    ItemUIInfoList out;
    for (const Cell& c : itemUIInfos)
        if (c.choose) out.push_back(c.info);
    return out;
}

void UIItemPanel::ReportChoice() {
    EventManager::CardSelectedOption(ChosenEntries(), cardOption);
    // Only an action that the queue started is ended here; a panel opened
    // at once owes the queue nothing.
    actionEnd.Report();
}

// Ends the choice with whatever is marked now, possibly nothing; chooseCount is not checked.
void UIItemPanel::SelectEnd() {
    ReportChoice();
    Return();
}

// Viewing has a fixed title. Otherwise the option picks the text, with "UI45" for options not
// listed, and the number goes in wrapped in a grey colour: the count, or an X when any number may
// be chosen. Without a text manager the text is shown as it is stored.
void UIItemPanel::ShowCount() {
    engine::Text* t = title.Get();
    if (!t) return;
    if (cardOption == CardOption::None) {
        t->text = LanguageManager::GetValue("UI58");
        return;
    }
    const std::string number =
        "<color=#8F9393>" +
        (AnyCount(cardOption) ? std::string("X") : std::to_string(chooseCount)) + "</color>";
    std::string key = "UI45";
    switch (cardOption) {
        case CardOption::Remove:
        case CardOption::RemoveAnyCount:
            key = "UI42";
            break;
        case CardOption::RemoveEquip:
        case CardOption::ReplaceEquip:
            key = "WindowTitle6";
            break;
        case CardOption::Replace:
        case CardOption::ReplaceAnyCount:
            key = "UI43";
            break;
        case CardOption::Copy:
        case CardOption::BattleCopy:
            key = "UI44";
            break;
        default:
            break;
    }
    TextManager* texts = TextManager::GetInstance();
    const std::string text = LanguageManager::GetValue(key);
    t->text = texts ? texts->ReplaceStringNumber(text, number, chooseCount) : text;
}

// ---------------------------------------------------------------------------
// Closing and turning

void UIItemPanel::SetReturnButton(bool active) {
    if (UIButton* b = returnButton.Get()) b->gameObject()->SetActive(active);
}

// The argument is ignored; the shape is read again when the rebuild runs.
void UIItemPanel::SetDeviceOrientationState(bool) {
    StartSequence("RebuildDelay", RebuildDelay());
}

engine::Sequence UIItemPanel::RebuildDelay() {
    co_await engine::WaitEndOfFrame{};
    if (isIllustration) {
        Init(cardAbilityType);
        co_return;
    }
    // Init assigns allCards from the list it is given, so it gets a copy instead of a pointer to
    // that same member. A whole-battle list passes null again and so gathers the piles afresh.
    const ItemList cards = allCards;
    Init(hasCards_ ? &cards : nullptr, cardOption, chooseCount, mergeType);
}

// Reports the one confirmed card under the panel's own cardOption; the option passed in is not
// used. The panel is not closed here, as ShowShopOptionCard still has to show the result.
void UIItemPanel::ShopOptionSure(const ItemPtr& item, CardOption) {
    ItemUIInfoList chosen;
    for (const Cell& c : itemUIInfos)
        if (c.info->item == item) chosen.push_back(c.info);
    EventManager::CardSelectedOption(chosen, cardOption);
    actionEnd.Report();
}

void UIItemPanel::ShopOptionCancel() {
    for (Cell& c : itemUIInfos) c.choose = false;
    for (const auto& v : uiItems)
        if (UIItem* view = v.Get()) view->SetCursor(false);
    chooseItems.clear();
    // The player's record of a chosen card's rarity goes back to before the choice.
    if (!rareBefore_.empty()) {
        // The first record is the oldest kept. After choosing A and then B, the second record
        // holds A's rarity and the first holds what the player had before both.
        GameManager* game = GameManager::GetInstance();
        if (game && game->player)
            game->player->SetBasicAttribute(AT::RemovedCardRare, rareBefore_.front().second);
        rareBefore_.clear();
    }
}

void UIItemPanel::ShowShopOptionCard(const ItemPtr& item, CardOption option) {
    UIItem* view = nullptr;
    for (const auto& v : uiItems)
        if (v && v->item == item) view = v.Get();
    if (!view) {
        // Nothing to show: the service is done, and the list closes.
        Return();
        return;
    }
    // The card leaves the scroll content before the scroll area is switched off below; otherwise
    // it would disappear with it.
    view->gameObject()->SetParent(gameObject(), true);
    view->SetInteractive(false);
    if (view->countT) view->countT->gameObject()->SetActive(false);
    if (scrollRect) scrollRect->gameObject()->SetActive(false);
    // The sequence gets a Ref, not the bare pointer, so it notices if the view is destroyed while
    // it runs.
    StartSequence("ShowOptionCard", ShowOptionCard(engine::Ref<UIItem>(view), item, option));
}

// Brings the card to the panel's middle while enlarging it, shows the outcome for a second and
// closes the panel.
engine::Sequence UIItemPanel::ShowOptionCard(engine::Ref<UIItem> view, ItemPtr item,
                                             CardOption option) {
    // The close control is hidden because the sequence closes the panel itself at its end.
    SetReturnButton(false);
    // Removing a card sets off the player's ShopDeleteCard triggers, and the skill pool is checked
    // right after they were raised. The other options skip this.
    if (option == CardOption::Remove)
        if (GameManager* game = GameManager::GetInstance(); game && game->player) {
            game->TriggerUnit(game->player,
                              TriggerTime::When(UnitType::Self, TriggerState::ShopDeleteCard),
                              nullptr);
            game->CheckSkillPool();
        }
    if (UIItem* v = view.Get()) v->SetCursor(false);
    const float speed = view && view->tuning ? view->tuning->moveSpeed : 5000.0f;
    // In real time: the list holds the game's pause while it is open.
    while (UIItem* v = view.Get()) {
        // The view is fetched anew in each round, so its destruction ends the loop. Arrival means
        // within 0.1 units of the middle, with depth left out.
        const engine::Vec3 at = v->transform()->localPosition();
        if (at.x * at.x + at.y * at.y <= 0.01f) break;
        const float dt = engine::Time::unscaledDeltaTime;
        v->transform()->SetLocalPosition(engine::Vec3::MoveTowards(at, {0, 0, 0}, speed * dt));
        // Grows by 1 per second, so from 1 to 1.2 takes about 0.2 seconds; the flight may end
        // before that.
        if (v->transform()->localScale().x < v->largeScale.x)
            v->transform()->SetLocalScale(v->transform()->localScale() + engine::Vec3{dt, dt, 0});
        co_await engine::NextFrame{};
    }
    if (UIItem* v = view.Get()) {
        v->transform()->SetLocalPosition({0, 0, 0});
        // A levelled card is drawn again with its new values. Init resets the scale to the rest
        // size, so the large scale has to be set after it. For other options the card vanishes.
        if (option == CardOption::CardLevelUp) {
            v->Init(item, 0, true, false);
            v->transform()->SetLocalScale(v->largeScale);
        } else {
            engine::Destroy(v->gameObject());
        }
    }
    co_await engine::WaitSecondsRealtime{1};
    Return();
}

// The level switch comes home first, so it is destroyed along with the panel. closed_ is set
// before the manager is told, so neither a second call nor OnDestroy reports the closing again.
void UIItemPanel::Return() {
    if (closed_) return;
    TakeBackLevelToggle();
    closed_ = true;
    if (UIManager* ui = UIManager::GetInstance()) ui->OnCardGroupClose(this);
    engine::Destroy(gameObject());
}

void UIItemPanel::Hide() {
    // Its pause and its owed end still go back, when it is destroyed.
    engine::Destroy(gameObject());
}

}  // namespace tovran

// ---------------------------------------------------------------------------
// The card catalogue

namespace tovran {

namespace {

// The three tables are indexed by the leading sort's integer value, which must stay within 0 to 2.
// Column 0 weighs rarity by 1000000, type by 10000 and energy by 1, so one step in the leading
// value outweighs a difference below 100 in the next.
constexpr float kRarityWeights[] = {1000000, 10000, 10000};
constexpr float kTypeWeights[] = {10000, 1000000, 1};
constexpr float kEnergyWeights[] = {1, 1, 1000000};

// A larger key comes earlier in the grid. In column 0 with no ascending flag, rarity 2, type 1 and
// energy 3 give 2010003. An ascending flag turns the value round: rarity 2 becomes 98, behind
// rarity 1 with 99. Cards that are not unlocked get -1 and so fall behind the rest.
double SortKey(const Item& card, CardSortType lead, bool rarityAsc, bool typeAsc, bool energyAsc) {
    if (card.itemState != ItemState::Unlock) return -1;
    const int k = static_cast<int>(lead);
    double rarity = static_cast<int>(card.GetCardRareType());
    double type = static_cast<int>(card.GetCardAbilityType());
    double energy = static_cast<int>(card.GetStatus()->GetAttribute(AT::CostEnergy));
    if (rarityAsc) rarity = 100 - rarity;
    if (typeAsc) type = 100 - type;
    if (energyAsc) energy = 100 - energy;
    return rarity * kRarityWeights[k] + type * kTypeWeights[k] + energy * kEnergyWeights[k];
}

}  // namespace

// Keys are computed once per card before sorting, not in every comparison. Null cards are dropped,
// so the result can be shorter than the input.
ItemList UIItemPanel::SortCards(const ItemList& cards, CardSortType lead, bool rarityAsc,
                                bool typeAsc, bool energyAsc) {
    std::vector<std::pair<double, ItemPtr>> keyed;
    keyed.reserve(cards.size());
    for (const ItemPtr& c : cards)
        if (c) keyed.emplace_back(SortKey(*c, lead, rarityAsc, typeAsc, energyAsc), c);
    // Stable: cards of equal keys keep the catalogue's order, so the grid
    // does not reshuffle between two presses.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    ItemList out;
    out.reserve(keyed.size());
    for (auto& [key, card] : keyed) out.push_back(std::move(card));
    return out;
}

void UIItemPanel::Init(CardAbilityType abilityType) {
    isIllustration = true;
    cardAbilityType = abilityType;
    cardOption = CardOption::None;
    mergeType = MergeType::None;
    const std::string& key =
        abilityType == CardAbilityType::Equip && !equipTitleKey.empty() ? equipTitleKey : titleKey;
    if (engine::Text* t = title.Get(); t && !key.empty()) t->text = LanguageManager::GetValue(key);
    // Refreshed first, because the catalogue's copies are taken from the manager's cards further
    // down.
    if (CardManager* cards = CardManager::GetInstance()) cards->InitAllAvailableCards();
    // Filled once. Entry 0 is a blank unit that stands for the general cards, so the characters
    // start at 1, matching the order of the role buttons.
    if (players.empty()) {
        players.push_back(std::make_shared<Unit>());
        DataManager* data = DataManager::GetInstance();
        if (auto table = data && data->HasDB<UnitDB>() ? data->GetDB<UnitDB>() : nullptr)
            for (const UnitPtr& p : table->GetPlayers())
                if (p) players.push_back(p->Clone());
    }
    // The buttons must exist before they are laid out; with none, the layout returns early and
    // records no shape.
    BuildCatalogueButtons();
    LayOutCatalogueButtons();
    // Equipment is not sorted by type or energy and has no level preview, so these controls are
    // hidden.
    const bool equip = abilityType == CardAbilityType::Equip;
    for (UIButton* b : {typeButton.Get(), enenrgyButton.Get(), levelToggle.Get()})
        if (b) b->gameObject()->SetActive(!equip);
    const bool portrait = PortraitLayout();
    if (abilityType == CardAbilityType::All) {
        for (engine::GameObject* bg : {rarityBG.Get(), typeBG.Get(), energyBG.Get()})
            if (bg) bg->SetActive(!portrait);
    } else if (equip) {
        if (engine::GameObject* bg = rarityBG.Get()) bg->SetActive(!portrait);
    }
    // One cell is the card template's size at the view's rest scale.
    if (engine::GameObject* probe = engine::Instantiate("UIItem", gameObject())) {
        if (UIItem* view = probe->GetComponent<UIItem>()) {
            const engine::Vec2 size = engine::RectTransform::Of(probe)->sizeDelta();
            itemWidth = size.x * view->normalScale.x;
            itemHeight = size.y * view->normalScale.y;
        }
        probe->SetActive(false);
        engine::Destroy(probe);
    }
    // The copies are made once and kept when the panel is rebuilt after a turn, together with
    // their preview levels.
    if (allCards.empty()) BuildCatalogueCards();
    ShowCards();
}

void UIItemPanel::BuildCatalogueCards() {
    unlockItems.clear();
    lockItems.clear();
    CardManager* cards = CardManager::GetInstance();
    if (!cards) return;
    for (const ItemPtr& card : cards->allCards) {
        if (!card) continue;
        const CardAbilityType type = card->GetCardAbilityType();
        // For the catalogue, All means all types but equipment, which has to be asked for by its
        // own type.
        const bool taken = cardAbilityType == CardAbilityType::All ? type != CardAbilityType::Equip
                                                                   : type == cardAbilityType;
        if (!taken) continue;
        // The catalogue's own copy: its preview levels never reach the
        // battle engine's records.
        ItemPtr copy = card->Clone();
        copy->itemState = card->itemState;
        copy->UpdateStatus();
        // Locked cards are kept whatever their Summon value, while an unlocked one with Summon
        // above 0 goes into neither list.
        if (copy->itemState != ItemState::Unlock)
            lockItems.push_back(copy);
        else if (copy->GetBasicAttribute(AT::Summon) <= 0)
            unlockItems.push_back(copy);
    }
    allCards = unlockItems;
    allCards.insert(allCards.end(), lockItems.begin(), lockItems.end());
}

void UIItemPanel::BuildCatalogueButtons() {
    engine::GameObject* row = roleParent.Get();
    // Existing buttons are kept, so a rebuild does not add a second set.
    if (!row || !roleButtons.empty() || !tuning) return;
    const UIItemPanelTuning& t = *tuning;
    for (size_t i = 0; i < players.size(); ++i) {
        const std::string name = "Role" + std::to_string(i);
        UIButton* b = UIParts::MakeButton(name.c_str(), row, {0, 0.5f}, {0, 0}, roleButtonSize,
                                          t.buttonSprite, roleFontSize, t.buttonTextColor);
        // players[0] is the blank unit and has no name to show, so the first button takes
        // generalKey.
        const std::string key = i == 0 ? generalKey : players[i]->unitName;
        b->normalKey = key;
        b->text->text = LanguageManager::GetValue(key);
        b->uiToggle = uIToggle;
        // The listener holds a Ref, so a click that arrives after the panel is gone does nothing.
        engine::Ref<UIItemPanel> self(this);
        const int index = static_cast<int>(i);
        b->button->onClick.AddListener([self, index] {
            if (UIItemPanel* p = self.Get()) p->ChooseAbilityType(index);
        });
        roleButtons.emplace_back(b);
    }
    // Preselects the general button in the group.
    if (UIToggle* group = uIToggle.Get(); group && !roleButtons.empty())
        group->OnClick(roleButtons.front().Get());
}

void UIItemPanel::LayOutCatalogueButtons() {
    engine::GameObject* row = roleParent.Get();
    if (!row || roleButtons.empty()) return;
    const bool portrait = PortraitLayout();
    // Recorded for LateUpdate, which compares it with the current shape to notice a turn.
    laidOutPortrait_ = portrait ? 1 : 0;
    auto* rowRect = engine::RectTransform::Of(row);
    rowRect->SetSizeDelta({portrait ? portraitRoleRowWidth : roleRowWidth, rowRect->sizeDelta().y});
    const float width = engine::RectTransform::Of(row)->size().x;
    const float n = static_cast<float>(roleButtons.size());
    // Landscape lines the buttons up from the left edge; portrait spreads them.
    for (size_t i = 0; i < roleButtons.size(); ++i) {
        UIButton* b = roleButtons[i].Get();
        if (!b) continue;
        auto* rt = engine::RectTransform::Of(b->gameObject());
        const float w = rt->sizeDelta().x;
        const float k = static_cast<float>(i);
        // Landscape: from the left edge; portrait: spread evenly over the row.
        const float gap = (width - w * n) / (n + 1);
        // Portrait: a row of 800 with seven buttons of 100 leaves gaps of 100 / 8 = 12.5, so the
        // centres are 62.5, 175 and so on up to 737.5. Landscape: the same buttons stand at 80,
        // 190 and 300, with 30 before the first and 10 between them.
        const float x = portrait ? gap + w / 2 + (gap + w) * k : w / 2 + 30 + (w + 10) * k;
        rt->SetAnchoredPosition({x, 0});
    }
}

// Rebuilds the grid for the current role and sorting. Cells, layout and views are all made anew,
// because a changed order or filter moves nearly any card to another place.
void UIItemPanel::ShowCards() {
    ItemList shown;
    for (const ItemPtr& c : allCards)
        if (c && c->itemType == ItemKindType::Card && c->owner == characterType) shown.push_back(c);
    showCards = SortCards(shown, lastChoose, rarityASC, typeASC, energyASC);
    itemUIInfos.clear();
    for (const ItemPtr& c : showCards) {
        auto info = std::make_shared<ItemUIInfo>();
        info->item = c;
        info->count = 1;
        info->unitObjectID = -1;
        itemUIInfos.push_back({info, {}, false});
    }
    const UIItemPanelTuning fallback;
    const UIItemPanelTuning& t = tuning ? *tuning : fallback;
    maxCol = PortraitLayout() ? t.portraitColumns : t.landscapeColumns;
    // An active mark keeps the level preview on when the role or sorting changes; otherwise
    // levelASC stays as it is.
    levelASC = levelToggle && levelMark && levelMark->activeSelf() ? 1 : levelASC;
    // The levels are set before LoopItems makes the new views, so these are drawn with the
    // previewed level.
    LookOverUpdate();
    DestroyViews();
    LayOut();
    LoopItems();
}

// Applies the level preview (0 or 1) to the shown cards and redraws the active views in place,
// without a new layout. UpdateStatus has to follow the level change so that the status reflects it
// before the views read it.
void UIItemPanel::LookOverUpdate() {
    for (const ItemPtr& c : showCards) {
        // A MaxCardLevel below 0 marks a card that cannot be levelled, so it keeps its printed
        // state.
        if (!c || c->GetBasicAttribute(AT::MaxCardLevel) < 0) continue;
        c->SetBasicAttribute(AT::CardLevel, static_cast<float>(levelASC));
        c->UpdateStatus();
    }
    for (size_t k = 0; k < itemUIInfos.size(); ++k)
        for (const auto& ref : uiItems)
            if (UIItem* v = ref.Get();
                v && v->gameObject()->activeSelf() && v->item == itemUIInfos[k].info->item)
                FillView(v, itemUIInfos[k], k);
    if (engine::GameObject* mark = levelMark.Get()) mark->SetActive(levelASC == 1);
}

// Picks a character class, despite its name: the button's index times 100 is the class value, so 0
// gives 0 and 3 gives 300. An index above 6 keeps the previous class.
void UIItemPanel::ChooseAbilityType(int index) {
    if (index < 0) return;
    if (static_cast<size_t>(index) < roleButtons.size())
        if (UIToggle* group = uIToggle.Get())
            group->OnClick(roleButtons[static_cast<size_t>(index)].Get());
    if (index <= 6) characterType = static_cast<CharacterClassType>(index * 100);
    ShowCards();
}

// Cases 0 to 2 make their key the leading one and reverse its direction; the other two keep their
// directions and settle ties. Case 3 switches the level preview and returns early, since the
// grid's order need not change.
void UIItemPanel::Sort(int index) {
    auto flip = [](bool& flag, engine::Image* arrow) {
        flag = !flag;
        if (arrow) arrow->transform()->SetLocalScale({1, flag ? 1.0f : -1.0f, 1});
    };
    switch (index) {
        case 0:
            lastChoose = CardSortType::Rarity;
            flip(rarityASC, rarityImage.Get());
            break;
        case 1:
            lastChoose = CardSortType::Type;
            flip(typeASC, typeImage.Get());
            break;
        case 2:
            lastChoose = CardSortType::Enenrgy;
            flip(energyASC, energyImage.Get());
            break;
        case 3:
            levelASC = levelASC == 1 ? 0 : 1;
            LookOverUpdate();
            return;
        default:
            break;
    }
    ShowCards();
}

void UIItemPanel::ChooseFilterType(const std::string& filterType) {
    filter = filterType;
    ShowCards();
}

// Keeps the order of the grid, so the information panel pages through the cards as they are laid
// out.
ItemList UIItemPanel::UnlockedShownCards() const {
    ItemList out;
    for (const ItemPtr& c : showCards)
        if (c && c->itemState == ItemState::Unlock) out.push_back(c);
    return out;
}

void UIItemPanel::IllustrationOnClick(const ItemPtr& item) {
    if (!isIllustration) {
        ItemList cards;
        int at = 0;
        for (const Cell& c : itemUIInfos) {
            // The size before the card is added is its coming index: a card in the third cell
            // gives 2. If the card is not found, the first one is opened.
            if (c.info->item == item) at = static_cast<int>(cards.size());
            cards.push_back(c.info->item);
        }
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateItemInfoPanel(cards, at);
        return;
    }
    if (!item || item->itemState != ItemState::Unlock) return;
    // The index has to count unlocked cards only, since that is the list handed over; a position
    // in the whole grid would point at another card.
    const ItemList list = UnlockedShownCards();
    auto at = std::find(list.begin(), list.end(), item);
    const int index = at == list.end() ? 0 : static_cast<int>(at - list.begin());
    if (UIManager* ui = UIManager::GetInstance()) ui->CreateItemInfoPanel(list, index);
}

// Needs a borrower that has a parent to put the switch under. lentTo_ lets LateUpdate see when the
// borrower goes and lets OnDestroy remove a switch that is still away.
void UIItemPanel::LendLevelToggle(engine::GameObject* over) {
    UIButton* toggle = levelToggle.Get();
    if (!toggle || !over || !over->parent()) return;
    // Beside the borrower, above it; never inside it.
    toggle->gameObject()->SetParent(over->parent());
    toggle->gameObject()->SetAsLastSibling();
    lentTo_.Reset(over);
}

void UIItemPanel::TakeBackLevelToggle() {
    // The second test covers a borrower that is already destroyed: lentTo_ is then empty, yet the
    // switch still hangs under a foreign parent and has to be fetched.
    if (!lentTo_ &&
        !(levelToggle && abilitysT && levelToggle->gameObject()->parent() != abilitysT.Get()))
        return;
    lentTo_.Reset();
    if (UIButton* toggle = levelToggle.Get(); toggle && abilitysT)
        toggle->gameObject()->SetParent(abilitysT.Get());
}

void UIItemPanel::LateUpdate() {
    // The catalogue also opens in the menus, where no orientation watch
    // rebuilds it: it follows its own shape.
    if (isIllustration && laidOutPortrait_ >= 0 && laidOutPortrait_ != (PortraitLayout() ? 1 : 0) &&
        !IsSequenceRunning("RebuildDelay")) {
        // Noted right away, so that one turn asks for one rebuild and not another on the following
        // frames.
        laidOutPortrait_ = PortraitLayout() ? 1 : 0;
        SetDeviceOrientationState(true);
    }
    // The borrower closed (or is closing) by any path: the switch comes home
    // before the borrower's end-of-frame destruction could reach it.
    if (levelToggle && abilitysT && levelToggle->gameObject()->parent() != abilitysT.Get()) {
        // An empty reference counts as a borrower that is gone, and so does one that is merely
        // hidden.
        engine::GameObject* over = lentTo_.Get();
        if (!over || over->IsMarkedForDestroy() || !over->activeInHierarchy())
            TakeBackLevelToggle();
    }
}

}  // namespace tovran
