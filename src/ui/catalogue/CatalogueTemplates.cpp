/*
 * Builds three full-screen panels from tuning files: the unit catalogue, the card catalogue and
 * the rules help. Register loads the records into one shared holder and names the templates; a
 * builder then reads the holder, makes the controls with the helpers below and passes measures and
 * references to the panel's component, which does the work from then on. Click handlers hold a
 * checked reference to that component and only forward to it. The card catalogue is the exception
 * in its making: it takes the ordinary card list panel and adds its own bars to it.
 */
#include "ui/catalogue/CatalogueTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/battle/UnitTemplates.h"
#include "ui/catalogue/UIGameHelp.h"
#include "ui/catalogue/UIHelp.h"
#include "ui/catalogue/UIUnitPanel.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/PanelTunings.h"
#include "ui/panels/UIItemPanel.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIToggle.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

using engine::Vec2;
using UIParts::Label;
using UIParts::Node;
using UIParts::Picture;

// The controls every panel here shares: the plates, their labels, the
// selected plate and the close control.
struct ControlTuning {
    // These defaults hold for each of the three records separately: every panel reads the shared
    // keys from its own file, so a changed plate in one file does not touch the other panels.
    std::string backgroundSprite = "ui_panel";
    engine::Color backgroundColor{0.1f, 0.1f, 0.14f, 0.94f};
    std::string buttonSprite = "ui_button";
    std::string selectedSprite = "ui_button_lit";
    int buttonFontSize = 28;
    engine::Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};
    engine::Color titleColor{1, 1, 1, 1};
    int titleFontSize = 44;
    // Measured from the panel's bottom centre, where ReturnButton anchors the control.
    Vec2 returnPosition{0, 70};
    Vec2 returnSize{240, 80};
    std::string returnTextKey = "UIButton3";
    std::string checkSprite = "ui_check";
    float scrollbarWidth = 14;
    engine::Color scrollbarColor{1, 1, 1, 0.35f};

    // Called first by each derived Read. It does not call Done itself, because the derived record
    // still has its own keys to read; Done comes once, at the end.
    void ReadControls(UITuning& t) {
        t.Read("backgroundSprite", backgroundSprite);
        t.Read("backgroundColor", backgroundColor);
        t.Read("buttonSprite", buttonSprite);
        t.Read("selectedSprite", selectedSprite);
        t.Read("buttonFontSize", buttonFontSize);
        t.Read("buttonTextColor", buttonTextColor);
        t.Read("titleColor", titleColor);
        t.Read("titleFontSize", titleFontSize);
        t.Read("returnPosition", returnPosition);
        t.Read("returnSize", returnSize);
        t.Read("returnTextKey", returnTextKey);
        t.Read("checkSprite", checkSprite);
        t.Read("scrollbarWidth", scrollbarWidth);
        t.Read("scrollbarColor", scrollbarColor);
    }
};

struct UnitPanelTuning : ControlTuning {
    std::string titleKey = "UICatalogueUnits";
    Vec2 titlePosition{0, -55};
    // From the top centre of the panel, like the title's position.
    Vec2 rowPosition{0, -140};
    Vec2 rowSize{1760, 80};
    Vec2 portraitRowSize{1040, 80};
    Vec2 buttonSize{200, 72};
    float buttonGap = 15;
    float buttonMargin = 50;
    // Label keys in the order of the buttons Normal, Elite, Boss, whose index goes to
    // ChooseAbilityType. A shorter list leaves the remaining buttons without a key, and entries
    // past the third are not used.
    std::vector<std::string> typeKeys{"UIUnitNormal", "UIUnitElite", "UIUnitBoss"};
    std::vector<std::string> typeSprites{"ui_button", "ui_button", "ui_button"};
    std::vector<std::string> typeSelectedSprites{"ui_button_lit", "ui_button_lit", "ui_button_lit"};
    // From the top right corner: with a width of 300 and a centre 180 to the left, the button ends
    // 30 short of the edge.
    Vec2 upgradePosition{-180, -140};
    Vec2 upgradeSize{300, 72};
    std::string upgradeTextKey = "UIUpgradePreview";
    Vec2 scrollPosition{0, -60};
    // Both shapes are kept, since the builder picks one for the screen as it is and also passes
    // the pair to the panel; rowSize and portraitRowSize go the same way.
    Vec2 scrollSize{1760, 760};
    Vec2 portraitScrollSize{1040, 1560};
    // Only passed through to the panel, which spaces its units with them; nothing is placed by
    // them in this builder.
    float offsetX = 24;
    float offsetY = 30;
    float startOffsetY = 30;

