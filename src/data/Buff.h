#pragma once
// A timed or counted modifier carried by a unit or a card: its effects (some of
// whose values follow its remaining count), its release and reset moments and
// its counters.
#include <memory>
#include <string>

#include "data/Conditions.h"
#include "data/Effect.h"
#include "data/TriggerTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace tovran {

class Buff;
class Unit;
using BuffPtr = std::shared_ptr<Buff>;
using BuffList = std::vector<BuffPtr>;

class Buff : public std::enable_shared_from_this<Buff> {
public:
    std::string name;
    std::string icon;
    std::string desc;
    int ID = -1;
    // Remaining count, signed; 0 with a release moment means released.
    int times = 0;
    // The count restored by a reset or a loop.
    int loopCounter = 0;
    bool isLoop = false;
    bool releaseWhenSpellcasterDies = false;
    bool releaseAll = false;
    bool removeBuffNoReleaseEffects = false;
    bool mergeSameIDBuffEffect = false;
    bool mergeSameIDBuff = true;
    bool isDisplay = false;
    bool isDisplayNumber = true;
    bool isRelease = false;
    float applyChance = 100;
    // Template of the buff's visual, and the instance shown for it.
    std::string effectObject;
    engine::Ref<engine::GameObject> effectInstance;
    std::string triggerAudio;
    ConditionsPtr applyConditions = std::make_shared<Conditions>();
    BuffType type = BuffType::CannotRemove;
    TriggerTime resetTime;
    TriggerTime releaseTime;
    MomentEffects effects;
    EffectList releaseEffects;
    std::weak_ptr<Unit> spellcaster;

    Buff() = default;
    explicit Buff(UnfilledCopy) : applyConditions() {}

    float GetAttribute(AttributeType attributeType) const;
    // Clones of the effects with the count-dependent special values filled in
    // from times; the buff's own effects are unchanged.
    EffectList GetEffects() const;
    // Appends copies of the effects that fire at the moment only, with the
    // count-dependent values filled in as GetEffects fills them.
    void AppendEffects(EffectList& out, const TriggerTime& triggerTime) const;
    // Whether Trigger would act at the moment: the release moment, or the
    // reset moment of a buff that loops.
    bool RespondsTo(const TriggerTime& triggerTime) const {
        return triggerTime == releaseTime || (loopCounter >= 1 && triggerTime == resetTime);
    }
    // Advances the counters at a moment; true when the moment concerned the buff.
    bool Trigger(const TriggerTime& triggerTime);
    void SetSpellcaster(const std::shared_ptr<Unit>& unit);
    // Shows the buff's visual at the position, under the unit's board widget.
    void ShowBuffEffect(engine::Vec3 position, const std::shared_ptr<Unit>& unit);
    // Destroys the shown visual, if any.
    void DestroyBuffEffect();
    BuffPtr Clone() const;
};

}  // namespace tovran
