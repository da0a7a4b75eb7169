#include "ui/battle/UIFightChoose.h"

#include <algorithm>
#include <utility>

#include "data/Item.h"
#include "data/LanguageManager.h"
#include "data/Skill.h"
#include "data/Status.h"
#include "data/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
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

}  // namespace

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
    end_.Report();
}

void UIFightChoose::Init(UIFightPanel* panel, const ItemList& offered, const SkillPtr& choiceSkill,
                         const StatusPtr& skillStatus, AttributeType to, CardOption option,
                         const UnitPtr& concerned, UIActionEnd end) {
    uiFightPanel.Reset(panel);
    end_ = std::move(end);
    skill = choiceSkill;
    status = skillStatus ? skillStatus : std::make_shared<Status>();
    destination = to;
    cardOption = option;
    unit = concerned;
    for (const ItemPtr& c : offered)
        if (c) cards.push_back(c);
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
        std::string label = LanguageManager::GetValue(tuning ? tuning->sureKey : "UIButton1");
        if (status->GetAttribute(AT::LevelUpSkipButton) > 0)
            if (TextManager* texts = TextManager::GetInstance())
                label = texts->GetEventSkillDesc(kSkipLabelSkill);
        sure->text->text = label;
    }

    // One widget per offered card; the card's own widget stays the card's.
    engine::GameObject* row = chooseTransform.Get();
    for (size_t i = 0; i < cards.size(); ++i) {
        const ItemPtr& card = cards[i];
        engine::GameObject* g = engine::Instantiate("UIFightItem", row);
        auto* w = g ? g->GetComponent<UIFightItem>() : nullptr;
        if (!w) {
            engine::Log::Error("UIFightChoose: no card widget template; the choice shows no cards");
            if (g) engine::Destroy(g);
            chooseUIItems.emplace_back();
            picked.push_back(false);
            continue;
        }
        const engine::Ref<CardView> before = card->uiFightItem;
        w->Init(card, static_cast<int>(i), panel);
        card->uiFightItem = before;
        w->UpdateInfo();
        w->ShowEnergy(true);
        w->SetInteractive(false);
        // The widget only shows its card: switched off, it gets no pointer
        // events, so none of the hand card's lifting or playing runs in the
        // window; a catcher over the card takes the clicks.
        w->SetEnabled(false);
        engine::GameObject* hit = engine::RectTransform::CreateObject("Pick", g);
        auto* hitRect = engine::RectTransform::Of(hit);
        hitRect->SetAnchors({0, 0}, {1, 1});
        hitRect->SetSizeDelta({0, 0});
        auto* hitImage = hit->AddComponent<engine::Image>();
        hitImage->color = engine::Color{0, 0, 0, 0};
        hitImage->raycastTarget = true;
        auto* listener = hit->AddComponent<engine::PointerListener>();
        engine::Ref<UIFightChoose> self(this);
        const int at = static_cast<int>(i);
        listener->onClick = [self, at](const engine::PointerEvent& e) {
            if (e.button != engine::PointerButton::Left) return;
            if (UIFightChoose* c = self.Get()) c->JoinChoose(at);
        };
        chooseUIItems.emplace_back(w);
        picked.push_back(false);
    }
    if (UIButton* sure = sureButton.Get()) {
        engine::Ref<UIFightChoose> self(this);
        sure->button->onClick.AddListener([self] {
            if (UIFightChoose* c = self.Get()) c->Sure();
        });
    }
    RefreshSure();
    SetDeviceOrientationState();
}

void UIFightChoose::JoinChoose(int i) {
    if (answered_ || i < 0 || i >= static_cast<int>(picked.size())) return;
    if (picked[static_cast<size_t>(i)]) {
        picked[static_cast<size_t>(i)] = false;
        pickOrder.erase(std::remove(pickOrder.begin(), pickOrder.end(), i), pickOrder.end());
    } else {
        // Past the count the earliest pick goes back; with nothing to pick
        // (a count of 0) a click picks nothing.
        const int limit = freeSelect ? static_cast<int>(cards.size()) : targetCount;
        if (limit <= 0) return;
        if (PickedCount() >= limit && !pickOrder.empty()) {
            picked[static_cast<size_t>(pickOrder.front())] = false;
            pickOrder.erase(pickOrder.begin());
        }
        picked[static_cast<size_t>(i)] = true;
        pickOrder.push_back(i);
    }
    RefreshSure();
    SetUIItemsPos();
}

