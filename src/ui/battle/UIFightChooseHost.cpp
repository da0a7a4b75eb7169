#include "ui/battle/UIFightChooseHost.h"

#include "bridge/EventManager.h"
#include "bridge/UIActionPayload.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "ui/battle/UIFightChoose.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/shell/UIActionHandlers.h"
#include "ui/shell/UIManager.h"

namespace tovran {

void UIFightChooseHost::OnEnable() {
    UIActionHandlers::Join<SelectCardPayload>(
        this, [this](const SelectCardPayload& choice, const UIActionInfoPtr&) {
            UIFightPanel* owner = panel.Get();
            if (!choice.skill || !owner) return false;
            // Nothing to choose from (or no window to choose in): the choice
            // ends with none of the cards, and the skill goes on.
            const auto none = [&choice] {
                EventManager::CardSelected({}, choice.skill, choice.skillStatus, choice.destination,
                                           choice.option);
                return false;
            };
            if (choice.cards.empty()) return none();
            engine::GameObject* parent = owner->gameObject()->parent();
            engine::GameObject* g = engine::Instantiate("UIFightChoose", parent);
            auto* window = g ? g->GetComponent<UIFightChoose>() : nullptr;
            if (!window) {
                engine::Log::Error("UIFightChoose: no window template; the choice takes no cards");
                if (g) engine::Destroy(g);
                return none();
            }
            if (UIManager* ui = UIManager::GetInstance()) ui->uiFightChoose.Reset(window);
            window->Init(owner, choice.cards, choice.skill, choice.skillStatus, choice.destination,
                         choice.option, choice.unit, UIActionEnd(1));
            return true;
        });
}

void UIFightChooseHost::OnDisable() {
    UIActionHandlers::LeaveAll(this);
}

}  // namespace tovran
