/*
 * Builds the dialogue panel and plays a dialogue content by content. SetDialog starts at the first
 * content, SlowlyShowContent types its text, and CompleteShowContent, reached by a press or at the
 * end of the typing, shows it whole and calls Init. Init then offers either the pass button or the
 * choices, and both lead to TurnNextContent, which types the next content or, past the last one,
 * sends the dialogue's results. The panel does not close itself. Layout runs separately at the end
 * of a frame, because it depends on the canvas width.
 */
#include "ui/dialog/UIDialog.h"

#include <algorithm>
#include <string>

#include "bridge/EventManager.h"
#include "bridge/ItemUIInfo.h"
#include "data/DataHooks.h"
#include "data/Enums.h"
#include "data/LanguageManager.h"
#include "data/ListRandomUtility.h"
#include "data/RandomManager.h"
#include "data/Status.h"
#include "data/TextManager.h"
#include "data/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/BackPackManager.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

struct DialogTuning {
    engine::Vec2 panelSize{1240, 700};
    std::string panelSprite = "ui_bubble";
    engine::Color shade{0, 0, 0, 0.55f};
    engine::Vec2 iconPosition{-420, 150};
    engine::Vec2 iconSize{300, 300};
    engine::Vec2 textPosition{150, 150};
    engine::Vec2 textSize{760, 300};
    int textFontSize = 34;
    engine::Color textColor{0.17f, 0.13f, 0.2f, 1};
    engine::Vec2 choicePosition{0, -170};
    float choiceWidth = 1100;
    float narrowMargin = 320;
    float narrowFrom = 1420;
    float choiceHeight = 84;
    std::string choiceSprite = "ui_button";
    int choiceFontSize = 28;
    engine::Vec2 passPosition{0, -250};
    engine::Vec2 passSize{360, 90};
    std::string passKey = "UIDialogNext";

    void Read(UITuning& t) {
        t.Read("panelSize", panelSize);
        t.Read("panelSprite", panelSprite);
        t.Read("shade", shade);
        t.Read("iconPosition", iconPosition);
        t.Read("iconSize", iconSize);
        t.Read("textPosition", textPosition);
        t.Read("textSize", textSize);
        t.Read("textFontSize", textFontSize);
        t.Read("textColor", textColor);
        t.Read("choicePosition", choicePosition);
        t.Read("choiceWidth", choiceWidth);
        t.Read("narrowMargin", narrowMargin);
        t.Read("narrowFrom", narrowFrom);
        t.Read("choiceHeight", choiceHeight);
        t.Read("choiceSprite", choiceSprite);
        t.Read("choiceFontSize", choiceFontSize);
        t.Read("passPosition", passPosition);
        t.Read("passSize", passSize);
        t.Read("passKey", passKey);
        t.Done();
    }
};

// Loaded on the first call and kept for the rest of the run, so later changes to the tuning file
// are not picked up. Build, MakeChoiceWidget and LayOutAfterFrame all read this one copy.
const DialogTuning& Tuning() {
    static const DialogTuning t = [] {
        DialogTuning read;
        UITuning file = UITuning::Load("UIDialog");
        read.Read(file);
        return read;
    }();
    return t;
}

// Both anchors sit at the parent's centre, so pos is an offset from that centre and size is the
// full size whatever the parent measures. LayOutAfterFrame counts on this when it works out left
// and right edges around zero.
engine::RectTransform* Box(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                           engine::Vec2 size) {
    auto* rt = engine::RectTransform::Of(engine::RectTransform::CreateObject(name, parent));
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

UIButton* TextButton(const char* name, engine::GameObject* parent, engine::Vec2 pos,
                     engine::Vec2 size, const std::string& sprite, int fontSize,
                     engine::Color color) {
    engine::GameObject* g = Box(name, parent, pos, size)->gameObject();
    auto* bg = g->AddComponent<engine::Image>();
    bg->sprite = sprite;
    bg->raycastTarget = true;
    auto* toolkit = g->AddComponent<engine::Button>();
    // The label is 40 narrower than the button, 20 on each side. LayOutAfterFrame repeats this
    // inset when it resizes the choices, so the two have to change together.
    auto* label =
        Box("Label", g, {0, 0}, {size.x - 40, size.y})->gameObject()->AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->wrap = true;
    auto* button = g->AddComponent<UIButton>();
    button->button.Reset(toolkit);
    button->background.Reset(bg);
    button->text.Reset(label);
    return button;
}

}  // namespace

