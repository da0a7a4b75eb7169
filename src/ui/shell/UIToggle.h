#pragma once
// A radio group of buttons: exactly the member clicked last stays highlighted.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tovran {

class UIButton;

class UIToggle : public engine::Component {
public:
    // The group's selected button, or none.
    engine::Ref<UIButton> selectButton;

    // Selects the button: the previously selected one (if another) drops its
    // highlight, the new one takes it. Clicking the selected one again keeps
    // it highlighted without switching it off in between.
    void OnClick(UIButton* button);
};

}  // namespace tovran
