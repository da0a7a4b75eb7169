/*
 * Builds the main menu from tuned values and keeps its column of buttons in step with the saved
 * state. Build makes the canvas, picture, title and buttons, wires the clicks and gives the canvas
 * to the interface manager. Init, called from Start, decides which buttons show and how the start
 * button reads, then has them stacked and their entrance played. Both rely on the order of the
 * buttons list, which runs from top to bottom. A change of language rewrites the texts from the
 * key kept in each button.
 */
#include "ui/menu/UIMainPanel.h"

#include <string>

#include "bridge/EventManager.h"
#include "data/LanguageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "run/AchieveManager.h"
#include "run/ArchiveManager.h"
#include "run/SaveKeys.h"
#include "run/SaveManager.h"
#include "ui/battle/UISceneBackground.h"
#include "ui/options/UIOption.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

// Measures, pictures and text keys of the menu, each with an initial value. A new field needs its
// own line in Read to be tunable, and that line must stand before Done.
struct MenuTuning {
    engine::Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    std::string background = "bg_scene1";
    std::string portraitBackground = "bg_scene1_v";
    std::string titleKey = "UIGameTitle";
    engine::Vec2 titlePosition{0, 300};
    int titleFontSize = 120;
    engine::Color titleColor{0.96f, 0.92f, 0.84f, 1};
    engine::Color outlineColor{0.17f, 0.13f, 0.2f, 1};
    std::string continueKey = "UIContinue";
    engine::Vec2 buttonSize{420, 96};
    engine::Vec2 lowestButton{0, -300};
    float offset = 120;
    std::string buttonSprite = "ui_button";
    int buttonFontSize = 40;
    engine::Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};

    void Read(UITuning& t) {
        t.Read("referenceResolution", referenceResolution);
        t.Read("matchWidthOrHeight", matchWidthOrHeight);
        t.Read("background", background);
        t.Read("portraitBackground", portraitBackground);
        t.Read("titleKey", titleKey);
        t.Read("titlePosition", titlePosition);
        t.Read("titleFontSize", titleFontSize);
        t.Read("titleColor", titleColor);
        t.Read("outlineColor", outlineColor);
        t.Read("continueKey", continueKey);
        t.Read("buttonSize", buttonSize);
        t.Read("lowestButton", lowestButton);
        t.Read("offset", offset);
        t.Read("buttonSprite", buttonSprite);
        t.Read("buttonFontSize", buttonFontSize);
        t.Read("buttonTextColor", buttonTextColor);
        t.Done();
    }
};

// Every button is made at the lowest position; SortButtons spreads them out later. The key is kept
// in normalKey as well, because the text alone could not be translated again when the language
// changes.
UIButton* MenuButton(const char* name, engine::GameObject* parent, const MenuTuning& t,
                     const std::string& textKey) {
    UIButton* button = UIParts::MakeButton(name, parent, {0.5f, 0.5f}, t.lowestButton, t.buttonSize,
                                           t.buttonSprite, t.buttonFontSize, t.buttonTextColor);
    button->text->text = LanguageManager::GetValue(textKey);
    button->normalKey = textKey;
    return button;
}

}  // namespace

UIMainPanel* UIMainPanel::Build() {
    MenuTuning t;
    UITuning file = UITuning::Load("UIMainPanel");
    t.Read(file);

    engine::Canvas* canvas =
        UIParts::ScreenCanvas("Canvas", t.referenceResolution, t.matchWidthOrHeight);
    engine::GameObject* root = canvas->gameObject();

    engine::GameObject* back = UIParts::Filling("Background", root);
    // The picture fills the screen and must not catch the pointer.
    back->AddComponent<engine::Image>()->raycastTarget = false;
    // The picture covers the screen keeping its shape, and turns with it.
    auto* cover = back->AddComponent<UISceneBackground>();
    cover->landscapePicture = t.background;
    cover->portraitPicture = t.portraitBackground;

    engine::Text* titleText =
        UIParts::Label("Title", root, t.titlePosition, {1600, 200}, t.titleFontSize, t.titleColor);
    titleText->outlineColor = t.outlineColor;
    titleText->outlineWidth = 4;
    titleText->text = LanguageManager::GetValue(t.titleKey);

    engine::GameObject* column = UIParts::Filling("MainPanel", root);
    auto* panel = column->AddComponent<UIMainPanel>();
    panel->offset = t.offset;
    // Top first: continue above the start of a new journey.
    UIButton* resume = MenuButton("Continue", column, t, t.continueKey);
    // The key is provisional: Init replaces it according to whether there is a run to continue.
    UIButton* start = MenuButton("Start", column, t, "UI147");
    UIButton* lookOver = MenuButton("LookOver", column, t, "UILookOver");
    UIButton* achieves = MenuButton("Achievements", column, t, "UIAchieveTitle");
    // Past runs, shown only when there are some.
    UIButton* past = MenuButton("History", column, t, "UIHistory");
    panel->continueGame.Reset(resume->gameObject());
    panel->startText.Reset(start);
    UIButton* options = MenuButton("Options", column, t, "UIOptionTitle");
    panel->history.Reset(past->gameObject());
    panel->achievement.Reset(achieves->gameObject());
    // Top to bottom, whatever the order of creation above. SortButtons stacks from the back of
    // this list and ShowButtonDelay plays from its front, so a new button belongs at the place
    // where it should appear.
    panel->buttons = {engine::Ref<UIButton>(resume),   engine::Ref<UIButton>(start),
                      engine::Ref<UIButton>(lookOver), engine::Ref<UIButton>(achieves),
                      engine::Ref<UIButton>(past),     engine::Ref<UIButton>(options)};
    // The click handlers capture nothing and look up their manager when clicked, so a manager that
    // is absent at that moment makes the click do nothing.
    options->button->onClick.AddListener([] {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateOptionPanel(true);
    });
    past->button->onClick.AddListener([] {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreateHistroy(0);
    });
    resume->button->onClick.AddListener([] {
        if (ArchiveManager* archive = ArchiveManager::GetInstance()) archive->ContinueGame();
    });
    // A new journey: the choice of a normal run or the challenge.
    start->button->onClick.AddListener([] {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreatSelectionPanel(0);
    });
    lookOver->button->onClick.AddListener([] {
        if (UIManager* ui = UIManager::GetInstance()) ui->CreatSelectionPanel(1);
    });
    achieves->button->onClick.AddListener([] {
        if (AchieveManager* a = AchieveManager::GetInstance()) a->ShowAchieves();
    });
    // Both references are set to this canvas. Achievement popups, for one, are hung under the
    // manager's canvas.
    if (UIManager* ui = UIManager::GetInstance()) {
        ui->defaultCanvas.Reset(canvas);
        ui->canvas.Reset(canvas);
    }
    return panel;
}