// Gathers what choice conditions are tested against: one Item entry for each item in the backpack,
// plus the player's own status. It is built anew on each call, so it reflects the moment of
// asking. Without a backpack or a player that part is left out, but the result is never null.
StatusPtr DialogTestStatus() {
    auto status = std::make_shared<Status>();
    if (BackPackManager* bag = BackPackManager::GetInstance())
        for (const auto& info : bag->GetAllItemUIInfo(CardOption::None, true))
            if (info && info->item) status->AddData(DataType::Item, info->item->ID, 0);
    if (UnitPtr player = DataHooks::Player()) status->AddRange(player->GetStatus());
    return status;
}

// ---- UIDialogChoice ---------------------------------------------------------

void UIDialogChoice::Init(const ChoicePtr& value) {
    choice = value;
    if (!choice) return;
    std::string label;
    TextManager* texts = TextManager::GetInstance();
    if (choice->useSkillDesc && texts) {
        label = texts->GetEventSkillDesc(choice->skillID);
    } else {
        // Without a player an empty status stands in, so the text replacement still has a status
        // object to read.
        const StatusPtr player =
            DataHooks::Player() ? DataHooks::Player()->GetStatus() : std::make_shared<Status>();
        label = LanguageManager::GetValue(choice->str);
        if (texts)
            label =
                texts->ReplaceSpecialString(label, player, player, false, false, nullptr, nullptr);
    }
    if (descT) descT->text = label;
    UIButton* button = uiButton.Get();
    if (!button) return;
    // Widgets are reused from one content to the next, so a hover left from the previous choice is
    // cleared here.
    button->mouseEnter = false;
    // A choice with no conditions, or with an empty set of them, is allowed. One whose conditions
    // fail stays visible but cannot be pressed, unless UIDialog::Init has already removed it
    // because of notSatisfiedHide.
    const bool allowed =
        !choice->conditions || !choice->conditions->HasTriggerConditions() ||
        choice->conditions->isTriggerConditionsSatisfied(DialogTestStatus(), nullptr);
    button->SetInteractable(allowed);
}

void UIDialogChoice::OnClick() {
    UIButton* button = uiButton.Get();
    if (!choice || (button && !button->interactable)) return;
    UIDialog* panel = uiDialog.Get();
    // Locking comes before the results are sent: a second press then fails the interactable check
    // above, so one content cannot give its results twice or skip the next content. The buttons
    // come back when Init runs for the next set of choices.
    if (panel) panel->LockChoices();
    if (choice->results) EventManager::Status(choice->results);
    if (panel) panel->TurnNextContent();
}

// ---- UIDialog ---------------------------------------------------------------

