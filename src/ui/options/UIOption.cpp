/*
 * Builds the options panel, puts the stored settings on its controls and applies each change the
 * player makes. Build creates the controls, lays them out and returns the panel; Init then loads
 * the values, takes the pause if a run is on and lays the panel out again. A click on a drop entry
 * goes through UIOptionItem to the matching On...Change method, which applies the choice, stores
 * it and closes the list. Rows, buttons and texts are kept as Refs, so turning the screen or
 * changing the language updates them in place. The pause is held through holdsPause_ and must be
 * given back once, whichever way the panel goes.
 */
#include "ui/options/UIOption.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "battle/GameManager.h"
#include "bridge/EventManager.h"
#include "data/DataManager.h"
#include "data/LanguageDB.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "run/ArchiveManager.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "ui/battle/UIFightPanel.h"
#include "ui/options/OptionParts.h"
#include "ui/options/UIOptionCell.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/CanvasAutoMatch.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

using engine::Color;
using engine::Vec2;
// Anchor shared by the centred controls, so their positions count from the middle of the panel: x
// grows to the right, y grows upward.
constexpr Vec2 kCentre{0.5f, 0.5f};

// Sizes, colours, keys and choices of the panel, each with a default that Read offers to the
// tuning file under the member's own name. A new member needs its line in Read too, or the file
// cannot change it.
struct OptionTuning {
    OptionParts::Backdrop backdrop;
    Vec2 size{1500, 900};
    Vec2 portraitSize{900, 1560};
    std::string titleKey = "UIOptionTitle";
    int titleFontSize = 50;
    Color titleColor{1, 0.92f, 0.75f, 1};
    float titleY = 380, portraitTitleY = 700;
    // Landscape: two columns of five rows; portrait: one column of ten.
    float columnX = 370;
    // With a gap of 100, five landscape rows lie at 250, 150, 50, -50 and -150, above the buttons
    // at -340. Ten portrait rows run from 560 down to -340, above the buttons at -500. Moving one
    // of these values means checking the others.
    float firstRowY = 250, portraitFirstRowY = 560;
    float rowGap = 100;
    float labelWidth = 300, portraitLabelWidth = 380;
    float controlWidth = 320;
    float rowHeight = 64;
    int fontSize = 30;
    Color textColor{1, 1, 1, 1};
    Color trackColor{0.3f, 0.28f, 0.34f, 1};
    Color fillColor{0.79f, 0.64f, 0.36f, 1};
    Color handleColor{1, 0.95f, 0.85f, 1};
    // The handle while the pointer is on its slider.
    Color handleOnColor{1, 0.85f, 0.3f, 1};
    float trackHeight = 20;
    Vec2 handleSize{34, 44};
    std::string dropSprite = "ui_button";
    Color dropTextColor{0.17f, 0.13f, 0.2f, 1};
    Color listColor{0.18f, 0.16f, 0.22f, 0.98f};
    float itemHeight = 56;
    Color itemOnColor{1, 0.85f, 0.3f, 1};
    Color itemOffColor{1, 1, 1, 1};
    std::string boxSprite = "ui_option_box";
    std::string markSprite = "ui_option_mark";
    Vec2 boxSize{56, 56};
    std::string buttonSprite = "ui_button";
    Vec2 buttonSize{300, 80};
    int buttonFontSize = 30;
    Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};
    float buttonsY = -340, portraitButtonsY = -500;
    // Measured from centre to centre: buttons 300 wide at a gap of 350 leave 50 between them.
    // Portrait widens the gap by 1.2 in the layout code.
    float buttonGap = 350, portraitButtonRowGap = 120;
    // The position in this list matters beyond the display: the stored screen choice is an index,
    // two more than the position here. Reordering the sizes changes what an existing save means.
    std::vector<std::string> screenSizes{"1280x720", "1600x900", "1920x1080"};
    // Unlike the window sizes, a frame rate is stored as its value, so reordering this list leaves
    // saved choices intact.
    std::vector<float> frameRates{30, 60, 120, 144};

    void Read(UITuning& t) {
        backdrop.Read(t);
        t.Read("size", size);
        t.Read("portraitSize", portraitSize);
        t.Read("titleKey", titleKey);
        t.Read("titleFontSize", titleFontSize);
        t.Read("titleColor", titleColor);
        t.Read("titleY", titleY);
        t.Read("portraitTitleY", portraitTitleY);
        t.Read("columnX", columnX);
        t.Read("firstRowY", firstRowY);
        t.Read("portraitFirstRowY", portraitFirstRowY);
        t.Read("rowGap", rowGap);
        t.Read("labelWidth", labelWidth);
        t.Read("portraitLabelWidth", portraitLabelWidth);
        t.Read("controlWidth", controlWidth);
        t.Read("rowHeight", rowHeight);
        t.Read("fontSize", fontSize);
        t.Read("textColor", textColor);
        t.Read("trackColor", trackColor);
        t.Read("fillColor", fillColor);
        t.Read("handleColor", handleColor);
        t.Read("handleOnColor", handleOnColor);
        t.Read("trackHeight", trackHeight);
        t.Read("handleSize", handleSize);
        t.Read("dropSprite", dropSprite);
        t.Read("dropTextColor", dropTextColor);
        t.Read("listColor", listColor);
        t.Read("itemHeight", itemHeight);
        t.Read("itemOnColor", itemOnColor);
        t.Read("itemOffColor", itemOffColor);
        t.Read("boxSprite", boxSprite);
        t.Read("markSprite", markSprite);
        t.Read("boxSize", boxSize);
        t.Read("buttonSprite", buttonSprite);
        t.Read("buttonSize", buttonSize);
        t.Read("buttonFontSize", buttonFontSize);
        t.Read("buttonTextColor", buttonTextColor);
        t.Read("buttonsY", buttonsY);
        t.Read("portraitButtonsY", portraitButtonsY);
        t.Read("buttonGap", buttonGap);
        t.Read("portraitButtonRowGap", portraitButtonRowGap);
        t.Read("screenSizes", screenSizes);
        t.Read("frameRates", frameRates);
        t.Done();
    }
};

