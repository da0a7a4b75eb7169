/*
 * Builds the object trees behind the card, card list, reward row, info box and hint templates.
 * Register loads the tuning records into one shared set and then ties a builder to each template
 * name; Unregister removes the names. A builder typically creates its child widgets first, then
 * adds the panel component and hands it refs to them. BuildItem takes its face from CardFace, and
 * BuildMask takes its box from BuildInfo.
 */
#include "ui/panels/PanelTemplates.h"

#include <memory>

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/battle/UIFightItemTuning.h"
#include "ui/panels/CardFace.h"
#include "ui/panels/PanelTunings.h"
#include "ui/panels/UIChoose.h"
#include "ui/panels/UIInfo.h"
#include "ui/panels/UIInfoPanel.h"
#include "ui/panels/UIItem.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/panels/UIMask.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

using engine::Vec2;
using UIParts::Label;
using UIParts::MakeButton;
using UIParts::Node;
using UIParts::Picture;

constexpr Vec2 kCentre{0.5f, 0.5f};

// Each record starts default-constructed, so a builder that runs before Register still finds a
// record to read. Register swaps the pointers and leaves the old records unchanged, so whoever
// still shares one keeps consistent values.
struct Tunings {
    std::shared_ptr<const UIFightItemTuning> face = std::make_shared<UIFightItemTuning>();
    std::shared_ptr<const UIItemTuning> item = std::make_shared<UIItemTuning>();
    std::shared_ptr<const UIItemPanelTuning> list = std::make_shared<UIItemPanelTuning>();
    std::shared_ptr<const UIChooseTuning> choose = std::make_shared<UIChooseTuning>();
    std::shared_ptr<const UIInfoTuning> info = std::make_shared<UIInfoTuning>();
};

// The set is created on the first call and lives until the program ends; Register and the builders
// all reach the same one through here.
Tunings& Current() {
    static Tunings tunings;
    return tunings;
}

template <class T>
std::shared_ptr<const T> Load(const char* file) {
    return UITuning::LoadRecord<T>(file);
}

using UIParts::Filling;

}  // namespace

void PanelTemplates::Register() {
    Tunings& t = Current();
    t.face = Load<UIFightItemTuning>("UIFightItem");
    t.item = Load<UIItemTuning>("UIItem");
    t.list = Load<UIItemPanelTuning>("UIItemPanel");
    t.choose = Load<UIChooseTuning>("UIChoose");
    t.info = Load<UIInfoTuning>("UIInfo");
    // The lambdas capture nothing, and the builders look the tuning up when they run. Objects
    // built after another Register therefore use the newly loaded records.
    engine::Templates::Register("UIItem", [](engine::GameObject* p) { return BuildItem(p); });
    engine::Templates::Register("UIItemPanel",
                                [](engine::GameObject* p) { return BuildItemPanel(p); });
    engine::Templates::Register("UIChoose", [](engine::GameObject* p) { return BuildChoose(p); });
    engine::Templates::Register("UIInfoPanel",
                                [](engine::GameObject* p) { return BuildInfoPanel(p); });
    // UIInfo and UIInfoKey share one builder; the flag changes only the root's name and the
    // plate's colour.
    engine::Templates::Register("UIInfo",
                                [](engine::GameObject* p) { return BuildInfo(p, false); });
    engine::Templates::Register("UIInfoKey",
                                [](engine::GameObject* p) { return BuildInfo(p, true); });
    engine::Templates::Register("UIMask", [](engine::GameObject* p) { return BuildMask(p); });
}

void PanelTemplates::Unregister() {
    // These names must match the ones in Register: a template added there and left out here would
    // stay registered. The loaded tunings are kept.
    for (const char* name :
         {"UIItem", "UIItemPanel", "UIChoose", "UIInfoPanel", "UIInfo", "UIInfoKey", "UIMask"})
        engine::Templates::Unregister(name);
}

const UIInfoTuning& PanelTemplates::InfoTuning() {
    // The reference points into the current record. Don't hold it across a Register call, which
    // replaces that record and may free it.
    return *Current().info;
}