UIDialog* UIDialog::Build(engine::GameObject* parent) {
    const DialogTuning& t = Tuning();
    engine::GameObject* root = engine::RectTransform::CreateObject("UIDialog", parent);
    auto* rt = engine::RectTransform::Of(root);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // A shade over the screen takes every press: the board waits.
    auto* shade = root->AddComponent<engine::Image>();
    shade->color = t.shade;
    shade->raycastTarget = true;
    engine::GameObject* box = Box("Box", root, {0, 0}, t.panelSize)->gameObject();
    box->AddComponent<engine::Image>()->sprite = t.panelSprite;
    auto* icon =
        Box("Icon", box, t.iconPosition, t.iconSize)->gameObject()->AddComponent<engine::Image>();
    auto* text =
        Box("Text", box, t.textPosition, t.textSize)->gameObject()->AddComponent<engine::Text>();
    text->fontSize = t.textFontSize;
    text->color = t.textColor;
    text->wrap = true;
    text->alignment = engine::TextAnchor::MiddleLeft;
    // Pressing the text while it types shows it whole.
    UIButton* complete =
        TextButton("Complete", box, t.textPosition, t.textSize, "", 1, t.textColor);
    complete->background->color = {0, 0, 0, 0};
    complete->playSound = false;
    // The container has no height of its own. CreateUIDialogChoice spreads the choices above and
    // below its centre.
    engine::GameObject* choices =
        Box("Choices", box, t.choicePosition, {t.choiceWidth, 0})->gameObject();
    UIButton* pass = TextButton("Pass", box, t.passPosition, t.passSize, t.choiceSprite,
                                t.choiceFontSize, t.textColor);
    pass->text->text = LanguageManager::GetValue(t.passKey);
    auto* panel = root->AddComponent<UIDialog>();
    panel->dialogText.Reset(text);
    panel->iconI.Reset(icon);
    panel->choiceT.Reset(choices);
    panel->passButton.Reset(pass->gameObject());
    panel->completeButton.Reset(complete->gameObject());
    // The listeners hold a Ref and look the panel up at each press, so a press that comes after
    // the panel is gone does nothing.
    engine::Ref<UIDialog> self(panel);
    pass->button->onClick.AddListener([self] {
        if (UIDialog* d = self.Get()) d->TurnNextContent();
    });
    complete->button->onClick.AddListener([self] {
        if (UIDialog* d = self.Get()) d->CompleteShowContent();
    });
    // Both start hidden. SlowlyShowContent turns on the Complete button while text is typed, and
    // Init turns on the pass button when a content has no choices.
    pass->gameObject()->SetActive(false);
    complete->gameObject()->SetActive(false);
    return panel;
}

// Gives an empty string when there is no dialogue, when the index is out of range or when the
// content is null, so callers can use the result without checks of their own.
std::string UIDialog::ContentText() const {
    if (!dialog || contentIndex < 0 || contentIndex >= static_cast<int>(dialog->contents.size()))
        return {};
    const ContentPtr& content = dialog->contents[static_cast<size_t>(contentIndex)];
    return content ? LanguageManager::GetValue(content->str) : std::string();
}

void UIDialog::SetDialog(const DialogPtr& value) {
    if (!value) return;
    dialog = value;
    contentIndex = 0;
    if (engine::Text* text = dialogText.Get()) {
        text->text.clear();
        text->gameObject()->SetActive(true);
    }
    // The picture comes from the first content and stays for the whole dialogue, as
    // TurnNextContent does not touch it. With no picture the object is switched off, which also
    // lets the layout give its room to the text.
    if (engine::Image* icon = iconI.Get()) {
        const ContentPtr first = dialog->contents.empty() ? nullptr : dialog->contents.front();
        icon->gameObject()->SetActive(first && !first->icon.empty());
        if (first) icon->sprite = first->icon;
    }
    // Stopping by name first keeps two typing sequences from writing to the same label.
    // WaitsForPlayer asks for the same name, so the spelling has to match there too.
    StopSequence("SlowlyShowContent");
    StartSequence("SlowlyShowContent", SlowlyShowContent(ContentText()));
    // Marks the dialogue as talked as soon as it is opened, not when it ends.
    // DialogManager::SetAllDialogState looks only at dialogues in the Start state, so it leaves
    // this one alone from now on.
    dialog->state = DialogState::Talked;
}