// Read once per process: the window sizes are needed at every start, before
// any panel exists.
const OptionTuning& Tuning() {
    return OptionParts::CachedTuning<OptionTuning>("UIOption");
}

using OptionParts::Place;
using OptionParts::Portrait;

// Turns texts such as "1600x900" into a width and a height, keeping the text itself as the name
// shown in the list. "1600" yields one number instead of two and is left out, as is a zero or
// negative side, so the result may be shorter than the list in the file or even empty.
std::vector<ScreenSize> WindowSizes(const OptionTuning& t) {
    std::vector<ScreenSize> sizes;
    for (const std::string& s : t.screenSizes) {
        ScreenSize size{s, 0, 0};
        if (std::sscanf(s.c_str(), "%dx%d", &size.width, &size.height) != 2 || size.width <= 0 ||
            size.height <= 0) {
            engine::Log::Error("ui/UIOption.json: field screenSizes: \"" + s +
                               "\" is not WIDTHxHEIGHT; left out");
            continue;
        }
        sizes.push_back(size);
    }
    return sizes;
}

// Whole rates for the list: a fraction is cut off, so 59.9 becomes 59.
std::vector<int> FrameRates(const OptionTuning& t) {
    std::vector<int> rates;
    for (float f : t.frameRates) {
        if (f >= 1)
            rates.push_back(static_cast<int>(f));
        else
            engine::Log::Error("ui/UIOption.json: field frameRates: a rate below 1 is left out");
    }
    // The list must offer at least one rate, so 60 stands in when none was usable.
    if (rates.empty()) rates.push_back(60);
    return rates;
}

// A button whose label keeps its colour when the pointer comes and goes.
UIButton* MakeOptionButton(engine::GameObject* parent, const char* name, Vec2 size,
                           const std::string& sprite, int fontSize, Color textColor) {
    UIButton* b =
        UIParts::MakeButton(name, parent, kCentre, {0, 0}, size, sprite, fontSize, textColor);
    // Both hover colours are set to the text colour, so the button's colour change on enter and
    // exit has no visible effect.
    b->enterColor = b->exitColor = textColor;
    return b;
}

// Ties a button to a UIOption method without arguments. The listener holds a Ref and asks it at
// each click, so a click that arrives when the panel is gone does nothing.
template <class F>
void OnClick(UIButton* b, UIOption* panel, F f) {
    engine::Ref<UIOption> self(panel);
    b->button->onClick.AddListener([self, f] {
        if (UIOption* p = self.Get()) (p->*f)();
    });
}

}  // namespace

// One shared set of volume callbacks for the whole process. A callback left empty makes the panel
// read or write the saved volume directly instead.
OptionAudio& OptionAudio::Get() {
    static OptionAudio audio;
    return audio;
}

// ---- Building -------------------------------------------------------------------

