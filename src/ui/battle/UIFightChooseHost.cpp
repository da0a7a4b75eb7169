#include "ui/battle/UIFightChooseHost.h"

#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "data/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran {

namespace {

UIFightChoose* MakeWindow(engine::GameObject* parent) {
    engine::GameObject* g = engine::Instantiate("UIFightChoose", parent);
    auto* window = g ? g->GetComponent<UIFightChoose>() : nullptr;
    if (!window) {
        engine::Log::Error("UIFightChoose: no window template; the choice takes no cards");
        if (g) engine::Destroy(g);
        return nullptr;
    }
    return window;
}

engine::Ref<UIFightChoose>& Waiting() {
    static engine::Ref<UIFightChoose> waiting;
    return waiting;
}

// The middle window still waiting for its choice, if any.
UIFightChoose* WaitingMiddle() {
    UIFightChoose* w = Waiting().Get();
    return w && !w->skill ? w : nullptr;
}

}  // namespace

UIFightChoose* UIFightChooseHost::CreateMiddlePanel(UIFightPanel* owner, UnitType cardFrom,
                                                    AttributeType destination, CardOption option) {
    if (UIFightChoose* waiting = WaitingMiddle()) return waiting;
    if (!owner) return nullptr;
    // Inside the battle panel, so that the cards flying in and out (the
    // panel's last children) are drawn above it.
    UIFightChoose* window = MakeWindow(owner->gameObject());
    if (window) window->InitMiddle(owner, cardFrom, destination, option);
    Waiting().Reset(window);
    return window;
}

UIFightChoose* UIFightChooseHost::MiddleWindow() {
    if (UIFightChoose* waiting = WaitingMiddle()) return waiting;
    UIManager* ui = UIManager::GetInstance();
    UIFightChoose* shown = ui ? ui->uiFightChoose.Get() : nullptr;
    return shown && shown->Form() == ChooseForm::Middle ? shown : nullptr;
}

void UIFightChooseHost::OnEnable() {
    UIActionHandlers::Join<SelectCardPayload>(
        this, [this](const SelectCardPayload& choice, const UIActionInfoPtr&) {
            UIFightPanel* owner = panel.Get();
            if (!choice.skill || !owner) return false;
            const bool middle = choice.skill->skillTargetType == UnitType::MiddleChooseCard;
            // Nothing to choose from (or no window to choose in): the choice
            // ends with none of the cards, and the skill goes on.
            const auto none = [&choice] {
                EventManager::CardSelected({}, choice.skill, choice.skillStatus, choice.destination,
                                           choice.option);
                return false;
            };
            if (choice.cards.empty()) {
                if (UIFightChoose* waiting = WaitingMiddle()) {
                    if (UIManager* ui = UIManager::GetInstance()) ui->SetChoosePanelState(false);
                    engine::Destroy(waiting->gameObject());
                }
                return none();
            }
            UIFightChoose* window = nullptr;
            if (middle) {
                window = CreateMiddlePanel(owner, UnitType::MiddleChooseCard, choice.destination,
                                           choice.option);
            } else {
                window = MakeWindow(owner->gameObject()->parent());
            }
            if (!window) return none();
            Waiting().Reset();
            if (UIManager* ui = UIManager::GetInstance()) ui->uiFightChoose.Reset(window);
            // The middle choice's action counted its own end when it started;
            // the cards' moves play the queue on.
            window->Init(owner, choice.cards, choice.skill, choice.skillStatus, choice.destination,
                         choice.option, choice.unit, middle ? UIActionEnd() : UIActionEnd(1));
            return true;
        });
}

void UIFightChooseHost::OnDisable() {
    UIActionHandlers::LeaveAll(this);
}

}  // namespace tovran
