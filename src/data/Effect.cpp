#include "data/Effect.h"

namespace tovran {

EffectPtr Effect::Clone() const {
    auto e = std::make_shared<Effect>(UnfilledCopy{});
    e->chance = chance;
    e->chanceAttributeType = chanceAttributeType;
    e->popup = popup;
    e->spellcaster = spellcaster;
    e->ownerItem = ownerItem;
    e->ownerBuff = ownerBuff;
    e->triggerTime = triggerTime;
    e->auraConditions = auraConditions ? auraConditions->Clone() : std::make_shared<Conditions>();
    e->triggerConditions =
        triggerConditions ? triggerConditions->Clone() : std::make_shared<Conditions>();
    e->status = status ? status->Clone() : std::make_shared<Status>();
    return e;
}

EffectList CloneEffects(const EffectList& effects) {
    EffectList out;
    out.reserve(effects.size());
    for (const auto& e : effects)
        if (e) out.push_back(e->Clone());
    return out;
}

}  // namespace tovran
