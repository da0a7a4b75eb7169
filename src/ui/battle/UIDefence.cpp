/*
 * Configures the shared pile button for the Discard box, pivoted bottom right.
 */
#include "ui/battle/UIDefence.h"

#include "data/Enums.h"

namespace tovran {

UIDefence::UIDefence() {
    boxType = CardBoxType::Discard;
    titleKey = "UI347";
    descKey = "UI348";
    pivot = {1, 0};
}

}  // namespace tovran
