#include "ui/panels/UIItemPanel.h"

#include <algorithm>
#include <cmath>

#include "battle/CampManager.h"
#include "battle/CardManager.h"
#include "battle/GameManager.h"
#include "data/LanguageManager.h"
#include "data/Status.h"
#include "data/TextManager.h"
#include "data/TriggerTime.h"
#include "data/Unit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "run/ShopManager.h"
#include "ui/panels/UIItem.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

using AT = AttributeType;

bool Portrait() {
    UIManager* ui = UIManager::GetInstance();
    return ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6);
}

bool SameCard(const ItemPtr& a, const ItemPtr& b) {
    return a->ID == b->ID && a->GetName() == b->GetName() && a->desc == b->desc &&
           a->GetBasicAttribute(AT::CostEnergy) == b->GetBasicAttribute(AT::CostEnergy) &&
           a->GetBasicAttribute(AT::CardLevel) == b->GetBasicAttribute(AT::CardLevel);
}

bool ShopOpen() {
    ShopManager* shop = ShopManager::GetInstance();
    return shop && shop->shopState == ShopState::Normal;
}

bool AnyCount(CardOption option) {
    return option == CardOption::RemoveAnyCount || option == CardOption::ReplaceAnyCount;
}

}  // namespace

void UIItemPanel::OnDestroy() {
    // A panel that goes without closing (its scene ended, a newer panel took
    // its place) still gives its pause back.
    if (!closed_)
        if (UIManager* ui = UIManager::GetInstance()) ui->OnCardGroupClose(this);
}

// ---------------------------------------------------------------------------
// Building

void UIItemPanel::Init(const ItemList* items, CardOption option, int count, MergeType merge) {
    if (engine::Text* t = title.Get(); t && !titleKey.empty())
        t->text = LanguageManager::GetValue(titleKey);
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
    if (UIItem* view = probe ? probe->GetComponent<UIItem>() : nullptr) {
        const engine::Vec2 size = engine::RectTransform::Of(probe)->sizeDelta();
        itemWidth = size.x * view->normalScale.x;
        itemHeight = size.y * view->normalScale.y;
    }
    if (probe) {
        probe->SetActive(false);
        engine::Destroy(probe);
    }
    itemUIInfos.clear();
    BuildEntries(items);
    for (Cell& c : itemUIInfos)
        c.choose =
            std::find(chooseItems.begin(), chooseItems.end(), c.info->item) != chooseItems.end();
    maxCol = Portrait() ? t.portraitColumns : t.landscapeColumns;
    for (const auto& v : uiItems) engine::Destroy(v);
    uiItems.clear();
    LayOut();
    LoopItems();
}

void UIItemPanel::BuildEntries(const ItemList* items) {
    if (!items) {
        // The whole battle: the piles, the hand, the player's and the enemies' cards.
        showCardFrom = true;
        CardManager* cards = CardManager::GetInstance();
        if (!cards) return;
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
            auto same = std::find_if(itemUIInfos.begin(), itemUIInfos.end(),
                                     [&](const Cell& c) { return SameCard(c.info->item, card); });
            if (same != itemUIInfos.end()) {
                ++same->info->count;
                continue;
            }
        } else if (mergeType == MergeType::OnlyNeighbor) {
            continue;
        }
        auto info = std::make_shared<ItemUIInfo>();
        info->item = card;
        info->count = 1;
        info->unitObjectID = -1;
        itemUIInfos.push_back({info, {}, false});
    }
}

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

