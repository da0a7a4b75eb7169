/*
 * Deals a row of cards face down, flies them to their places, then lets the player take some or
 * skip. Init builds the views and starts one Fly sequence per card; the sequence marked last calls
 * Open, which unlocks the cards and the skip button. From then on OnClick reports each card taken,
 * and either the last pick or Over leads to Close. The flags opened and closed_ guard both entry
 * points, so input during the flights or after closing does nothing.
 */
#include "ui/panels/UIChoose.h"

#include "battle/GameManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/LanguageManager.h"
#include "data/TextManager.h"
#include "data/TriggerTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/panels/UIItem.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {
// Being squared, 0.01 means within 0.1 canvas units.
constexpr float kArrived = 0.01f;  // squared distance that counts as there
constexpr int kSkipSkill = 209;    // its description is the skip button's text
}  // namespace

engine::Vec3 UIChoose::GetPos(float t, engine::Vec3 start, engine::Vec3 target,
                              engine::Vec3 middle) {
    const float u = 1 - t;
    return {u * u * start.x + 2 * t * u * middle.x + t * t * target.x,
            u * u * start.y + 2 * t * u * middle.y + t * t * target.y, 0};
}

void UIChoose::Init(const ItemList& cards, int count, CardOption option) {
    cardOption = option;
    chooseCount = count;
    const UIChooseTuning fallback;
    // Both choices are const lvalues, so this binds to the shared tuning without a copy; the local
    // defaults serve a row that was given none.
    const UIChooseTuning& t = tuning ? *tuning : fallback;
    if (UIButton* skip = jumpButton.Get()) {
        TextManager* texts = TextManager::GetInstance();
        std::string label = texts ? texts->GetEventSkillDesc(kSkipSkill) : std::string();
        if (label.empty()) label = LanguageManager::GetValue(t.jumpTextKey);
        if (skip->text) skip->text->text = label;
        // Stays locked until Open, since Over ignores a skip before then.
        skip->SetInteractable(false);
    }
    engine::GameObject* holder = chooseTransform ? chooseTransform.Get() : gameObject();
    const float m = static_cast<float>(cards.size());
    float w = 0;
    std::vector<UIItem*> views;
    for (size_t i = 0; i < cards.size(); ++i) {
        engine::GameObject* g = engine::Instantiate("UIItem", holder);
        UIItem* view = g ? g->GetComponent<UIItem>() : nullptr;
        if (!view) continue;
        g->name = "Card" + std::to_string(i);
        // The width as displayed, scale included; the layout below needs it, which is why the
        // flights start only after this loop.
        w = engine::RectTransform::Of(g)->sizeDelta().x * view->normalScale.x;
        view->transform()->SetLocalPosition({t.startPos.x, t.startPos.y, 0});
        view->Init(cards[i], static_cast<int>(i), true, false);
        // Starts face down; Fly turns the card over halfway.
        view->SetBack(true);
        view->uiChoose.Reset(this);
        uiItems.emplace_back(view);
        views.push_back(view);
    }
    // Centre of the first card, with the whole row centred on 0. For three cards of width 180 and
    // a gap of 60 the row is 240 * 3 - 60 = 660 wide, so x0 = 90 - 330 = -240 and the cards end at
    // -240, 0 and 240.
    const float x0 = w * 0.5f - ((t.offsetX + w) * m - t.offsetX) * 0.5f;
    // No flight will run to open an empty row, so it opens here; otherwise the skip button would
    // stay locked.
    if (views.empty()) Open();
    for (size_t i = 0; i < views.size(); ++i) {
        const engine::Vec3 end{x0 + (w + t.offsetX) * static_cast<float>(i), 0, 0};
        StartSequence(Fly(engine::Ref<UIItem>(views[i]), end, i + 1 == views.size()));
    }
}

