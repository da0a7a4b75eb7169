#include "ui/options/UIHotkeyPanel.h"

#include <algorithm>
#include <memory>

#include "bridge/EventManager.h"
#include "data/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "ui/options/InputManager.h"
#include "ui/options/OptionParts.h"
#include "ui/panels/UIParts.h"
#include "ui/shell/UIButton.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UITuning.h"

namespace tovran {

namespace {

using engine::Color;
using engine::Vec2;
constexpr Vec2 kCentre{0.5f, 0.5f};

struct HotkeyTuning {
    OptionParts::Backdrop backdrop;
    Vec2 size{1100, 940};
    Vec2 portraitSize{900, 1120};
    int titleFontSize = 50;
    Color titleColor{1, 0.92f, 0.75f, 1};
    // From the plate's top edge.
    float titleTop = 70;
    float firstRowTop = 170;
    // From the plate's bottom edge.
    float hintBottom = 170;
    float buttonsBottom = 80;
    float rowHeight = 64;
    float rowWidth = 760;
    float nameWidth = 480;
    int fontSize = 32;
    Color headerColor{0.79f, 0.64f, 0.36f, 1};
    Color rowColor{1, 1, 1, 0.06f};
    Color cursorOnColor{1, 0.85f, 0.3f, 1};
    Color cursorOffColor{1, 1, 1, 1};
    Color selectColor{0.4f, 0.9f, 1, 1};
    int hintFontSize = 26;
    Color hintColor{0.8f, 0.8f, 0.85f, 1};
    std::string buttonSprite = "ui_button";
    Vec2 buttonSize{300, 80};
    int buttonFontSize = 30;
    Color buttonTextColor{0.17f, 0.13f, 0.2f, 1};
    float buttonGap = 340;

