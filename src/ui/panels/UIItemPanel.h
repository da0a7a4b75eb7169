#pragma once
// The card list panel: a scrolling grid of card views over a list of cards
// (the piles, the deck, the cards a card option offers), to look at or to
// choose from. Equal cards may share one cell with a count. Only the cells
// within two rows of the visible band have views, and views that scroll away
// are filled again for the cells that come into view, so a long list costs
// about one screen of views. The panel reports a choice through the hub,
// ends the interface action that opened it (when one did) and closes itself;
// closing tells the interface manager, which releases the panel's pause.
//
// Opened from its catalogue template with Init(cardAbilityType) the panel is
// the card catalogue: every card of the game (or every piece of equipment),
// unlocked ones first, filtered by character and sorted by rarity, type or
// energy cost, with a switch that previews the cards upgraded. The catalogue
// holds its own copies of the cards, so neither its sorting nor its preview
// touches the card table or the battle engine's records.
#include <memory>
#include <vector>

#include "bridge/ItemUIInfo.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "data/Unit.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/panels/PanelTunings.h"
#include "ui/shell/UIActionEnd.h"

namespace tovran {

class UIItem;
class UIButton;
class UIToggle;

enum class CardSortType : int {
    Rarity = 0,
    Type = 1,
    Enenrgy = 2,
};

enum class MergeType : int {
    None = 0,
    All = 1,
    OnlyNeighbor = 2,
};

class UIItemPanel : public engine::Component {
public:
    // One grid cell: its entry, its place in the content area, whether it is chosen.
    struct Cell {
        ItemUIInfoPtr info;
        engine::Vec3 pos;
        bool choose = false;
    };

    std::vector<engine::Ref<UIItem>> uiItems;
    ItemList allCards;
    std::vector<Cell> itemUIInfos;
    CardOption cardOption = CardOption::None;
    MergeType mergeType = MergeType::None;
    int chooseCount = 0;
    UnitType itemPanelType = UnitType::None;
    bool showCardFrom = false;
    int maxRow = 0, maxCol = 0;
    float itemWidth = 0, itemHeight = 0;
    float startX = 0, startY = 0;
    float scrollRectHeight = 0;
    ItemList chooseItems;

    // Parts made by the template.
    std::shared_ptr<const UIItemPanelTuning> tuning;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> scrollbar;
    engine::Ref<engine::Text> title;
    engine::Ref<UIButton> returnButton;
    engine::Ref<UIButton> sureButton;
    std::string titleKey;  // the title's own text key, shown for plain lists

    // The end owed to the action queue when a queued card option opened the
    // panel; a panel opened at once (in the shop) owes none.
    UIActionEnd actionEnd;

    void OnDestroy() override;

    // Builds and shows the list (none: the whole battle's cards).
    void Init(const ItemList* items, CardOption option, int count, MergeType merge);
    void LoopItems();
    void OnClick(UIItem* view);
    // The confirm control of the choices of any number of cards.
    void SelectEnd();
    void ShowCount();
    void SetReturnButton(bool active);
    // The shop's services: the card information panel confirms or cancels
    // the chosen card; after the shop has charged, the card flies to the
    // panel's centre and is shown upgraded or vanishes, and the list closes.
    void ShopOptionSure(const ItemPtr& item, CardOption option);
    void ShopOptionCancel();
    void ShowShopOptionCard(const ItemPtr& item, CardOption option);
    void SetDeviceOrientationState(bool isIllustration);
    void Return();
    // Destroys the panel without a word to the interface manager.
    void Hide();

    // The number of views made so far (reused views count once).
    size_t ViewCount() const;
    Cell* CellAt(engine::Vec3 pos);