UIOption* UIOption::Build(engine::GameObject* parent) {
    // The tuning is cached, so the lambdas below can keep using this reference while the panel is
    // built.
    const OptionTuning& t = Tuning();
    engine::GameObject* root = UIParts::Filling("Option", parent);
    engine::Image* plate = OptionParts::BuildBackdrop(root, t.backdrop, t.size);

    auto* panel = root->AddComponent<UIOption>();
    panel->plate.Reset(plate->gameObject());
    // The item height, sizes and rates are copied to the panel before the drop lists are filled at
    // the end of Build, because filling them reads these members.
    panel->itemHeight = t.itemHeight;
    panel->screenSizes = WindowSizes(t);
    panel->frameRates = FrameRates(t);

    engine::Text* title =
        UIParts::Label("Title", root, {0, t.titleY}, {1000, 80}, t.titleFontSize, t.titleColor);
    panel->AddText(title, t.titleKey);
    // The title is rows[0] and has no control. The layout places it on its own, and the loops over
    // the setting rows start at 1.
    panel->rows.push_back({engine::Ref<engine::GameObject>(title->gameObject()), {}});

    // Adds one setting: a translated label on the left and its control. The order of these calls
    // is the order on screen, since the layout derives each position from the index in rows; the
    // position given here is only a placeholder.
    auto row = [&](const char* labelName, const std::string& key, engine::GameObject* control) {
        engine::Text* label =
            UIParts::Label(labelName, root, {0, 0}, {t.labelWidth, t.rowHeight}, t.fontSize,
                           t.textColor, engine::TextAnchor::MiddleLeft);
        panel->AddText(label, key);
        panel->rows.push_back({engine::Ref<engine::GameObject>(label->gameObject()),
                               engine::Ref<engine::GameObject>(control)});
    };
    // A slider made of a track with a fill and a handle. The track object carries the Slider and
    // is also what the row places, so fill and handle move along as its children.
    auto slider = [&](const char* name) {
        engine::Image* track = UIParts::Picture(name, root, kCentre, {0, 0},
                                                {t.controlWidth, t.trackHeight}, "", true);
        track->color = t.trackColor;
        engine::GameObject* g = track->gameObject();
        engine::GameObject* fill = UIParts::Filling("Fill", g);
        fill->AddComponent<engine::Image>()->color = t.fillColor;
        // The fill takes no pointer hits, so a press on the coloured part still reaches the track
        // beneath it.
        fill->GetComponent<engine::Image>()->raycastTarget = false;
        engine::Image* handle =
            UIParts::Picture("Handle", g, {0, 0.5f}, {0, 0}, t.handleSize, "", false);
        handle->color = t.handleColor;
        auto* s = g->AddComponent<engine::Slider>();
        s->fillRect.Reset(fill);
        s->handleRect.Reset(handle->gameObject());
        auto* cell = g->AddComponent<UIOptionCell>();
        cell->full.Reset(handle);
        cell->onColor = t.handleOnColor;
        cell->offColor = t.handleColor;
        engine::Ref<UIOptionCell> cellRef(cell);
        // Tells the cell about a value change. The volume listeners are added separately further
        // down, as each slider feeds a different setting.
        s->onValueChanged.AddListener([cellRef](float) {
            if (UIOptionCell* c = cellRef.Get()) c->OnValueChange();
        });
        return s;
    };
    engine::Slider* music = slider("MusicVolume");
    row("MusicLabel", "UIOptionMusic", music->gameObject());
    engine::Slider* sound = slider("SoundVolume");
    row("SoundLabel", "UIOptionSound", sound->gameObject());
    panel->musicSlider.Reset(music);
    panel->audioSlider.Reset(sound);
    engine::Ref<UIOption> self(panel);
    // Runs on each change of the value, so the volume follows the handle while it is dragged. Init
    // sets the value without notifying and therefore does not come through here.
    music->onValueChanged.AddListener([self](float) {
        if (UIOption* p = self.Get()) p->OnMusicValueChange();
    });
    sound->onValueChanged.AddListener([self](float) {
        if (UIOption* p = self.Get()) p->OnAudioValueChange();
    });

    // The drop lists: a button showing the current value, and its list.
    auto drop = [&](const char* name, const char* labelName, const std::string& key,
                    void (UIOption::*open)(), engine::Ref<engine::Text>& shown,
                    engine::Ref<engine::GameObject>& content, const char* listName) {
        // The name given here is also how OpenList finds the button under which the list must
        // hang. Renaming "Language", "Screen" or "FrameRate" here without changing OpenList would
        // leave that list at the centre of the panel.
        UIButton* b = MakeOptionButton(root, name, {t.controlWidth, t.rowHeight}, t.dropSprite,
                                       t.fontSize, t.dropTextColor);
        OnClick(b, panel, open);
        shown.Reset(b->text.Get());
        row(labelName, key, b->gameObject());
        engine::Image* list = UIParts::Picture(listName, root, kCentre, {0, 0},
                                               {t.controlWidth, t.itemHeight}, "", true);
        list->color = t.listColor;
        // With the pivot at the middle of its top edge, the list keeps its top in place and grows
        // downward when BuildList changes its height.
        engine::RectTransform::Of(list->gameObject())->SetPivot({0.5f, 1});
        list->gameObject()->SetActive(false);
        content.Reset(list->gameObject());
    };
    drop("Language", "LanguageLabel", "UIOptionLanguage", &UIOption::ChooseLanguage,
         panel->languageT, panel->languageContent, "LanguageList");
    // A browser page has neither window modes nor a frame rate of its own.
    if (!engine::kInBrowser) {
        // Without these two rows the toggles move up in the layout. screenContent, screenT and
        // their frame rate counterparts then stay empty, which is why the list code checks them
        // for null.
        drop("Screen", "ScreenLabel", "UIOptionScreen", &UIOption::ChooseScreen, panel->screenT,
             panel->screenContent, "ScreenList");
        drop("FrameRate", "FrameRateLabel", "UIOptionFrameRate", &UIOption::ChooseFrameRate,
             panel->frameRateT, panel->frameRateContent, "FrameRateList");
    }

    // A check box: a button without text, with a mark on top that is shown or hidden as the flag
    // changes. The click only runs the flip method; that method updates the mark.
    auto toggle = [&](const char* name, const char* labelName, const std::string& key,
                      void (UIOption::*flip)(), engine::Ref<engine::GameObject>& mark) {
        UIButton* box =
            MakeOptionButton(root, name, t.boxSize, t.boxSprite, t.fontSize, t.textColor);
        box->text->text.clear();
        engine::Image* m =
            UIParts::Picture("Mark", box->gameObject(), kCentre, {0, 0}, t.boxSize, t.markSprite);
        mark.Reset(m->gameObject());
        OnClick(box, panel, flip);
        row(labelName, key, box->gameObject());
    };
    toggle("CardSpeedUp", "CardSpeedUpLabel", "UIOptionCardSpeed", &UIOption::SetCardSpeedUp,
           panel->cardClickMark);
    toggle("CameraShake", "CameraShakeLabel", "UI310", &UIOption::SetShakeMark, panel->shakeMark);
    toggle("DesFollow", "DesFollowLabel", "UIOptionFollow", &UIOption::SetDetailFollow,
           panel->followMark);
    toggle("HideKeyInfo", "HideKeyInfoLabel", "UIOptionHideKeyInfo", &UIOption::SetHideKeyInfoMark,
           panel->hideKeyInfoMark);
    toggle("SaveMode", "SaveModeLabel", "UIOptionSaveMode", &UIOption::SetSaveModeMark,
           panel->saveModeMark);

    // Adds a button to the bottom group. It joins the buttons list rather than rows, since these
    // buttons are spaced by how many of them are showing.
    auto button = [&](const char* name, const std::string& key, void (UIOption::*act)()) {
        UIButton* b = MakeOptionButton(root, name, t.buttonSize, t.buttonSprite, t.buttonFontSize,
                                       t.buttonTextColor);
        panel->AddText(b->text.Get(), key);
        OnClick(b, panel, act);
        panel->buttons.push_back(engine::Ref<engine::GameObject>(b->gameObject()));
        return b;
    };
    button("Help", "UIOptionHelp", &UIOption::OpenHelp);
    button("Hotkey", "UIOptionHotkey", &UIOption::OpenHotkey);
    UIButton* back = button("ReturnMain", "UIOptionReturnMain", &UIOption::ReturnMain);
    // Kept apart from the others because Init hides it when the panel is opened from the main
    // menu.
    panel->returnMainButton.Reset(back->gameObject());
    button("Return", "UIOptionReturn", &UIOption::Return);

    // Clicking beside an open list closes it; it lies just beneath the list.
    engine::GameObject* catcher = UIParts::Filling("CloseContent", root);
    // Fully transparent, yet still an image that can receive the click. It covers the panel only
    // while a list is open.
    catcher->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    auto* catcherButton = catcher->AddComponent<engine::Button>();
    catcherButton->onClick.AddListener([self] {
        if (UIOption* p = self.Get()) p->CloseContent();
    });
    catcher->SetActive(false);
    panel->closeContent.Reset(catcher);

    // The screen and frame rate lists can be filled now; the language list waits for Init. The
    // layout comes last because it needs the finished rows and buttons.
    panel->SetWindowDrop();
    panel->SetFrameRateDrop();
    panel->SetDeviceOrientationState();
    return panel;
}

