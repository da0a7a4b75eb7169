#pragma once
// The one button widget of the interface. It switches the toolkit button on
// its object to non-interactive (so the toolkit never clicks or tints it by
// itself), draws its own highlight (growing scale, or label, outline and
// background changes), plays the press sound, and runs the toolkit button's
// click handlers when the left button is released over it. Extras several
// panels use: a flashing pulse, a hint glow, a fade-in, an automatic return
// after a delay, the pile it stands for when a card is dropped on it, and
// membership in a radio group (UIToggle).
#include <functional>
#include <string>

#include "data/AttributeType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"
#include "ui/shell/ButtonType.h"

namespace tovran {

class UIToggle;

class UIButton : public engine::Component,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler {
public:
    ButtonType buttonType = ButtonType::Size;
    engine::Vec3 normalScale{1, 1, 1};
    engine::Vec3 largeScale{1.1f, 1.1f, 1};
    engine::Vec3 sizeSpeed{1, 1, 0};  // scale units per second
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> outline;  // the label whose outline colour follows the state
    engine::Color enterColor = engine::Color::White();
    engine::Color exitColor = engine::Color::White();
    engine::Color lineEnterColor = engine::Color::White();
    engine::Color lineExitColor = engine::Color::White();
    engine::Color cannotColor = engine::Color::White();
    engine::Color lineCannotColor = engine::Color::White();
    engine::Color clickColor{0, 0, 0, 0};  // used only when its alpha is above 0
    engine::Ref<engine::Image> background;
    std::string highLightSprite;
    std::string normalSprite;
    std::string cannotSprite;
    std::string clickSprite;
    std::string hintHighLightSprite;
    std::string hintNormalSprite;
    engine::Ref<engine::GameObject> cursor;  // shown while highlighted
    engine::Ref<engine::Text> cursorText;
    bool clickOff = false;  // without a pressed picture: drop the highlight on press
    // A trigger area that receives the pointer in the button's place; when
    // set, its enabled flag is the button's enabled state.
    engine::Ref<engine::Component> uiTrigger;
    std::string highKey, normalKey, hintHighKey, hintNormalKey;
    engine::Ref<engine::Button> button;  // its click handlers are the action
    bool interactable = true;
    bool mouseEnter = false;
    bool playSound = true;
    bool hintState = false;
    engine::Ref<engine::GameObject> buttonEffect;
    engine::Color fixedColor{0, 0, 0, 0};  // added to the background per frame while fading in
    bool deeper = false;
    bool autoPlay = false;
    float stayTime = 0;
    engine::Ref<engine::GameObject> textT;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> hintImage;
    AttributeType uiTargetPile = AttributeType::None;
    engine::Ref<UIToggle> uiToggle;
    engine::Ref<engine::GameObject> panel;
    engine::SequenceHandle clickOffAction;
    bool summonClick = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnLanguageSelectedEvent();
    void OnInteractableEvent(bool value);
    void SetInteractable(bool value);
    // Enabled: the trigger's flag when there is a trigger, else the button's own.
    bool IsEnabled() const;

    void On();
    void Off();
    void SetScaleLarge();
    void SetScaleNormal();
    void SetColorOn();
    void SetColorOff();
    void SetClickOff();
    void Return();
    void StartDeep();
    void ShowHint(bool show);
    void DestroyPanel();
    void StartFlash();
    void StopFlash();

    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    // The press sound. The sound manager installs the player when it starts;
    // until then a press is silent.
    static void SetMouseDownAudio(std::function<void()> player);

private:
    engine::Sequence ShowLargeScale();
    engine::Sequence ShowNormalScale();
    engine::Sequence ClickOff();
    engine::Sequence FlashAction();
    engine::Sequence Deeper();
    engine::Sequence AutoPlay();
    static void PlayMouseDownAudio();
    void TakeOverToolkitButton();
    void SetBackgroundSprite(const std::string& sprite);
    void SetLabelColor(const engine::Color& color);
    void SetOutlineColor(const engine::Color& color);
    void ShowCursorObject(bool show);
    bool returned_ = false;  // Return has shown the end of the run
};

}  // namespace tovran
