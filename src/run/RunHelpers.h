#pragma once
// Small helpers the run's managers share.
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/Conditions.h"
#include "data/DataManager.h"
#include "data/Effect.h"
#include "data/RecordPool.h"
#include "data/Status.h"

namespace tovran::run {

// An attribute value as a whole number, cut toward zero. A non-finite value
// counts as nothing and a huge one saturates, so the conversion is always
// defined.
inline int Truncated(float v) {
    if (!std::isfinite(v)) return 0;
    // The conversion itself cuts toward zero.
    return static_cast<int>(std::clamp(v, -2.0e9f, 2.0e9f));
}

// The current scene's table of type T, or null when the scene has no
// registry or no such table (quietly: callers take their empty path).
template <class T>
std::shared_ptr<T> Table() {
    DataManager* registry = DataManager::GetInstance();
    if (!registry || !registry->HasDB<T>()) return nullptr;
    return registry->GetDB<T>();
}

// A new effect as a default-made one is, with the effect, its two condition
// lists and its status in pooled storage: the run makes one for every card
// its backpack holds whenever the backpack is written anew.
inline EffectPtr NewEffect() {
    auto effect = MakePooled<Effect>(UnfilledCopy{});
    effect->auraConditions = MakePooled<Conditions>();
    effect->triggerConditions = MakePooled<Conditions>();
    effect->status = MakePooled<Status>();
    return effect;
}

}  // namespace tovran::run
