/*
 * Builds the window where a player enters a name and runs one name check at a time. OnValueChanged
 * opens the confirm button for a name that can be sent, Sure locks the controls, starts a deadline
 * and sends the name, and either OnCheckNameFinish or AnswerDeadline ends the wait. The flag
 * waiting_ ties these together: while it is set, typing, confirming and returning are ignored, and
 * an answer that arrives without it is dropped. Init has to follow Build, which leaves the warning
 * and the buttons as they were made.
 */
#include "ui/choose/UISeed.h"

#include <optional>

#include "bridge/EventManager.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/ArchiveManager.h"
#include "run/SocketManager.h"
#include "ui/choose/LeaderboardAsks.h"
#include "ui/choose/UIChallenge.h"
#include "ui/choose/UIGameChoose.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

using engine::Vec2;

namespace {

// Sure starts the deadline under this name and OnCheckNameFinish stops it by the same name, so
// both must use this constant.
constexpr const char* kDeadline = "AnswerDeadline";

// Each string in Read is the key looked up in the tuning, so renaming one here needs the same
// change in the content file.
struct SeedTuning {
    engine::Color dim{0, 0, 0, 0.6f};
    Vec2 windowSize{900, 520};
    std::string windowSprite = "ui_panel";
    std::string titleKey = "UINameTitle";
    Vec2 titlePosition{0, 170};
    int titleFontSize = 40;
    engine::Color textColor{0.17f, 0.13f, 0.2f, 1};
    Vec2 inputPosition{0, 50};
    Vec2 inputSize{680, 90};
    std::string inputSprite = "ui_name_bg";
    int inputFontSize = 40;
    engine::Color inputColor{0.96f, 0.92f, 0.84f, 1};
    std::string warningKey = "UINameWarning";
    Vec2 warningPosition{0, -45};
    int warningFontSize = 30;
    engine::Color warningColor{0.8f, 0.2f, 0.2f, 1};
    Vec2 buttonSize{260, 90};
    std::string buttonSprite = "ui_button";
    int buttonFontSize = 36;
    float buttonY = -165;
    float buttonX = 170;
    std::string sureKey = "UIButton1";
    std::string returnKey = "UIButton3";
    float answerTimeout = 25;

    void Read(UITuning& t) {
        t.Read("dim", dim);
        t.Read("windowSize", windowSize);
        t.Read("windowSprite", windowSprite);
        t.Read("titleKey", titleKey);
        t.Read("titlePosition", titlePosition);
        t.Read("titleFontSize", titleFontSize);
        t.Read("textColor", textColor);
        t.Read("inputPosition", inputPosition);
        t.Read("inputSize", inputSize);
        t.Read("inputSprite", inputSprite);
        t.Read("inputFontSize", inputFontSize);
        t.Read("inputColor", inputColor);
        t.Read("warningKey", warningKey);
        t.Read("warningPosition", warningPosition);
        t.Read("warningFontSize", warningFontSize);
        t.Read("warningColor", warningColor);
        t.Read("buttonSize", buttonSize);
        t.Read("buttonSprite", buttonSprite);
        t.Read("buttonFontSize", buttonFontSize);
        t.Read("buttonY", buttonY);
        t.Read("buttonX", buttonX);
        t.Read("sureKey", sureKey);
        t.Read("returnKey", returnKey);
        t.Read("answerTimeout", answerTimeout);
        t.Done();
    }
};

}  // namespace

UISeed* UISeed::Build(engine::GameObject* parent) {
    SeedTuning t;
    UITuning file = UITuning::Load("UISeed");
    t.Read(file);

    engine::GameObject* root = UIParts::Filling("NameWindow", parent);
    auto* dim = root->AddComponent<engine::Image>();
    dim->color = t.dim;
    dim->raycastTarget = true;
    auto* window = root->AddComponent<UISeed>();
    window->answerTimeout = t.answerTimeout;
    engine::GameObject* box =
        UIParts::Picture("Window", root, {0.5f, 0.5f}, {0, 0}, t.windowSize, t.windowSprite, true)
            ->gameObject();
    engine::Text* title = UIParts::Label("Title", box, t.titlePosition, {t.windowSize.x - 60, 80},
                                         t.titleFontSize, t.textColor);
    title->text = LanguageManager::GetValue(t.titleKey);

    engine::Image* entry = UIParts::Picture("Input", box, {0.5f, 0.5f}, t.inputPosition,
                                            t.inputSize, t.inputSprite, true);
    auto* field = entry->gameObject()->AddComponent<engine::InputField>();
    engine::Text* typed = UIParts::Label("Text", entry->gameObject(), {0, 0},
                                         t.inputSize - Vec2{30, 10}, t.inputFontSize, t.inputColor);
    // Markup typed into a name shows as typed instead of being applied.
    typed->richText = false;
    field->textComponent.Reset(typed);
    field->characterLimit = static_cast<int>(SocketManager::kMaxNameLength);
    window->inputField.Reset(field);
    // This listener and the two button listeners hold the bare window pointer, so none of them may
    // outlive the component.
    field->onValueChanged.AddListener(
        [window](const std::string& s) { window->OnValueChanged(s); });

    engine::Text* warning =
        UIParts::Label("Warning", box, t.warningPosition, {t.windowSize.x - 60, 60},
                       t.warningFontSize, t.warningColor);
    warning->text = LanguageManager::GetValue(t.warningKey);
    window->warningT.Reset(warning);

    auto button = [&](const char* name, float x, const std::string& key) {
        UIButton* b = UIParts::MakeButton(name, box, {0.5f, 0.5f}, {x, t.buttonY}, t.buttonSize,
                                          t.buttonSprite, t.buttonFontSize, t.textColor);
        b->normalKey = key;
        b->text->text = LanguageManager::GetValue(key);
        return engine::Ref<UIButton>(b);
    };
    // With the defaults the buttons are 260 wide and centred at 170 and -170: confirm spans 40 to
    // 300, return spans -300 to -40, and 80 units stay free between them.
    window->sureButton = button("Sure", t.buttonX, t.sureKey);
    window->returnButton = button("Return", -t.buttonX, t.returnKey);
    window->sureButton->button->onClick.AddListener([window] { window->Sure(); });
    window->returnButton->button->onClick.AddListener([window] { window->Return(); });
    return window;
}

