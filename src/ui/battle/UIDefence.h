#pragma once
// The armour pile's button: its explanation opens to the left.
#include "ui/battle/UIPileButton.h"

namespace tovran {

class UIDefence : public UIPileButton {
public:
    UIDefence();
};

}  // namespace tovran
