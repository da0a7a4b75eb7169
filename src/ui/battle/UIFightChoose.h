#pragma once
// The window in which the player picks cards because a skill asks for it. The
// battle engine asks through the SelectCard action; the window's host on the
// battle panel opens it. Where the cards come from decides the form:
// - offered cards (any source but the hand and the middle row): each offered
//   card stands in the window's row as a card widget of its own (the card's
//   own widget, in the hand or under a unit, stays the card's widget); a
//   click picks it or puts it back, and once as many cards as the skill asks
//   for are picked (any number under free choice) the confirm button, or the
//   Return key, hands the picked cards to the battle engine;
// - the hand: the hand is drawn above the window; a click on a hand card
//   moves it into the row, a click on a row card sends it back, and the
//   confirm button hands the row's cards to the battle engine;
// - the middle row: the window is made hidden before the cards fly into its
//   row (the card moves), then shown when the choice arrives; every pick is
//   handed to the battle engine at once, and the window closes when its last
//   card has left the row. Under free choice its button skips the rest.
// Answers go through EventManager::CardSelected, which moves the cards. The
// window owes its action's end to the queue and reports it exactly once: on
// confirm, or when the window goes away unanswered (the middle form owes
// none: its action counts its own end when it opens).
#include <memory>
#include <vector>

#include "bridge/EventManager.h"
#include "data/AttributeType.h"
#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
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

enum class ChooseForm { Offered, Hand, Middle };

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
    // Where the cards of a middle window made before its skill come from.
    UnitType cardFrom = UnitType::None;
    engine::Ref<UIFightPanel> uiFightPanel;
    // The card widgets of the row, in row order, and (offered form) which of
    // them are picked.
    std::vector<engine::Ref<UIFightItem>> chooseUIItems;
    std::vector<bool> picked;
    // The order the cards were picked in: a pick past the count puts back the
    // earliest one.
    std::vector<int> pickOrder;
    bool freeSelect = false;
    int targetCount = 0;
    // Picks handed on so far in the middle form.
    int middleSelectCount = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Opens the window for a request; `end` is the action's end it owes.
    void Init(UIFightPanel* panel, const ItemList& offered, const SkillPtr& choiceSkill,
              const StatusPtr& skillStatus, AttributeType to, CardOption option,
              const UnitPtr& concerned, UIActionEnd end);
    // The middle window made before its skill is known: hidden, no button,
    // waiting for the cards that fly into its row.
    void InitMiddle(UIFightPanel* panel, UnitType from, AttributeType to, CardOption option);
    ChooseForm Form() const { return form_; }

    // Picks the row card at `i` (offered form: or puts it back when picked;
    // hand form: sends it back to the hand).
    void JoinChoose(int i);
    int PickedCount() const;
    bool CanSure() const;
    // The confirm (or, in the middle form, skip) button.
    void Sure();
    // Places the window and the row for the present orientation.
    void SetDeviceOrientationState();
    bool answered() const { return answered_; }
    // Shown with every card in its place, and nothing left but the player's pick.
    bool WaitsForPlayer() const;

    // ---- The middle row (card moves) ----------------------------------------------
    // World positions at which cards arriving in the row stand, in card order.
    std::vector<engine::Vec3> GetTargetPositions(const ItemList& arriving) const;
    // A card widget has arrived in the row: at the end, or at an index.
    void AddChooseMiddleItem(UIFightItem* widget);
    void InsertChooseMiddleItem(UIFightItem* widget, int index);
    // A card leaves the row (the card moves take it on); the window closes
    // when its row is empty.
    void MiddleChooseEnd(UIFightItem* widget);

    // ---- The hand form --------------------------------------------------------------
    // A hand card into the row (past the count the row card under the pointer,
    // or the first, goes back), and a row card back to the hand.
    void AddUIItem(UIFightItem* widget);
    void DeleteUIItem(UIFightItem* widget);

private:
    void Finish(const ItemList& chosen);
    void RefreshSure();
    void SetUIItemsPos();
    void OnKeyDownEvent(int key);
    void OnCardClicked(UIFightItem* widget);
    // A transparent catcher over a card widget that takes its clicks for the
    // window; the widget itself gets no pointer input meanwhile.
    engine::GameObject* AddCatcher(UIFightItem* widget);
    void DropCatcher(UIFightItem* widget);
    void HoldInRow(UIFightItem* widget);
    void ReleaseFromRow(UIFightItem* widget, engine::GameObject* parent);
    void ShowMiddle();
    void PlaceUnderHand();
    void ReturnRowToHand();
    // The row's layout: spacing, first offset and card scale.
    struct RowPlaces {
        float step = 0;
        float first = 0;
        float scale = 1;
    };
    RowPlaces Places(int n, float cardWidth) const;
    float CardWidth() const;
    const UIFightChooseTuning& Tune() const;

    UIActionEnd end_;
    ChooseForm form_ = ChooseForm::Offered;
    bool answered_ = false;
    bool portrait_ = false;
    bool middleHidden_ = false;
};

}  // namespace tovran
