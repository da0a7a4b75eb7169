#pragma once
// The card information panel: one card shown large with its information
// pop-up beside it, over a shade that holds the pointer. Browse mode walks
// a list of cards with left and right controls and closes with its close
// control. Option mode offers the card for a decision with confirm and
// cancel: taking a reward card, removing or upgrading a card in the shop
// (an upgrade shows the card before and after side by side), buying an
// article of the shop. Only confirm or cancel end option mode; the confirm
// acts once.
#include <memory>

#include "data/Enums.h"
#include "data/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/shop/ShopTunings.h"

namespace tovran {

class UIButton;
class UIItem;
class UIFightItem;

class UIItemInfo : public engine::Component {
public:
    std::shared_ptr<const UIItemInfoTuning> tuning;
    ItemList items;  // browse mode
    // Parts made by the template.
    engine::Ref<UIItem> uiItem;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> hLevelUpT;
    engine::Ref<engine::GameObject> vLevelUpT;
    engine::Ref<UIItem> hBeforeUIItem, hNewUIItem, vBeforeUIItem, vNewUIItem;
    engine::Ref<UIButton> leftButton, rightButton, returnButton;
    engine::Ref<UIButton> sureButton, cancelButton;
    // Where the pop-ups stand: beside the large card, and beside each view
    // of the before-and-after pair.
    engine::Ref<engine::GameObject> infoT;
    engine::Ref<engine::GameObject> beforeInfoT;
    engine::Ref<engine::GameObject> newInfoT;

    int selectIndex = 0;
    engine::Ref<engine::GameObject> info;  // the large card's pop-up
    engine::Ref<engine::GameObject> beforeInfo;
    engine::Ref<engine::GameObject> newInfo;
    CardOption cardUIOption = CardOption::None;
    int index = 0;  // the card's place in the shop or the reward row
    int rewardCount = 0;
    engine::Ref<UIFightItem> selectUIItem;
    // An upgrade's card after the upgrade (a copy; the offered card is unchanged).
    ItemPtr newItem;

    // Browse mode over a list, from index.
    void Init(const ItemList& list, int startIndex);
    // Option mode for one card.
    void Init(const ItemPtr& item, CardOption option, int slot, int count, UIFightItem* asking);
    void showItem();
    void ShowLevelUpItem(const ItemPtr& item, const ItemPtr& upgraded, UIItem* beforeUIItem,
                         UIItem* newUIItem);
    void SetDeviceOrientationState();
    void OnLeftClick();
    void OnRightClick();
    void SetButtonActive();
    void Sure();
    void Cancel();
    void Return();

    bool Portrait() const;
    // The card the panel shows now (the browsed one in browse mode).
    ItemPtr ShownItem() const;

private:
    void PlaceParts();
    void OpenInfo(engine::Ref<engine::GameObject>& slot, const ItemPtr& card,
                  engine::GameObject* anchor, bool showBasic, bool leftSide);
    void CloseInfos();
    void Finish();

    ItemPtr optionItem_;
    bool done_ = false;
};

}  // namespace tovran
