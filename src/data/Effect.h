#pragma once
// A payload of status entries that a card, unit, skill, buff, piece of
// equipment or difficulty carries, with the moment at which it applies, its
// gate and its chance.
#include <memory>
#include <string>
#include <vector>

#include "data/Conditions.h"
#include "data/Status.h"
#include "data/TriggerTime.h"

namespace tovran {

class Buff;
class Effect;
class Item;
class Unit;
using EffectPtr = std::shared_ptr<Effect>;
using EffectList = std::vector<EffectPtr>;

// Picks the constructor of a record that is about to receive copies of its
// owned parts: the empty conditions and statuses it would otherwise make are
// left out, as the copy replaces them at once.
struct UnfilledCopy {};

class Effect {
public:
    Effect() = default;
    explicit Effect(UnfilledCopy) : auraConditions(), triggerConditions(), status() {}

    ConditionsPtr auraConditions = std::make_shared<Conditions>();
    // Percent chance that a skill keeps the effect when it gathers it.
    float chance = 100;
    // When set, the chance is read from the skill's status at gathering time.
    AttributeType chanceAttributeType = AttributeType::None;
    TriggerTime triggerTime;
    ConditionsPtr triggerConditions = std::make_shared<Conditions>();
    StatusPtr status = std::make_shared<Status>();
    std::weak_ptr<Unit> spellcaster;
    std::weak_ptr<Item> ownerItem;
    std::weak_ptr<Buff> ownerBuff;
    // Pop-up text key shown where the effect is applied.
    std::string popup;

    EffectPtr Clone() const;
    // A copy for one use of an effect that is shared: it shares the payload,
    // which nothing writes in place, unless an entry carries a text (Clone's
    // copy leaves the text out), and the conditions that no test changes;
    // conditions that a test consumes are its own.
    EffectPtr CloneForUse() const;
    // An entry of the payload carries a text.
    bool PayloadHasText() const;
    // A use of the effect can change it: one of its condition lists is
    // consumed as it passes.
    bool IsConsumedByTests() const {
        return (triggerConditions && triggerConditions->IsConsumedByTests()) ||
               (auraConditions && auraConditions->IsConsumedByTests());
    }
};

// Clones of every effect of a list, in order.
EffectList CloneEffects(const EffectList& effects);

}  // namespace tovran
