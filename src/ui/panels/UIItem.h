#pragma once
// The static card view: a card drawn outside the hand, in the card lists, the
// reward row and the pop-ups beside other screens. It draws the same face as
// the hand card, its cost against the printed one, a count or source label
// under the card and a highlight while chosen; it grows while the pointer
// rests on it (in real time, so also while the game is paused) and opens the
// card's information pop-up, and a click hands the card to the panel or row
// it belongs to. It never drags or plays a card.
#include <memory>
#include <string>

#include "data/Enums.h"
#include "data/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/PointerEvent.h"
#include "ui/battle/ItemUIState.h"
#include "ui/panels/CardFace.h"
#include "ui/panels/PanelTunings.h"

namespace tovran {

class UIItemPanel;
class UIChoose;

class UIItem : public engine::Component,
               public engine::PointerEnterHandler,
               public engine::PointerExitHandler,
               public engine::PointerClickHandler {
public:
    int index = 0;  // place among its siblings, restored when the pointer leaves
    ItemUIState itemUIState = ItemUIState::Normal;
    ItemPtr item;
    bool showBasic = false;
    bool interactive = false;
    int rewardCount = 0;
    engine::Vec3 normalScale{1, 1, 1};
    engine::Vec3 largeScale{1.2f, 1.2f, 1};
    engine::Vec3 sizeSpeed{1.5f, 1.5f, 0};
    engine::Ref<UIItemPanel> uiItemPanel;
    engine::Ref<UIChoose> uiChoose;
    engine::Ref<engine::GameObject> info;  // the open information pop-up

    // What the view shows now, for the panels and the tests.
    CardFaceShown shown;
    CardCostLook shownCost;
    bool costVisible = true;
    bool backVisible = false;
    bool cursorVisible = false;
    std::string countText;

    // Parts made by the template.
    std::shared_ptr<const UIFightItemTuning> faceTuning;
    std::shared_ptr<const UIItemTuning> tuning;
    CardFaceParts face;
    engine::Ref<engine::Image> cursor;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Text> countT;
    engine::Ref<engine::GameObject> leftInfoT;
    engine::Ref<engine::GameObject> rightInfoT;

    void OnDestroy() override;

    // Fills the view: a locked card shows its back and no cost.
    void Init(const ItemPtr& card, int viewIndex, bool basic, bool canClick);
    void ShowEnergy(bool basic);
    void SetBack(bool active);
    void SetInteractive(bool value);
    void SetCursor(bool active);
    // "X " and the number.
    void ShowCount(int count);
    // How many copies a reward offers, by rarity, shown as a count.
    void SetRewardCount();
    void SetCountValue(const std::string& text);
    // Where the card lies, as the label under it.
    void ShowCardFrom(UnitType cardFrom, int objectID);

    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;
    void PointerEnter();
    void PointerExit();
    void OnClick();

    // Flies to a world point (hiding the count label) and vanishes there.
    void MoveToDestory(engine::Vec3 targetPos, float stayTime, bool front);
    engine::Sequence Move(engine::Vec3 targetPos, float stayTime, bool frontDelay, bool destroy);

private:
    engine::Sequence ShowLargeScale();
    engine::Sequence ShowNormalScale();
    void OpenInfo();
    void CloseInfo();
};

}  // namespace tovran
