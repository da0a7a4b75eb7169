#pragma once
// The life pile's button: its explanation opens to the right, and the
// queue's "top card" action shows or hides the pile's top card on it.
#include "ui/battle/UIPileButton.h"

namespace tovran {

class UILibraryButton : public UIPileButton {
public:
    UILibraryButton();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tovran
