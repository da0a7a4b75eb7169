/*
 * Builds the score panel, the score line, the history and the short message from tuning records,
 * and registers each builder under a template name. Register loads the records into one shared
 * set, which the builders read when a template is instantiated, so a later Register changes only
 * what is built after it. The score panel and the history also share ownership of their records,
 * which stay alive when the set is replaced. The history instantiates its score list by name, so
 * that template must be registered before a history is built.
 */
#include "ui/score/ScoreTemplates.h"

#include <memory>

#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/panels/PanelTemplates.h"
#include "ui/panels/PanelTunings.h"
#include "ui/panels/UIParts.h"
#include "ui/score/ScoreTunings.h"
#include "ui/score/UIHistory.h"
#include "ui/score/UIScore.h"
#include "ui/score/UIScorePanel.h"
#include "ui/score/UIShowInfo.h"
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
// Register spells out the same names by hand. A template added there must be added here too, or
// EnsureRegistered does not notice when it is missing and Unregister leaves it behind.
constexpr const char* kNames[] = {"UIScorePanel", "UIScore",        "UIHistoryScore",
                                  "UIHistory",    "UIPhoneHistory", "UIShowInfo"};

// Each pointer starts on a default record, so a builder called before Register still has values to
// read.
struct Tunings {
    std::shared_ptr<const UIScorePanelTuning> score = std::make_shared<UIScorePanelTuning>();
    std::shared_ptr<const UIHistoryTuning> history = std::make_shared<UIHistoryTuning>();
    std::shared_ptr<const UIItemPanelTuning> lists = std::make_shared<UIItemPanelTuning>();
    std::shared_ptr<const UIShowInfoTuning> info = std::make_shared<UIShowInfoTuning>();
};

// The one set, made on the first call. Register swaps the pointers in it and leaves the old
// records to whoever still holds them.
Tunings& Current() {
    static Tunings tunings;
    return tunings;
}

// A label that fills its parent less a margin at each side, aligned as asked.
engine::Text* InsetLabel(const char* name, engine::GameObject* parent, float inset, int fontSize,
                         engine::Color color, engine::TextAnchor align) {
    engine::Text* text = Label(name, parent, {0, 0}, {0, 0}, fontSize, color, align);
    auto* rt = engine::RectTransform::Of(text->gameObject());
    rt->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the width is the parent's plus this value: an inset of 20 in a parent
    // 500 wide gives -40, so the label is 460 wide.
    rt->SetSizeDelta({-2 * inset, 0});
    rt->SetAnchoredPosition({0, 0});
    // Names are measured at their full size to widen the lines.
    text->bestFit = false;
    // A name broken over several lines would measure narrower than it is.
    text->wrap = false;
    return text;
}

// A node hanging from its top centre.
engine::GameObject* TopHung(const char* name, engine::GameObject* parent, Vec2 pos, Vec2 size) {
    engine::RectTransform* rt = Node(name, parent, kCentre, pos, size);
    // With the pivot on the top edge, pos says where that edge lies, counted from the parent's
    // centre, and a change of height moves only the bottom edge. The position is set once more
    // below so that it holds for the new pivot.
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition(pos);
    return rt->gameObject();
}

// The caption is looked up once, here; its key is kept in normalKey beside it.
UIButton* TextButton(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     const std::string& sprite, int fontSize, engine::Color color,
                     const std::string& key) {
    UIButton* b = MakeButton(name, parent, anchor, pos, size, sprite, fontSize, color);
    b->text->text = LanguageManager::GetValue(key);
    b->normalKey = key;
    return b;
}

}  // namespace

// Loads the four records, then registers the builders. The lambdas capture nothing and fetch their
// record through Current() at build time, so calling this again rereads the tuning without
// touching objects already built.
void ScoreTemplates::Register() {
    Tunings& t = Current();
    t.score = UITuning::LoadRecord<UIScorePanelTuning>("UIScorePanel");
    t.history = UITuning::LoadRecord<UIHistoryTuning>("UIHistory");
    // The history's card lists use the item panel's record type, with values from a file of their
    // own.
    t.lists = UITuning::LoadRecord<UIItemPanelTuning>("UIHistoryCards");
    t.info = UITuning::LoadRecord<UIShowInfoTuning>("UIShowInfo");
    // Only this one name is checked, so it stands for all the panels' templates.
    if (!engine::Templates::Has("UIItemPanel")) PanelTemplates::Register();
    engine::Templates::Register("UIScorePanel",
                                [](engine::GameObject* p) { return BuildScorePanel(p, true); });
    engine::Templates::Register("UIHistoryScore",
                                [](engine::GameObject* p) { return BuildScorePanel(p, false); });
    engine::Templates::Register("UIScore", [](engine::GameObject* p) { return BuildScore(p); });
    engine::Templates::Register("UIHistory",
                                [](engine::GameObject* p) { return BuildHistory(p, false); });
    engine::Templates::Register("UIPhoneHistory",
                                [](engine::GameObject* p) { return BuildHistory(p, true); });
    engine::Templates::Register("UIShowInfo",
                                [](engine::GameObject* p) { return BuildShowInfo(p); });
}

