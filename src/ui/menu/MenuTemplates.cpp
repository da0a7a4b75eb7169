/*
 * Builds the main menu's panels and list entries in code and registers each builder as an engine
 * template. Register first loads five tuning structs into one shared static and then registers
 * seven builders, which read that static whenever a template is built. A panel builder makes a
 * root with a backdrop, a plate, labels and buttons, adds the panel component to the root, hands
 * it Refs to the parts it works on, and binds the buttons' clicks to its methods. Two builders
 * make single list entries and take their sizes from the tuning of the panel they go with.
 */
#include "ui/menu/MenuTemplates.h"

#include <algorithm>
#include <memory>

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/menu/MenuPanelTunings.h"
#include "ui/menu/UIAchieve.h"
#include "ui/menu/UIAchievePanel.h"
#include "ui/menu/UIAttribute.h"
#include "ui/menu/UIAttributeChoose.h"
#include "ui/menu/UISelect.h"
#include "ui/menu/UISelectionPanel.h"
#include "ui/menu/UIUnlock.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

using engine::Vec2;
using UIParts::Label;
using UIParts::Node;
using UIParts::Picture;

// Anchor at the middle of the parent: position {0, 0} is the parent's centre, and positive y goes
// up.
constexpr Vec2 kCentre{0.5f, 0.5f};
// Has to match the names in Register. Unregister and EnsureRegistered work from this list, so a
// template left out here would stay registered, and its absence would go unnoticed.
constexpr const char* kNames[] = {"UISelectionPanel", "UISelect",       "UIAttributeChoose",
                                  "UIAttribute",      "UIAchievePanel", "UIAchieve",
                                  "UIUnlock"};

struct Tunings {
    UISelectionPanelTuning selection;
    UISelectTuning select;
    UIAttributeChooseTuning attribute;
    UIAchievePanelTuning achieve;
    UIUnlockTuning unlock;
};

// The static is made on the first call with the structs' defaults and lasts for the rest of the
// run. Builders only hold references into it while they work and assign the numbers to the panel,
// so a later Load shows in panels built after it.
Tunings& Current() {
    static Tunings tunings;
    return tunings;
}

template <class T>
void Load(const char* file, T& into) {
    // Back to the defaults first, so that no value of an earlier Load survives in a field this one
    // leaves alone.
    into = T{};
    UITuning tuning = UITuning::Load(file);
    into.Read(tuning);
}

// The panel's root (filling its parent, off screen until laid out when
// `offScreen`), its dimmed backdrop that takes the pointer, and its plate.
struct Frame {
    // Plain pointers are enough because a Frame lives only while a builder runs; what a panel
    // keeps goes into its Refs.
    engine::GameObject* root;
    engine::Image* plate;
};

Frame MakeFrame(const char* name, engine::GameObject* parent, const MenuLook& look,
                Vec2 plateSize) {
    engine::GameObject* root = UIParts::Filling(name, parent);
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = look.backdropColor;
    backdrop->raycastTarget = true;
    // The plate is centred on the root, so a button placed on the root and a label placed on the
    // plate count their positions from the same point.
    engine::Image* plate =
        Picture("Plate", root, kCentre, {0, 0}, plateSize, look.plateSprite, true);
    return {root, plate};
}

UIButton* Button(const char* name, engine::GameObject* parent, Vec2 pos, const MenuLook& look,
                 const char* textKey) {
    UIButton* b = UIParts::MakeButton(name, parent, kCentre, pos, look.buttonSize,
                                      look.buttonSprite, look.buttonFontSize, look.buttonTextColor);
    b->text->text = LanguageManager::GetValue(textKey);
    // The text is looked up once, above; the key goes along so that the button still knows which
    // entry its label came from.
    b->normalKey = textKey;
    return b;
}

template <class Panel, class Action>
void Bind(UIButton* button, Panel* panel, Action action) {
    // The listener captures a Ref and not the bare pointer, and asks it again on each click: once
    // Get gives null, the click does nothing. The button's own `button` Ref must be set before
    // Bind is called, as the listener is added through it.
    engine::Ref<Panel> self(panel);
    button->button->onClick.AddListener([self, action] {
        if (Panel* p = self.Get()) (p->*action)();
    });
}