int UIFightChoose::PickedCount() const {
    return static_cast<int>(std::count(picked.begin(), picked.end(), true));
}

bool UIFightChoose::CanSure() const {
    return !answered_ && (freeSelect || PickedCount() == targetCount);
}

void UIFightChoose::RefreshSure() {
    if (UIButton* sure = sureButton.Get()) sure->SetInteractable(CanSure());
}

void UIFightChoose::Sure() {
    if (!CanSure()) return;
    ItemList chosen;
    for (size_t i = 0; i < cards.size(); ++i)
        if (picked[i]) chosen.push_back(cards[i]);
    Finish(chosen);
}

void UIFightChoose::Finish(const ItemList& chosen) {
    answered_ = true;
    if (UIManager* ui = UIManager::GetInstance()) ui->SetChoosePanelState(false);
    // The battle engine moves the chosen cards and goes on with the skill,
    // then the queue plays on: the same answer the bot gives.
    EventManager::CardSelected(chosen, skill, status, destination, cardOption);
    end_.Report();
    engine::Destroy(gameObject());
}

void UIFightChoose::OnKeyDownEvent(int key) {
    if (key == kReturnKey) {
        Sure();
        return;
    }
    // The hand's number keys (1-9, then 0) pick the row's cards.
    if (key >= '1' && key <= '9') JoinChoose(key - '1');
    if (key == '0') JoinChoose(9);
}

void UIFightChoose::LateUpdate() {
    UIFightPanel* panel = uiFightPanel.Get();
    if (panel && panel->IsPortrait() != portrait_) SetDeviceOrientationState();
}

void UIFightChoose::SetDeviceOrientationState() {
    UIFightPanel* panel = uiFightPanel.Get();
    portrait_ = panel && panel->IsPortrait();
    const UIFightChooseTuning fallback;
    const UIFightChooseTuning& t = tuning ? *tuning : fallback;
    if (engine::GameObject* p = plate.Get())
        engine::RectTransform::Of(p)->SetSizeDelta(portrait_ ? t.portraitPlateSize : t.plateSize);
    if (engine::GameObject* row = chooseTransform.Get())
        engine::RectTransform::Of(row)->SetSizeDelta(
            {portrait_ ? t.portraitRowWidth : t.rowWidth, 0});
    SetUIItemsPos();
}

void UIFightChoose::SetUIItemsPos() {
    const UIFightChooseTuning fallback;
    const UIFightChooseTuning& t = tuning ? *tuning : fallback;
    const float scale = portrait_ ? t.portraitCardScale : t.cardScale;
    const float width = portrait_ ? t.portraitRowWidth : t.rowWidth;
    const int n = static_cast<int>(chooseUIItems.size());
    if (n == 0) return;
    float cardWidth = 0;
    for (const auto& w : chooseUIItems)
        if (w)
            cardWidth = std::max(cardWidth,
                                 engine::RectTransform::Of(w->gameObject())->sizeDelta().x * scale);
    // Centred with a gap; a row wider than the area is squeezed so that its
    // first card's left edge lies on the area's left edge.
    float step = cardWidth + t.cardGap;
    float first = -step * (n * 0.5f - 0.5f);
    if (width < step * n) {
        step = width / n;
        first = (cardWidth - width) * 0.5f;
    }
    for (int i = 0; i < n; ++i) {
        UIFightItem* w = chooseUIItems[static_cast<size_t>(i)].Get();
        if (!w) continue;
        const float lift = picked[static_cast<size_t>(i)] ? t.pickLift : 0.0f;
        w->transform()->SetLocalScale({scale, scale, 1});
        engine::RectTransform::Of(w->gameObject())->SetAnchoredPosition({first + step * i, lift});
        w->index = i;
        w->gameObject()->SetSiblingIndex(i);
        if (engine::Image* c = w->cursor.Get())
            c->gameObject()->SetActive(picked[static_cast<size_t>(i)]);
    }
}

}  // namespace tovran
