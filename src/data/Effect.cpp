#include "data/Effect.h"

#include <algorithm>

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

EffectPtr Effect::CloneForUse() const {
    auto e = std::make_shared<Effect>(UnfilledCopy{});
    e->chance = chance;
    e->chanceAttributeType = chanceAttributeType;
    e->popup = popup;
    e->spellcaster = spellcaster;
    e->ownerItem = ownerItem;
    e->ownerBuff = ownerBuff;
    e->triggerTime = triggerTime;
    e->auraConditions = Conditions::ForUse(auraConditions);
    e->triggerConditions = Conditions::ForUse(triggerConditions);
    e->status = !status ? std::make_shared<Status>() : PayloadHasText() ? status->Clone() : status;
    return e;
}

bool Effect::PayloadHasText() const {
    if (!status) return false;
    return std::any_of(status->list.begin(), status->list.end(),
                       [](const DataPtr& d) { return d && !d->strValue.empty(); });
}

EffectList CloneEffects(const EffectList& effects) {
    EffectList out;
    out.reserve(effects.size());
    for (const auto& e : effects)
        if (e) out.push_back(e->Clone());
    return out;
}

}  // namespace tovran