engine::Text* Title(engine::GameObject* plate, Vec2 pos, const MenuLook& look, const char* key,
                    float width) {
    engine::Text* title =
        Label("Title", plate, pos, {width, 70}, look.titleFontSize, look.textColor);
    title->text = LanguageManager::GetValue(key);
    return title;
}

// A scroll view inside the plate with its content node.
struct Scroll {
    engine::RectTransform* view;
    engine::RectTransform* content;
};

Scroll MakeScroll(engine::GameObject* plate, Vec2 pos, Vec2 size, const char* contentName) {
    engine::RectTransform* view = Node("Scroll", plate, kCentre, pos, size);
    view->gameObject()->AddComponent<engine::RectMask>();
    // Invisible, since its alpha is 0, but it takes the pointer over the whole view, so the gaps
    // between the entries can be hit too.
    engine::Image* hit = view->gameObject()->AddComponent<engine::Image>();
    hit->color = {0, 0, 0, 0};
    hit->raycastTarget = true;
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    // The content starts as large as the view and in the same place. Its anchors coincide, so its
    // sizeDelta is its real size, which BuildAttribute relies on when it takes its width from a
    // parent like this.
    engine::RectTransform* content = Node(contentName, view->gameObject(), kCentre, {0, 0}, size);
    scroll->content.Reset(content->gameObject());
    return {view, content};
}

// The panel component on the frame's root, with its plate and opening.
template <class Panel>
Panel* AddPanel(const Frame& f, const MenuLook& look) {
    // Works for a panel class with a `background` Ref and an `openTime`. The component sits on the
    // root, above every part the builder makes.
    auto* panel = f.root->AddComponent<Panel>();
    panel->background.Reset(f.plate);
    panel->openTime = look.openTime;
    return panel;
}

// A frame with a title that follows the layout: in portrait the plate takes
// its portrait size, and the title and the bottom row move out by `lift`.
struct TitledFrame {
    Frame frame;
    bool portrait;
    float lift;
    Vec2 plateSize;
};

TitledFrame MakeTitledFrame(const char* name, engine::GameObject* parent, const MenuLook& look,
                            Vec2 plateSize, Vec2 portraitPlateSize, Vec2 titlePosition,
                            const char* titleKey) {
    // The layout is asked for once, while building; the callers use the stored `portrait` and
    // `lift`, so that all parts of a panel follow the same answer.
    const bool portrait = UIBase::PortraitLayout();
    const Vec2 size = portrait ? portraitPlateSize : plateSize;
    // Half the growth in height, which is how far each edge of the centred plate moves. For the
    // achievements, (1640 - 980) / 2 = 330: the title goes from 430 to 760 and stays 60 below the
    // plate's top edge, at 490 and then at 820.
    const float lift = portrait ? (portraitPlateSize.y - plateSize.y) / 2 : 0;
    Frame f = MakeFrame(name, parent, look, size);
    // Leaves 50 units free on either side of the title.
    Title(f.plate->gameObject(), {titlePosition.x, titlePosition.y + lift}, look, titleKey,
          size.x - 100);
    return {f, portrait, lift, size};
}

// A titled frame over a scrolled list.
struct ScrolledFrame {
    TitledFrame titled;
    Scroll scroll;
};

ScrolledFrame MakeScrolledFrame(const char* name, engine::GameObject* parent, const MenuLook& look,
                                const ScrollPanelLook& p, const char* titleKey,
                                const char* contentName) {
    TitledFrame t = MakeTitledFrame(name, parent, look, p.plateSize, p.portraitPlateSize,
                                    p.titlePosition, titleKey);
    // Uses the titled frame's layout, so list and plate cannot disagree. The list keeps its
    // position in both layouts and only changes its size.
    Scroll s = MakeScroll(t.frame.plate->gameObject(), p.scrollPosition,
                          t.portrait ? p.portraitScrollSize : p.scrollSize, contentName);
    return {t, s};
}

}  // namespace