// Sets a text in the current language and remembers its key, so that OnLanguageSelectedEvent can
// look it up again. A text set without this call keeps its old language unless other code
// refreshes it.
void UIOption::AddText(engine::Text* text, const std::string& key) {
    if (!text) return;
    text->text = LanguageManager::GetValue(key);
    texts_.emplace_back(engine::Ref<engine::Text>(text), key);
}

// Places everything for the current orientation. It can be called again at will, since positions
// are computed from the tuning and the row index, never from where things were before. It also
// closes an open list.
void UIOption::SetDeviceOrientationState() {
    const OptionTuning& t = Tuning();
    portrait_ = Portrait();
    laidOut_ = true;
    if (auto* rt = engine::RectTransform::Of(plate.Get()))
        rt->SetSizeDelta(portrait_ ? t.portraitSize : t.size);
    if (!rows.empty()) Place(rows[0].label.Get(), {0, portrait_ ? t.portraitTitleY : t.titleY});
    const float labelWidth = portrait_ ? t.portraitLabelWidth : t.labelWidth;
    const float gap = 20;
    for (size_t i = 1; i < rows.size(); ++i) {
        // The row number without the title. In landscape, 0 to 4 fill the left column and 5 onward
        // the right one: row 7 goes right, at 250 - 2 * 100 = 50.
        const int k = static_cast<int>(i) - 1;
        float centre = 0, y = 0;
        if (portrait_) {
            y = t.portraitFirstRowY - t.rowGap * static_cast<float>(k);
        } else {
            centre = k < 5 ? -t.columnX : t.columnX;
            y = t.firstRowY - t.rowGap * static_cast<float>(k % 5);
        }
        // Left edge of label, gap and control taken as one block around the column's centre. In
        // the left landscape column that is -370 - (300 + 20 + 320) / 2 = -690, which puts the
        // label's centre at -540 and a slider's at -210.
        const float left = centre - (labelWidth + gap + t.controlWidth) / 2;
        if (engine::GameObject* label = rows[i].label.Get()) {
            engine::RectTransform::Of(label)->SetSizeDelta({labelWidth, t.rowHeight});
            Place(label, {left + labelWidth / 2, y});
        }
        if (engine::GameObject* control = rows[i].control.Get()) {
            // A check box sits at the left of the control column.
            const float w = engine::RectTransform::Of(control)->sizeDelta().x;
            Place(control, {left + labelWidth + gap + w / 2, y});
        }
    }
    // The buttons of the run's controls: one row in landscape, two in portrait.
    std::vector<engine::GameObject*> shown;
    // Hidden buttons take up no space, so a button has to be shown or hidden before the layout
    // runs. Init keeps to that order.
    for (const auto& b : buttons)
        if (b && b->activeSelf()) shown.push_back(b.Get());
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        if (portrait_) {
            const int perRow = 2;
            const int rowIndex = i / perRow, col = i % perRow;
            // An incomplete last row is centred by its own count. With three buttons, the first
            // two lie at -210 and 210, and the third alone at 0, one row lower at -620.
            const int inRow = std::min(perRow, n - rowIndex * perRow);
            const float x = (static_cast<float>(col) - (inRow - 1) / 2.0f) * t.buttonGap * 1.2f;
            Place(shown[static_cast<size_t>(i)],
                  {x, t.portraitButtonsY - t.portraitButtonRowGap * static_cast<float>(rowIndex)});
        } else {
            // Spreads the row evenly around the centre: four buttons lie at -525, -175, 175 and
            // 525, three at -350, 0 and 350.
            const float x = (static_cast<float>(i) - (n - 1) / 2.0f) * t.buttonGap;
            Place(shown[static_cast<size_t>(i)], {x, t.buttonsY});
        }
    }
    // An open list was placed under its button's earlier position, so it is closed rather than
    // left hanging in the wrong place.
    CloseContent();
}