    void Read(UITuning& t) {
        ReadControls(t);
        t.Read("titleKey", titleKey);
        t.Read("titlePosition", titlePosition);
        t.Read("rowPosition", rowPosition);
        t.Read("rowSize", rowSize);
        t.Read("portraitRowSize", portraitRowSize);
        t.Read("buttonSize", buttonSize);
        t.Read("buttonGap", buttonGap);
        t.Read("buttonMargin", buttonMargin);
        t.Read("typeKeys", typeKeys);
        t.Read("typeSprites", typeSprites);
        t.Read("typeSelectedSprites", typeSelectedSprites);
        t.Read("upgradePosition", upgradePosition);
        t.Read("upgradeSize", upgradeSize);
        t.Read("upgradeTextKey", upgradeTextKey);
        t.Read("scrollPosition", scrollPosition);
        t.Read("scrollSize", scrollSize);
        t.Read("portraitScrollSize", portraitScrollSize);
        t.Read("offsetX", offsetX);
        t.Read("offsetY", offsetY);
        t.Read("startOffsetY", startOffsetY);
        t.Done();
    }
};

// The card catalogue's own parts; its grid is the card list's
// (UIIllustration.json holds a card list tuning).
struct IllustrationBarTuning : ControlTuning {
    std::string titleKey = "UICatalogueCards";
    std::string equipTitleKey = "UICatalogueEquip";
    std::string generalKey = "UICatalogueGeneral";
    Vec2 rolePosition{0, -140};
    // The row node uses the full size, but the panel receives only the widths of this and the
    // portrait size.
    Vec2 roleSize{1600, 70};
    Vec2 portraitRoleSize{1040, 70};
    Vec2 roleButtonSize{220, 64};
    // Despite its name it also sets the text size of the sort buttons and of the upgrade switch.
    int roleFontSize = 26;
    Vec2 sortPosition{0, -225};
    Vec2 sortSize{1600, 64};
    Vec2 sortButtonSize{200, 56};
    float sortGap = 20;
    // The order is fixed by the builder: rarity, type, energy, numbered 0 to 2 for the panel's
    // Sort.
    std::vector<std::string> sortKeys{"UISortRarity", "UISortType", "UISortEnergy"};
    engine::Color sortBackgroundColor{1, 1, 1, 0.12f};
    std::string arrowSprite = "ui_sort_arrow";
    Vec2 arrowSize{26, 26};
    Vec2 upgradeSize{280, 56};
    std::string upgradeTextKey = "UIUpgradePreview";

    void Read(UITuning& t) {
        ReadControls(t);
        t.Read("titleKey", titleKey);
        t.Read("equipTitleKey", equipTitleKey);
        t.Read("generalKey", generalKey);
        t.Read("rolePosition", rolePosition);
        t.Read("roleSize", roleSize);
        t.Read("portraitRoleSize", portraitRoleSize);
        t.Read("roleButtonSize", roleButtonSize);
        t.Read("roleFontSize", roleFontSize);
        t.Read("sortPosition", sortPosition);
        t.Read("sortSize", sortSize);
        t.Read("sortButtonSize", sortButtonSize);
        t.Read("sortGap", sortGap);
        t.Read("sortKeys", sortKeys);
        t.Read("sortBackgroundColor", sortBackgroundColor);
        t.Read("arrowSprite", arrowSprite);
        t.Read("arrowSize", arrowSize);
        t.Read("upgradeSize", upgradeSize);
        t.Read("upgradeTextKey", upgradeTextKey);
        t.Done();
    }
};