// Takes the text by value because the sequence goes on after the caller has returned, when a
// reference to the caller's temporary string would no longer be valid.
engine::Sequence UIDialog::SlowlyShowContent(std::string text) {
    if (engine::GameObject* c = completeButton.Get()) c->SetActive(true);
    if (engine::GameObject* p = passButton.Get()) p->SetActive(false);
    if (engine::GameObject* c = choiceT.Get()) c->SetActive(false);
    std::string shown;
    // Whole characters: a multi-byte character appears at once.
    for (size_t i = 0; i < text.size();) {
        // The first byte of a UTF-8 character tells its length: 0x41 is one byte, 0xC3 starts two,
        // 0xE4 three and 0xF0 four. If the text ends in the middle of a character, substr takes
        // what is left and the loop ends.
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        shown += text.substr(i, n);
        i += n;
        if (engine::Text* label = dialogText.Get()) label->text = shown;
        co_await engine::WaitSeconds{kTypeStep};
    }
    // This call stops the very sequence it is made from, so it has to remain the last step.
    CompleteShowContent();
}

void UIDialog::CompleteShowContent() {
    if (engine::GameObject* c = completeButton.Get()) c->SetActive(false);
    // Without this stop, a press in the middle of the text would show it whole, and the next
    // typing step would put the shorter text back.
    StopSequence("SlowlyShowContent");
    if (engine::Text* label = dialogText.Get()) label->text = ContentText();
    Init();
}

void UIDialog::Init() {
    if (!dialog || contentIndex >= static_cast<int>(dialog->contents.size())) return;
    const ContentPtr& content = dialog->contents[static_cast<size_t>(contentIndex)];
    // Nothing to choose, so the pass button is the way on.
    if (!content || content->choices.empty()) {
        if (engine::GameObject* c = choiceT.Get()) c->SetActive(false);
        if (engine::GameObject* p = passButton.Get()) p->SetActive(true);
        SetDeviceOrientationState();
        return;
    }
    // Fixed choices take no part in the shuffle or the random count, and are added after the
    // others, so they stand at the bottom in their own order.
    std::vector<ChoicePtr> fixed, others;
    for (const ChoicePtr& c : content->choices)
        if (c) (c->isFixed ? fixed : others).push_back(c);
    // The interface draws from an unseeded stream: which choices a dialogue
    // offers never moves a seeded run's draws.
    if (content->isRandomShow) {
        std::vector<ChoicePtr> shuffled;
        // Moves one entry at a time, picked by index, from others to shuffled until none is left.
        // The index has to be below the current size, which shrinks each round. Without a random
        // manager it is 0 each time and the order stays as it was.
        while (!others.empty()) {
            RandomManager* random = RandomManager::GetInstance();
            const int k =
                random ? random->RandomRange0(static_cast<int>(others.size()), SeedKey::Music) : 0;
            shuffled.push_back(others[static_cast<size_t>(k)]);
            others.erase(others.begin() + k);
        }
        others = std::move(shuffled);
    }
    if (content->isRandomCount && content->randomCount > 0)
        others = ListRandomUtility::GetRandom(others, content->randomCount,
                                              static_cast<int>(SeedKey::Music), false);
    others.insert(others.end(), fixed.begin(), fixed.end());
    const StatusPtr test = DialogTestStatus();
    // Hiding comes after the random draw, so a hidden choice is not replaced by another. If three
    // were drawn, one fixed choice was added and one of the four is hidden, three are shown.
    std::erase_if(others, [&test](const ChoicePtr& c) {
        return c->notSatisfiedHide && c->conditions && c->conditions->HasTriggerConditions() &&
               !c->conditions->isTriggerConditionsSatisfied(test, nullptr);
    });
    CreateUIDialogChoice(others);
    if (engine::GameObject* p = passButton.Get()) p->SetActive(false);
    SetDeviceOrientationState();
}