void UIOption::LateUpdate() {
    // Compares the orientation each frame but lays out only when it has turned. laidOut_ holds
    // this back until a first layout has set portrait_.
    if (laidOut_ && Portrait() != portrait_) SetDeviceOrientationState();
}

// ---- Lifecycle ----------------------------------------------------------------------

void UIOption::OnEnable() {
    // Must stay paired with the Leave in OnDisable, so that a disabled panel is no longer called
    // when the language changes.
    EventManager::OnLanguageSelectedEvent.Join(this, &UIOption::OnLanguageSelectedEvent);
}

void UIOption::OnDisable() {
    EventManager::OnLanguageSelectedEvent.Leave(this, &UIOption::OnLanguageSelectedEvent);
    // However the panel goes (Return, a change of scene, a destroyed
    // canvas), the pause it holds goes with it.
    if (holdsPause_)
        if (UIManager* ui = UIManager::GetInstance()) ui->ContinuePlay(this);
    holdsPause_ = false;
}

// Loads the stored values and decides whether this is the main menu's panel or one opened during a
// run. Only the latter pauses the game and offers the button back to the main menu.
void UIOption::Init(bool main) {
    isMain = main;
    const OptionAudio& audio = OptionAudio::Get();
    if (UIManager* ui = UIManager::GetInstance()) {
        // Set without notifying: otherwise opening the panel would run the volume listeners and
        // write back the value just read.
        if (engine::Slider* s = musicSlider.Get())
            s->SetValueWithoutNotify(audio.getMusicVolume
                                         ? audio.getMusicVolume()
                                         : SaveManager::Get(SaveKeys::MusicVolume));
        if (engine::Slider* s = audioSlider.Get())
            s->SetValueWithoutNotify(audio.getAudioVolume
                                         ? audio.getAudioVolume()
                                         : SaveManager::Get(SaveKeys::AudioVolume));
        if (!isMain) {
            ui->Pause(this);
            // Remembered so that exactly the pause taken here is released. A panel opened from the
            // main menu leaves it false and never calls ContinuePlay.
            holdsPause_ = true;
        }
    }
    ShowFlags();
    // Comes before the layout below, which leaves out hidden buttons. In the other order, three
    // visible buttons would be spaced as if there were four.
    if (engine::GameObject* g = returnMainButton.Get()) g->SetActive(!isMain);
    SetLanguageDrop();
    SetDeviceOrientationState();
}

void UIOption::ShowFlag(const engine::Ref<engine::GameObject>& mark, bool on) {
    if (engine::GameObject* g = mark.Get()) g->SetActive(on);
}

// Brings the check marks in line with the flags. It asks the run archive when there is one,
// otherwise the saved value, which is the same source FlipFlag reads, so a mark and the next click
// agree.
void UIOption::ShowFlags() {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    auto flag = [archive](bool (ArchiveManager::*get)() const, const FlagKey& key) {
        return archive ? (archive->*get)() : SaveManager::Get(key);
    };
    ShowFlag(cardClickMark, flag(&ArchiveManager::GetCardSpeedUp, SaveKeys::CardSpeedUp));
    ShowFlag(shakeMark, flag(&ArchiveManager::GetCameraShake, SaveKeys::CameraShake));
    ShowFlag(followMark, flag(&ArchiveManager::GetDesFollow, SaveKeys::DesFollow));
    ShowFlag(hideKeyInfoMark, flag(&ArchiveManager::GetHideKeyInfo, SaveKeys::HideKeyInfo));
    ShowFlag(saveModeMark, ArchiveManager::GetSaveMode());
}

void UIOption::OnLanguageSelectedEvent() {
    for (auto& [text, key] : texts_)
        if (engine::Text* t = text.Get()) t->text = LanguageManager::GetValue(key);
    // The fixed screen entries and the shown values are texts too.
    SetWindowDrop();
    SetFrameRateDrop();
    SetLanguageDrop();
}

// ---- Drop lists ---------------------------------------------------------------------

void UIOption::BuildList(engine::GameObject* content, std::vector<engine::Ref<UIOptionItem>>& items,
                         const std::vector<std::string>& texts, OptionType type) {
    if (!content) return;
    const OptionTuning& t = Tuning();
    auto* rt = engine::RectTransform::Of(content);
    const float w = rt->sizeDelta().x;
    const float h = itemHeight;
    // Leaves a margin of 26 above and below the entries. Three entries 56 high give 3 * 56 + 52 =
    // 220.
    rt->SetSizeDelta({w, h * static_cast<float>(texts.size()) + 52});
    for (size_t i = 0; i < texts.size(); ++i) {
        UIOptionItem* item = i < items.size() ? items[i].Get() : nullptr;
        if (!item) {
            const std::string name = "Item" + std::to_string(i);
            UIButton* b = UIParts::MakeButton(name.c_str(), content, {0.5f, 1}, {0, 0},
                                              {w - 20, h - 6}, "", t.fontSize, t.itemOffColor);
            b->background->color = {0, 0, 0, 0};
            b->enterColor = t.itemOnColor;
            b->exitColor = t.itemOffColor;
            item = b->gameObject()->AddComponent<UIOptionItem>();
            item->uiButton.Reset(b);
            item->uiOption.Reset(this);
            engine::Ref<UIOptionItem> ref(item);
            // The listener carries no index of its own. OnClick reads the index and type that Init
            // last stored, so a reused entry acts on its current content.
            b->button->onClick.AddListener([ref] {
                if (UIOptionItem* it = ref.Get()) it->OnClick();
            });
            // An entry that no longer exists is replaced in its own slot, which keeps the position
            // in items equal to the index of the choice.
            if (i < items.size())
                items[i] = ref;
            else
                items.push_back(ref);
        }
        // Counted from the list's top edge: with a height of 56 the entries are centred at -54,
        // -110 and -166.
        Place(item->gameObject(), {0, -h / 2 - 26 - h * static_cast<float>(i)});
        item->Init(static_cast<int>(i), texts[i], type);
    }
}

