#include "ui/shell/UIButton.h"

#include <utility>

#include "bridge/EventManager.h"
#include "data/Enums.h"
#include "data/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "run/RunServices.h"
#include "ui/battle/UIFightItem.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIToggle.h"

namespace tovran {

namespace {

std::function<void()>& MouseDownAudioPlayer() {
    static std::function<void()> player;
    return player;
}

constexpr float kFlashStep = 0.005f;
constexpr float kFlashRest = 0.7f;
constexpr float kFlashHigh = 0.8f;
constexpr float kFlashLow = 0.6f;
constexpr float kFlashSlack = 1e-4f;

}  // namespace

void UIButton::SetMouseDownAudio(std::function<void()> player) {
    MouseDownAudioPlayer() = std::move(player);
}

void UIButton::PlayMouseDownAudio() {
    if (const auto& player = MouseDownAudioPlayer()) player();
}

// ---------------------------------------------------------------------------
// Lifecycle

void UIButton::Awake() {
    TakeOverToolkitButton();
}

void UIButton::TakeOverToolkitButton() {
    if (!button) button.Reset(gameObject()->GetComponent<engine::Button>());
    if (engine::Button* b = button.Get()) {
        // The toolkit must neither click nor tint this button by itself; its
        // disabled tint is neutral so the look stays this widget's own.
        b->colors.disabled = engine::Color::White();
        b->SetInteractable(false);
    }
}

void UIButton::OnEnable() {
    EventManager::OnLanguageSelectedEvent.Join(this, &UIButton::OnLanguageSelectedEvent);
    EventManager::OnInteractableEvent.Join(this, &UIButton::OnInteractableEvent);
}

void UIButton::OnDisable() {
    EventManager::OnLanguageSelectedEvent.Leave(this, &UIButton::OnLanguageSelectedEvent);
    EventManager::OnInteractableEvent.Leave(this, &UIButton::OnInteractableEvent);
}

void UIButton::Start() {
    // A toolkit button added after this component is taken over here.
    TakeOverToolkitButton();
    OnLanguageSelectedEvent();
    if (autoPlay) StartSequence("AutoPlay", AutoPlay());
}

void UIButton::OnLanguageSelectedEvent() {
    // The labels' localisation components refresh themselves; nothing on the
    // button itself depends on the language.
}

void UIButton::OnInteractableEvent(bool value) {
    SetInteractable(value);
}

bool UIButton::IsEnabled() const {
    if (engine::Component* trigger = uiTrigger.Get()) return trigger->enabled();
    return interactable;
}

void UIButton::SetInteractable(bool value) {
    // The hint overlay stands in for the background while enabled; this runs
    // on every call, also when the state does not change.
    if (engine::Image* hint = hintImage.Get()) {
        hint->color = engine::Color{1, 1, 1, value ? 1.0f : 0.0f};
        if (engine::Image* bg = background.Get())
            bg->color = engine::Color{1, 1, 1, value ? 0.0f : 1.0f};
    }
    // Compared with the state that takes the value: with a trigger the
    // button's own flag never changes, and comparing with it would leave a
    // disabled trigger disabled for good.
    if (value == IsEnabled()) return;
    if (engine::Component* trigger = uiTrigger.Get()) {
        trigger->SetEnabled(value);
    } else {
        interactable = value;
    }
    if (value) {
        if (mouseEnter)
            On();
        else
            Off();
        return;
    }
    // A button without a disabled picture keeps its look when disabled.
    if (cannotSprite.empty()) return;
    SetBackgroundSprite(cannotSprite);
    SetLabelColor(cannotColor);
    SetOutlineColor(lineCannotColor);
    ShowCursorObject(false);
}

// ---------------------------------------------------------------------------
// Highlight

void UIButton::On() {
    switch (buttonType) {
        case ButtonType::Color:
            SetColorOn();
            break;
        case ButtonType::Size:
            SetScaleLarge();
            break;
        case ButtonType::None:
            break;
    }
    ShowCursorObject(true);
}

void UIButton::Off() {
    switch (buttonType) {
        case ButtonType::Color:
            SetColorOff();
            break;
        case ButtonType::Size:
            SetScaleNormal();
            break;
        case ButtonType::None:
            break;
    }
    ShowCursorObject(false);
}

void UIButton::SetScaleLarge() {
    StopSequence("ShowNormalScale");
    StartSequence("ShowLargeScale", ShowLargeScale());
}

void UIButton::SetScaleNormal() {
    StopSequence("ShowLargeScale");
    StartSequence("ShowNormalScale", ShowNormalScale());
}

engine::Sequence UIButton::ShowLargeScale() {
    engine::Transform* t = transform();
    // A rate that does not grow would never arrive; such a button jumps.
    while (sizeSpeed.x > 0 && t->localScale().x < largeScale.x) {
        t->SetLocalScale(t->localScale() + sizeSpeed * engine::Time::deltaTime);
        co_await engine::NextFrame{};
    }
    t->SetLocalScale(largeScale);
}

engine::Sequence UIButton::ShowNormalScale() {
    engine::Transform* t = transform();
    while (sizeSpeed.x > 0 && t->localScale().x > normalScale.x) {
        t->SetLocalScale(t->localScale() - sizeSpeed * engine::Time::deltaTime);
        co_await engine::NextFrame{};
    }
    t->SetLocalScale(normalScale);
}

void UIButton::SetColorOn() {
    SetLabelColor(enterColor);
    SetOutlineColor(lineEnterColor);
    if (!background) return;
    SetBackgroundSprite(hintState ? hintHighLightSprite : highLightSprite);
}

void UIButton::SetColorOff() {
    SetLabelColor(exitColor);
    SetOutlineColor(lineExitColor);
    engine::Image* bg = background.Get();
    if (!bg) return;
    if (!IsEnabled() && !cannotSprite.empty()) {
        bg->sprite = cannotSprite;  // the hint picture is left as it is
        return;
    }
    SetBackgroundSprite(hintState ? hintNormalSprite : normalSprite);
}

void UIButton::SetClickOff() {
    Off();
    clickOffAction = {};
}

// ---------------------------------------------------------------------------
// Extras

void UIButton::Return() {
    // The end of the run is shown once: a click and the automatic return,
    // or two clicks, must not open the unlocks and the score twice.
    if (deeper || returned_) return;
    returned_ = true;
    RunServices::ShowUnlockCards();
}

void UIButton::StartDeep() {
    deeper = true;
    StartSequence("Deeper", Deeper());
}

engine::Sequence UIButton::Deeper() {
    // A fade that adds no alpha would never end and leave the button
    // disabled; it finishes at once instead.
    while (fixedColor.a > 0 && background && background->color.a < 1) {
        engine::Image* bg = background.Get();
        bg->color = engine::Color{bg->color.r + fixedColor.r, bg->color.g + fixedColor.g,
                                  bg->color.b + fixedColor.b, bg->color.a + fixedColor.a};
        co_await engine::NextFrame{};
    }
    SetInteractable(true);
    if (engine::GameObject* t = textT.Get()) t->SetActive(true);
    deeper = false;
}

engine::Sequence UIButton::AutoPlay() {
    while (stayTime > 0) {
        stayTime -= engine::Time::deltaTime;
        co_await engine::NextFrame{};
    }
    Return();
}

void UIButton::ShowHint(bool show) {
    if (engine::GameObject* effect = buttonEffect.Get()) effect->SetActive(show);
}

void UIButton::DestroyPanel() {
    if (engine::GameObject* p = panel.Get()) engine::Destroy(p);
    engine::Time::timeScale = 1;
}

void UIButton::StartFlash() {
    if (engine::Image* bg = background.Get())
        bg->transform()->SetLocalScale({kFlashRest, kFlashRest, 1});
    // A second start restarts the pulse; two running pulses would add
    // their steps and run past the bounds.
    StopSequence("FlashAction");
    StartSequence("FlashAction", FlashAction());
}

void UIButton::StopFlash() {
    StopSequence("FlashAction");
    if (engine::Image* bg = background.Get())
        bg->transform()->SetLocalScale({kFlashRest, kFlashRest, 1});
}

engine::Sequence UIButton::FlashAction() {
    engine::Vec3 step{kFlashStep, kFlashStep, 0};
    while (true) {
        co_await engine::WaitEndOfFrame{};
        engine::Image* bg = background.Get();
        if (!bg || !bg->gameObject()->activeInHierarchy()) co_return;
        engine::Transform* t = bg->transform();
        t->SetLocalScale(t->localScale() + step);
        // The bounds count as reached within rounding: 20 steps of 0.005 in
        // floats land just short of 0.8.
        const float x = t->localScale().x;
        if (x >= kFlashHigh - kFlashSlack || x <= kFlashLow + kFlashSlack) step = step * -1.0f;
    }
}

engine::Sequence UIButton::ClickOff() {
    co_await engine::WaitSecondsRealtime{0.1f};
    Off();
    clickOffAction = {};
}

// ---------------------------------------------------------------------------
// Pointer

void UIButton::OnPointerEnter(const engine::PointerEvent&) {
    if (IsEnabled()) {
        if (!uiToggle) {
            if (clickOffAction) StopSequence(clickOffAction);
            clickOffAction = {};
            On();
        }
        if (playSound) PlayMouseDownAudio();
        if (uiTargetPile != AttributeType::None) {
            if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectPile(uiTargetPile);
        }
    }
    mouseEnter = true;
    summonClick = false;
    if (UIManager* ui = UIManager::GetInstance()) {
        if (UIFightItem* dragged = ui->selectUIItem.Get())
            summonClick = dragged->item && dragged->item->selectType == SelectType::Pile;
    }
}

void UIButton::OnPointerExit(const engine::PointerEvent&) {
    if (IsEnabled()) {
        if (!uiToggle && !clickOffAction) Off();
        if (uiTargetPile != AttributeType::None) {
            if (UIManager* ui = UIManager::GetInstance()) ui->SetSelectPile(AttributeType::None);
        }
    }
    mouseEnter = false;
    summonClick = false;
}

void UIButton::OnPointerDown(const engine::PointerEvent& e) {
    if (e.button != engine::PointerButton::Left || !IsEnabled()) return;
    if (playSound) PlayMouseDownAudio();
    if (!clickSprite.empty()) {
        SetBackgroundSprite(clickSprite);
        if (clickColor.a > 0) SetLabelColor(clickColor);
    } else if (clickOff) {
        Off();
    }
}

void UIButton::OnPointerUp(const engine::PointerEvent& e) {
    if (e.button != engine::PointerButton::Left || !mouseEnter || !IsEnabled()) return;
    if (!clickSprite.empty()) {
        if (clickOffAction) StopSequence(clickOffAction);
        clickOffAction = StartSequence("ClickOff", ClickOff());
    }
    if (UIToggle* toggle = uiToggle.Get()) toggle->OnClick(this);
    if (summonClick) {
        // The release drops the dragged card on this pile; it is no click.
        summonClick = false;
        return;
    }
    if (engine::Button* b = button.Get()) b->onClick.Invoke();
}

// ---------------------------------------------------------------------------
// Small helpers

void UIButton::SetBackgroundSprite(const std::string& sprite) {
    engine::Image* bg = background.Get();
    if (!bg) return;
    bg->sprite = sprite;
    if (engine::Image* hint = hintImage.Get()) hint->sprite = bg->sprite;
}

void UIButton::SetLabelColor(const engine::Color& color) {
    if (engine::Text* label = text.Get()) label->color = color;
}

void UIButton::SetOutlineColor(const engine::Color& color) {
    if (engine::Text* label = outline.Get()) label->outlineColor = color;
}

void UIButton::ShowCursorObject(bool show) {
    if (engine::GameObject* c = cursor.Get()) c->SetActive(show);
}

}  // namespace tovran