void MenuTemplates::Register() {
    // The tunings are loaded before the builders are registered: a template built earlier would
    // get the structs' defaults. UIAttribute and UIAchieve have no Load of their own, as they
    // share the tuning of UIAttributeChoose and UIAchievePanel.
    Tunings& t = Current();
    Load("UISelectionPanel", t.selection);
    Load("UISelect", t.select);
    Load("UIAttributeChoose", t.attribute);
    Load("UIAchievePanel", t.achieve);
    Load("UIUnlock", t.unlock);
    engine::Templates::Register("UISelectionPanel", BuildSelectionPanel);
    engine::Templates::Register("UISelect", BuildSelect);
    engine::Templates::Register("UIAttributeChoose", BuildAttributeChoose);
    engine::Templates::Register("UIAttribute", BuildAttribute);
    engine::Templates::Register("UIAchievePanel", BuildAchievePanel);
    engine::Templates::Register("UIAchieve", BuildAchieve);
    engine::Templates::Register("UIUnlock", BuildUnlock);
}

void MenuTemplates::Unregister() {
    // The loaded tunings stay in the static; the next Register replaces them.
    for (const char* name : kNames) engine::Templates::Unregister(name);
}

void MenuTemplates::EnsureRegistered() {
    // One missing name is enough to run the whole of Register, which loads all five tunings again.
    // The return follows at once, because nothing can be missing after that.
    for (const char* name : kNames)
        if (!engine::Templates::Has(name)) {
            Register();
            return;
        }
}

engine::GameObject* MenuTemplates::BuildSelectionPanel(engine::GameObject* parent) {
    const UISelectionPanelTuning& t = Current().selection;
    const MenuLook& look = t.look;
    // This plate height is only a start value, three buttons high; no tuning key sets it.
    Frame f = MakeFrame("Select", parent, look, {t.plateWidth, 3 * look.buttonSize.y});
    auto* panel = AddPanel<UISelectionPanel>(f, look);
    panel->rectTransform.Reset(f.root);
    panel->buttonSpacing = t.buttonSpacing;
    panel->labelMargin = t.labelMargin;
    struct Entry {
        const char* name;
        const char* key;
        engine::Ref<UIButton>* button;
        engine::Ref<engine::Text>* label;
        void (UISelectionPanel::*action)();
    };
    // Ties each button to the panel's fields and method. The table takes the addresses of the
    // panel's Refs, so the panel must be added before it. Left and Cards share LeftAction, and
    // Right and Help share RightAction, so a change to either method touches two buttons.
    const Entry entries[] = {
        {"Left", "UISelectNormal", &panel->playerButton, &panel->playerText,
         &UISelectionPanel::LeftAction},
        {"Right", "UISelectChallenge", &panel->roguelikeButton, &panel->roguelikeText,
         &UISelectionPanel::RightAction},
        {"Cards", "UISelectCards", &panel->cardGroupButton, &panel->cardGroupText,
         &UISelectionPanel::LeftAction},
        {"Equipment", "UISelectEquipment", &panel->equipButton, &panel->equipText,
         &UISelectionPanel::OpenEquipment},
        {"Units", "UISelectUnits", &panel->monsterButton, &panel->monsterText,
         &UISelectionPanel::OpenMonsters},
        {"Help", "UISelectHelp", &panel->helpButton, &panel->helpText,
         &UISelectionPanel::RightAction},
    };
    for (const Entry& e : entries) {
        // All six buttons start at {0, 0}, one on top of the other; the spacing and margin for
        // placing them were handed to the panel above.
        UIButton* b = Button(e.name, f.root, {0, 0}, look, e.key);
        e.button->Reset(b);
        e.label->Reset(b->text.Get());
        // Filled in the table's order, so the index of a ground is the index of its entry.
        panel->textGrounds.emplace_back(b->background.Get());
        Bind(b, panel, e.action);
    }
    return f.root;
}