    // ---- The card catalogue ------------------------------------------------------
    bool isIllustration = false;
    ItemList unlockItems, lockItems;
    engine::Ref<UIToggle> uIToggle;
    engine::Ref<engine::GameObject> roleParent;
    engine::Ref<UIButton> rarityButton, typeButton, enenrgyButton;
    // The upgrade-preview switch and its lit mark.
    engine::Ref<UIButton> levelToggle;
    engine::Ref<engine::GameObject> levelMark;
    engine::Ref<engine::GameObject> rarityBG, typeBG, energyBG;
    engine::Ref<engine::Image> rarityImage, typeImage, energyImage;
    // The sort bar that holds the switch.
    engine::Ref<engine::GameObject> abilitysT;
    CardAbilityType cardAbilityType = CardAbilityType::All;
    CharacterClassType characterType = CharacterClassType::General;
    std::string filter = "All";
    bool rarityASC = true, typeASC = true, energyASC = true;
    int levelASC = 0;
    CardSortType lastChoose = CardSortType::Rarity;
    ItemList showCards;
    // The units behind the character buttons: an empty one for the general
    // cards, then copies of the playable characters.
    UnitList players;
    std::vector<engine::Ref<UIButton>> roleButtons;
    // The character buttons' look (set by the catalogue template).
    engine::Vec2 roleButtonSize{200, 64};
    float roleRowWidth = 1600, portraitRoleRowWidth = 1040;
    int roleFontSize = 26;
    std::string generalKey = "UI69";  // the general cards' button
    std::string equipTitleKey;        // the title of the equipment catalogue

    // Builds the catalogue of that kind; again after the screen turns (the
    // buttons and cards are kept, only laid out anew).
    void Init(CardAbilityType abilityType);
    void ShowCards();
    void ChooseAbilityType(int index);
    // 0 rarity, 1 type, 2 energy: that key leads and its direction flips;
    // 3: the preview switch changed.
    void Sort(int index);
    void ChooseFilterType(const std::string& filterType);
    void LookOverUpdate();
    // A card clicked when no choice is asked: the card information panel
    // browses from it the catalogue's unlocked shown cards, or every card of
    // a plain list in grid order.
    void IllustrationOnClick(const ItemPtr& item);
    // The display order of the cards: by the key of the leading property,
    // highest first, locked cards last; equal keys keep their order.
    static ItemList SortCards(const ItemList& cards, CardSortType lead, bool rarityAsc,
                              bool typeAsc, bool energyAsc);
    // Lends the preview switch to a panel shown over the catalogue: it is
    // drawn over `over` while that panel lives. The catalogue keeps owning
    // it: when `over` closes by any path the switch comes back to the sort
    // bar, and it never goes down with the borrower.
    void LendLevelToggle(engine::GameObject* over);
    // Shows or hides a scroll bar's handle, sized for the share of the
    // content in view and placed by how far the content's top has moved up
    // past the view's top.
    static void PlaceScrollHandle(engine::GameObject* bar, bool show, float viewHeight,
                                  float contentHeight, float scrolled);
    void TakeBackLevelToggle();
    bool LevelToggleLent() const { return static_cast<bool>(lentTo_); }
    void LateUpdate() override;

private:
    void BuildEntries(const ItemList* items);
    void AddItemUIInfo(const ItemPtr& card, UnitType cardFrom, int unitObjectID);
    void LayOut();
    bool NearVisibleBand(const Cell& cell) const;
    UIItem* CreateUIItem(const Cell& cell);
    void DestroyViews();
    void FillView(UIItem* view, const Cell& cell, size_t cellIndex);
    ItemUIInfoList ChosenEntries() const;
    // Reports the choice and ends the action once.
    void ReportChoice();
    void ShowScrollbar(float neededHeight);
    engine::Sequence RebuildDelay();
    engine::Sequence ShowOptionCard(engine::Ref<UIItem> view, ItemPtr item, CardOption option);

    bool PortraitLayout() const;
    void BuildCatalogueButtons();
    void LayOutCatalogueButtons();
    void BuildCatalogueCards();
    ItemList UnlockedShownCards() const;

    engine::Ref<engine::GameObject> lentTo_;
    int laidOutPortrait_ = -1;
    bool hasCards_ = false;
    float neededHeight_ = 0;
    bool closed_ = false;
    // The rarity the player's record held before each card was chosen, so
    // unchoosing gives it back.
    std::vector<std::pair<ItemPtr, float>> rareBefore_;
};

}  // namespace tovran