void UISeed::OnEnable() {
    EventManager::OnSocketMessageCheckNameFinish.Join(this, &UISeed::OnCheckNameFinish);
}

void UISeed::OnDisable() {
    EventManager::OnSocketMessageCheckNameFinish.Leave(this, &UISeed::OnCheckNameFinish);
}

// SetControls turns the confirm button on with the rest, so it is turned off again afterwards:
// nothing has been typed yet. Refused relies on the same order.
void UISeed::Init() {
    waiting_ = false;
    SetControls(true);
    if (UIButton* b = sureButton.Get()) b->SetInteractable(false);
    if (engine::Text* w = warningT.Get()) w->gameObject()->SetActive(false);
}

void UISeed::OnValueChanged(const std::string& text) {
    if (waiting_) return;
    if (UIButton* b = sureButton.Get())
        b->SetInteractable(SocketManager::CheckedName(text).has_value());
}

// Checks the name again instead of relying on the button state. With no field, no valid name or no
// client it returns before anything is locked, so the player can simply press again.
void UISeed::Sure() {
    if (waiting_ || !inputField) return;
    std::optional<std::string> name = SocketManager::CheckedName(inputField->text());
    if (!name) return;
    SocketManager* client = LeaderboardAsks::Client();
    if (!client) return;
    // The checked form is kept, not the raw field text, so the name saved on acceptance is exactly
    // the one the server was asked about. The flag and the deadline are set before CheckName, so
    // even an answer given during that call would be handled.
    asked_ = *name;
    waiting_ = true;
    SetControls(false);
    StopSequence(kDeadline);
    StartSequence(kDeadline, AnswerDeadline());
    client->CheckName(asked_);
}

// Counts real seconds, so a paused or slowed game clock does not stretch the wait. It ends through
// Refused, which makes silence look the same to the player as a refusal.
engine::Sequence UISeed::AnswerDeadline() {
    co_await engine::WaitSecondsRealtime{answerTimeout};
    if (!waiting_) co_return;
    engine::Log::Warning("name window: no answer from the leaderboard server; try again");
    Refused();
}

void UISeed::OnCheckNameFinish(std::string result) {
    if (!waiting_) return;
    if (result == "-2") return;  // the client ends the game once the saves are written
    // The deadline belongs to one ask. With 25 seconds, a deadline left over from an ask made 20
    // seconds earlier would cut the next one off after 5, which is why Sure also stops it before
    // starting a new one.
    StopSequence(kDeadline);
    if (result != "1") {
        Refused();
        return;
    }
    waiting_ = false;
    // The name is stored before the game goes on, so whatever starts next already finds it. After
    // Destroy the method works only with locals and other panels, not with its own members.
    ArchiveManager::SetGameName(asked_);
    engine::Destroy(gameObject());
    UIManager* ui = UIManager::GetInstance();
    if (!ui) return;
    // The challenge panel comes first: if both panels exist, only the challenge carries on.
    if (UIChallenge* challenge = ui->challengePanel.Get()) {
        challenge->StartGame();
    } else if (UIGameChoose* choose = ui->uiGameChoose.Get()) {
        choose->ChooseEnd();
    }
}

// Empties the field without notifying, so OnValueChanged does not run, and leaves the confirm
// button off until a new valid name is typed. The warning stays up while typing; Init is what
// hides it.
void UISeed::Refused() {
    waiting_ = false;
    if (engine::InputField* f = inputField.Get()) f->SetTextWithoutNotify("");
    if (engine::Text* w = warningT.Get()) w->gameObject()->SetActive(true);
    SetControls(true);
    if (UIButton* b = sureButton.Get()) b->SetInteractable(false);
}

void UISeed::SetControls(bool on) {
    if (UIButton* b = sureButton.Get()) b->SetInteractable(on);
    if (UIButton* b = returnButton.Get()) b->SetInteractable(on);
    if (engine::InputField* f = inputField.Get()) f->interactable = on;
}

void UISeed::Return() {
    if (waiting_) return;
    engine::Destroy(gameObject());
}

}  // namespace tovran
