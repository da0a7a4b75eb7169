/*
 * Fills the shop with articles, lays them out in a grid together with the level-up and remove
 * services, and passes purchases to ShopManager. Init builds the list and places it at once and
 * again at the end of the frame. Buy notes the slot in chooseIndex, and BuyEnd relies on it to
 * restock or close that slot. UpdateCostColor compares the prices with the current coins. Close
 * waits until open windows and actions are finished, then records the end of the visit and hides
 * the panel.
 */
#include "ui/shop/UIShopPanel.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "bridge/EventManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "run/ArchiveManager.h"
#include "run/BackPackManager.h"
#include "run/ShopManager.h"
#include "ui/battle/UIFightItem.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shop/UIShopItem.h"

namespace tovran {

namespace {

// Whole coins only: 99.7 counts as 99, and a missing backpack as 0.
int Coins() {
    BackPackManager* backpack = BackPackManager::GetInstance();
    return backpack ? static_cast<int>(backpack->GetCoin()) : 0;
}

void SetPlace(engine::GameObject* g, engine::Vec2 at) {
    if (g) engine::RectTransform::Of(g)->SetAnchoredPosition(at);
}

}  // namespace

// Without a game or a player the answer is false, which leaves both services on show.
bool UIShopPanel::PlayerHas(AttributeType attribute) {
    GameManager* game = GameManager::GetInstance();
    return game && game->player && game->player->GetAttribute(attribute) > 0;
}

bool UIShopPanel::Portrait() const {
    UIManager* ui = UIManager::GetInstance();
    return ui && (ui->deviceOrientation == 5 || ui->deviceOrientation == 6);
}

void UIShopPanel::Init(const ItemList& items) {
    if (UIManager* ui = UIManager::GetInstance())
        if (UIFightPanel* fight = ui->uiFightPanel.Get()) fight->SetHeroSkillInteractable(true);
    // The previous stock is destroyed and the list emptied first, so Init can be called again with
    // new items.
    for (const auto& old : uiItems)
        if (old) engine::Destroy(old->gameObject());
    uiItems.clear();
    // Taken once before the loop, because each article made under cardT adds a child.
    const int base = cardT ? static_cast<int>(cardT->childCount()) : 0;
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* g = engine::Instantiate("UIShopItem", cardT.Get());
        UIShopItem* article = g ? g->GetComponent<UIShopItem>() : nullptr;
        if (!article) continue;
        g->name = "Item" + std::to_string(i);
        article->uiShopPanel.Reset(this);
        article->siblingBase = base;
        article->Init(items[i], static_cast<int>(i));
        uiItems.emplace_back(article);
    }
    SetPosition();  // a first place at once; the drawn frame's sizes follow
    StartSequence("SetPositionDelay", SetPositionDelay());
}

// Waits for the end of the frame so that SetPosition reads the panel's size after the turn.
void UIShopPanel::SetDeviceOrientationState() {
    StartSequence("SetPositionDelay", SetPositionDelay());
}

engine::Sequence UIShopPanel::SetPositionDelay() {
    co_await engine::WaitEndOfFrame{};
    SetPosition();
}

