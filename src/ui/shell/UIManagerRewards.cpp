// The interface manager's reward cards: the shop's gained cards shown in a
// row and sent to the deck button, and a battle reward card handed to the
// card flights (through the queue once the reward row has ended).
#include <memory>
#include <string>
#include <vector>

#include "bridge/UIActionPayload.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordBlocks.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/CardMovePipeline.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/battle/UIRunCounters.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIItem.h"
#include "ui/shell/UIManager.h"

namespace tovran {

// Shows gained cards in a row and flies them to the deck button, and passes a single battle reward
// card on to the card movement code. ShowRewardCards makes the views, places them by
// LayOutRewardRow and hands them to the MoveRewardCards sequence, which keeps moveCount raised
// until the last view has gone, so a dialogue waiting on that count opens afterwards.
// ShowFightRewardUIItem uses IsRewardEnd to choose its route; having no reward row counts as
// ended.
bool UIManager::IsRewardEnd() const {
    const UIChoose* row = chooseRewardPanel.Get();
    return !row || row->IsChooseEnd();
}

RewardRowLayout UIManager::LayOutRewardRow(float cardWidth, float gap, float canvasWidth, int n) {
    RewardRowLayout row;
    row.step = cardWidth + gap;
    // Offset of the first card from the canvas centre, with the whole row centred. For width 100,
    // gap 20 and three cards the step is 120 and the first offset is 50 - 340 / 2 = -120, giving
    // -120, 0 and 120.
    row.first = cardWidth / 2 - (row.step * static_cast<float>(n) - gap) / 2;
    // On a canvas 1000 wide with cards of 100 the limit is -400. Seven cards with gap 20 start at
    // -360 and keep full spacing; eight would start at -420, so they start at -400 with a step of
    // 900 / 9 = 100.
    if (row.first < cardWidth - canvasWidth / 2) {
        // Too many for one row at full spacing: spread them over the canvas.
        row.step = (canvasWidth - cardWidth) / static_cast<float>(n + 1);
        row.first = cardWidth - canvasWidth / 2;
    }
    return row;
}

void UIManager::ShowRewardCards(const ItemList& cards) {
    engine::Canvas* main = canvas.Get();
    if (cards.empty() || !main || !engine::Templates::Has("UIItem")) return;
    engine::GameObject* parent = main->gameObject();
    std::vector<engine::Ref<UIItem>> views;
    const engine::Vec3 centre = parent->transform()->position();
    float width = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        const ItemPtr& card = cards[i];
        // Skipped cards leave no hole: the row is laid out by the number of views, while Init
        // still gets the card's index in the full list.
        if (!card) continue;
        card->UpdateStatus();
        engine::GameObject* g = engine::Instantiate("UIItem", parent);
        UIItem* view = g ? g->GetComponent<UIItem>() : nullptr;
        if (!view) continue;
        view->Init(card, static_cast<int>(i), false, false);
        // The first view with a rectangle sets the width for the whole row.
        if (width == 0)
            if (engine::RectTransform* rt = engine::RectTransform::Of(g)) width = rt->rect().width;
        views.emplace_back(view);
    }
    // Card width and gap take the same screen scale, so their proportion holds at other
    // resolutions.
    const float scale = GetScreenWidthScale();
    const RewardRowLayout row = LayOutRewardRow(width * scale, 20 * scale, GetCanvasWidth(),
                                                static_cast<int>(views.size()));
    for (size_t i = 0; i < views.size(); ++i)
        views[i]->transform()->SetPosition(
            centre + engine::Vec3{row.first + row.step * static_cast<float>(i), 0, 0});
    // The views are moved into the sequence, so they must be placed before this and not used after
    // it.
    StartSequence("MoveRewardCards", MoveRewardCards(std::move(views)));
}

engine::Sequence UIManager::MoveRewardCards(std::vector<engine::Ref<UIItem>> views) {
    // Raised before the first wait, so the pause in which the cards are only shown also counts as
    // movement. The matching decrease is at the end.
    ChangeMoveCount(1);
    co_await engine::WaitSeconds{1.0f};
    const UIRunCounters* counters = runCounters.Get();
    // The target is read after the pause: the deck button if there is one, else the canvas
    // position, else the origin.
    engine::GameObject* deck = counters ? counters->cardGroupT.Get() : nullptr;
    const engine::Vec3 target = deck ? deck->transform()->position()
                                     : (canvas ? canvas->transform()->position() : engine::Vec3{});
    for (const engine::Ref<UIItem>& view : views)
        if (UIItem* v = view.Get()) v->MoveToDestory(target, 1.0f, true);
    // Until every view of the row has gone: the nearer ones arrive first.
    auto flying = [&views] {
        for (const engine::Ref<UIItem>& v : views)
            if (v) return true;
        return false;
    };
    while (flying()) co_await engine::NextFrame{};
    ChangeMoveCount(-1);
}

void UIManager::ShowFightRewardUIItem(const ItemPtr& item, engine::Vec3 pos) {
    if (!item) return;
    rewardPosition = pos;
    // Equipment goes to the equipment slot; a card of another type goes to the library.
    const AttributeType destination = item->cardAbilityType == CardAbilityType::Equip
                                          ? AttributeType::ToEquip
                                          : AttributeType::ToLibrary;
    if (IsRewardEnd()) {
        OnUIActionEvent(engine::MakeInBlocks<UIActionInfo>(
            MoveCardPayload{-1, -1, UnitType::RewardCard, destination, item}, 0.0f));
        return;
    }
    // While the reward row is still open the card goes straight to the fight panel's card mover,
    // and without one nothing moves.
    UIFightPanel* panel = uiFightPanel.Get();
    if (CardMovePipeline* moves = panel ? panel->cardMoves.Get() : nullptr)
        moves->OnMoveCardEvent(item, UnitType::RewardCard, destination, nullptr, false);
}

}  // namespace tovran