engine::GameObject* MenuTemplates::BuildSelect(engine::GameObject* parent) {
    const UISelectTuning& t = Current().select;
    const MenuLook& look = t.look;
    // The root's name is the first half of the script names given below, so renaming it breaks
    // them just as renaming a button would.
    Frame f = MakeFrame("GiveUp", parent, look, t.plateSize);
    engine::Text* question = Label("Question", f.plate->gameObject(), t.questionPosition,
                                   t.questionSize, look.textFontSize, look.textColor);
    question->text = LanguageManager::GetValue("UIGiveUpQuestion");
    auto* panel = AddPanel<UISelect>(f, look);
    // The buttons sit on the backdrop's root so that the script names
    // GiveUp/Sure and GiveUp/Return reach them.
    UIButton* sure = Button("Sure", f.root, t.surePosition, look, "UIGiveUpSure");
    UIButton* back = Button("Return", f.root, t.returnPosition, look, "UIButton2");
    Bind(sure, panel, &UISelect::StartNewGame);
    Bind(back, panel, &UISelect::DestroyPanel);
    return f.root;
}

engine::GameObject* MenuTemplates::BuildAttributeChoose(engine::GameObject* parent) {
    const UIAttributeChooseTuning& t = Current().attribute;
    const MenuLook& look = t.look;
    const ScrolledFrame sf =
        MakeScrolledFrame("Attributes", parent, look, t.panel, "UIAttributeTitle", "Attribute");
    const Frame& f = sf.titled.frame;
    const Scroll& s = sf.scroll;
    const bool portrait = sf.titled.portrait;
    engine::GameObject* plate = f.plate->gameObject();
    // Makes a section header as wide as the scroll view. All three start at {0, 0} in the content,
    // and the panel gets a Ref to each.
    auto header = [&](const char* name, const char* key) {
        engine::Text* h =
            Label(name, s.content->gameObject(), {0, 0}, {s.view->sizeDelta().x, t.headerHeight},
                  t.headerFontSize, t.headerColor);
        h->text = LanguageManager::GetValue(key);
        return h;
    };
    engine::Text* positive = header("Positive", "UIAttributePositive");
    engine::Text* negative = header("Negative", "UIAttributeNegative");
    engine::Text* neutral = header("Neutral", "UIAttributeNeutral");
    // Portrait has its own positions here instead of the lift, because the buttons must also move
    // inwards. A button 420 wide at x = 420 reaches 630, past the portrait plate's edge at 500; at
    // x = 230 it reaches 440.
    const Vec2 surePos = portrait ? t.portraitSurePosition : t.surePosition;
    const Vec2 returnPos = portrait ? t.portraitReturnPosition : t.returnPosition;
    UIButton* sure = Button("Sure", f.root, surePos, look, "UIButton1");
    UIButton* back = Button("Return", f.root, returnPos, look, "UIButton3");
    // Only the size depends on the layout here; the position is a placeholder, and the panel gets
    // the hint's Ref.
    engine::Text* hint = Label("Hint", plate, {0, 0}, portrait ? t.portraitHintSize : t.hintSize,
                               t.hintFontSize, t.hintColor);
    hint->text = LanguageManager::GetValue("UIAttributeHint");

    auto* panel = AddPanel<UIAttributeChoose>(f, look);
    panel->scrollRect.Reset(s.view->gameObject());
    panel->content.Reset(s.content->gameObject());
    panel->positiveT.Reset(positive);
    panel->negativeT.Reset(negative);
    panel->neutralT.Reset(neutral);
    panel->hintT.Reset(hint);
    panel->sureT.Reset(sure->gameObject());
    Bind(sure, panel, &UIAttributeChoose::Sure);
    Bind(back, panel, &UIAttributeChoose::Close);
    // Off to the side until laid out.
    engine::RectTransform::Of(f.root)->SetAnchoredPosition({4000, 0});
    return f.root;
}

