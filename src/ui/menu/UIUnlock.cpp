#include "ui/menu/UIUnlock.h"

#include <algorithm>

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "run/AchieveManager.h"
#include "run/ScoreManager.h"
#include "ui/panels/UIItem.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UISounds.h"

namespace tovran {

namespace {
// The right pop-up of a card lies this much further right than in a list,
// clear of its neighbour.
constexpr float kRightInfoShift = 40;
}  // namespace

void UIUnlock::Init(const ItemList& cards) {
    AchieveManager* achieves = AchieveManager::GetInstance();
    Init(achieves ? achieves->GetUnlockInfos(cards) : std::vector<UnlockInfoPtr>{});
}

void UIUnlock::Init(const std::vector<UnlockInfoPtr>& infos) {
    unlockInfos = infos;
    index = 0;
    if (!unlockInfos.empty()) ShowCards(unlockInfos.front());
    PlayOpenAnimation();
}

void UIUnlock::ShowCards(const UnlockInfoPtr& group) {
    for (const auto& v : uiItems)
        if (UIItem* view = v.Get()) engine::Destroy(view->gameObject());
    uiItems.clear();
    if (!group) return;
    engine::GameObject* holder = center ? center.Get() : gameObject();
    const size_t n = group->cards.size();
    const float a = n > 2 ? smallOffset : bigOffset;
    for (size_t i = 0; i < n; ++i) {
        const ItemPtr& card = group->cards[i];
        if (!card) continue;
        engine::GameObject* g = engine::Instantiate("UIItem", holder);
        UIItem* view = g ? g->GetComponent<UIItem>() : nullptr;
        if (!view) continue;
        g->name = "Card" + std::to_string(i);
        view->transform()->SetLocalPosition(
            {a * (1 - static_cast<float>(n)) / 2 + a * static_cast<float>(i), 0, 0});
        card->itemState = ItemState::Unlock;
        view->Init(card, 0, true, true);
        if (engine::GameObject* right = view->rightInfoT.Get()) {
            engine::Vec3 p = right->transform()->localPosition();
            right->transform()->SetLocalPosition({p.x + kRightInfoShift, p.y, p.z});
        }
        view->largeScale = {1, 1, 1};
        uiItems.emplace_back(view);
    }
    if (engine::Text* condition = conditionT.Get())
        condition->text = group->achieve ? LanguageManager::GetValue(group->achieve->desc) : "";
}

void UIUnlock::Continue() {
    if (scoreShown_ || IsSequenceRunning("ShowNext")) return;
    ++index;
    if (index >= static_cast<int>(unlockInfos.size())) {
        scoreShown_ = true;
        if (ScoreManager* score = ScoreManager::GetInstance()) score->ShowScore();
        return;
    }
    if (UIButton* next = nextButton.Get()) {
        next->Off();
        next->gameObject()->SetActive(false);
    }
    StartSequence("ShowNext", ShowNext());
}

engine::Sequence UIUnlock::ShowNext() {
    UISounds::Play(UISound::UnlockCard);
    // Every picture and text of the shown cards, with its own opacity, so
    // the fade keeps their differences.
    struct Faded {
        engine::Ref<engine::Graphic> graphic;
        float alpha;
    };
    std::vector<Faded> faded;
    for (const auto& v : uiItems)
        if (UIItem* view = v.Get())
            for (engine::Graphic* g :
                 view->gameObject()->GetComponentsInChildren<engine::Graphic>())
                faded.push_back({engine::Ref<engine::Graphic>(g), g->color.a});
    float opacity = 1;
    while (opacity > 0 && fadeTime > 0 && !faded.empty()) {
        co_await engine::NextFrame{};
        opacity = std::max(0.0f, opacity - engine::Time::unscaledDeltaTime / fadeTime);
        for (const Faded& f : faded)
            if (engine::Graphic* g = f.graphic.Get()) g->color.a = f.alpha * opacity;
    }
    co_await engine::WaitSecondsRealtime{fadePause};
    if (index < static_cast<int>(unlockInfos.size()))
        ShowCards(unlockInfos[static_cast<size_t>(index)]);
    if (UIButton* next = nextButton.Get()) next->gameObject()->SetActive(true);
}

}  // namespace tovran
