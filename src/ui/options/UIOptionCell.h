#pragma once
// A slider's cell in the options panel: it lights up while the pointer is on
// it and sounds once when the pointer comes and once when a drag starts (a
// drag sounds once, however far it goes). The state survives the pointer
// leaving during a drag and coming back before the button is released.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Image;
}

namespace tovran {

enum class OptionUIState : int { None = 0, MouseEnter = 1, MouseDown = 2, MouseDownExit = 3 };

class UIOptionCell : public engine::Component,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler {
public:
    // The part that lights up, and its two colours.
    engine::Ref<engine::Image> full;
    engine::Color onColor{1, 1, 1, 1};
    engine::Color offColor{0.85f, 0.8f, 0.7f, 1};
    OptionUIState optionUIState = OptionUIState::None;

    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void Update() override;
    // The slider moved.
    void OnValueChange();
    void SetColorRed();
    void SetColorGray();
};

}  // namespace tovran