void UIOption::SetLanguageDrop() {
    DataManager* data = DataManager::GetInstance();
    LanguageDBPtr db = data && data->HasDB<LanguageDB>() ? data->GetDB<LanguageDB>() : nullptr;
    if (!db) return;
    std::vector<std::string> names;
    // An empty language entry still gets a blank line, so that the index in the list stays the
    // index in the database.
    for (const SupportLanguagePtr& l : db->language) names.push_back(l ? l->name : "");
    BuildList(languageContent.Get(), languageItems, names, OptionType::Language);
    const int current = db->GetLanguageIndex();
    if (engine::Text* t = languageT.Get())
        t->text =
            current < static_cast<int>(names.size()) ? names[static_cast<size_t>(current)] : "";
}

// The screen choices in index order: first two fixed entries that carry the present screen size,
// then the window sizes from the tuning. Index 0 is the full screen one; the others are applied as
// windows.
std::vector<ScreenSize> UIOption::ScreenModes() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    std::vector<ScreenSize> modes{{LanguageManager::GetValue("UI48"), w, h},
                                  {LanguageManager::GetValue("UI47"), w, h}};
    for (const ScreenSize& s : WindowSizes(Tuning())) modes.push_back(s);
    return modes;
}

ScreenSize UIOption::ScreenByIndex(int index) {
    const std::vector<ScreenSize> modes = ScreenModes();
    // An index outside the list falls back to the first entry, which exists even if no window size
    // was usable.
    if (index < 0 || index >= static_cast<int>(modes.size())) return modes.front();
    return modes[static_cast<size_t>(index)];
}

// The saved choice, checked against the number of entries. With three window sizes the count is 5,
// so 0 to 4 are accepted, while a stored 7 is replaced by 0 in the save as well.
int UIOption::StoredScreenIndex(int count) {
    const int stored = SaveManager::Get(SaveKeys::Screen);
    if (stored >= 0 && stored < count) return stored;
    // A damaged or outdated value means full screen, and says so from now on.
    SaveManager::Set(SaveKeys::Screen, 0);
    return 0;
}

void UIOption::ApplyScreenMode(int index) {
    const ScreenSize mode = ScreenByIndex(index);
    engine::Screen::SetResolution(mode.width, mode.height, index <= 0);
}

// The rate to run at: 30 in power-saving mode, whatever was chosen, otherwise the saved rate, or
// 60 if that is zero or negative.
int UIOption::StartFrameRate() {
    if (ArchiveManager::GetSaveMode()) return 30;
    const int stored = SaveManager::Get(SaveKeys::FrameRate);
    return stored > 0 ? stored : 60;
}

void UIOption::SetWindowDrop() {
    std::vector<ScreenSize> modes = ScreenModes();
    // The window sizes are the panel's own (they may differ from the file's
    // in a test); the two fixed modes come first.
    modes.resize(2);
    for (const ScreenSize& s : screenSizes) modes.push_back(s);
    std::vector<std::string> texts;
    for (const ScreenSize& s : modes) texts.push_back(s.size);
    BuildList(screenContent.Get(), screenItems, texts, OptionType::Screen);
    // Always a valid position in texts: CurrentScreenIndex checks against the same count, two plus
    // the panel's window sizes.
    const int current = CurrentScreenIndex();
    if (engine::Text* t = screenT.Get()) t->text = texts[static_cast<size_t>(current)];
}

void UIOption::SetFrameRateDrop() {
    std::vector<std::string> texts;
    for (int rate : frameRates) texts.push_back(std::to_string(rate));
    BuildList(frameRateContent.Get(), frameRateItems, texts, OptionType::FrameRate);
    const int current = CurrentFrameRateIndex();
    // A saved rate missing from the list is still shown as a number: with a stored 75 the button
    // reads 75 and no entry is marked.
    if (engine::Text* t = frameRateT.Get())
        t->text = current >= 0 && current < static_cast<int>(texts.size())
                      ? texts[static_cast<size_t>(current)]
                      : std::to_string(SaveManager::Get(SaveKeys::FrameRate));
}

int UIOption::CurrentScreenIndex() const {
    // Until the player chose a mode the screen is as the game was opened.
    if (!SaveManager::IsKeyExists(SaveKeys::Screen.name, SaveKeys::Screen.file))
        return engine::Screen::fullScreen() ? 0 : 1;
    return StoredScreenIndex(2 + static_cast<int>(screenSizes.size()));
}

int UIOption::CurrentFrameRateIndex() const {
    const int stored = SaveManager::Get(SaveKeys::FrameRate);
    auto it = std::find(frameRates.begin(), frameRates.end(), stored);
    if (it != frameRates.end()) return static_cast<int>(it - frameRates.begin());
    // A rate the list does not offer marks no entry: none of them is in use.
    return -1;
}

