#include "data/Effect.h"

#include <algorithm>

namespace tovran {

namespace {

// The fields of the effect itself, the same in either kind of copy.
EffectPtr CopyOfFields(const Effect& from) {
    auto e = std::make_shared<Effect>(UnfilledCopy{});
    e->chance = from.chance;
    e->chanceAttributeType = from.chanceAttributeType;
    e->popup = from.popup;
    e->spellcaster = from.spellcaster;
    e->ownerItem = from.ownerItem;
    e->ownerBuff = from.ownerBuff;
    e->triggerTime = from.triggerTime;
    return e;
}

}  // namespace

EffectPtr Effect::Clone() const {
    EffectPtr e = CopyOfFields(*this);
    e->auraConditions = auraConditions ? auraConditions->Clone() : std::make_shared<Conditions>();
    e->triggerConditions =
        triggerConditions ? triggerConditions->Clone() : std::make_shared<Conditions>();
    e->status = status ? status->Clone() : std::make_shared<Status>();
    return e;
}

EffectPtr Effect::CloneForUse() const {
    EffectPtr e = CopyOfFields(*this);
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