void UIItemPanel::LayOut() {
    const UIItemPanelTuning fallback;
    const UIItemPanelTuning& t = tuning ? *tuning : fallback;
    const bool portrait = Portrait();
    engine::RectTransform* scroll =
        scrollRect ? engine::RectTransform::Of(scrollRect->gameObject()) : nullptr;
    if (scroll) scroll->SetSizeDelta(portrait ? t.portraitScrollSize : t.scrollSize);
    scrollRectHeight = scroll ? scroll->sizeDelta().y : 0;
    const float contentWidth = portrait ? t.portraitContentWidth : t.contentWidth;
    const int n = static_cast<int>(itemUIInfos.size());
    maxCol = std::max(maxCol, 1);
    maxRow = n / maxCol + (n % maxCol ? 1 : 0);
    const float needed = t.offsetY + (itemHeight + t.offsetY) * static_cast<float>(maxRow);
    const float contentHeight = std::max(needed, scrollRectHeight);
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    if (area) area->SetSizeDelta({contentWidth, contentHeight});
    startX = (itemWidth + t.offsetX) * static_cast<float>(maxCol - 1) * -0.5f;
    startY = contentHeight * 0.5f - (itemHeight + t.offsetY) * 0.5f;
    for (int k = 0; k < n; ++k) {
        const int i = k / maxCol, j = k % maxCol;
        itemUIInfos[static_cast<size_t>(k)].pos = {
            startX + (itemWidth + t.offsetX) * static_cast<float>(j),
            startY - (itemHeight + t.offsetY) * static_cast<float>(i), 0};
    }
    // The content's top meets the scroll area's top.
    if (area) area->SetLocalPosition({0, (scrollRectHeight - contentHeight) * 0.5f, 0});
    neededHeight_ = needed;
    ShowScrollbar(needed);
    transform()->SetLocalPosition({0, 0, 0});
}

void UIItemPanel::ShowScrollbar(float neededHeight) {
    engine::GameObject* bar = scrollbar.Get();
    if (!bar) return;
    const bool show = neededHeight > scrollRectHeight;
    bar->SetActive(show);
    if (!show) return;
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    const float contentHeight = area ? area->sizeDelta().y : scrollRectHeight;
    const float handle = scrollRectHeight * scrollRectHeight / std::max(contentHeight, 1.0f);
    const float top =
        area ? area->localPosition().y - (scrollRectHeight - contentHeight) * 0.5f : 0;
    const float travel = std::max(contentHeight - scrollRectHeight, 1.0f);
    auto* rt = engine::RectTransform::Of(bar);
    rt->SetSizeDelta({rt->sizeDelta().x, handle});
    rt->SetAnchoredPosition(
        {rt->anchoredPosition().x,
         (scrollRectHeight - handle) * 0.5f - (scrollRectHeight - handle) * top / travel});
}

// ---------------------------------------------------------------------------
// Views

bool UIItemPanel::NearVisibleBand(const Cell& cell) const {
    engine::RectTransform* area = engine::RectTransform::Of(content.Get());
    const float y = (area ? area->localPosition().y : 0) + cell.pos.y;
    return std::fabs(y) <= scrollRectHeight * 0.5f + 2 * itemHeight;
}

size_t UIItemPanel::ViewCount() const {
    return static_cast<size_t>(
        std::count_if(uiItems.begin(), uiItems.end(), [](const auto& v) { return bool(v); }));
}

UIItemPanel::Cell* UIItemPanel::CellAt(engine::Vec3 pos) {
    for (Cell& c : itemUIInfos)
        if (c.pos == pos) return &c;
    return nullptr;
}

void UIItemPanel::LoopItems() {
    ShowScrollbar(neededHeight_);  // the handle follows the scrolled content
    std::erase_if(uiItems, [](const auto& v) { return !v; });
    // Views more than two rows beyond the visible band are free.
    std::vector<UIItem*> free;
    std::vector<bool> covered(itemUIInfos.size(), false);
    for (const auto& ref : uiItems) {
        UIItem* v = ref.Get();
        const engine::Vec3 at = v->transform()->localPosition();
        Cell* cell = nullptr;
        size_t k = 0;
        for (; k < itemUIInfos.size(); ++k)
            if (itemUIInfos[k].pos == at && itemUIInfos[k].info->item == v->item) {
                cell = &itemUIInfos[k];
                break;
            }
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
        UIItem* view = nextFree < free.size() ? free[nextFree++] : CreateUIItem(cell);
        if (view) FillView(view, cell, k);
    }
    // Free views left over stay out of sight until a cell needs them.
    for (; nextFree < free.size(); ++nextFree) free[nextFree]->gameObject()->SetActive(false);
}

UIItem* UIItemPanel::CreateUIItem(const Cell& cell) {
    engine::GameObject* g = engine::Instantiate("UIItem", content.Get());
    UIItem* view = g ? g->GetComponent<UIItem>() : nullptr;
    if (!view) return nullptr;
    view->uiItemPanel.Reset(this);
    view->transform()->SetLocalPosition(cell.pos);
    uiItems.emplace_back(view);
    return view;
}