// Opens one list below its button with the current entry in its highlight colour. Any other list
// is closed first, so at most one is open. A current of -1 matches no entry and highlights none.
void UIOption::OpenList(engine::GameObject* content,
                        const std::vector<engine::Ref<UIOptionItem>>& items, int current) {
    CloseContent();
    if (!content) return;
    for (const auto& ref : items) {
        UIOptionItem* item = ref.Get();
        if (!item || !item->uiButton) continue;
        if (item->index == current)
            item->uiButton->SetColorOn();
        else
            item->uiButton->SetColorOff();
    }
    // The list hangs below its button, over the rows beneath.
    for (size_t i = 1; i < rows.size(); ++i) {
        engine::GameObject* control = rows[i].control.Get();
        if (!control) continue;
        const bool mine = (content == languageContent.Get() && control->name == "Language") ||
                          (content == screenContent.Get() && control->name == "Screen") ||
                          (content == frameRateContent.Get() && control->name == "FrameRate");
        if (!mine) continue;
        auto* rt = engine::RectTransform::Of(control);
        const engine::Vec2 p = rt->anchoredPosition();
        // The list's top meets the button's lower edge. The landscape language row, third on the
        // left, lies at y 50 and is 64 high, so its list starts at 50 - 32 = 18.
        Place(content, {p.x, p.y - rt->sizeDelta().y / 2});
    }
    if (engine::GameObject* catcher = closeContent.Get()) {
        catcher->SetActive(true);
        // The order counts: the catcher goes above the whole panel, then the list above the
        // catcher. Swapped, the catcher would cover the entries and a click on one would only
        // close the list.
        catcher->SetAsLastSibling();
    }
    content->SetActive(true);
    content->SetAsLastSibling();
}

void UIOption::ChooseLanguage() {
    DataManager* data = DataManager::GetInstance();
    LanguageDBPtr db = data && data->HasDB<LanguageDB>() ? data->GetDB<LanguageDB>() : nullptr;
    OpenList(languageContent.Get(), languageItems, db ? db->GetLanguageIndex() : 0);
}

void UIOption::ChooseScreen() {
    OpenList(screenContent.Get(), screenItems, CurrentScreenIndex());
}

void UIOption::ChooseFrameRate() {
    OpenList(frameRateContent.Get(), frameRateItems, CurrentFrameRateIndex());
}

// Hides the lists and the click catcher together. A catcher left active would go on taking the
// clicks meant for the panel. Calling this with nothing open changes nothing.
void UIOption::CloseContent() {
    for (const auto* content : {&screenContent, &languageContent, &frameRateContent})
        if (engine::GameObject* g = content->Get()) g->SetActive(false);
    if (engine::GameObject* g = closeContent.Get()) g->SetActive(false);
}

// ---- Choices ------------------------------------------------------------------------

void UIOption::OnLanguageChange(int index) {
    DataManager* data = DataManager::GetInstance();
    LanguageDBPtr db = data && data->HasDB<LanguageDB>() ? data->GetDB<LanguageDB>() : nullptr;
    // Choosing the language already in use only closes the list, without a reload or an event.
    if (db && index >= 0 && index < static_cast<int>(db->language.size()) &&
        index != db->GetLanguageIndex()) {
        db->SetLanguage(index);
        SaveManager::Set(SaveKeys::LanguageChanged, 1);
        if (LanguageManager* texts = LanguageManager::GetInstance()) {
            // The text table may hold its own copy of the language list.
            if (texts->languageDB() && texts->languageDB() != db)
                texts->languageDB()->SetLanguage(index);
            texts->ReloadLanguage();
        }
        // Sent last, once the texts are reloaded: its listeners, this panel among them, look their
        // texts up again and would otherwise get the old language.
        EventManager::LanguageSelected();
    }
    CloseContent();
}

// Applies and stores a screen mode. Choosing the entry already in use only closes the list.
void UIOption::OnScreenChange(int index) {
    const int count = 2 + static_cast<int>(screenSizes.size());
    if (index >= 0 && index < count && index != CurrentScreenIndex()) {
        ScreenSize mode = ScreenByIndex(0);
        // The first two entries are not window sizes, hence the shift: index 3 is screenSizes[1],
        // 1600x900 with the default sizes. Indices 0 and 1 keep the current size taken from the
        // first mode.
        if (index >= 2) mode = screenSizes[static_cast<size_t>(index - 2)];
        engine::Screen::SetResolution(mode.width, mode.height, index == 0);
        SaveManager::Set(SaveKeys::Screen, index);
        SaveManager::Set(SaveKeys::ScreenWidth, mode.width);
        SaveManager::Set(SaveKeys::ScreenHeight, mode.height);
        SaveManager::Set(SaveKeys::ScreenFull, index == 0);
        // Comes after the index is saved, because the shown text is looked up from the stored
        // choice.
        SetWindowDrop();
        if (UIManager* ui = UIManager::GetInstance()) ui->StartCanvasMatchDelay();
    }
    CloseContent();
}

void UIOption::OnFrameRateChange(int index) {
    if (index >= 0 && index < static_cast<int>(frameRates.size())) {
        const int rate = frameRates[static_cast<size_t>(index)];
        // Power-saving mode keeps its own rate; the choice applies when it ends.
        if (!ArchiveManager::GetSaveMode()) engine::Screen::SetTargetFrameRate(rate);
        // Saved in power-saving mode too, so that StartFrameRate finds the rate when the mode is
        // switched off. The button's text is refreshed afterwards from this value.
        SaveManager::Set(SaveKeys::FrameRate, rate);
        SetFrameRateDrop();
    }
    CloseContent();
}

void UIOption::OnMusicValueChange() {
    const float v = musicSlider ? musicSlider->value() : 0;
    const OptionAudio& audio = OptionAudio::Get();
    // A volume callback takes over completely: when one is set, this method saves nothing itself.
    if (audio.setMusicVolume)
        audio.setMusicVolume(v);
    else
        SaveManager::Set(SaveKeys::MusicVolume, v);
}