// Adds one widget to the pool. Position, choice and owning panel are set by CreateUIDialogChoice,
// and the final width by LayOutAfterFrame.
UIDialogChoice* UIDialog::MakeChoiceWidget() {
    const DialogTuning& t = Tuning();
    const int index = static_cast<int>(uiDialogChoices.size());
    const std::string name = "Choice" + std::to_string(index);
    UIButton* button =
        TextButton(name.c_str(), choiceT.Get(), {0, 0}, {t.choiceWidth, t.choiceHeight},
                   t.choiceSprite, t.choiceFontSize, t.textColor);
    auto* widget = button->gameObject()->AddComponent<UIDialogChoice>();
    widget->uiButton.Reset(button);
    widget->descT.Reset(button->text.Get());
    engine::Ref<UIDialogChoice> self(widget);
    button->button->onClick.AddListener([self] {
        if (UIDialogChoice* c = self.Get()) c->OnClick();
    });
    uiDialogChoices.emplace_back(widget);
    return widget;
}

// The widgets form a pool that grows to the largest number of choices needed so far. Surplus
// widgets are switched off and kept for a later content.
void UIDialog::CreateUIDialogChoice(const std::vector<ChoicePtr>& choices) {
    if (engine::GameObject* c = choiceT.Get()) c->SetActive(true);
    const size_t n = choices.size();
    while (uiDialogChoices.size() < n) MakeChoiceWidget();
    for (size_t i = 0; i < uiDialogChoices.size(); ++i) {
        UIDialogChoice* w = uiDialogChoices[i].Get();
        if (!w) continue;
        w->gameObject()->SetActive(i < n);
        if (i >= n) continue;
        // Centres the column on the container, first choice on top. Three choices stand at +1, 0
        // and -1 times kChoicePitch, two at +0.5 and -0.5.
        const float y =
            static_cast<float>(n - 1) * kChoicePitch * 0.5f - kChoicePitch * static_cast<float>(i);
        if (auto* rt = engine::RectTransform::Of(w->gameObject())) rt->SetAnchoredPosition({0, y});
        w->uiDialog.Reset(this);
        w->Init(choices[i]);
    }
}

void UIDialog::LockChoices() {
    for (const engine::Ref<UIDialogChoice>& w : uiDialogChoices)
        if (w && w->uiButton) w->uiButton->SetInteractable(false);
}

// False while text is still being typed, even though a press could complete it. After that it is
// true when the choices or the pass button are switched on.
bool UIDialog::WaitsForPlayer() const {
    if (IsSequenceRunning("SlowlyShowContent")) return false;
    const engine::GameObject* choices = choiceT.Get();
    const engine::GameObject* pass = passButton.Get();
    return (choices && choices->activeSelf()) || (pass && pass->activeSelf());
}

// Returns the choices in their order on screen, read from the active widgets, so it reflects what
// was left after drawing and hiding.
std::vector<ChoicePtr> UIDialog::ShownChoices() const {
    std::vector<ChoicePtr> shown;
    for (const engine::Ref<UIDialogChoice>& w : uiDialogChoices)
        if (w && w->gameObject()->activeSelf()) shown.push_back(w->choice);
    return shown;
}

// Runs Init again on the visible widgets, so that labels and conditions follow a changed status or
// backpack. It does not draw again: a choice that was hidden does not return. It also makes
// allowed choices pressable again after LockChoices.
void UIDialog::UpdateChoices() {
    for (const engine::Ref<UIDialogChoice>& w : uiDialogChoices)
        if (w && w->gameObject()->activeSelf()) w->Init(w->choice);
}

// With two contents, the first call moves the index from 0 to 1 and types the second text; the
// next moves it to 2 and sends the dialogue's results. The index then stays past the end, where
// ContentText gives an empty string and Init does nothing.
void UIDialog::TurnNextContent() {
    if (!dialog) return;
    ++contentIndex;
    if (contentIndex >= static_cast<int>(dialog->contents.size())) {
        if (engine::GameObject* p = passButton.Get()) p->SetActive(false);
        if (dialog->results) EventManager::Status(dialog->results);
        return;
    }
    StopSequence("SlowlyShowContent");
    StartSequence("SlowlyShowContent", SlowlyShowContent(ContentText()));
}