engine::GameObject* MenuTemplates::BuildAttribute(engine::GameObject* parent) {
    const UIAttributeChooseTuning& t = Current().attribute;
    // The sizeDelta is the width only if the parent's left and right anchors coincide, as those of
    // MakeScroll's content do; under a stretched parent it would be a difference. Without a
    // parent, 1000 stands in.
    const float width = parent ? engine::RectTransform::Of(parent)->sizeDelta().x : 1000;
    engine::RectTransform* rt =
        Node("UIAttribute", parent, kCentre, {0, 0}, {width, t.entryHeight});
    engine::GameObject* root = rt->gameObject();
    // An invisible picture over the whole row, so a click on the text or beside it counts as well
    // as one on the box.
    auto* hit = root->AddComponent<engine::Image>();
    hit->color = {0, 0, 0, 0};
    hit->raycastTarget = true;
    // Anchored at the middle of the row's left edge. With a check size of 56 the box's centre lies
    // 56 from that edge, so the box spans 28 to 84.
    engine::Image* box = Picture("Box", root, {0, 0.5f}, {t.checkSize, 0},
                                 {t.checkSize, t.checkSize}, t.checkBoxSprite);
    engine::Image* mark = Picture("Mark", box->gameObject(), kCentre, {0, 0},
                                  {t.checkSize, t.checkSize}, t.checkMarkSprite);
    // An entry starts unchecked; the mark is a child of the box and is shown through the entry's
    // `mark` Ref.
    mark->gameObject()->SetActive(false);
    // Room for the box and its margins: 2 * 56 + 10 = 122 with the default size.
    const float textLeft = 2 * t.checkSize + 10;
    engine::Text* text =
        Label("Text", root, {0, 0}, {width - textLeft, t.entryHeight - 20}, t.look.textFontSize,
              t.look.textColor, engine::TextAnchor::MiddleLeft);
    // Keeps the font at textFontSize, so that a long text needs a higher row instead of smaller
    // letters.
    text->bestFit = false;
    // One line stands in the template: the entry's margin about its text is
    // measured against it before the modifier's text is set.
    text->text = "Ag";
    auto* textRect = engine::RectTransform::Of(text->gameObject());
    // Stretches the text with the row, replacing the size given to Label, so it follows when the
    // row's height is fitted. With textLeft 122 the size is the row's less 142 and the centre
    // moves right by 61: in a row 1200 wide the text runs from 132 to 1190.
    textRect->SetAnchors({0, 0}, {1, 1});
    textRect->SetSizeDelta({-textLeft - 20, -20});
    textRect->SetAnchoredPosition({textLeft / 2, 0});
    // The row is its own button, so the parts that MakeButton sets up elsewhere are joined by
    // hand. The toolkit button must be in place before Bind, which reaches onClick through it.
    auto* toolkit = root->AddComponent<engine::Button>();
    auto* button = root->AddComponent<UIButton>();
    button->button.Reset(toolkit);
    button->buttonType = ButtonType::None;
    auto* entry = root->AddComponent<UIAttribute>();
    entry->mark.Reset(mark->gameObject());
    entry->rectTransform.Reset(root);
    entry->attributeT.Reset(text);
    Bind(button, entry, &UIAttribute::OnClick);
    return root;
}

engine::GameObject* MenuTemplates::BuildAchievePanel(engine::GameObject* parent) {
    const UIAchievePanelTuning& t = Current().achieve;
    const MenuLook& look = t.look;
    const ScrolledFrame sf =
        MakeScrolledFrame("Achieve", parent, look, t.panel, "UIAchieveTitle", "Achieves");
    const Frame& f = sf.titled.frame;
    const Scroll& s = sf.scroll;
    const float lift = sf.titled.lift;
    // The button goes down by the lift as the title goes up: in portrait from -420 to -420 - 330 =
    // -750, 70 above the plate's lower edge in both layouts.
    UIButton* back = Button("Return", f.root, {t.returnPosition.x, t.returnPosition.y - lift}, look,
                            "UIButton3");
    auto* panel = AddPanel<UIAchievePanel>(f, look);
    panel->scrollRect.Reset(s.view->gameObject());
    panel->content.Reset(s.content->gameObject());
    panel->offsetY = t.offsetY;
    Bind(back, panel, &UIAchievePanel::Return);
    return f.root;
}