void UIMainPanel::Start() {
    Init();
}

void UIMainPanel::OnEnable() {
    EventManager::OnLanguageSelectedEvent.Join(this, &UIMainPanel::OnLanguageSelectedEvent);
}

void UIMainPanel::OnDisable() {
    EventManager::OnLanguageSelectedEvent.Leave(this, &UIMainPanel::OnLanguageSelectedEvent);
}

// Can be run again when the saves have changed: visibility, start text and positions are all
// worked out anew from the archive manager. Without that manager there counts as nothing to
// continue and no history.
void UIMainPanel::Init() {
    ArchiveManager* archive = ArchiveManager::GetInstance();
    const bool saved = archive && archive->GetCurrentArchive();
    if (engine::GameObject* g = continueGame.Get()) g->SetActive(saved);
    startKey_ = saved ? "UI146" : "UI147";
    if (UIButton* start = startText.Get()) {
        // The key goes into the button too, so that a later change of language keeps the wording
        // chosen here.
        start->normalKey = startKey_;
        if (start->text) start->text->text = LanguageManager::GetValue(startKey_);
    }
    if (engine::GameObject* g = history.Get())
        g->SetActive(archive && !archive->archiveDB.archives.empty());
    if (engine::GameObject* g = exit.Get()) g->SetActive(false);
    if (engine::GameObject* g = achievement.Get()) g->SetActive(true);
    // Must follow the SetActive calls above, since hidden buttons get no place in the column.
    SortButtons();
    ApplyStoredScreenMode();
}

void UIMainPanel::ApplyStoredScreenMode() {
    // Without a stored mode the window stays as it was opened (the command
    // line's size, say); the options panel stores the player's choice.
    if (!SaveManager::IsKeyExists(SaveKeys::Screen.name, SaveKeys::Screen.file)) return;
    UIOption::ApplyScreenMode(
        UIOption::StoredScreenIndex(static_cast<int>(UIOption::ScreenModes().size())));
}

void UIMainPanel::SortButtons() {
    // back() needs at least one element.
    if (buttons.empty()) return;
    // The last button is the anchor even when hidden, and the lowest visible button is put on its
    // spot. An active last button therefore stays where it is, and sorting again does not make the
    // column drift.
    if (UIButton* last = buttons.back().Get()) {
        const engine::Vec3 p = last->transform()->localPosition();
        startPos = {p.x, p.y, 0};
    }
    int k = 0;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        UIButton* b = it->Get();
        if (!b || !b->gameObject()->activeSelf()) continue;
        // k counts visible buttons only, so hidden ones leave no hole. From y -300 with an offset
        // of 120 and no history, Options stays at -300, Achievements goes to -180, LookOver to
        // -60, Start to 60 and Continue to 180.
        b->transform()->SetLocalPosition(startPos +
                                         engine::Vec3{0, offset * static_cast<float>(k), 0});
        ++k;
    }
    // An entrance still running is stopped first, so that two do not trigger the same buttons.
    StopSequence("ShowButtonDelay");
    StartSequence("ShowButtonDelay", ShowButtonDelay());
}

engine::Sequence UIMainPanel::ShowButtonDelay() {
    // The loop lives on across the waits, so buttons must not gain or lose elements while the
    // entrance runs.
    for (const engine::Ref<UIButton>& ref : buttons) {
        UIButton* b = ref.Get();
        if (!b || !b->gameObject()->activeSelf()) continue;
        if (engine::Animator* animator = b->animator.Get()) animator->SetTrigger("play");
        // Counted in real time, so the entrance also plays while game time stands still. Hidden
        // buttons are passed over before this and cost no wait.
        co_await engine::WaitSecondsRealtime{kEntranceGap};
    }
}

// Acts on every live button whatever the saves say, including Continue and History; it is Init
// that decides those two from the archive. Positions are left as they are.
void UIMainPanel::SetButtonsActive(bool active) {
    for (const engine::Ref<UIButton>& b : buttons)
        if (b) b->gameObject()->SetActive(active);
}

void UIMainPanel::InteractableButtons() {
    for (const engine::Ref<UIButton>& b : buttons)
        if (b) b->SetInteractable(true);
}

void UIMainPanel::OnLanguageSelectedEvent() {
    for (const engine::Ref<UIButton>& b : buttons) {
        if (!b) continue;
        b->OnLanguageSelectedEvent();
        // Set after the button's own handler, so the text of normalKey is what remains. A button
        // without a key keeps what that handler left.
        if (b->text && !b->normalKey.empty())
            b->text->text = LanguageManager::GetValue(b->normalKey);
    }
}

void UIMainPanel::Quit() {
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
}

}  // namespace tovran
