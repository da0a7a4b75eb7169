#include "data/Buff.h"

#include <algorithm>
#include <cmath>

#include "bridge/Views.h"
#include "data/Unit.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace tovran {

float Buff::GetAttribute(AttributeType attributeType) const {
    Status all;
    for (const auto& e : effects)
        if (e) all.AddRange(e->status);
    return all.GetAttribute(attributeType);
}

namespace {

// Whether an entry's value is filled in from the buff's count.
bool IsCountValue(const DataPtr& d) {
    if (!d || d->valueType != ValueType::SpecialValue) return false;
    switch (static_cast<AttributeType>(static_cast<int>(d->value))) {
        case AttributeType::CurBuffTimes:
        case AttributeType::CurBuffTimesToPercentAdd:
        case AttributeType::CurBuffTimesMultiAdd:
        case AttributeType::CurBuffTimesSquare:
            return true;
        default:
            return false;
    }
}

// A clone of one of the buff's effects with the count-dependent special values
// filled in from the count.
EffectPtr CountedClone(const Effect& source, int times) {
    EffectPtr e = source.Clone();
    const auto t = static_cast<float>(times);
    for (const auto& d : e->status->list) {
        if (!IsCountValue(d)) continue;
        const float k = d->multiple;
        switch (static_cast<AttributeType>(static_cast<int>(d->value))) {
            case AttributeType::CurBuffTimes:
                d->valueType = ValueType::Value;
                d->value = k * t;
                break;
            case AttributeType::CurBuffTimesToPercentAdd:
                d->valueType = ValueType::ValuePercentAdd;
                d->value = k * t;
                break;
            case AttributeType::CurBuffTimesMultiAdd:
                d->valueType = ValueType::ValuePercentMultiply;
                d->value = k * (t * 100 + 100);
                break;
            case AttributeType::CurBuffTimesSquare: {
                d->valueType = ValueType::ValuePercentMultiply;
                float v = 100;
                // Doubling a float for a huge count only reaches infinity;
                // stop there instead of counting on.
                for (int i = 0; i < times && std::isfinite(v) && v != 0; ++i) v = (v + v) * k;
                d->value = v;
                break;
            }
            default:
                break;
        }
    }
    return e;
}

// Whether a value of the effect is filled in from the count by CountedClone.
bool HasCountDependentValue(const Effect& source) {
    return source.status &&
           std::any_of(source.status->list.begin(), source.status->list.end(), IsCountValue);
}

}  // namespace

EffectList Buff::GetEffects() const {
    EffectList out;
    out.reserve(effects.size());
    for (const auto& source : effects)
        if (source) out.push_back(CountedClone(*source, times));
    return out;
}

void Buff::AppendEffects(EffectList& out, const TriggerTime& triggerTime) const {
    // An effect with nothing to fill in from the count is given as a copy for
    // use, which a gathering's user cannot tell from a full copy: its payload
    // and unconsumed conditions are shared, as nothing writes them in place.
    for (const auto& source : effects)
        if (source && source->triggerTime == triggerTime)
            out.push_back(HasCountDependentValue(*source) ? CountedClone(*source, times)
                                                          : source->CloneForUse());
}

bool Buff::Trigger(const TriggerTime& triggerTime) {
    if (triggerTime == releaseTime) {
        if (times != 0) {
            if (releaseAll)
                times = 0;
            else
                times += times > 0 ? -1 : 1;
            if (times == 0) isRelease = true;
        }
        return true;
    }
    if (loopCounter >= 1 && triggerTime == resetTime) {
        engine::Log::Info("resetTime == triggerTime");
        times = loopCounter;
        return true;
    }
    return false;
}

void Buff::SetSpellcaster(const std::shared_ptr<Unit>& unit) {
    spellcaster = unit;
    for (auto& e : effects)
        if (e) e->spellcaster = unit;
}

void Buff::ShowBuffEffect(engine::Vec3 position, const std::shared_ptr<Unit>& unit) {
    if (effectObject.empty() || !unit || !unit->uiFightUnit) return;
    engine::GameObject* parent = unit->uiFightUnit->gameObject();
    engine::GameObject* instance = engine::Instantiate(effectObject, parent);
    if (!instance) return;  // no visual template (headless)
    instance->transform()->SetPosition(position);
    effectInstance = instance;
}

void Buff::DestroyBuffEffect() {
    engine::Destroy(effectInstance);
    effectInstance = nullptr;
}

BuffPtr Buff::Clone() const {
    auto b = std::make_shared<Buff>(UnfilledCopy{});
    b->name = name;
    b->icon = icon;
    b->desc = desc;
    b->ID = ID;
    b->times = times;
    b->loopCounter = loopCounter;
    b->isLoop = isLoop;
    b->releaseWhenSpellcasterDies = releaseWhenSpellcasterDies;
    b->releaseAll = releaseAll;
    b->removeBuffNoReleaseEffects = removeBuffNoReleaseEffects;
    b->mergeSameIDBuffEffect = mergeSameIDBuffEffect;
    b->mergeSameIDBuff = mergeSameIDBuff;
    b->isDisplay = isDisplay;
    b->isDisplayNumber = isDisplayNumber;
    b->isRelease = isRelease;
    b->applyChance = applyChance;
    // The template is shared; a shown visual belongs to the buff it was shown for.
    b->effectObject = effectObject;
    b->applyConditions =
        applyConditions ? applyConditions->Clone() : std::make_shared<Conditions>();
    b->type = type;
    b->resetTime = resetTime;
    b->releaseTime = releaseTime;
    b->spellcaster = spellcaster;
    b->effects = CloneEffects(effects);
    for (auto& e : b->effects) e->ownerBuff = b;
    b->releaseEffects = CloneEffects(releaseEffects);
    for (auto& e : b->releaseEffects) e->ownerBuff = b;
    return b;
}

}  // namespace tovran