struct GameHelpTuning : ControlTuning {
    std::string titleKey = "UIHelpTitle";
    Vec2 titlePosition{0, -55};
    Vec2 tabPosition{0, -140};
    Vec2 tabSize{220, 72};
    float tabGap = 16;
    std::vector<std::string> tabKeys{"UIHelpTab0", "UIHelpTab1", "UIHelpTab2"};
    // The length of this list sets the number of pages and tabs. The tab keys and line lists are
    // matched to it by index: missing ones leave a tab without a key or a page without lines, and
    // surplus ones are ignored.
    std::vector<std::string> pageSprites{"help_page_0", "help_page_1", "help_page_2"};
    // The lines of each page: keys joined by spaces, one entry per page.
    std::vector<std::string> pageLines{"UIHelpPage0Line0 UIHelpPage0Line1",
                                       "UIHelpPage1Line0 UIHelpPage1Line1 UIHelpPage1Line2",
                                       "UIHelpPage2Line0 UIHelpPage2Line1"};
    Vec2 picturePosition{0, 80};
    Vec2 pictureSize{800, 450};
    Vec2 portraitPictureSize{900, 506};
    Vec2 linesPosition{0, -290};
    Vec2 linesSize{1300, 220};
    Vec2 portraitLinesSize{940, 520};
    int lineFontSize = 28;
    std::string enFont = "sans";
    std::string cnFont = "cjk";
    float lineGap = 8;
    Vec2 stepSize{110, 110};
    // Used in landscape only, to both sides of the centre and at the picture's height; 620 clears
    // the picture's half width of 400.
    float stepX = 620;
    // In portrait the step controls stand below the lines, either side.
    Vec2 portraitStepPosition{300, -760};

    void Read(UITuning& t) {
        ReadControls(t);
        t.Read("titleKey", titleKey);
        t.Read("titlePosition", titlePosition);
        t.Read("tabPosition", tabPosition);
        t.Read("tabSize", tabSize);
        t.Read("tabGap", tabGap);
        t.Read("tabKeys", tabKeys);
        t.Read("pageSprites", pageSprites);
        t.Read("pageLines", pageLines);
        t.Read("picturePosition", picturePosition);
        t.Read("pictureSize", pictureSize);
        t.Read("portraitPictureSize", portraitPictureSize);
        t.Read("linesPosition", linesPosition);
        t.Read("linesSize", linesSize);
        t.Read("portraitLinesSize", portraitLinesSize);
        t.Read("lineFontSize", lineFontSize);
        t.Read("enFont", enFont);
        t.Read("cnFont", cnFont);
        t.Read("lineGap", lineGap);
        t.Read("stepSize", stepSize);
        t.Read("stepX", stepX);
        t.Read("portraitStepPosition", portraitStepPosition);
        t.Done();
    }
};

// Every record starts as a default object, so the pointers are never null and a panel can be built
// even before the files are read.
struct Tunings {
    std::shared_ptr<const UnitPanelTuning> units = std::make_shared<UnitPanelTuning>();
    std::shared_ptr<const UIItemPanelTuning> list = std::make_shared<UIItemPanelTuning>();
    std::shared_ptr<const IllustrationBarTuning> bar = std::make_shared<IllustrationBarTuning>();
    std::shared_ptr<const GameHelpTuning> help = std::make_shared<GameHelpTuning>();
    // Tells whether Register ran since the last Unregister; the records stay loaded either way.
    bool registered = false;
};

Tunings& Current() {
    static Tunings tunings;
    return tunings;
}

// Works for any record type with a Read that takes a UITuning. The fresh object begins with the
// defaults, and the finished record is handed out as const, so panels can share it without
// altering it.
template <class T>
std::shared_ptr<const T> Load(const char* file) {
    auto t = std::make_shared<T>();
    UITuning tuning = UITuning::Load(file);
    t->Read(tuning);
    return t;
}

// Judges by the shape of the parent, not by the screen. A square counts as landscape, and so does
// a parent without a rectangle.
bool Portrait(const engine::GameObject* parent) {
    const engine::RectTransform* rt = engine::RectTransform::Of(parent);
    if (!rt) return false;
    const Vec2 s = rt->size();
    return s.y > s.x;
}

// A full-screen panel: its backdrop takes the pointer, so nothing under it reacts.
engine::GameObject* Backdrop(const char* name, engine::GameObject* parent, const ControlTuning& t) {
    engine::GameObject* root = UIParts::Filling(name, parent);
    auto* image = root->AddComponent<engine::Image>();
    image->sprite = t.backgroundSprite;
    image->color = t.backgroundColor;
    image->raycastTarget = true;
    return root;
}