engine::GameObject* MenuTemplates::BuildAchieve(engine::GameObject* parent) {
    const UIAchievePanelTuning& t = Current().achieve;
    // The plate itself is the entry's root; the width of 600 is a start value, and the name's
    // stretched anchors follow any other width.
    engine::Image* plate =
        Picture("UIAchieve", parent, kCentre, {0, 0}, {600, t.entryHeight}, t.entrySprite, true);
    engine::GameObject* root = plate->gameObject();
    // The icon's margin above and below, used again at its left and at the right of the name: (110
    // - 90) / 2 = 10. An icon larger than the entry would make it negative.
    const float pad = (t.entryHeight - t.iconSize) / 2;
    engine::Image* icon =
        Picture("Icon", root, {0, 0.5f}, {pad + t.iconSize / 2, 0}, {t.iconSize, t.iconSize}, "");
    engine::Text* name = Label("Name", root, {0, 0}, {400, t.entryHeight - 10}, t.nameFontSize,
                               t.nameColor, engine::TextAnchor::MiddleLeft);
    auto* nameRect = engine::RectTransform::Of(name->gameObject());
    const float left = 2 * pad + t.iconSize;
    nameRect->SetAnchors({0, 0}, {1, 1});
    // With left = 2 * 10 + 90 = 110 the name is 120 narrower than the entry and its centre moves
    // right by 50, so at a width of 600 it runs from 110 to 590.
    nameRect->SetSizeDelta({-left - pad, -10});
    nameRect->SetAnchoredPosition({(left - pad) / 2, 0});
    // An empty node of no size, 60 above the middle of the entry's top edge; it only marks a
    // place.
    engine::RectTransform* info = Node("Info", root, {0.5f, 1}, {0, 60}, {0, 0});
    auto* entry = root->AddComponent<UIAchieve>();
    // The entry gets both colours, since the label was built with the unlocked one only.
    entry->nameColor = t.nameColor;
    entry->lockNameColor = t.lockNameColor;
    entry->rectTransform.Reset(root);
    entry->iconI.Reset(icon);
    entry->nameT.Reset(name);
    entry->infoT.Reset(info->gameObject());
    return root;
}

engine::GameObject* MenuTemplates::BuildUnlock(engine::GameObject* parent) {
    const UIUnlockTuning& t = Current().unlock;
    const MenuLook& look = t.look;
    const TitledFrame tf = MakeTitledFrame("Unlock", parent, look, t.plateSize, t.portraitPlateSize,
                                           t.titlePosition, "UIUnlockTitle");
    const Frame& f = tf.frame;
    engine::GameObject* plate = f.plate->gameObject();
    // A point without size that serves as the cards' parent. Its scale also stretches distances
    // below it: a child moved by 220 lies 220 * 1.5 = 330 canvas units away.
    engine::RectTransform* center = Node("Cards", plate, kCentre, t.centerPosition, {0, 0});
    center->SetLocalScale({t.cardScale, t.cardScale, 1});
    // Keeps the line inside a narrow plate. In landscape min(1300, 1400) leaves 1300; in portrait
    // min(1300, 900) cuts it to 900.
    const Vec2 conditionSize{std::min(t.conditionSize.x, tf.plateSize.x - 100), t.conditionSize.y};
    engine::Text* condition = Label("Condition", plate, t.conditionPosition, conditionSize,
                                    look.textFontSize, look.textColor);
    // Follows the plate's lower edge: with a lift of (1300 - 860) / 2 = 220 the button moves from
    // -340 to -560. The cards and the condition do not take the lift and stay where they are.
    UIButton* next =
        Button("Sure", f.root, {t.nextPosition.x, t.nextPosition.y - tf.lift}, look, "UIButton1");
    auto* panel = AddPanel<UIUnlock>(f, look);
    panel->center.Reset(center->gameObject());
    panel->conditionT.Reset(condition);
    panel->nextButton.Reset(next);
    panel->bigOffset = t.bigOffset;
    panel->smallOffset = t.smallOffset;
    panel->fadeTime = t.fadeTime;
    panel->fadePause = t.fadePause;
    Bind(next, panel, &UIUnlock::Continue);
    return f.root;
}

}  // namespace tovran