void UIShopPanel::SetPosition() {
    const UIShopPanelTuning fallback;
    const UIShopPanelTuning& t = tuning ? *tuning : fallback;
    const bool portrait = Portrait();
    // At least one column, since the cell arithmetic below divides by maxCol.
    maxCol = std::max(1, portrait ? t.portraitColumns : t.landscapeColumns);
    startY = portrait ? t.portraitStartY : t.landscapeStartY;
    const float panelHeight = engine::RectTransform::Of(gameObject())->rect().height;
    if (engine::Image* back = background.Get()) {
        back->sprite = portrait ? t.backSpriteV : t.backSpriteH;
        const engine::Vec2 own = portrait ? t.backSizeV : t.backSizeH;
        // Scales the picture to the panel's height and keeps its proportions: 1000 by 500 in a
        // panel 800 high becomes 1600 by 800. A height of zero leaves the width as given.
        engine::RectTransform::Of(back->gameObject())
            ->SetSizeDelta({own.y > 0 ? own.x * panelHeight / own.y : own.x, panelHeight});
    }
    if (engine::Image* keeper = human.Get()) {
        // The height is held at 1 or more to avoid a division by zero. The figure shows only on
        // screens wide enough for it: 1920 by 1080 gives about 1.78 to compare with the limit.
        const int h = std::max(1, engine::Screen::height());
        keeper->gameObject()->SetActive(static_cast<float>(engine::Screen::width()) /
                                            static_cast<float>(h) >=
                                        t.humanMinAspect);
    }
    if (engine::Text* heading = title.Get())
        SetPlace(heading->gameObject(), portrait ? t.portraitTitlePosition : t.titlePosition);
    if (UIButton* leave = leaveButton.Get())
        SetPlace(leave->gameObject(), portrait ? t.portraitLeavePosition : t.leavePosition);

    // One cell is an article's size at its rest scale.
    float w = 160, h = 224;
    if (!uiItems.empty())
        if (UIShopItem* first = uiItems.front().Get()) {
            // Uses the rest scale, not the current one, so an article grown under the pointer does
            // not stretch the grid. A size of 200 by 280 at 0.8 gives 160 by 224, the same as the
            // values used without an article.
            const engine::Vec2 size = engine::RectTransform::Of(first->gameObject())->sizeDelta();
            w = size.x * first->normalScale.x;
            h = size.y * first->normalScale.y;
        }
    // Centres the columns around x 0 and lets the rows run downwards. Four columns with a step of
    // 200 stand at -300, -100, 100 and 300.
    auto at = [&](int i, int j) {
        return engine::Vec2{(w + t.offsetX) * static_cast<float>(maxCol - 1) * -0.5f +
                                (w + t.offsetX) * static_cast<float>(j),
                            startY - (h + t.offsetY) * static_cast<float>(i)};
    };
    const int n = static_cast<int>(uiItems.size());
    for (int k = 0; k < n; ++k)
        if (UIShopItem* article = uiItems[static_cast<size_t>(k)].Get()) {
            // Article 6 in a grid of four columns goes to row 1, column 2.
            const engine::Vec2 p = at(k / maxCol, k % maxCol);
            article->transform()->SetLocalPosition({p.x, p.y, 0});
        }

    const bool showAsc = !PlayerHas(AttributeType::C_CannotLevelUpInShop);
    const bool showDel = !PlayerHas(AttributeType::C_CannotRemoveInShop);
    if (UIButton* b = uiAscButton.Get()) b->gameObject()->SetActive(showAsc);
    if (UIButton* b = uiDelButton.Get()) b->gameObject()->SetActive(showDel);
    // The services take the cells after the last article, in its row (the
    // second may stand one column past the grid). In portrait a cell past the
    // grid would leave the screen, so it is the next row's first cell instead.
    // With the last row full, or no article, they keep the template's places.
    const bool rowOpen = n > 0 && n % maxCol != 0;
    // Counts the services already put in the row. A hidden service does not raise it, so the other
    // one moves up and leaves no gap.
    int taken = 0;
    auto place = [&](UIButton* b, bool shown, engine::Vec2 fixed) {
        if (!b || !shown) return;
        if (!rowOpen) {
            SetPlace(b->gameObject(), fixed);
            return;
        }
        // Seven articles in four columns put the first service at row 1, column 3. The second gets
        // column 4: landscape leaves it there, portrait moves it to row 2, column 0.
        const int row = n / maxCol, col = n % maxCol + taken++;
        SetPlace(b->gameObject(),
                 portrait && col >= maxCol ? at(row + 1, col - maxCol) : at(row, col));
    };
    place(uiAscButton.Get(), showAsc, portrait ? t.portraitLevelUpPosition : t.levelUpPosition);
    place(uiDelButton.Get(), showDel, portrait ? t.portraitRemovePosition : t.removePosition);

    for (size_t s = 0; s < underCards.size(); ++s) {
        engine::Image* shelf = underCards[s].Get();
        if (!shelf) continue;
        // The first article of the shelf's row: shelf 1 with three columns starts at article 3.
        // Shelves are shown in portrait only.
        const size_t first = s * static_cast<size_t>(maxCol);
        // A shelf past the last row has nothing to carry.
        shelf->gameObject()->SetActive(portrait && first < uiItems.size());
        if (!portrait || first >= uiItems.size() || !uiItems[first]) continue;
        const engine::Vec3 at = uiItems[first]->transform()->localPosition();
        // The height comes from the placed article, so this must follow the article loop. An
        // article at y 0 with a cell height of 224 puts its shelf at -162.
        SetPlace(shelf->gameObject(), {0, at.y - h * 0.5f - 50});
    }
}

void UIShopPanel::Buy(int index) {
    if (index < 0 || static_cast<size_t>(index) >= uiItems.size()) return;
    UIShopItem* article = uiItems[static_cast<size_t>(index)].Get();
    ShopManager* shop = ShopManager::GetInstance();
    if (!article || !article->item || !shop) return;
    // Set before the shop is called, because BuyEnd finds the slot through it and may run before
    // that call returns.
    chooseIndex = index;
    // Item and price are kept here so that the log names what was bought, even if the slot has new
    // stock by then.
    const ItemPtr item = article->item;
    const int price = article->Price();
    if (shop->Buy(item, article->transform()->position()))
        engine::Log::Info("shop: bought " + item->GetName() + " for " + std::to_string(price));
}