engine::Text* Title(engine::GameObject* root, const ControlTuning& t, Vec2 at,
                    const std::string& key) {
    // The position is given again after the anchors are moved to the top centre, so that it is
    // measured from there.
    engine::Text* title = Label("Title", root, at, {1200, 70}, t.titleFontSize, t.titleColor);
    auto* rt = engine::RectTransform::Of(title->gameObject());
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition(at);
    title->text = LanguageManager::GetValue(key);
    return title;
}

// A font size of 0 or less means the shared button size. The key is kept in normalKey besides
// being translated at once, so the button still knows which text it carries.
UIButton* TextButton(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size,
                     const ControlTuning& t, const std::string& key, int fontSize = 0) {
    UIButton* b =
        UIParts::MakeButton(name, parent, anchor, at, size, t.buttonSprite,
                            fontSize > 0 ? fontSize : t.buttonFontSize, t.buttonTextColor);
    b->normalKey = key;
    b->text->text = LanguageManager::GetValue(key);
    return b;
}

// A member of a radio group: lit while selected.
void JoinGroup(UIButton* b, UIToggle* group, const ControlTuning& t) {
    b->buttonType = ButtonType::Color;
    b->normalSprite = t.buttonSprite;
    b->highLightSprite = t.selectedSprite;
    // Label colour is the same with and without the pointer, so selection shows in the plate's
    // sprite alone.
    b->enterColor = b->exitColor = t.buttonTextColor;
    b->uiToggle.Reset(group);
}

// A switch: a button with a check mark shown while it is on.
engine::GameObject* CheckMark(UIButton* b, const ControlTuning& t) {
    // Sized from the button's height: on a 72 high button the mark is 43.2 square with its centre
    // 36 in from the left edge. It begins hidden, so a switch starts as off, and is stored as the
    // button's cursor object.
    const Vec2 size = engine::RectTransform::Of(b->gameObject())->sizeDelta();
    engine::Image* mark = Picture("Mark", b->gameObject(), {0, 0.5f}, {size.y * 0.5f, 0},
                                  {size.y * 0.6f, size.y * 0.6f}, t.checkSprite);
    mark->gameObject()->SetActive(false);
    b->cursor.Reset(mark->gameObject());
    return mark->gameObject();
}

// A vertical scroll area with its content anchored at the top.
engine::ScrollRect* ScrollArea(engine::GameObject* root, Vec2 at, Vec2 size, const ControlTuning& t,
                               engine::GameObject*& content, engine::GameObject*& bar) {
    engine::RectTransform* scroll = Node("Scroll", root, {0.5f, 0.5f}, at, size);
    scroll->gameObject()->AddComponent<engine::RectMask>();
    engine::Image* hit = scroll->gameObject()->AddComponent<engine::Image>();
    // An invisible picture over the whole area takes the pointer, so a drag that begins between
    // two items is still caught.
    hit->color = {0, 0, 0, 0};
    hit->raycastTarget = true;
    auto* scrollRect = scroll->gameObject()->AddComponent<engine::ScrollRect>();
    engine::RectTransform* area = Node("Content", scroll->gameObject(), {0.5f, 1}, {0, 0}, size);
    // With pivot and anchor both at the top edge, a change of the content's height extends it
    // downwards and leaves the first row where it is. The position is set again because the pivot
    // it refers to has moved.
    area->SetPivot({0.5f, 1});
    area->SetAnchoredPosition({0, 0});
    scrollRect->content.Reset(area->gameObject());
    content = area->gameObject();
    // A plain picture on the viewport and not on the content, so it does not scroll away. Its
    // centre lies one bar width in from the right edge, which keeps all of it inside the mask.
    engine::Image* handle = Picture("Scrollbar", scroll->gameObject(), {1, 0.5f},
                                    {-t.scrollbarWidth, 0}, {t.scrollbarWidth, size.y}, "");
    handle->color = t.scrollbarColor;
    bar = handle->gameObject();
    return scrollRect;
}

