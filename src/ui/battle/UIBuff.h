#pragma once
// One buff icon in a board unit's buff row: the buff's picture with its times
// label, and two flashes: of the icon when the buff fires, of the label when
// its count changes. The label takes the helpful or the harmful colour.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tovran {

class Buff;
struct UIFightUnitTuning;

class UIBuff : public engine::Component {
public:
    engine::Ref<engine::Image> iconI;
    engine::Ref<engine::Text> durationT;
    // The flash picture laid over the icon.
    engine::Ref<engine::Image> flashIcon;
    std::shared_ptr<Buff> buff;
    std::shared_ptr<const UIFightUnitTuning> tuning;

    // A new icon with its label and flash picture under the row.
    static UIBuff* Create(engine::GameObject* row, const UIFightUnitTuning& tuning);
    // Shows the buff: its picture, its count (the absolute value, when the
    // buff shows one) in the helpful or harmful colour.
    void Init(const std::shared_ptr<Buff>& shown);
    // Flashes the icon (when shown).
    void Trigger();
    // Flashes the times label (when shown); a running label flash starts over.
    void TimesTrigger();

private:
    engine::Sequence Shrink(engine::Ref<engine::GameObject> part, bool hideAfter);
    float flashScale_ = 2;
    float flashSpeed_ = 5;
};

}  // namespace tovran