// One missing name is enough to load the records and register every builder again. Register sees
// to the panels' templates itself, hence the early return; the check after the loop covers the
// case where only UIItemPanel is missing.
void ScoreTemplates::EnsureRegistered() {
    for (const char* name : kNames)
        if (!engine::Templates::Has(name)) {
            Register();
            return;
        }
    if (!engine::Templates::Has("UIItemPanel")) PanelTemplates::Register();
}

// The loaded records and the panels' templates stay. A later EnsureRegistered finds the first name
// missing and loads everything afresh.
void ScoreTemplates::Unregister() {
    for (const char* name : kNames) engine::Templates::Unregister(name);
}

// With full false only the list and its total are made: background, titleT, returnButton and textT
// stay unset, so code using the panel must allow for that.
engine::GameObject* ScoreTemplates::BuildScorePanel(engine::GameObject* parent, bool full) {
    const std::shared_ptr<const UIScorePanelTuning> tuning = Current().score;
    const UIScorePanelTuning& t = *tuning;
    engine::GameObject* root = UIParts::Filling(full ? "Score" : "ScoreList", parent);
    auto* panel = root->AddComponent<UIScorePanel>();
    panel->tuning = tuning;
    panel->offsetX = t.offsetX;
    panel->row = t.row;
    panel->fixedColor = t.fixedColor;
    if (full) {
        // The backdrop takes the pointer, so nothing of the battle under it reacts.
        auto* backdrop = root->AddComponent<engine::Image>();
        backdrop->sprite = t.backgroundSprite;
        backdrop->color = t.backgroundColor;
        backdrop->raycastTarget = true;
        panel->background.Reset(backdrop);
        engine::Text* title =
            Label("Title", root, t.titlePosition, t.titleSize, t.titleFontSize, t.titleColor);
        auto* titleRect = engine::RectTransform::Of(title->gameObject());
        // Label anchors at the parent's centre. The title moves to the top edge, and its position
        // is given again so that it counts from there.
        titleRect->SetAnchors({0.5f, 1}, {0.5f, 1});
        titleRect->SetAnchoredPosition(t.titlePosition);
        title->outlineColor = t.titleOutlineColor;
        title->outlineWidth = 3;
        panel->titleT.Reset(title);
    }
    engine::GameObject* list = TopHung("Scores", root, t.listPosition, {t.lineSize.x, 0});
    panel->scoreT.Reset(list);
    // The total's top edge lies totalGap below the list's top edge: a list at y 200 with a gap of
    // 300 puts it at -100.
    engine::GameObject* total =
        TopHung("Total", root, {t.listPosition.x, t.listPosition.y - t.totalGap},
                {t.lineSize.x, t.lineSize.y + 10});
    engine::Text* totalName = InsetLabel("Name", total, t.linePadding, t.totalFontSize,
                                         t.totalColor, engine::TextAnchor::MiddleLeft);
    totalName->text = LanguageManager::GetValue(t.totalKey);
    engine::Text* totalPoints = InsetLabel("Points", total, t.linePadding, t.totalFontSize,
                                           t.totalColor, engine::TextAnchor::MiddleRight);
    panel->totalRect.Reset(total);
    panel->totalT.Reset(totalPoints);
    if (full) {
        UIButton* back =
            TextButton("Return", root, {0.5f, 0}, t.returnPosition, t.buttonSize, t.buttonSprite,
                       t.buttonFontSize, t.buttonTextColor, t.returnKey);
        // The listener keeps a Ref and asks it at each click, so a click does nothing once the
        // panel is gone.
        engine::Ref<UIScorePanel> self(panel);
        back->button->onClick.AddListener([self] {
            if (UIScorePanel* p = self.Get()) p->Return();
        });
        panel->returnButton.Reset(back);
        // textT refers to the whole return button here, not to its caption.
        panel->textT.Reset(back->gameObject());
    }
    return root;
}