void UIItemPanel::FillView(UIItem* view, const Cell& cell, size_t cellIndex) {
    UIManager* ui = UIManager::GetInstance();
    GameManager* game = GameManager::GetInstance();
    const bool basic =
        (game && game->gameState == GameState::BattleEnd) || (ui && ui->cardGroup.Get() == this);
    view->gameObject()->SetActive(true);
    view->gameObject()->name = "Card" + std::to_string(cellIndex);
    view->Init(cell.info->item, 0, basic, true);
    view->transform()->SetLocalPosition(cell.pos);
    if (mergeType != MergeType::None) view->ShowCount(cell.info->count);
    view->SetCursor(cell.choose);
    if (showCardFrom) view->ShowCardFrom(cell.info->cardFrom, cell.info->unitObjectID);
}

// ---------------------------------------------------------------------------
// Choosing

void UIItemPanel::OnClick(UIItem* view) {
    if (!view || !view->item) return;
    const ItemPtr card = view->item;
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
        rareBefore_.emplace_back(card, player->GetBasicAttribute(AT::RemovedCardRare));
        player->SetBasicAttribute(AT::RemovedCardRare, card->GetBasicAttribute(AT::CardRareType));
    }
    if (AnyCount(cardOption)) return;
    if (static_cast<int>(chooseItems.size()) != chooseCount) return;
    if (ShopOpen()) {
        // In the shop each chosen card is confirmed in the card information
        // panel; the list stays open for the service's showing.
        if (UIManager* ui = UIManager::GetInstance())
            for (const ItemPtr& c : chooseItems)
                ui->CreateItemInfoPanel(c, cardOption, 0, 0, nullptr);
        return;
    }
    ReportChoice();
    if (CardManager* cards = CardManager::GetInstance()) cards->UpdateAllCardsStatus();
    Return();
}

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

void UIItemPanel::SelectEnd() {
    ReportChoice();
    Return();
}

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

void UIItemPanel::SetDeviceOrientationState(bool) {
    StartSequence("RebuildDelay", RebuildDelay());
}

engine::Sequence UIItemPanel::RebuildDelay() {
    co_await engine::WaitEndOfFrame{};
    const ItemList cards = allCards;
    Init(hasCards_ ? &cards : nullptr, cardOption, chooseCount, mergeType);
}

void UIItemPanel::IllustrationOnClick(const ItemPtr& item) {
    ItemList cards;
    int at = 0;
    for (const Cell& c : itemUIInfos) {
        if (c.info->item == item) at = static_cast<int>(cards.size());
        cards.push_back(c.info->item);
    }
    if (UIManager* ui = UIManager::GetInstance()) ui->CreateItemInfoPanel(cards, at);
}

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
    view->gameObject()->SetParent(gameObject(), true);
    view->SetInteractive(false);
    if (view->countT) view->countT->gameObject()->SetActive(false);
    if (scrollRect) scrollRect->gameObject()->SetActive(false);
    StartSequence("ShowOptionCard", ShowOptionCard(engine::Ref<UIItem>(view), item, option));
}

engine::Sequence UIItemPanel::ShowOptionCard(engine::Ref<UIItem> view, ItemPtr item,
                                             CardOption option) {
    SetReturnButton(false);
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
        const engine::Vec3 at = v->transform()->localPosition();
        if (at.x * at.x + at.y * at.y <= 0.01f) break;
        const float dt = engine::Time::unscaledDeltaTime;
        v->transform()->SetLocalPosition(engine::Vec3::MoveTowards(at, {0, 0, 0}, speed * dt));
        if (v->transform()->localScale().x < v->largeScale.x)
            v->transform()->SetLocalScale(v->transform()->localScale() + engine::Vec3{dt, dt, 0});
        co_await engine::NextFrame{};
    }
    if (UIItem* v = view.Get()) {
        v->transform()->SetLocalPosition({0, 0, 0});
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

void UIItemPanel::Return() {
    if (closed_) return;
    closed_ = true;
    if (UIManager* ui = UIManager::GetInstance()) ui->OnCardGroupClose(this);
    engine::Destroy(gameObject());
}

void UIItemPanel::Hide() {
    // Its pause and its owed end still go back, when it is destroyed.
    engine::Destroy(gameObject());
}

}  // namespace tovran