// Restarting the sequence turns several requests within one frame into a single layout.
void UIDialog::SetDeviceOrientationState() {
    StopSequence("LayOutAfterFrame");
    StartSequence("LayOutAfterFrame", LayOutAfterFrame());
}

engine::Sequence UIDialog::LayOutAfterFrame() {
    co_await engine::WaitEndOfFrame{};
    const DialogTuning& t = Tuning();
    engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
    auto* canvasRect = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    // Without a canvas the width counts as narrowFrom, which selects the wide layout. With the
    // defaults, a canvas 1080 wide gives choices of 1080 - 320 = 760, and one 1920 wide gives
    // 1100. At 1420 both rules give 1100, so the width does not jump there.
    const float width = canvasRect ? canvasRect->rect().width : t.narrowFrom;
    // A narrow canvas (portrait) keeps the choices inside the screen.
    const float area =
        std::min(width < t.narrowFrom ? width - t.narrowMargin : t.choiceWidth, width - 80);
    if (auto* rt = choiceT ? engine::RectTransform::Of(choiceT.Get()) : nullptr)
        rt->SetSizeDelta({area, rt->sizeDelta().y});
    // Switched-off widgets are resized as well, so the whole pool keeps one width.
    for (const engine::Ref<UIDialogChoice>& w : uiDialogChoices) {
        if (!w) continue;
        if (auto* rt = engine::RectTransform::Of(w->gameObject()))
            rt->SetSizeDelta({area, t.choiceHeight});
        if (w->descT)
            if (auto* rt = engine::RectTransform::Of(w->descT->gameObject()))
                rt->SetSizeDelta({area - 40, t.choiceHeight});
    }
    // The box keeps inside the canvas; the picture stands at its left edge
    // and the text fills the rest of the row.
    engine::GameObject* box = choiceT ? choiceT->transform()->parent()->gameObject() : nullptr;
    // On a canvas 1080 wide the box is 1040 and left is -480. The 300 wide picture is then centred
    // at -330 and the text runs from -140 to 480, which is 620 wide and centred at 170.
    const float boxWidth = std::min(t.panelSize.x, width - 40);
    if (auto* rt = box ? engine::RectTransform::Of(box) : nullptr)
        rt->SetSizeDelta({boxWidth, t.panelSize.y});
    const float left = -boxWidth * 0.5f + 40;
    float textLeft = left;
    // Without a visible picture textLeft stays at the left margin, so in the same 1040 box the
    // text is 960 wide and centred at 0.
    if (engine::Image* icon = iconI.Get(); icon && icon->gameObject()->activeSelf()) {
        if (auto* rt = engine::RectTransform::Of(icon->gameObject()))
            rt->SetAnchoredPosition({left + t.iconSize.x * 0.5f, t.iconPosition.y});
        textLeft = left + t.iconSize.x + 40;
    }
    const float textRight = boxWidth * 0.5f - 40;
    if (engine::Text* text = dialogText.Get())
        if (auto* rt = engine::RectTransform::Of(text->gameObject())) {
            rt->SetAnchoredPosition({(textLeft + textRight) * 0.5f, t.textPosition.y});
            rt->SetSizeDelta({textRight - textLeft, t.textSize.y});
        }
    // The Complete button follows the text's new place and size, so that pressing anywhere on the
    // text still completes it.
    if (engine::GameObject* c = completeButton.Get())
        if (auto* rt = engine::RectTransform::Of(c)) {
            rt->SetAnchoredPosition({(textLeft + textRight) * 0.5f, t.textPosition.y});
            rt->SetSizeDelta({textRight - textLeft, t.textSize.y});
        }
}

}  // namespace tovran
