/*
 * Hands the highlight from the remembered button to the clicked one; a null click switches the old
 * one off and lights none.
 */
#include "ui/shell/UIToggle.h"

#include "ui/shell/UIButton.h"

namespace tovran {

void UIToggle::OnClick(UIButton* button) {
    UIButton* selected = selectButton.Get();
    if (selected && selected != button) selected->Off();
    selectButton.Reset(button);
    if (button) button->On();
}

}  // namespace tovran