engine::GameObject* PanelTemplates::BuildItem(engine::GameObject* parent) {
    const Tunings& all = Current();
    const UIFightItemTuning& f = *all.face;
    const UIItemTuning& t = *all.item;
    engine::GameObject* root = engine::RectTransform::CreateObject("UIItem", parent);
    engine::RectTransform::Of(root)->SetSizeDelta(f.size);
    // The order of creation is the drawing order: the cursor lies behind the face, while the back
    // is made after the face so that it covers it. Cursor, back and count all start hidden.
    engine::Image* cursor = Picture("Cursor", root, kCentre, {0, 0}, t.cursorSize, t.cursorSprite);
    cursor->color = t.cursorColor;
    cursor->gameObject()->SetActive(false);
    const CardFaceParts face = CardFace::Build(root, f);
    engine::Image* back = Picture("Back", root, kCentre, {0, 0}, f.size, t.backSprite);
    back->gameObject()->SetActive(false);
    engine::Text* count =
        Label("Count", root, t.countPosition, t.countSize, t.countFontSize, t.countColor);
    count->outlineWidth = 2;
    count->outlineColor = {0, 0, 0, 1};
    count->gameObject()->SetActive(false);
    // Two points without size mark where info goes on either side of the card. They mirror each
    // other: an infoAnchorX of 200 puts them at x -200 and 200, at the same height.
    engine::RectTransform* left =
        Node("LeftInfo", root, kCentre, {-t.infoAnchorX, t.infoAnchorY}, {0, 0});
    engine::RectTransform* right =
        Node("RightInfo", root, kCentre, {t.infoAnchorX, t.infoAnchorY}, {0, 0});

    auto* item = root->AddComponent<UIItem>();
    item->faceTuning = all.face;
    item->tuning = all.item;
    item->normalScale = t.normalScale;
    item->largeScale = t.largeScale;
    item->sizeSpeed = t.sizeSpeed;
    item->face = face;
    item->cursor.Reset(cursor);
    item->back.Reset(back);
    item->countT.Reset(count);
    item->leftInfoT.Reset(left->gameObject());
    item->rightInfoT.Reset(right->gameObject());
    // The root starts at the same scale the item was given as its normal one, so it doesn't begin
    // with a resize.
    root->transform()->SetLocalScale(t.normalScale);
    return root;
}

engine::GameObject* PanelTemplates::BuildItemPanel(engine::GameObject* parent) {
    const UIItemPanelTuning& t = *Current().list;
    engine::GameObject* root = Filling("CardList", parent);
    // The backdrop takes the pointer, so nothing under the list reacts.
    engine::Image* backdrop = root->AddComponent<engine::Image>();
    backdrop->sprite = t.backgroundSprite;
    backdrop->color = t.backgroundColor;
    backdrop->raycastTarget = true;
    engine::Text* title =
        Label("Title", root, t.titlePosition, t.titleSize, t.titleFontSize, t.titleColor);
    auto* titleRect = engine::RectTransform::Of(title->gameObject());
    // The title's anchor moves to the middle of the parent's edge at y = 1. The position is set
    // again afterwards so that titlePosition counts from that edge.
    titleRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    titleRect->SetAnchoredPosition(t.titlePosition);
    engine::RectTransform* scroll = Node("Scroll", root, kCentre, t.scrollPosition, t.scrollSize);
    // The mask clips the content to the scroll box, so entries scrolled past its edge don't show
    // over the title or the buttons.
    scroll->gameObject()->AddComponent<engine::RectMask>();
    engine::Image* hit = scroll->gameObject()->AddComponent<engine::Image>();
    // The image is fully transparent but still takes the pointer, so the whole scroll box reacts,
    // including gaps between entries.
    hit->color = {0, 0, 0, 0};
    hit->raycastTarget = true;
    auto* scrollRect = scroll->gameObject()->AddComponent<engine::ScrollRect>();
    // The content starts exactly as high as the scroll box, which is the height of a list with
    // nothing to scroll.
    engine::RectTransform* content =
        Node("Content", scroll->gameObject(), kCentre, {0, 0}, {t.contentWidth, t.scrollSize.y});
    scrollRect->content.Reset(content->gameObject());
    // The bar is anchored to the side at x = 1 and set in by its own width. It starts as high as
    // the scroll box.
    engine::Image* bar = Picture("Scrollbar", scroll->gameObject(), {1, 0.5f},
                                 {-t.scrollbarWidth, 0}, {t.scrollbarWidth, t.scrollSize.y}, "");
    bar->color = t.scrollbarColor;
    UIButton* back = MakeButton("Return", root, {0.5f, 0}, t.returnPosition, t.buttonSize,
                                t.buttonSprite, t.buttonFontSize, t.buttonTextColor);
    UIButton* sure = MakeButton("Sure", root, {0.5f, 0}, t.surePosition, t.buttonSize,
                                t.buttonSprite, t.buttonFontSize, t.buttonTextColor);
    // The confirm button starts hidden, so a list that needs a confirmation has to switch it on.
    sure->gameObject()->SetActive(false);
    // Both captions are looked up once, in the language current at build time; nothing here
    // refreshes them later.
    back->text->text = LanguageManager::GetValue(t.returnTextKey);
    sure->text->text = LanguageManager::GetValue(t.sureTextKey);

    auto* panel = root->AddComponent<UIItemPanel>();
    panel->tuning = Current().list;
    panel->scrollRect.Reset(scrollRect);
    panel->content.Reset(content->gameObject());
    panel->scrollbar.Reset(bar->gameObject());
    panel->title.Reset(title);
    panel->returnButton.Reset(back);
    panel->sureButton.Reset(sure);
    // The listeners capture a ref instead of the raw pointer and check it on each call, so an
    // event that arrives after the panel is gone does nothing.
    engine::Ref<UIItemPanel> self(panel);
    // Each scroll movement runs LoopItems, which ties the entries to the scroll position.
    scrollRect->onValueChanged.AddListener([self](Vec2) {
        if (UIItemPanel* p = self.Get()) p->LoopItems();
    });
    back->button->onClick.AddListener([self] {
        if (UIItemPanel* p = self.Get()) p->Return();
    });
    sure->button->onClick.AddListener([self] {
        if (UIItemPanel* p = self.Get()) p->SelectEnd();
    });
    return root;
}

