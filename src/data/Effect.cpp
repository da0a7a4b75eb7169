#include "data/Effect.h"

#include <algorithm>

#include "data/RecordPool.h"

namespace tovran {

namespace {

// The fields of the effect itself, the same in either kind of copy. Copies
// are made for every card copy and many firings and mostly dropped soon, so
// they take pooled storage.
EffectPtr CopyOfFields(const Effect& from) {
    auto e = MakePooled<Effect>(UnfilledCopy{});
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
    e->auraConditions = auraConditions ? auraConditions->Clone() : MakePooled<Conditions>();
    e->triggerConditions =
        triggerConditions ? triggerConditions->Clone() : MakePooled<Conditions>();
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