void UIShopPanel::BuyEnd(const ItemPtr& item) {
    if (chooseIndex < 0 || static_cast<size_t>(chooseIndex) >= uiItems.size()) return;
    UIShopItem* article = uiItems[static_cast<size_t>(chooseIndex)].Get();
    if (!article) return;
    if (!item) {
        // Nothing left to offer here: the slot closes, so nothing is sold twice.
        article->item.reset();
        article->gameObject()->SetActive(false);
        return;
    }
    // Init writes the new price but not its colour, so the prices are coloured again afterwards.
    // The other articles need it too once the coins have changed.
    article->Init(item, chooseIndex);
    UpdateCostColor();
}

void UIShopPanel::UpdateCostColor() {
    const UIShopPanelTuning fallback;
    const UIShopPanelTuning& t = tuning ? *tuning : fallback;
    const int coins = Coins();
    for (const auto& ref : uiItems)
        if (UIShopItem* article = ref.Get()) article->UpdateCostColor(coins);
    ShopManager* shop = ShopManager::GetInstance();
    // Treats both services alike. Coins equal to the cost suffice: 50 coins for a cost of 50 keep
    // the default colour and set clickOff to true.
    auto service = [&](engine::Text* costT, UIButton* button, int cost) {
        const bool short_ = coins < cost;
        if (costT) {
            costT->text = std::to_string(cost);
            costT->color = short_ ? t.expensiveColor : t.defaultColor;
        }
        if (button) button->clickOff = !short_;
    };
    service(removeCostT.Get(), uiDelButton.Get(), shop ? shop->GetRemoveCardCost() : 0);
    service(aspCostT.Get(), uiAscButton.Get(), shop ? shop->GetLevelUpCardCost() : 0);
}

// Checks the coins at the moment of the click and then only raises the event; nothing is paid or
// removed here. A shop that is closing starts no new service.
void UIShopPanel::RemoveCard() {
    ShopManager* shop = ShopManager::GetInstance();
    if (!shop || closing || Coins() < shop->GetRemoveCardCost()) return;
    EventManager::ResultEvent(ResultEventType::RemoveCard, 1);
}

void UIShopPanel::LevelUpCard() {
    ShopManager* shop = ShopManager::GetInstance();
    if (!shop || closing || Coins() < shop->GetLevelUpCardCost()) return;
    EventManager::ResultEvent(ResultEventType::CardLevelUp, 1);
}

void UIShopPanel::UpgradeCard() {
    // Puts the button back to its rest scale before the event is raised.
    if (UIButton* b = uiAscButton.Get()) b->transform()->SetLocalScale(b->normalScale);
    LevelUpCard();
}

void UIShopPanel::Close() {
    // closing admits a single wait and also blocks both services while it runs.
    if (closing) return;
    closing = true;
    StartSequence("WaitShoppingEnd", WaitShoppingEnd());
}

engine::Sequence UIShopPanel::WaitShoppingEnd() {
    // Evaluated anew at each frame's end, with the managers fetched each time. A selection,
    // dialog, window, queued action or remaining skill info holds the exit back; a missing manager
    // does not.
    auto pending = [] {
        UIManager* ui = UIManager::GetInstance();
        GameManager* game = GameManager::GetInstance();
        // An information panel counts from its opening, before the panel
        // stack takes it in at the next step.
        return (ui &&
                (ui->HaveAction(UIActionType::SelectCard) || ui->HaveAction(UIActionType::Dialog) ||
                 ui->HavePopWindow() || ui->itemInfoPanel || ui->HaveUIAction())) ||
               (game && !game->skillInfos.empty());
    };
    while (pending()) co_await engine::WaitEndOfFrame{};
    engine::Log::Info("shop: left");
    if (ArchiveManager* archive = ArchiveManager::GetInstance()) archive->ShopFinish();
    if (UIManager* ui = UIManager::GetInstance())
        if (UIFightPanel* fight = ui->uiFightPanel.Get()) {
            // The hand's views are destroyed before the list is cleared, since the list is what
            // leads to them.
            for (const auto& card : fight->handUIItems)
                if (card) engine::Destroy(card->gameObject());
            fight->handUIItems.clear();
        }
    // Comes last, once the sequence has done its other work; the panel is hidden, not destroyed.
    gameObject()->SetActive(false);
}

}  // namespace tovran
