#pragma once
// One line of a score list: the line's name (with its counted value when the
// line multiplies, divides or merges) and the points it earned. Resting the
// pointer on it opens its description in an information box beside the name;
// leaving it closes the box.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"

namespace tovran {

class Score;

class UIScore : public engine::Component,
                public engine::PointerEnterHandler,
                public engine::PointerExitHandler {
public:
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Text> scorePointT;
    // The description, built at Init.
    std::string desc;
    // The open description box, and where it is made (the list area).
    engine::Ref<engine::GameObject> info;
    engine::Ref<engine::GameObject> parent;
    std::string infoPrefab = "UIInfo";
    float padding = 16;
    // The points shown, for the panel's sums.
    int points = 0;

    void Init(const std::shared_ptr<Score>& score);
    // The name as the line shows it: with "(value)" unless the line counts
    // once and merges with nothing.
    static std::string LineName(const Score& score);

    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnDestroy() override;

private:
    engine::Sequence PlaceInfoDelay();
};

}  // namespace tovran
