#include "ui/battle/UIEquip.h"

namespace tovran {

void UIEquip::Trigger() {
    if (isFlashing || !isActiveAndEnabled()) return;
    isFlashing = true;
    ++flashCount;
    StartSequence("Flash", Flash());
}

engine::Sequence UIEquip::Flash() {
    co_await engine::WaitSeconds{flashDuration};
    isFlashing = false;
}

}  // namespace tovran