// Moves one card through n points of the curve, at most one point per frame. The view is held as a
// Ref and fetched again after each wait, because it can be destroyed while the sequence is
// suspended.
engine::Sequence UIChoose::Fly(engine::Ref<UIItem> view, engine::Vec3 end, bool last) {
    const UIChooseTuning fallback;
    const UIChooseTuning& t = tuning ? *tuning : fallback;
    const engine::Vec3 start{t.startPos.x, t.startPos.y, 0};
    const engine::Vec3 middle{t.middlePos.x, t.middlePos.y, 0};
    // At least one step, so a zero or negative count still gives a flight and a valid divisor.
    const int n = std::max(t.steps, 1);
    int k = 0;
    while (k < n) {
        UIItem* v = view.Get();
        if (!v) break;
        // With the defaults k = 0 aims at t = 0.05 and k = 19 at t = 1, the end place itself.
        const engine::Vec3 point = GetPos(t.pointOffset + t.pointOffset * k, start, end, middle);
        const engine::Vec3 at = v->transform()->localPosition();
        // Speeds are per second: the same flight takes the same time at any
        // frame rate, and a step never passes its point.
        const engine::Vec3 next =
            engine::Vec3::MoveTowards(at, point, t.flySpeed * engine::Time::deltaTime);
        v->transform()->SetLocalPosition(next);
        v->transform()->SetLocalEulerAngles(
            {0, static_cast<float>(k) * 180.0f / static_cast<float>(n) - 180.0f, 0});
        const engine::Vec3 d = point - next;
        // The next point is taken up only once this one is reached, so a slow frame delays the
        // curve instead of cutting its corners.
        if (d.x * d.x + d.y * d.y <= kArrived) ++k;
        // With 20 steps this happens when k reaches 10, as the card is nearly edge-on (-90
        // degrees), which hides the swap.
        if (static_cast<float>(k) / static_cast<float>(n) >= 0.5f && v->backVisible)
            v->SetBack(false);
        if (k < n) co_await engine::NextFrame{};
    }
    // Sets the exact final pose, whatever the tolerance or the last angle of the loop left over.
    if (UIItem* v = view.Get()) {
        v->transform()->SetLocalPosition(end);
        v->transform()->SetLocalEulerAngles({0, 0, 0});
        v->SetBack(false);
    }
    // Runs even if the last card was destroyed on its way, so the row still opens.
    if (last) Open();
}

void UIChoose::Open() {
    opened = true;
    for (const auto& v : uiItems)
        if (UIItem* view = v.Get()) view->SetInteractive(true);
    if (UIButton* skip = jumpButton.Get()) skip->SetInteractable(true);
}

void UIChoose::OnClick(int index) {
    if (cardOption != CardOption::Reward || closed_ || !opened) return;
    if (index < 0 || static_cast<size_t>(index) >= uiItems.size()) return;
    UIItem* view = uiItems[static_cast<size_t>(index)].Get();
    if (!view || !view->gameObject()->activeSelf()) return;
    ++choosedCount;
    // Hiding the card also marks it as taken: the activeSelf test above refuses a second click on
    // it.
    view->gameObject()->SetActive(false);
    auto info = std::make_shared<ItemUIInfo>();
    info->item = view->item;
    info->cardFrom = UnitType::AvailableCards;
    info->unitObjectID = -1;
    info->pos = view->transform()->position();
    EventManager::CardSelectedOption({info}, cardOption);
    // With chooseCount 2 the first pick leaves the row open and the second closes it. The pick is
    // reported before the row closes.
    if (choosedCount >= chooseCount) Close();
}

void UIChoose::Over() {
    if (closed_ || !opened) return;
    // Closes first; what follows uses only the game, not the row.
    Close();
    if (GameManager* game = GameManager::GetInstance(); game && game->player) {
        game->TriggerUnit(game->player,
                          TriggerTime::When(UnitType::Self, TriggerState::SkipRewardCard), nullptr);
        game->CheckSkillPool();
    }
}

void UIChoose::Close() {
    // Set before the report, so a call that comes back into OnClick or Over returns at once.
    closed_ = true;
    actionEnd.Report();
    engine::Destroy(gameObject());
}

}  // namespace tovran