UIButton* ReturnButton(engine::GameObject* root, const ControlTuning& t) {
    return TextButton("Return", root, {0.5f, 0}, t.returnPosition, t.returnSize, t,
                      t.returnTextKey);
}

}  // namespace

// May run again to reload the files: builders look up the records when they are called, so the
// next panel made uses the new ones.
void CatalogueTemplates::Register() {
    Tunings& t = Current();
    t.units = Load<UnitPanelTuning>("UIUnitPanel");
    t.list = Load<UIItemPanelTuning>("UIIllustration");
    t.bar = Load<IllustrationBarTuning>("UIIllustrationBar");
    t.help = Load<GameHelpTuning>("UIGameHelp");
    // Views of units and cards come from templates that others own. They are registered only when
    // absent, so an existing registration and its tuning are not replaced, and Unregister below
    // leaves them alone for the same reason.
    if (!engine::Templates::Has("UIFightUnit")) UnitTemplates::Register();
    if (!engine::Templates::Has("UIItem")) PanelTemplates::Register();
    engine::Templates::Register("UIUnitPanel",
                                [](engine::GameObject* p) { return BuildUnitPanel(p); });
    engine::Templates::Register("UIIllustration",
                                [](engine::GameObject* p) { return BuildIllustration(p); });
    engine::Templates::Register("UIGameHelp",
                                [](engine::GameObject* p) { return BuildGameHelp(p); });
    t.registered = true;
}

void CatalogueTemplates::Unregister() {
    for (const char* name : {"UIUnitPanel", "UIIllustration", "UIGameHelp"})
        engine::Templates::Unregister(name);
    Current().registered = false;
}

void CatalogueTemplates::EnsureRegistered() {
    // The flag alone is not enough, as the unit and card templates can be unregistered by their
    // owners while this one stays registered. One missing name leads to a full Register, which
    // also reads the files again.
    if (!Current().registered || !engine::Templates::Has("UIUnitPanel") ||
        !engine::Templates::Has("UIFightUnit") || !engine::Templates::Has("UIItem"))
        Register();
}

// ---------------------------------------------------------------------------
// The unit catalogue

engine::GameObject* CatalogueTemplates::BuildUnitPanel(engine::GameObject* parent) {
    // Refers into the shared record without holding a share of it, so Register must not run while
    // a panel is being built; the other builders depend on the same.
    const UnitPanelTuning& t = *Current().units;
    engine::GameObject* root = Backdrop("Units", parent, t);
    Title(root, t, t.titlePosition, t.titleKey);
    const bool portrait = Portrait(parent);
    engine::RectTransform* row = Node("Categories", root, {0.5f, 1}, t.rowPosition,
                                      portrait ? t.portraitRowSize : t.rowSize);
    auto* group = row->gameObject()->AddComponent<UIToggle>();
    auto* panel = root->AddComponent<UIUnitPanel>();
    // Handlers capture this reference and not the bare pointer, and test it on each call, so a
    // late click or scroll event finds nothing instead of a destroyed panel.
    engine::Ref<UIUnitPanel> self(panel);
    static const char* kNames[] = {"Normal", "Elite", "Boss"};
    for (int i = 0; i < 3; ++i) {
        const std::string key = static_cast<size_t>(i) < t.typeKeys.size() ? t.typeKeys[i] : "";
        // All three buttons are made at the same spot, the row's top left corner; the panel
        // receives the gap and margin further down to spread them.
        UIButton* b =
            TextButton(kNames[i], row->gameObject(), {0, 1}, {0, 0}, t.buttonSize, t, key);
        JoinGroup(b, group, t);
        b->button->onClick.AddListener([self, i] {
            if (UIUnitPanel* p = self.Get()) p->ChooseAbilityType(i);
        });
        // Added in index order, so roleButtons[i] is the button that chooses type i.
        panel->roleButtons.emplace_back(b);
    }
    UIButton* upgrade =
        TextButton("Upgrade", root, {1, 1}, t.upgradePosition, t.upgradeSize, t, t.upgradeTextKey);
    CheckMark(upgrade, t);
    upgrade->button->onClick.AddListener([self] {
        // The state is read at the moment of the click, which makes each click turn the preview
        // the other way.
        if (UIUnitPanel* p = self.Get()) p->ShowLevelUp(!p->levelUpShown);
    });
    engine::GameObject* content = nullptr;
    engine::GameObject* bar = nullptr;
    engine::ScrollRect* scroll = ScrollArea(
        root, t.scrollPosition, portrait ? t.portraitScrollSize : t.scrollSize, t, content, bar);
    UIButton* back = ReturnButton(root, t);
    back->button->onClick.AddListener([self] {
        if (UIUnitPanel* p = self.Get()) p->Close();
    });
    // Each movement of the list calls LoopUnits; the offset passed by the event is not used, so
    // the panel has to look up the position itself.
    scroll->onValueChanged.AddListener([self](Vec2) {
        if (UIUnitPanel* p = self.Get()) p->LoopUnits();
    });
    panel->scrollRect.Reset(scroll);
    panel->content.Reset(content);
    panel->scrollbar.Reset(bar);
    panel->toggle.Reset(group);
    panel->roleParent.Reset(row->gameObject());
    panel->showLevelUp.Reset(upgrade);
    panel->closeButton.Reset(back);
    // Measures for both orientations are copied, letting the panel change between them without
    // access to the tuning record, whose type is known only in this source.
    panel->scrollSize = t.scrollSize;
    panel->portraitScrollSize = t.portraitScrollSize;
    panel->rowSize = t.rowSize;
    panel->portraitRowSize = t.portraitRowSize;
    panel->typeSprites = t.typeSprites;
    panel->typeSelectedSprites = t.typeSelectedSprites;
    panel->offsetX = t.offsetX;
    panel->offsetY = t.offsetY;
    panel->startOffsetY = t.startOffsetY;
    panel->buttonGap = t.buttonGap;
    panel->buttonMargin = t.buttonMargin;
    return root;
}