void UIOption::OnAudioValueChange() {
    const float v = audioSlider ? audioSlider->value() : 0;
    const OptionAudio& audio = OptionAudio::Get();
    if (audio.setAudioVolume)
        audio.setAudioVolume(v);
    else
        SaveManager::Set(SaveKeys::AudioVolume, v);
}

// ---- Toggles --------------------------------------------------------------------------

bool UIOption::FlipFlag(bool (ArchiveManager::*get)() const, void (ArchiveManager::*set)(bool),
                        const FlagKey& key, const engine::Ref<engine::GameObject>& mark) {
    // The run archive keeps the flags for its readers; without one (a test's
    // bare scene) the stored value is the flag.
    ArchiveManager* archive = ArchiveManager::GetInstance();
    const bool on = !(archive ? (archive->*get)() : SaveManager::Get(key));
    if (archive)
        (archive->*set)(on);
    else
        SaveManager::Set(key, on);
    ShowFlag(mark, on);
    return on;
}

void UIOption::SetCardSpeedUp() {
    const bool on = FlipFlag(&ArchiveManager::GetCardSpeedUp, &ArchiveManager::SetCardSpeedUp,
                             SaveKeys::CardSpeedUp, cardClickMark);
    // Passes on the new state returned by the flip, so listeners hear of the change at once.
    EventManager::CardSpeedSelected(on);
}

void UIOption::SetShakeMark() {
    FlipFlag(&ArchiveManager::GetCameraShake, &ArchiveManager::SetCameraShake,
             SaveKeys::CameraShake, shakeMark);
}

void UIOption::SetDetailFollow() {
    FlipFlag(&ArchiveManager::GetDesFollow, &ArchiveManager::SetDesFollow, SaveKeys::DesFollow,
             followMark);
}

void UIOption::SetHideKeyInfoMark() {
    FlipFlag(&ArchiveManager::GetHideKeyInfo, &ArchiveManager::SetHideKeyInfo,
             SaveKeys::HideKeyInfo, hideKeyInfoMark);
}

void UIOption::SetSaveModeMark() {
    const bool on = !ArchiveManager::GetSaveMode();
    // Must precede the next call, since StartFrameRate reads the mode just set. With a saved rate
    // of 120, switching on gives 30 and switching off gives 120 again.
    ArchiveManager::SetSaveMode(on);
    // Leaving power-saving mode goes back to the chosen rate.
    engine::Screen::SetTargetFrameRate(StartFrameRate());
    ShowFlag(saveModeMark, on);
}

// ---- Leaving ------------------------------------------------------------------------

void UIOption::OpenHelp() {
    if (UIManager* ui = UIManager::GetInstance()) ui->CreateHelp(0);
    // The pause is not released here: OnDisable does that as the panel goes, after the help has
    // been created.
    engine::Destroy(gameObject());
}

void UIOption::OpenHotkey() {
    // The hotkey panel takes the pause over before this one lets go of it.
    if (UIManager* ui = UIManager::GetInstance()) ui->CreateHotkeyPanel();
    engine::Destroy(gameObject());
}

void UIOption::Return() {
    // Each panel holds its own pause: an open card list keeps the game paused.
    if (holdsPause_)
        if (UIManager* ui = UIManager::GetInstance()) ui->ContinuePlay(this);
    // Cleared before the panel is deactivated, so that OnDisable does not release the same pause a
    // second time.
    holdsPause_ = false;
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

// Leaves the run for the main menu. It stops the battle and the pending actions first and asks for
// the loading panel last, so that nothing from the run goes on during the change of scene.
void UIOption::ReturnMain() {
    // The run stays as it was last saved, at the start of the player's turn:
    // the battle engine stops here, so that nothing it would still do with
    // its queues emptied (a turn start, say) writes a broken snapshot over
    // the good one. Continue in the menu resumes from that snapshot.
    if (GameManager* game = GameManager::GetInstance()) {
        game->SetEnabled(false);
        game->StopAllSequences();
        game->skillInfos.clear();
    }
    UIManager* ui = UIManager::GetInstance();
    if (ui) {
        ui->ClearActions();
        if (UIFightPanel* panel = ui->uiFightPanel.Get()) panel->StopAllSequences();
    }
    // The pause is dropped here instead of through ContinuePlay, and time is set running directly.
    // OnDisable then finds nothing left to release.
    holdsPause_ = false;
    engine::Time::timeScale = 1;
    engine::Log::Info("options: back to the main menu; the run waits to be continued");
    if (ui) ui->CreateLoadingPanel("Main", 0);
}

// ---- Entries --------------------------------------------------------------------------

void UIOptionItem::Init(int i, const std::string& text, OptionType type) {
    index = i;
    str = text;
    optionType = type;
    if (UIButton* b = uiButton.Get())
        if (engine::Text* label = b->text.Get()) label->text = text;
}

// Hands the click to the panel method for this kind of list. The index means something different
// in each: a screen mode, a language or a position among the frame rates.
void UIOptionItem::OnClick() {
    UIOption* panel = uiOption.Get();
    if (!panel) return;
    switch (optionType) {
        case OptionType::Screen:
            panel->OnScreenChange(index);
            break;
        case OptionType::Language:
            panel->OnLanguageChange(index);
            break;
        case OptionType::FrameRate:
            panel->OnFrameRateChange(index);
            break;
    }
}

}  // namespace tovran
