#include "data/Effect.h"

namespace tovran {

EffectPtr Effect::Clone() const {
    auto e = std::make_shared<Effect>();
    e->chance = chance;
    e->chanceAttributeType = chanceAttributeType;
    e->popup = popup;
    e->spellcaster = spellcaster;
    e->ownerItem = ownerItem;
    e->ownerBuff = ownerBuff;
    e->triggerTime = triggerTime;
    if (auraConditions) e->auraConditions = auraConditions->Clone();
    if (triggerConditions) e->triggerConditions = triggerConditions->Clone();
    if (status) e->status = status->Clone();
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
