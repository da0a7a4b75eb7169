#pragma once
// The window in which the player picks cards because a skill asks for it. The
// battle engine asks through the SelectCard action; the window's host on the
// battle panel opens it with the offered cards. Each offered card stands in
// the window's row as a card widget of its own (the card's own widget, in the
// hand or under a unit, stays the card's widget); a click picks it or puts it
// back, and once as many cards as the skill asks for are picked (any number
// under free choice) the confirm button, or the Return key, hands the picked
// cards back to the battle engine through EventManager::CardSelected, which
// moves them. The window owes its action's end to the queue and reports it
// exactly once: on confirm, or when the window goes away unanswered.
#include <memory>
#include <vector>

#include "bridge/EventManager.h"
#include "data/AttributeType.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIFightChooseTuning.h"
#include "ui/shell/UIActionEnd.h"

namespace engine {
class GameObject;
}

namespace tovran {

class UIButton;
class UIFightItem;
class UIFightPanel;

class UIFightChoose : public engine::Component {
public:
    // Parts made by the template.
    std::shared_ptr<const UIFightChooseTuning> tuning;
    engine::Ref<engine::GameObject> plate;
    engine::Ref<engine::Text> windowTitle;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> chooseTransform;
    engine::Ref<UIButton> sureButton;

    // The request.
    ItemList cards;
    SkillPtr skill;
    StatusPtr status;
    UnitPtr unit;
    AttributeType destination = AttributeType::None;
    CardOption cardOption = CardOption::None;
    engine::Ref<UIFightPanel> uiFightPanel;
    // The card widgets of the row, one per offered card, in row order, and
    // which of them are picked.
    std::vector<engine::Ref<UIFightItem>> chooseUIItems;
    std::vector<bool> picked;
    // The order the cards were picked in: a pick past the count puts back the
    // earliest one.
    std::vector<int> pickOrder;
    bool freeSelect = false;
    int targetCount = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Opens the window for a request; `end` is the action's end it owes.
    void Init(UIFightPanel* panel, const ItemList& offered, const SkillPtr& choiceSkill,
              const StatusPtr& skillStatus, AttributeType to, CardOption option,
              const UnitPtr& concerned, UIActionEnd end);
    // Picks the row card at `i`, or puts it back when picked.
    void JoinChoose(int i);
    int PickedCount() const;
    bool CanSure() const;
    // The confirm button: hands the picked cards to the battle engine.
    void Sure();
    // Places the window and the row for the present orientation.
    void SetDeviceOrientationState();
    bool answered() const { return answered_; }

private:
    void Finish(const ItemList& chosen);
    void RefreshSure();
    void SetUIItemsPos();
    void OnKeyDownEvent(int key);

    UIActionEnd end_;
    bool answered_ = false;
    bool portrait_ = false;
};

}  // namespace tovran
