/*
 * Builds the object trees of the shop panel, a shop article and the card information panel, and
 * registers the builders by template name. Register loads the tuning records into one shared
 * static, and the builders read them from there when they run. A builder creates the visible parts
 * first, then connects them to the component that drives them, and the two panels bind their
 * buttons last. Card views come from the separate "UIItem" template, which therefore has to be
 * registered before an article or the information panel is built.
 */
#include "ui/shop/ShopTemplates.h"

#include <memory>

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIFightItemTuning.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UITuning.h"
#include "ui/shop/ShopTunings.h"
#include "ui/shop/UIItemInfo.h"
#include "ui/shop/UIShopItem.h"
#include "ui/shop/UIShopPanel.h"

namespace tovran {

namespace {

using engine::Vec2;
using UIParts::Filling;
using UIParts::Label;
using UIParts::MakeButton;
using UIParts::Node;
using UIParts::Picture;

constexpr Vec2 kCentre{0.5f, 0.5f};

// The initialisers supply complete default records, so a builder that runs before Register still
// finds valid pointers and a card size.
struct Tunings {
    std::shared_ptr<const UIShopPanelTuning> shop = std::make_shared<UIShopPanelTuning>();
    std::shared_ptr<const UIItemInfoTuning> info = std::make_shared<UIItemInfoTuning>();
    // The card's size, from the card face's tuning.
    Vec2 cardSize{200, 280};
};

Tunings& Current() {
    static Tunings tunings;
    return tunings;
}

// A card view for a panel's part, or none without the card view template.
UIItem* NewCardView(const char* name, engine::GameObject* parent) {
    // The null result is passed on to the caller, which has to allow for a part without a card
    // view.
    engine::GameObject* g = engine::Instantiate("UIItem", parent);
    if (!g) return nullptr;
    g->name = name;
    return g->GetComponent<UIItem>();
}

// The button runs the panel's operation while the panel lives.
template <class Panel>
void Bind(UIButton* b, Panel* panel, void (Panel::*action)()) {
    // The listener holds a reference that it looks up on each click, not a bare panel pointer, so
    // a click that arrives after the panel is gone does nothing. The operation is a member
    // function pointer, copied into the listener.
    b->button->onClick.AddListener([self = engine::Ref<Panel>(panel), action] {
        if (Panel* p = self.Get()) (p->*action)();
    });
}

// A service of the shop: a plate of an article's size with its picture,
// its name and its cost with the coin.
UIButton* Service(const char* name, engine::GameObject* parent, const UIShopPanelTuning& t,
                  Vec2 cardSize, const std::string& icon, const std::string& textKey,
                  engine::Text*& cost) {
    // An article shrinks through its object's scale, but this plate is made at the final size.
    // With the defaults, 200x280 at 0.8 gives 160x224.
    const Vec2 size{cardSize.x * t.normalScale.x, cardSize.y * t.normalScale.y};
    UIButton* b = MakeButton(name, parent, kCentre, {0, 0}, size, t.serviceSprite,
                             t.serviceFontSize, t.buttonTextColor);
    engine::GameObject* g = b->gameObject();
    // Offsets are fractions of the plate, so they follow the card size. At a height of 224 the
    // name sits about 63 units below the centre and the icon about 27 above it; the icon is a
    // square of 0.6 of the width, 96 units.
    engine::RectTransform::Of(b->text->gameObject())->SetAnchoredPosition({0, -size.y * 0.28f});
    b->text->text = LanguageManager::GetValue(textKey);
    Picture("Icon", g, kCentre, {0, size.y * 0.12f}, {size.x * 0.6f, size.x * 0.6f}, icon);
    // The cost line looks as an article's price does at the article's scale.
    const float s = t.normalScale.x;
    // The coin and price places are meant for an unscaled card, so they are multiplied by the
    // scale here. With the defaults, -166 becomes -132.8, which is below the plate's lower edge at
    // -112.
    const float lineY = t.coinPosition.y * s;
    Picture("Coin", g, kCentre, {t.coinPosition.x * s, lineY}, t.coinSize * s, t.coinSprite);
    // The caller receives the label through the reference parameter, to hand it to the panel. The
    // font size is cut to a whole number: 36 at 0.8 is 28.8 and becomes 28.
    cost = Label("Cost", g, {t.pricePosition.x * s, lineY}, t.priceSize * s,
                 static_cast<int>(static_cast<float>(t.priceFontSize) * s), t.defaultColor);
    // Left alignment keeps the first digit at the same distance from the coin however long the
    // number is.
    cost->alignment = engine::TextAnchor::MiddleLeft;
    cost->outlineWidth = 2;
    cost->outlineColor = {0, 0, 0, 1};
    // The resting scale is 1 because the size above already includes the article's scale; using
    // 0.8 here as well would shrink the plate to 0.64 of a card.
    b->normalScale = {1, 1, 1};
    b->largeScale = {1.08f, 1.08f, 1};
    return b;
}

}  // namespace

void ShopTemplates::Register() {
    // The records are replaced before the names are registered. The lambdas capture nothing and
    // the builders ask Current() at call time, so another Register changes what later builds use.
    Tunings& t = Current();
    t.shop = UITuning::LoadRecord<UIShopPanelTuning>("UIShopPanel");
    t.info = UITuning::LoadRecord<UIItemInfoTuning>("UIItemInfo");
    // Only the size is kept from the card face's tuning, so articles and service plates follow the
    // card's dimensions without a second setting in the shop's own file.
    t.cardSize = UITuning::LoadRecord<UIFightItemTuning>("UIFightItem")->size;
    engine::Templates::Register("UIShopPanel",
                                [](engine::GameObject* p) { return BuildShopPanel(p); });
    engine::Templates::Register("UIShopItem",
                                [](engine::GameObject* p) { return BuildShopItem(p); });
    engine::Templates::Register("UIItemInfo",
                                [](engine::GameObject* p) { return BuildItemInfo(p); });
}

void ShopTemplates::Unregister() {
    // Only the names are withdrawn; the loaded tunings stay in the static, and a direct call to a
    // builder still uses them.
    for (const char* name : {"UIShopPanel", "UIShopItem", "UIItemInfo"})
        engine::Templates::Unregister(name);
}

void ShopTemplates::EnsureRegistered() {
    // One name stands for each group: "UIItem" for the panels' templates and "UIShopPanel" for the
    // three registered here. While both are present, a repeated call neither registers anything
    // nor reads the files again.
    if (!engine::Templates::Has("UIItem")) PanelTemplates::Register();
    if (!engine::Templates::Has("UIShopPanel")) Register();
}

engine::GameObject* ShopTemplates::BuildShopPanel(engine::GameObject* parent) {
    const Tunings& all = Current();
    const UIShopPanelTuning& t = *all.shop;
    engine::GameObject* root = Filling("Shop", parent);
    // A dark ground under the backdrop takes the pointer, so the board under
    // the shop never reacts.
    auto* ground = root->AddComponent<engine::Image>();
    ground->color = {0.05f, 0.05f, 0.07f, 1};
    ground->raycastTarget = true;
    // The panel is built with the landscape picture and size; the portrait values are reachable
    // later through the tuning handed to the component.
    engine::Image* back = Picture("Background", root, kCentre, {0, 0}, t.backSizeH, t.backSpriteH);
    engine::Image* keeper =
        Picture("Shopkeeper", root, kCentre, t.humanPosition, t.humanSize, t.humanSprite);
    std::vector<engine::Ref<engine::Image>> shelves;
    // The shelves are created up front and hidden, with a number in the name: a count of 3 gives
    // Shelf0 to Shelf2, and 0 gives none.
    for (int s = 0; s < t.underCardCount; ++s) {
        engine::Image* shelf =
            Picture("Shelf", root, kCentre, {0, 0}, t.underCardSize, t.underCardSprite);
        shelf->gameObject()->name = "Shelf" + std::to_string(s);
        shelf->gameObject()->SetActive(false);
        shelves.emplace_back(shelf);
    }
    engine::Text* title =
        Label("Title", root, t.titlePosition, t.titleSize, t.titleFontSize, t.titleColor);
    title->text = LanguageManager::GetValue(t.titleTextKey);
    title->outlineWidth = 2;
    title->outlineColor = {0, 0, 0, 1};
    // Filled in by the Service calls below through their last parameter, then given to the panel.
    engine::Text* levelUpCost = nullptr;
    engine::Text* removeCost = nullptr;
    // Both services are created at the panel's centre, since Service takes no position. Their
    // places are not settled in this builder.
    UIButton* levelUp =
        Service("LevelUp", root, t, all.cardSize, t.levelUpIcon, t.levelUpTextKey, levelUpCost);
    UIButton* remove =
        Service("Remove", root, t, all.cardSize, t.removeIcon, t.removeTextKey, removeCost);
    UIButton* leave = MakeButton("Leave", root, kCentre, t.leavePosition, t.leaveSize,
                                 t.buttonSprite, t.buttonFontSize, t.buttonTextColor);
    leave->text->text = LanguageManager::GetValue(t.leaveTextKey);

    // Added once the parts exist, so that the references below can be set in one go. The bindings
    // need the panel pointer and therefore come after it.
    auto* panel = root->AddComponent<UIShopPanel>();
    panel->tuning = all.shop;
    panel->background.Reset(back);
    panel->human.Reset(keeper);
    panel->underCards = shelves;
    panel->title.Reset(title);
    // The articles follow the panel's own parts, so that input scripts name
    // them Shop/Item0, Shop/Item1, ...
    panel->cardT.Reset(root);
    panel->uiAscButton.Reset(levelUp);
    panel->uiDelButton.Reset(remove);
    panel->aspCostT.Reset(levelUpCost);
    panel->removeCostT.Reset(removeCost);
    panel->leaveButton.Reset(leave);
    Bind(levelUp, panel, &UIShopPanel::UpgradeCard);
    Bind(remove, panel, &UIShopPanel::RemoveCard);
    Bind(leave, panel, &UIShopPanel::Close);
    return root;
}

engine::GameObject* ShopTemplates::BuildShopItem(engine::GameObject* parent) {
    const Tunings& all = Current();
    const UIShopPanelTuning& t = *all.shop;
    engine::GameObject* root = engine::RectTransform::CreateObject("UIShopItem", parent);
    // The rectangle has the full card size; the scale set at the end brings it to its resting
    // size, by default from 200x280 to 160x224.
    engine::RectTransform::Of(root)->SetSizeDelta(all.cardSize);
    // The article's own rectangle takes the pointer; the card view only draws.
    auto* hit = root->AddComponent<engine::Image>();
    // Zero alpha makes the image invisible, while raycastTarget still lets it receive the pointer.
    hit->color = {0, 0, 0, 0};
    hit->raycastTarget = true;
    UIItem* view = NewCardView("Card", root);
    if (view) {
        // The view must not react to the pointer itself, and its scale is set to 1 so that the
        // article's scale is the only one applied. A scale of 0.8 on both would draw the card at
        // 0.64.
        view->SetInteractive(false);
        view->normalScale = {1, 1, 1};
        view->transform()->SetLocalScale({1, 1, 1});
    }
    engine::Image* coin = Picture("Coin", root, kCentre, t.coinPosition, t.coinSize, t.coinSprite);
    engine::Text* price =
        Label("Price", root, t.pricePosition, t.priceSize, t.priceFontSize, t.defaultColor);
    price->alignment = engine::TextAnchor::MiddleLeft;
    price->outlineWidth = 2;
    price->outlineColor = {0, 0, 0, 1};
    // Two empty nodes of zero size, mirrored about the card's centre, serve only as places for the
    // pop-ups: by default (-130, 140) and (130, 140).
    engine::RectTransform* left =
        Node("LeftInfo", root, kCentre, {-t.infoAnchorX, t.infoAnchorY}, {0, 0});
    engine::RectTransform* right =
        Node("RightInfo", root, kCentre, {t.infoAnchorX, t.infoAnchorY}, {0, 0});

    auto* article = root->AddComponent<UIShopItem>();
    // The view may be null here when the card view template is absent; the article is still built
    // with its price and coin.
    article->view.Reset(view);
    article->coinT.Reset(price);
    article->coinI.Reset(coin);
    article->leftInfoT.Reset(left->gameObject());
    article->rightInfoT.Reset(right->gameObject());
    article->normalScale = t.normalScale;
    article->largeScale = t.largeScale;
    article->sizeSpeed = t.sizeSpeed;
    article->defaultColor = t.defaultColor;
    article->expensiveColor = t.expensiveColor;
    // Starts the object at the same resting scale that the component was given, so there is no
    // difference to animate away when it appears.
    root->transform()->SetLocalScale(t.normalScale);
    return root;
}

engine::GameObject* ShopTemplates::BuildItemInfo(engine::GameObject* parent) {
    const Tunings& all = Current();
    const UIItemInfoTuning& t = *all.info;
    engine::GameObject* root = Filling("ItemInfo", parent);
    auto* shade = root->AddComponent<engine::Image>();
    shade->color = t.backdropColor;
    shade->raycastTarget = true;
    engine::Text* title =
        Label("Title", root, t.titlePosition, t.titleSize, t.titleFontSize, t.titleColor);
    title->outlineWidth = 2;
    title->outlineColor = {0, 0, 0, 1};
    // May be null without the card view template, as may the views made by the helper below; the
    // references are then set to none.
    UIItem* large = NewCardView("Card", root);
    // Builds one before-and-after group and writes its two views straight into the panel's
    // references, which is why the component is added before the first call. The arrow goes to the
    // midpoint of the two places: (-230, 40) and (230, 40) give (0, 40).
    auto pair = [&](const char* name, engine::Ref<UIItem>& before, engine::Ref<UIItem>& after,
                    Vec2 from, Vec2 to, float arrowAngle) {
        engine::GameObject* group = Filling(name, root);
        before.Reset(NewCardView("Before", group));
        after.Reset(NewCardView("After", group));
        engine::Image* arrow =
            Picture("Arrow", group, kCentre, {(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f},
                    t.arrowSize, t.arrowSprite);
        arrow->transform()->SetLocalEulerAngles({0, 0, arrowAngle});
        // Both groups start hidden, so a freshly built panel shows neither upgrade layout.
        group->SetActive(false);
        return group;
    };
    auto* panel = root->AddComponent<UIItemInfo>();
    engine::GameObject* h = pair("LevelUpH", panel->hBeforeUIItem, panel->hNewUIItem,
                                 t.beforePosition, t.newPosition, 0);
    // The portrait pair stands one above the other, so the arrow is turned by 90 degrees. With the
    // defaults (-200, 430) and (-200, -90) it sits at (-200, 170).
    engine::GameObject* v = pair("LevelUpV", panel->vBeforeUIItem, panel->vNewUIItem,
                                 t.portraitBeforePosition, t.portraitNewPosition, -90);
    // These three nodes are created at the centre with no size; they are only parents or places
    // for pop-ups and draw nothing themselves.
    engine::RectTransform* infoT = Node("InfoT", root, kCentre, {0, 0}, {0, 0});
    engine::RectTransform* beforeInfoT = Node("BeforeInfoT", root, kCentre, {0, 0}, {0, 0});
    engine::RectTransform* newInfoT = Node("NewInfoT", root, kCentre, {0, 0}, {0, 0});
    // The three worded buttons share size, sprite and font and differ in place and text key. The
    // browse buttons below have their own sprites and size and are given no text.
    auto button = [&](const char* name, Vec2 at, const std::string& key) {
        UIButton* b = MakeButton(name, root, kCentre, at, t.buttonSize, t.buttonSprite,
                                 t.buttonFontSize, t.buttonTextColor);
        b->text->text = LanguageManager::GetValue(key);
        return b;
    };
    UIButton* sure = button("Sure", t.surePosition, t.sureTextKey);
    UIButton* cancel = button("Cancel", t.cancelPosition, t.cancelTextKey);
    UIButton* back = button("Return", t.returnPosition, t.returnTextKey);
    UIButton* left = MakeButton("Left", root, kCentre, t.leftPosition, t.browseSize, t.leftSprite,
                                t.buttonFontSize, t.buttonTextColor);
    UIButton* right = MakeButton("Right", root, kCentre, t.rightPosition, t.browseSize,
                                 t.rightSprite, t.buttonFontSize, t.buttonTextColor);

    panel->tuning = all.info;
    panel->uiItem.Reset(large);
    panel->title.Reset(title);
    panel->hLevelUpT.Reset(h);
    panel->vLevelUpT.Reset(v);
    panel->infoT.Reset(infoT->gameObject());
    panel->beforeInfoT.Reset(beforeInfoT->gameObject());
    panel->newInfoT.Reset(newInfoT->gameObject());
    panel->sureButton.Reset(sure);
    panel->cancelButton.Reset(cancel);
    panel->returnButton.Reset(back);
    panel->leftButton.Reset(left);
    panel->rightButton.Reset(right);
    // All five operations are bound here, whichever buttons the panel shows at a given moment.
    Bind(sure, panel, &UIItemInfo::Sure);
    Bind(cancel, panel, &UIItemInfo::Cancel);
    Bind(back, panel, &UIItemInfo::Return);
    Bind(left, panel, &UIItemInfo::OnLeftClick);
    Bind(right, panel, &UIItemInfo::OnRightClick);
    return root;
}

}  // namespace tovran
