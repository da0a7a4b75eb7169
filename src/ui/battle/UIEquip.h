#pragma once
// The icon of one piece of equipment in the equipment row: it flashes when the
// equipment works and shows its remaining uses.
#include <string>

#include "bridge/EventManager.h"
#include "bridge/Views.h"

namespace tovran {

class UIEquip : public EquipView {
public:
    ItemPtr item;
    // Remaining uses as shown.
    std::string timesText;
    bool isFlashing = false;
    // Number of flashes played, for the screen's effect layer and for tests.
    int flashCount = 0;
    // Length of one flash in seconds.
    float flashDuration = 0.5f;

    // Flashes once, unless hidden or already flashing.
    void Trigger() override;
    void UpdateTimes(const std::string& text) override { timesText = text; }

private:
    engine::Sequence Flash();
};

}  // namespace tovran
