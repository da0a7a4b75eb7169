#pragma once
// A payload of status entries that a card, unit, skill, buff, piece of
// equipment or difficulty carries, with the moment at which it applies, its
// gate and its chance.
#include <cstdint>
#include <initializer_list>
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

// An effect list that knows which moments its effects are of, so that a
// gathering for one moment passes over a list holding none of it without
// reading each effect (they lie apart in memory, and mostly are of another
// moment). Its slots change only through the members here, which keep that
// knowledge; an effect's own moment is set when it is made and never after.
class MomentEffects {
public:
    using value_type = EffectPtr;
    using size_type = EffectList::size_type;
    using const_iterator = EffectList::const_iterator;
    using iterator = const_iterator;

    MomentEffects() = default;
    MomentEffects(EffectList effects) : list_(std::move(effects)) { Recount(); }
    MomentEffects(std::initializer_list<EffectPtr> effects) : list_(effects) { Recount(); }
    MomentEffects& operator=(EffectList effects) {
        list_ = std::move(effects);
        Recount();
        return *this;
    }
    MomentEffects& operator=(std::initializer_list<EffectPtr> effects) {
        list_ = effects;
        Recount();
        return *this;
    }

    operator const EffectList&() const { return list_; }
    const EffectList& List() const { return list_; }

    const_iterator begin() const { return list_.begin(); }
    const_iterator end() const { return list_.end(); }
    const_iterator cbegin() const { return list_.cbegin(); }
    const_iterator cend() const { return list_.cend(); }
    EffectList::const_reverse_iterator rbegin() const { return list_.rbegin(); }
    EffectList::const_reverse_iterator rend() const { return list_.rend(); }
    bool empty() const { return list_.empty(); }
    size_type size() const { return list_.size(); }
    const EffectPtr& operator[](size_type i) const { return list_[i]; }
    const EffectPtr& front() const { return list_.front(); }
    const EffectPtr& back() const { return list_.back(); }

    void reserve(size_type n) { list_.reserve(n); }
    void push_back(EffectPtr e) {
        moments_ |= BitOfEffect(e);
        list_.push_back(std::move(e));
    }
    template <class It>
    const_iterator insert(const_iterator at, It first, It last) {
        const auto i = at - list_.cbegin();
        list_.insert(at, first, last);
        Recount();
        return list_.cbegin() + i;
    }
    const_iterator erase(const_iterator at) {
        const auto i = at - list_.cbegin();
        list_.erase(at);
        Recount();
        return list_.cbegin() + i;
    }
    void clear() {
        list_.clear();
        moments_ = 0;
    }

    // The bit of the masks that tells a moment, for a caller asking many
    // lists about the same one (moments share the bits they are told by).
    using MomentBit = uint64_t;
    static MomentBit BitOf(const TriggerTime& moment) {
        const auto key = (static_cast<uint64_t>(static_cast<uint32_t>(moment.unitType)) << 32) |
                         static_cast<uint32_t>(moment.triggerState);
        return uint64_t{1} << ((key * 0x9E3779B97F4A7C15ull) >> 58);
    }

    // False when no effect of the list is of the moment; true when one may be.
    bool MayHold(MomentBit bit) const { return (moments_ & bit) != 0; }
    bool MayHold(const TriggerTime& moment) const { return MayHold(BitOf(moment)); }

private:
    static MomentBit BitOfEffect(const EffectPtr& e) { return e ? BitOf(e->triggerTime) : 0; }
    void Recount() {
        moments_ = 0;
        for (const auto& e : list_) moments_ |= BitOfEffect(e);
    }

    EffectList list_;
    uint64_t moments_ = 0;
};

}  // namespace tovran