engine::GameObject* ScoreTemplates::BuildScore(engine::GameObject* parent) {
    const UIScorePanelTuning& t = *Current().score;
    // The plate takes the pointer: resting on it opens the description.
    engine::Image* plate =
        Picture("Line", parent, {0.5f, 1}, {0, 0}, t.lineSize, t.lineSprite, true);
    plate->color = t.lineColor;
    engine::GameObject* root = plate->gameObject();
    // Anchor and pivot are both at the top centre, so position {0, 0} lays the line's top edge on
    // its parent's, and lines further down have a negative y.
    engine::RectTransform::Of(root)->SetPivot({0.5f, 1});
    auto* line = root->AddComponent<UIScore>();
    line->padding = t.linePadding;
    // Both labels cover the same width and are kept apart only by their alignment, so the line
    // must be wide enough for name and points together.
    line->nameT.Reset(InsetLabel("Name", root, t.linePadding, t.lineFontSize, t.nameColor,
                                 engine::TextAnchor::MiddleLeft));
    line->scorePointT.Reset(InsetLabel("Points", root, t.linePadding, t.lineFontSize, t.pointColor,
                                       engine::TextAnchor::MiddleRight));
    return root;
}

// One builder serves both layouts. The flag changes where the areas and arrows go and whether the
// tabs are active, but the same references are filled either way.
engine::GameObject* ScoreTemplates::BuildHistory(engine::GameObject* parent, bool portrait) {
    const Tunings& all = Current();
    const UIHistoryTuning& t = *all.history;
    engine::GameObject* root = UIParts::Filling("History", parent);
    auto* backdrop = root->AddComponent<engine::Image>();
    backdrop->color = t.backgroundColor;
    backdrop->raycastTarget = true;
    auto* panel = root->AddComponent<UIHistory>();
    panel->tuning = all.history;
    panel->listTuning = all.lists;
    panel->portrait = portrait;

    engine::Image* icon = Picture("Character", root, kCentre, {0, 0}, {0, 0}, "");
    icon->color = t.pictureColor;
    panel->iconI.Reset(icon);

    engine::Text* state = Label("Result", root, t.gameStatePosition, t.gameStateSize,
                                t.gameStateFontSize, t.winColor);
    auto* stateRect = engine::RectTransform::Of(state->gameObject());
    stateRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    stateRect->SetAnchoredPosition(t.gameStatePosition);
    state->outlineColor = {0, 0, 0, 1};
    state->outlineWidth = 3;
    panel->gameStateT.Reset(state);

    engine::RectTransform* attributes =
        Node("Modifiers", root, {0.5f, 1}, t.attributePosition, {3 * t.attributeGap, 50});
    const engine::Color colours[] = {t.positiveColor, t.negativeColor, t.neutralColor};
    const char* names[] = {"Positive", "Negative", "Neutral"};
    // The three arrays are read with one index, so colour, name and reference must keep the same
    // order.
    engine::Ref<engine::Text>* counts[] = {&panel->positiveT, &panel->negativeT, &panel->neutralT};
    for (int i = 0; i < 3; ++i) {
        // The index less one gives -1, 0 and 1: a gap of 120 puts the centres at -120, 0 and 120,
        // and three cells of 120 fill the parent's 360.
        engine::Text* count = Label(names[i], attributes->gameObject(),
                                    {(static_cast<float>(i) - 1) * t.attributeGap, 0},
                                    {t.attributeGap, 50}, t.attributeFontSize, colours[i]);
        counts[i]->Reset(count);
    }
    panel->showAttribute.Reset(attributes->gameObject());

    // In portrait the card and equipment areas move to x 0, onto the score area, so all three
    // overlap and the tabs choose between them. In landscape they stand at cardsX and equipX.
    const Vec2 size = portrait ? t.portraitAreaSize : t.areaSize;
    const float y = portrait ? t.portraitAreaY : t.areaY;
    engine::GameObject* cardsArea =
        Node("CardArea", root, kCentre, {portrait ? 0 : t.cardsX, y}, size)->gameObject();
    engine::GameObject* equipArea =
        Node("EquipArea", root, kCentre, {portrait ? 0 : t.equipX, y}, size)->gameObject();
    engine::GameObject* scoreArea = Node("ScoreArea", root, kCentre, {0, y}, size)->gameObject();
    panel->cardArea.Reset(cardsArea);
    panel->equipArea.Reset(equipArea);
    // If no object comes back, scorePanel is set to null and the rest of the history is still
    // built.
    engine::GameObject* scores = engine::Instantiate("UIHistoryScore", scoreArea);
    panel->scorePanel.Reset(scores ? scores->GetComponent<UIScorePanel>() : nullptr);

    engine::Ref<UIHistory> self(panel);
    auto bind = [self](UIButton* b, void (UIHistory::*action)()) {
        b->button->onClick.AddListener([self, action] {
            if (UIHistory* h = self.Get()) (h->*action)();
        });
    };
    engine::GameObject* tabs =
        Node("Tabs", root, {0.5f, 1}, {0, t.tabY}, {3 * t.tabGap, t.tabSize.y})->gameObject();
    // The key refers into the tuning record and ref points into the panel, so a row is valid only
    // while both exist; the loop below uses the table up at once.
    struct TabSpec {
        const char* name;
        const std::string& key;
        engine::Ref<UIButton>* ref;
        void (UIHistory::*action)();
    };
    const TabSpec specs[] = {{"Cards", t.cardTabKey, &panel->cardButton, &UIHistory::ShowCard},
                             {"Scores", t.scoreTabKey, &panel->scoreButton, &UIHistory::ShowScore},
                             {"Equip", t.equipTabKey, &panel->equipButton, &UIHistory::ShowEquip}};
    for (int i = 0; i < 3; ++i) {
        UIButton* tab = TextButton(
            specs[i].name, tabs, kCentre, {(static_cast<float>(i) - 1) * t.tabGap, 0}, t.tabSize,
            t.buttonSprite, t.buttonFontSize, t.buttonTextColor, specs[i].key);
        specs[i].ref->Reset(tab);
        bind(tab, specs[i].action);
    }
    // The tabs are built in landscape too, only inactive, so their button references are set in
    // both layouts.
    tabs->SetActive(portrait);
    panel->tabs.Reset(tabs);

    // In portrait the arrows are placed from the top edge by portraitArrowY; in landscape they sit
    // at mid-height.
    const float arrowY = portrait ? t.portraitArrowY : 0;
    const float arrowAnchorY = portrait ? 1.0f : 0.5f;
    UIButton* left = MakeButton("Left", root, {0, arrowAnchorY}, {t.arrowInset, arrowY},
                                t.arrowSize, t.leftSprite, t.buttonFontSize, t.buttonTextColor);
    // Each arrow needs a second image named after the first: a leftSprite of "arrow" also asks for
    // "arrow_off".
    left->cannotSprite = t.leftSprite + "_off";
    left->normalSprite = t.leftSprite;
    left->highLightSprite = t.leftSprite;
    // Anchored to the right edge, so the inset is negated to point inwards: an inset of 60 leaves
    // 60 on either side of the screen.
    UIButton* right = MakeButton("Right", root, {1, arrowAnchorY}, {-t.arrowInset, arrowY},
                                 t.arrowSize, t.rightSprite, t.buttonFontSize, t.buttonTextColor);
    right->cannotSprite = t.rightSprite + "_off";
    right->normalSprite = t.rightSprite;
    right->highLightSprite = t.rightSprite;
    bind(left, &UIHistory::TurnLeft);
    bind(right, &UIHistory::TurnRight);
    panel->leftButton.Reset(left);
    panel->rightButton.Reset(right);
    UIButton* close = TextButton("Return", root, {0.5f, 0}, t.returnPosition, t.buttonSize,
                                 t.buttonSprite, t.buttonFontSize, t.buttonTextColor, t.returnKey);
    bind(close, &UIHistory::Close);
    return root;
}

engine::GameObject* ScoreTemplates::BuildShowInfo(engine::GameObject* parent) {
    const UIShowInfoTuning& t = *Current().info;
    // The message stands over the screen without taking the pointer.
    engine::GameObject* root = UIParts::Filling("HintInfo", parent);
    engine::Image* plate = Picture("Plate", root, kCentre, t.position, t.size, t.plateSprite);
    plate->color = t.plateColor;
    // The text keeps 20 clear at each side and 10 above and below: a plate of 600 by 100 leaves it
    // 560 by 80.
    engine::Text* text = Label("Text", plate->gameObject(), {0, 0}, {t.size.x - 40, t.size.y - 20},
                               t.fontSize, t.textColor);
    auto* info = root->AddComponent<UIShowInfo>();
    info->infoT.Reset(text);
    info->stayTime = t.stayTime;
    return root;
}

}  // namespace tovran