// ---------------------------------------------------------------------------
// The card catalogue

engine::GameObject* CatalogueTemplates::BuildIllustration(engine::GameObject* parent) {
    const Tunings& all = Current();
    const IllustrationBarTuning& t = *all.bar;
    engine::GameObject* root = PanelTemplates::BuildItemPanel(parent);
    root->name = "Catalogue";
    auto* panel = root->GetComponent<UIItemPanel>();
    // The panel was built with the ordinary list's look. Swapping the record changes what it reads
    // from now on, but not what has been made already, so backdrop, close control and grid
    // position are set again by hand below.
    panel->tuning = all.list;
    if (auto* backdrop = root->GetComponent<engine::Image>()) {
        backdrop->sprite = all.list->backgroundSprite;
        backdrop->color = all.list->backgroundColor;
    }
    panel->titleKey = t.titleKey;
    panel->roleButtonSize = t.roleButtonSize;
    panel->roleFontSize = t.roleFontSize;
    panel->roleRowWidth = t.roleSize.x;
    panel->portraitRoleRowWidth = t.portraitRoleSize.x;
    panel->generalKey = t.generalKey;
    panel->equipTitleKey = t.equipTitleKey;
    // The grid and its close control take the catalogue's own tuning.
    if (UIButton* back = panel->returnButton.Get()) {
        back->gameObject()->SetActive(true);
        engine::RectTransform::Of(back->gameObject())
            ->SetAnchoredPosition({0, all.list->returnPosition.y});
    }
    if (engine::ScrollRect* scroll = panel->scrollRect.Get())
        engine::RectTransform::Of(scroll->gameObject())
            ->SetAnchoredPosition(all.list->scrollPosition);
    const bool portrait = Portrait(parent);
    engine::RectTransform* row = Node("Characters", root, {0.5f, 1}, t.rolePosition,
                                      portrait ? t.portraitRoleSize : t.roleSize);
    // No character buttons are made here. The panel gets the empty row, the group for them, and
    // their size, font and row width.
    panel->uIToggle.Reset(row->gameObject()->AddComponent<UIToggle>());
    panel->roleParent.Reset(row->gameObject());
    engine::RectTransform* sortBar = Node("Sort", root, {0.5f, 1}, t.sortPosition, t.sortSize);
    panel->abilitysT.Reset(sortBar->gameObject());
    engine::Ref<UIItemPanel> self(panel);
    static const char* kNames[] = {"Rarity", "Type", "Energy"};
    const float w = t.sortButtonSize.x;
    for (int i = 0; i < 3; ++i) {
        // Centres the three buttons together with the upgrade switch. With the defaults the
        // spacing is 220 and the shift to the left (280 + 20) / 2 = 150, so the centres fall at
        // -370, -150 and 70.
        const float x =
            (w + t.sortGap) * static_cast<float>(i - 1) - (t.upgradeSize.x + t.sortGap) * 0.5f;
        // Made before its button and therefore drawn behind it; at 210x64 it shows 5 at each side
        // and 4 above and below a 200x56 button.
        engine::Image* bg =
            Picture((std::string(kNames[i]) + "Back").c_str(), sortBar->gameObject(), {0.5f, 0.5f},
                    {x, 0}, {w + t.sortGap * 0.5f, t.sortButtonSize.y + 8}, "");
        bg->color = t.sortBackgroundColor;
        const std::string key = static_cast<size_t>(i) < t.sortKeys.size() ? t.sortKeys[i] : "";
        UIButton* b = TextButton(kNames[i], sortBar->gameObject(), {0.5f, 0.5f}, {x, 0},
                                 t.sortButtonSize, t, key, t.roleFontSize);
        // Stands one arrow width in from the button's right edge, and is handed to the panel so
        // that it can change it with the sorting.
        engine::Image* arrow = Picture("Arrow", b->gameObject(), {1, 0.5f}, {-t.arrowSize.x, 0},
                                       t.arrowSize, t.arrowSprite);
        b->button->onClick.AddListener([self, i] {
            if (UIItemPanel* p = self.Get()) p->Sort(i);
        });
        // The panel has separate fields for each kind instead of a list, so the index is sorted
        // out here; the order must agree with kNames and the sort keys.
        if (i == 0) {
            panel->rarityButton.Reset(b);
            panel->rarityBG.Reset(bg->gameObject());
            panel->rarityImage.Reset(arrow);
        } else if (i == 1) {
            panel->typeButton.Reset(b);
            panel->typeBG.Reset(bg->gameObject());
            panel->typeImage.Reset(arrow);
        } else {
            panel->enenrgyButton.Reset(b);
            panel->energyBG.Reset(bg->gameObject());
            panel->energyImage.Reset(arrow);
        }
    }
    // Follows the last sort button at one and a half gaps: the centre is 220 * 1.5 + 10 = 340, so
    // a 280 wide switch begins at 200, which is 30 past the button's end at 170.
    const float upgradeX = (w + t.sortGap) * 1.5f + t.sortGap * 0.5f;
    UIButton* upgrade = TextButton("Upgrade", sortBar->gameObject(), {0.5f, 0.5f}, {upgradeX, 0},
                                   t.upgradeSize, t, t.upgradeTextKey, t.roleFontSize);
    // The panel gets the mark as well as the button, so it can show the state of the switch
    // directly.
    panel->levelMark.Reset(CheckMark(upgrade, t));
    upgrade->button->onClick.AddListener([self] {
        // The switch shares the entry point of the sort buttons, as number 3 after their 0 to 2.
        if (UIItemPanel* p = self.Get()) p->Sort(3);
    });
    panel->levelToggle.Reset(upgrade);
    return root;
}