    void Read(UITuning& t) {
        backdrop.Read(t);
        t.Read("size", size);
        t.Read("portraitSize", portraitSize);
        t.Read("titleFontSize", titleFontSize);
        t.Read("titleColor", titleColor);
        t.Read("titleTop", titleTop);
        t.Read("firstRowTop", firstRowTop);
        t.Read("hintBottom", hintBottom);
        t.Read("buttonsBottom", buttonsBottom);
        t.Read("rowHeight", rowHeight);
        t.Read("rowWidth", rowWidth);
        t.Read("nameWidth", nameWidth);
        t.Read("fontSize", fontSize);
        t.Read("headerColor", headerColor);
        t.Read("rowColor", rowColor);
        t.Read("cursorOnColor", cursorOnColor);
        t.Read("cursorOffColor", cursorOffColor);
        t.Read("selectColor", selectColor);
        t.Read("hintFontSize", hintFontSize);
        t.Read("hintColor", hintColor);
        t.Read("buttonSprite", buttonSprite);
        t.Read("buttonSize", buttonSize);
        t.Read("buttonFontSize", buttonFontSize);
        t.Read("buttonTextColor", buttonTextColor);
        t.Read("buttonGap", buttonGap);
        t.Done();
    }
};

const HotkeyTuning& Tuning() {
    return OptionParts::CachedTuning<HotkeyTuning>("UIHotkeyPanel");
}

using OptionParts::Place;
using OptionParts::Portrait;

// A row: its background, the hotkey's name on the left, the key on the right.
engine::GameObject* MakeRow(engine::GameObject* parent, const char* name, const HotkeyTuning& t,
                            engine::Text*& left, engine::Text*& right, bool hit) {
    engine::Image* back =
        UIParts::Picture(name, parent, kCentre, {0, 0}, {t.rowWidth, t.rowHeight - 6}, "", hit);
    back->color = t.rowColor;
    engine::GameObject* g = back->gameObject();
    const float keyWidth = t.rowWidth - t.nameWidth - 40;
    left = UIParts::Label("Name", g, {-t.rowWidth / 2 + 20 + t.nameWidth / 2, 0},
                          {t.nameWidth, t.rowHeight - 6}, t.fontSize, t.cursorOffColor,
                          engine::TextAnchor::MiddleLeft);
    right = UIParts::Label("Key", g, {t.rowWidth / 2 - 20 - keyWidth / 2, 0},
                           {keyWidth, t.rowHeight - 6}, t.fontSize, t.cursorOffColor,
                           engine::TextAnchor::MiddleRight);
    return g;
}

}  // namespace

// ---- Rows ---------------------------------------------------------------------------

void UIHotkey::Init(const HotkeyPtr& h, UIHotkeyPanel* panel) {
    hotkey = h;
    uiHotkeyPanel.Reset(panel);
    if (engine::Text* t = nameT.Get()) t->text = h ? LanguageManager::GetValue(h->name) : "";
    SetHotKey();
}

void UIHotkey::SetHotKey() {
    engine::Text* t = hotKeyT.Get();
    InputManager* input = InputManager::GetInstance();
    if (t && hotkey) t->text = input->hotkeyDB->KeyName(hotkey->customKeyCode);
}

void UIHotkey::CursorOn() {
    if (nameT) nameT->color = cursorOnColor;
    if (hotKeyT) hotKeyT->color = cursorOnColor;
}

void UIHotkey::CursorOff() {
    if (nameT) nameT->color = cursorOffColor;
    if (hotKeyT) hotKeyT->color = cursorOffColor;
}

void UIHotkey::SetSelectState(bool selected) {
    if (selected) {
        if (nameT) nameT->color = selectColor;
        if (hotKeyT) hotKeyT->color = selectColor;
    } else if (mouseEnter) {
        CursorOn();
    } else {
        CursorOff();
    }
}

void UIHotkey::OnPointerEnter(const engine::PointerEvent&) {
    mouseEnter = true;
    UIHotkeyPanel* panel = uiHotkeyPanel.Get();
    if (!panel || panel->selectHotkey != this) CursorOn();
}

void UIHotkey::OnPointerExit(const engine::PointerEvent&) {
    mouseEnter = false;
    UIHotkeyPanel* panel = uiHotkeyPanel.Get();
    if (!panel || panel->selectHotkey != this) CursorOff();
}

void UIHotkey::OnPointerClick(const engine::PointerEvent&) {
    if (UIHotkeyPanel* panel = uiHotkeyPanel.Get()) panel->OnChoose(this);
}

// ---- Panel --------------------------------------------------------------------------

UIHotkeyPanel* UIHotkeyPanel::Build(engine::GameObject* parent) {
    const HotkeyTuning& t = Tuning();
    engine::GameObject* root = UIParts::Filling("Hotkey", parent);
    engine::Image* plate = OptionParts::BuildBackdrop(root, t.backdrop, t.size);
    auto* panel = root->AddComponent<UIHotkeyPanel>();
    panel->plate_.Reset(plate->gameObject());

    engine::Text* title =
        UIParts::Label("Title", root, {0, 0}, {900, 80}, t.titleFontSize, t.titleColor);
    panel->title_.Reset(title->gameObject());
    panel->texts_.emplace_back(engine::Ref<engine::Text>(title), "UIHotkeyTitle");

    engine::Text *left = nullptr, *right = nullptr;
    engine::GameObject* header = MakeRow(root, "Header", t, left, right, false);
    header->GetComponent<engine::Image>()->color = {0, 0, 0, 0};
    left->color = right->color = t.headerColor;
    panel->header_.Reset(header);
    panel->texts_.emplace_back(engine::Ref<engine::Text>(left), "UIHotkeyAction");
    panel->texts_.emplace_back(engine::Ref<engine::Text>(right), "UIHotkeyKey");

    engine::Text* hint =
        UIParts::Label("Hint", root, {0, 0}, {t.rowWidth, 60}, t.hintFontSize, t.hintColor);
    panel->hint_.Reset(hint->gameObject());
    panel->texts_.emplace_back(engine::Ref<engine::Text>(hint), "UIHotkeyHint");

    engine::Ref<UIHotkeyPanel> self(panel);
    auto button = [&](const char* name, const char* key, void (UIHotkeyPanel::*act)()) {
        UIButton* b = UIParts::MakeButton(name, root, kCentre, {0, 0}, t.buttonSize, t.buttonSprite,
                                          t.buttonFontSize, t.buttonTextColor);
        b->enterColor = b->exitColor = t.buttonTextColor;
        panel->texts_.emplace_back(engine::Ref<engine::Text>(b->text.Get()), key);
        b->button->onClick.AddListener([self, act] {
            if (UIHotkeyPanel* p = self.Get()) (p->*act)();
        });
        panel->buttons_.push_back(engine::Ref<engine::GameObject>(b->gameObject()));
    };
    button("Default", "UIHotkeyDefault", &UIHotkeyPanel::DefaultHotKeys);
    button("Return", "UIOptionReturn", &UIHotkeyPanel::Return);
    panel->OnLanguageSelectedEvent();
    return panel;
}

void UIHotkeyPanel::OnEnable() {
    EventManager::OnAnyKeyDownEvent.Join(this, &UIHotkeyPanel::OnAnyKeyDownEvent);
    EventManager::OnLanguageSelectedEvent.Join(this, &UIHotkeyPanel::OnLanguageSelectedEvent);
}

void UIHotkeyPanel::OnDisable() {
    EventManager::OnAnyKeyDownEvent.Leave(this, &UIHotkeyPanel::OnAnyKeyDownEvent);
    EventManager::OnLanguageSelectedEvent.Leave(this, &UIHotkeyPanel::OnLanguageSelectedEvent);
    SetCapture(false);
    if (holdsPause_)
        if (UIManager* ui = UIManager::GetInstance()) ui->ContinuePlay(this);
    holdsPause_ = false;
}

void UIHotkeyPanel::OnLanguageSelectedEvent() {
    for (auto& [text, key] : texts_)
        if (engine::Text* t = text.Get()) t->text = LanguageManager::GetValue(key);
    for (const auto& row : uiHotkeys)
        if (UIHotkey* r = row.Get()) r->Init(r->hotkey, this);
}

void UIHotkeyPanel::Init(bool pausing) {
    const HotkeyTuning& t = Tuning();
    inputManager = InputManager::GetInstance();
    if (pausing && !holdsPause_)
        if (UIManager* ui = UIManager::GetInstance()) {
            ui->Pause(this);
            holdsPause_ = true;
        }
    const std::vector<HotkeyPtr> shown = inputManager->GetShowHotkeys();
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::string name = "Key" + std::to_string(i);
        engine::Text *left = nullptr, *right = nullptr;
        engine::GameObject* g = MakeRow(gameObject(), name.c_str(), t, left, right, true);
        auto* row = g->AddComponent<UIHotkey>();
        row->nameT.Reset(left);
        row->hotKeyT.Reset(right);
        row->cursorOnColor = t.cursorOnColor;
        row->cursorOffColor = t.cursorOffColor;
        row->selectColor = t.selectColor;
        row->Init(shown[i], this);
        uiHotkeys.push_back(engine::Ref<UIHotkey>(row));
    }
    SetDeviceOrientationState();
}