engine::GameObject* PanelTemplates::BuildChoose(engine::GameObject* parent) {
    const UIChooseTuning& t = *Current().choose;
    engine::GameObject* root = engine::RectTransform::CreateObject("RewardRow", parent);
    auto* rt = engine::RectTransform::Of(root);
    rt->SetSizeDelta(t.size);
    rt->SetAnchoredPosition(t.position);
    // The cards get a node of their own, as large as the row, so whatever walks or clears
    // chooseTransform doesn't meet the skip button.
    engine::RectTransform* cards = Node("Cards", root, kCentre, {0, 0}, t.size);
    UIButton* skip = MakeButton("Skip", root, kCentre, t.jumpPosition, t.jumpSize, t.buttonSprite,
                                t.jumpFontSize, t.jumpTextColor);
    auto* row = root->AddComponent<UIChoose>();
    row->tuning = Current().choose;
    row->chooseTransform.Reset(cards->gameObject());
    row->jumpButton.Reset(skip);
    engine::Ref<UIChoose> self(row);
    // Skipping ends the row through Over; the ref is checked first, as in the card list.
    skip->button->onClick.AddListener([self] {
        if (UIChoose* r = self.Get()) r->Over();
    });
    return root;
}

engine::GameObject* PanelTemplates::BuildInfoPanel(engine::GameObject* parent) {
    engine::GameObject* root = engine::RectTransform::CreateObject("InfoPanel", parent);
    // This root carries just the component: no tuning is read and no child is made here.
    root->AddComponent<UIInfoPanel>();
    return root;
}

engine::GameObject* PanelTemplates::BuildInfo(engine::GameObject* parent, bool keyword) {
    const UIInfoTuning& t = *Current().info;
    engine::Image* plate = Picture(keyword ? "KeyInfo" : "Info", parent, kCentre, {0, 0},
                                   {t.boxWidth, 100}, t.boxSprite);
    plate->color = keyword ? t.keyBoxColor : t.boxColor;
    engine::GameObject* root = plate->gameObject();
    // The text width leaves the padding free on both sides: a boxWidth of 300 with a padding of 10
    // gives 280.
    engine::Text* name = Label("Name", root, {0, 0}, {t.boxWidth - 2 * t.padding, 40},
                               t.titleFontSize, t.titleColor, engine::TextAnchor::MiddleLeft);
    engine::Text* desc = Label("Desc", root, {0, 0}, {t.boxWidth - 2 * t.padding, 40},
                               t.descFontSize, t.descColor, engine::TextAnchor::UpperLeft);
    // Best fit is off so that both texts keep their tuned font size, unlike a card's description,
    // which shrinks into its box.
    name->bestFit = desc->bestFit = false;
    auto* info = root->AddComponent<UIInfo>();
    info->nameT.Reset(name);
    info->descT.Reset(desc);
    info->padding = t.padding;
    info->gap = t.gap;
    return root;
}

engine::GameObject* PanelTemplates::BuildMask(engine::GameObject* parent) {
    const UIInfoTuning& t = *Current().info;
    engine::GameObject* root = Filling("Hint", parent);
    engine::Image* shade = root->AddComponent<engine::Image>();
    shade->color = t.maskColor;
    shade->raycastTarget = true;  // a click anywhere closes the hint
    // The box is a child of the shade, so it draws on top of it and goes away with it. BuildInfo
    // centres it, and the next line moves it to hintPosition.
    engine::GameObject* box = BuildInfo(root, false);
    engine::RectTransform::Of(box)->SetAnchoredPosition(t.hintPosition);
    auto* mask = root->AddComponent<UIMask>();
    // BuildInfo puts the UIInfo on the object it returns, so the lookup on the box itself finds
    // it.
    mask->descInfo.Reset(box->GetComponent<UIInfo>());
    return root;
}

}  // namespace tovran