// ---------------------------------------------------------------------------
// The rules help

engine::GameObject* CatalogueTemplates::BuildGameHelp(engine::GameObject* parent) {
    const GameHelpTuning& t = *Current().help;
    engine::GameObject* root = Backdrop("Help", parent, t);
    Title(root, t, t.titlePosition, t.titleKey);
    auto* help = root->AddComponent<UIGameHelp>();
    engine::Ref<UIGameHelp> self(help);
    const bool portrait = Portrait(parent);
    // Recorded because sizes and positions below are fixed for this orientation; the component can
    // tell from it when the screen no longer matches.
    help->builtPortrait = portrait;
    const size_t pages = t.pageSprites.size();
    engine::RectTransform* tabs =
        Node("Tabs", root, {0.5f, 1}, t.tabPosition,
             {(t.tabSize.x + t.tabGap) * static_cast<float>(pages), t.tabSize.y});
    auto* group = tabs->gameObject()->AddComponent<UIToggle>();
    help->uiToggle.Reset(group);
    for (size_t i = 0; i < pages; ++i) {
        const int index = static_cast<int>(i);
        const std::string name = "Tab" + std::to_string(i);
        // Centres the tabs around 0 for any number of pages: three tabs of 220 with a gap of 16
        // stand at -236, 0 and 236, and with two they would stand at -118 and 118.
        const float x = (t.tabSize.x + t.tabGap) *
                        (static_cast<float>(i) - (static_cast<float>(pages) - 1) * 0.5f);
        const std::string key = i < t.tabKeys.size() ? t.tabKeys[i] : "";
        UIButton* b =
            TextButton(name.c_str(), tabs->gameObject(), {0.5f, 0.5f}, {x, 0}, t.tabSize, t, key);
        JoinGroup(b, group, t);
        b->button->onClick.AddListener([self, index] {
            if (UIGameHelp* h = self.Get()) h->OnClick(index);
        });
        // Tabs here and pages in showHelps grow by one each in the same pass, so one index serves
        // both lists.
        help->buttons.emplace_back(b);

        // The page: its picture and its lines.
        const std::string pageName = "Page" + std::to_string(i);
        engine::GameObject* page = UIParts::Filling(pageName.c_str(), root);
        Picture("Picture", page, {0.5f, 0.5f}, t.picturePosition,
                portrait ? t.portraitPictureSize : t.pictureSize, t.pageSprites[i]);
        const Vec2 linesSize = portrait ? t.portraitLinesSize : t.linesSize;
        const Vec2 linesAt =
            portrait ? Vec2{t.linesPosition.x, t.linesPosition.y - 160} : t.linesPosition;
        engine::RectTransform* scroll = Node("Lines", page, {0.5f, 0.5f}, linesAt, linesSize);
        engine::RectTransform* content =
            Node("Content", scroll->gameObject(), {0.5f, 0.5f}, {0, 0}, linesSize);
        auto* lines = page->AddComponent<UIHelp>();
        lines->scrollRect.Reset(scroll->gameObject());
        lines->content.Reset(content->gameObject());
        lines->enFont = t.enFont;
        lines->cnFont = t.cnFont;
        lines->offset = t.lineGap;
        lines->fontSize = t.lineFontSize;
        if (i < t.pageLines.size()) {
            std::string word;
            // Splits the entry at spaces. The space added at the end closes the last word, and the
            // test for an empty word makes leading or doubled spaces harmless: "A  B" gives the
            // two keys A and B.
            for (char c : t.pageLines[i] + " ") {
                if (c != ' ') {
                    word += c;
                } else if (!word.empty()) {
                    lines->helpKeys.push_back(word);
                    word.clear();
                }
            }
        }
        // Comes after keys, fonts, gap and nodes are all set, and before the page is hidden;
        // settings made later would miss this call.
        lines->Init();
        // Every page starts hidden. The builder selects none of them, so showing the first one is
        // left to the help component.
        page->SetActive(false);
        help->showHelps.emplace_back(page);
    }
    // One vector places both step controls, the left one with x negated: at 620 to each side and
    // height 80 in landscape, at 300 to each side and height -760 in portrait.
    const Vec2 step = portrait ? t.portraitStepPosition : Vec2{t.stepX, t.picturePosition.y};
    UIButton* left = TextButton("Left", root, {0.5f, 0.5f}, {-step.x, step.y}, t.stepSize, t, "");
    // The arrows are written straight into the label, since these two buttons have no language
    // key; it must follow TextButton, which sets the text itself.
    left->text->text = "<";
    UIButton* right = TextButton("Right", root, {0.5f, 0.5f}, step, t.stepSize, t, "");
    right->text->text = ">";
    left->button->onClick.AddListener([self] {
        if (UIGameHelp* h = self.Get()) h->OnLeftClick();
    });
    right->button->onClick.AddListener([self] {
        if (UIGameHelp* h = self.Get()) h->OnRightClick();
    });
    help->leftButton.Reset(left);
    help->rightButton.Reset(right);
    UIButton* back = ReturnButton(root, t);
    back->button->onClick.AddListener([self] {
        if (UIGameHelp* h = self.Get()) h->Return();
    });
    return root;
}

}  // namespace tovran