void UIHotkeyPanel::SetDeviceOrientationState() {
    const HotkeyTuning& t = Tuning();
    portrait_ = Portrait();
    const Vec2 size = portrait_ ? t.portraitSize : t.size;
    if (auto* rt = engine::RectTransform::Of(plate_.Get())) rt->SetSizeDelta(size);
    const float top = size.y / 2, bottom = -size.y / 2;
    Place(title_.Get(), {0, top - t.titleTop});
    // The rows share the room between the header and the hint; many rows
    // grow thinner rather than leave the plate.
    const float room = (top - t.firstRowTop) - (bottom + t.hintBottom + 40);
    const float n = static_cast<float>(uiHotkeys.size() + 1);
    const float h = std::min(t.rowHeight, room / n);
    float y = top - t.firstRowTop;
    Place(header_.Get(), {0, y});
    for (const auto& row : uiHotkeys) {
        y -= h;
        if (UIHotkey* r = row.Get()) {
            engine::RectTransform::Of(r->gameObject())->SetSizeDelta({t.rowWidth, h - 6});
            Place(r->gameObject(), {0, y});
        }
    }
    Place(hint_.Get(), {0, bottom + t.hintBottom});
    const int count = static_cast<int>(buttons_.size());
    for (int i = 0; i < count; ++i)
        Place(
            buttons_[static_cast<size_t>(i)].Get(),
            {(static_cast<float>(i) - (count - 1) / 2.0f) * t.buttonGap, bottom + t.buttonsBottom});
}

void UIHotkeyPanel::LateUpdate() {
    if (Portrait() != portrait_) SetDeviceOrientationState();
}

void UIHotkeyPanel::SetCapture(bool on) {
    if (inputManager) inputManager->capturesKeys = on;
}

void UIHotkeyPanel::OnChoose(UIHotkey* row) {
    if (UIHotkey* old = selectHotkey.Get()) old->SetSelectState(false);
    selectHotkey.Reset(row);
    if (row) row->SetSelectState(true);
    SetCapture(row != nullptr);
}

void UIHotkeyPanel::OnAnyKeyDownEvent(int key) {
    ChangeHotKey(key);
}

void UIHotkeyPanel::ChangeHotKey(int key) {
    UIHotkey* row = selectHotkey.Get();
    if (!row) return;
    if (inputManager) inputManager->ChangeHotKey(row->hotkey, key);
    ShowHotKeys();
    selectHotkey.Reset();
    row->SetSelectState(false);
    SetCapture(false);
}

void UIHotkeyPanel::DefaultHotKeys() {
    if (inputManager) inputManager->DefaultHotKeys();
    ShowHotKeys();
}

void UIHotkeyPanel::ShowHotKeys() {
    for (const auto& row : uiHotkeys)
        if (UIHotkey* r = row.Get()) r->SetHotKey();
}

void UIHotkeyPanel::Return() {
    SetCapture(false);
    if (holdsPause_)
        if (UIManager* ui = UIManager::GetInstance()) ui->ContinuePlay(this);
    holdsPause_ = false;
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

}  // namespace tovran
