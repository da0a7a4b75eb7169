#include "data/Skill.h"

#include "data/Item.h"
#include "data/RecordPool.h"
#include "data/RecordServices.h"
#include "data/Unit.h"
#include "engine/core/Log.h"

namespace tovran {

void Skill::setOwnerItem(const ItemPtr& item) {
    ownerItem = item;
    for (auto& e : effects)
        if (e && !e->triggerTime.IsStanding()) e->ownerItem = item;
}

bool Skill::HasAttributeType(AttributeType attributeType) const {
    const int id = static_cast<int>(attributeType);
    for (const auto& e : effects)
        if (e && e->status)
            for (const auto& d : e->status->list)
                if (d && d->dataType == DataType::Attribute && d->ID == id) return true;
    return false;
}

float Skill::GetAttribute(AttributeType attributeType) const {
    // From the entries alone: a payload may be shared with the table's
    // skill, whose memo a copy of the skill does not read.
    Status all;
    for (const auto& e : effects)
        if (e && e->status) all.AddShared(*e->status);
    return all.GetAttribute(attributeType);
}

EffectList Skill::GetEffects(const TriggerTime& triggerTime, const StatusPtr& skillStatus,
                             bool descSkip) {
    EffectList out;
    AppendEffects(out, triggerTime, skillStatus, descSkip);
    return out;
}

void Skill::AppendEffects(EffectList& out, const TriggerTime& triggerTime,
                          const StatusPtr& skillStatus, bool descSkip) {
    for (const auto& source : effects) {
        if (!source || source->triggerTime != triggerTime) continue;
        EffectPtr e = source;
        if (skillStatus && source->chanceAttributeType != AttributeType::None) {
            if (descSkip) continue;
            e = source->CloneForUse();
            e->chance = skillStatus->GetAttribute(source->chanceAttributeType);
        }
        if (e->chance < 100) {
            const int r = RecordServices::RandomRange0(100, SeedKey::CriticalHit);
            if (!(e->chance > static_cast<float>(r))) continue;
        }
        out.push_back(std::move(e));
    }
}

void Skill::ApplyBuff(const BuffPtr& buff, const StatusPtr& selfStatus,
                      const StatusPtr& targetStatus) {
    const int r = RecordServices::RandomRange0(100, SeedKey::SkillFireEffect);
    if (!buff || !(buff->applyChance >= static_cast<float>(r))) return;
    if (buff->applyConditions &&
        !buff->applyConditions->isTriggerConditionsSatisfied(selfStatus, targetStatus))
        return;
    UnitPtr target = targetStatus ? targetStatus->unit.lock() : nullptr;
    if (engine::Log::Wants(engine::LogLevel::Info))
        engine::Log::Info("Skill " + name + " add buff " + buff->name + " to " +
                          (target ? target->unitName : std::string()));
    if (target) target->AddBuff(buff, selfStatus);
}

void Skill::ApplyBuffs(const StatusPtr& selfStatus, const StatusPtr& targetStatus) {
    if (applyOnlyOneRandomBuff) {
        // Content never gives such a skill no buffs; if it does, nothing applies.
        if (buffs.empty()) return;
        const int index =
            RecordServices::RandomRange0(static_cast<int>(buffs.size()), SeedKey::SkillFireEffect);
        if (index >= 0 && index < static_cast<int>(buffs.size()))
            ApplyBuff(buffs[static_cast<size_t>(index)], selfStatus, targetStatus);
        return;
    }
    for (const auto& b : buffs) ApplyBuff(b, selfStatus, targetStatus);
}

namespace {

// The fields of the skill that a firing reads of its copy: the texts among
// them are its name (for the log), its sound and, for a skill the player
// chooses with, its choice window's texts. The window is shown only for such
// a skill, and a firing only ever turns its copy's choice into an automatic
// one.
void CopyUsedFields(const Skill& from, Skill& to) {
    to.ID = from.ID;
    to.name = from.name;
    if (from.skillSelectType == SkillSelectType::Select) {
        to.windowTitle = from.windowTitle;
        to.windowDesc = from.windowDesc;
    }
    to.weight = from.weight;
    to.exceptSelf = from.exceptSelf;
    to.skillAudio = from.skillAudio;
    to.prior = from.prior;
    to.skillSelectType = from.skillSelectType;
    to.skillTargetType = from.skillTargetType;
    to.cardDrawOption = from.cardDrawOption;
    to.applyOnlyOneRandomBuff = from.applyOnlyOneRandomBuff;
    to.targetEffectID = from.targetEffectID;
    to.selfEffectID = from.selfEffectID;
}

// Every field of the skill itself.
void CopyFields(const Skill& from, Skill& to) {
    CopyUsedFields(from, to);
    to.windowTitle = from.windowTitle;
    to.windowDesc = from.windowDesc;
    to.filter = from.filter;
    to.desc = from.desc;
    to.descUpgraded = from.descUpgraded;
    to.useDescUpgraded = from.useDescUpgraded;
    to.skillStartAudio = from.skillStartAudio;
    to.bulletPrefab = from.bulletPrefab;
}

#if TOVRAN_POOLED_RECORDS
// Firing copies are made and dropped by the thousand in a run. A dropped one
// is not destroyed but made what an unfilled copy is, letting go of all it
// holds while keeping the room its texts and lists grew, and it waits on a
// list of the thread: the next copy fills that room again instead of asking
// the general allocator for its names and lists and handing them back.
class KeptCopies {
public:
    static Skill* Take() {
        std::vector<Skill*>& kept = List();
        if (kept.empty()) return new Skill(UnfilledCopy{});
        Skill* s = kept.back();
        kept.pop_back();
        return s;
    }
    static void Keep(Skill* s) {
        std::vector<Skill*>& kept = List();
        if (kept.size() >= kMost) {
            delete s;
            return;
        }
        Unfill(*s);
        kept.push_back(s);
    }

private:
    // More copies than this are seldom alive at once: one per firing in
    // progress, and firings nest only a few deep.
    static constexpr size_t kMost = 64;
    // Never destroyed, as the block lists are not: a copy dropped late (by a
    // static) still finds it.
    static std::vector<Skill*>& List() {
        thread_local std::vector<Skill*>* kept = [] {
            auto* list = new std::vector<Skill*>();
            list->reserve(kMost);
            return list;
        }();
        return *kept;
    }
    // What Skill(UnfilledCopy) gives, with the texts' and lists' room kept.
    // What the copy holds goes in the order its destruction would let it go.
    static void Unfill(Skill& s) {
        s.bulletPrefab.clear();
        s.selfEffectID = -1;
        s.targetEffectID = -1;
        s.moveDuration = 0;
        s.moveToTargetSpeed = 0;
        s.moveToTarget = false;
        s.targetLeftCount = 0;
        s.targetCards.clear();
        s.exceptSelf = false;
        s.targetConditions.reset();
        s.cardDrawOption = CardDrawOption::Random;
        s.skillTargetType = UnitType::Enemy;
        s.prior = 0;
        s.skillSelectType = SkillSelectType::AutoTarget;
        s.applyOnlyOneRandomBuff = false;
        s.buffs.clear();
        s.effects.clear();
        s.fireConditions.reset();
        s.useDescUpgraded = false;
        s.skillStartAudio.clear();
        s.skillAudio.clear();
        s.weight = 0;
        s.windowDesc.clear();
        s.windowTitle.clear();
        s.descUpgraded.clear();
        s.desc.clear();
        s.name.clear();
        s.filter.clear();
        s.ID = -1;
        s.ownerItem.reset();
    }
};

struct KeepCopy {
    void operator()(Skill* s) const { KeptCopies::Keep(s); }
};
#endif

SkillPtr NewCopy() {
#if TOVRAN_POOLED_RECORDS
    return SkillPtr(KeptCopies::Take(), KeepCopy{}, RecordPoolAllocator<Skill>{});
#else
    return std::make_shared<Skill>(UnfilledCopy{});
#endif
}

}  // namespace

SkillPtr Skill::CloneForUse(const ItemPtr& owner) const {
    // One is made for every firing and dropped when it ends: pooled storage
    // hands the same blocks out again.
    SkillPtr s = NewCopy();
    CopyUsedFields(*this, *s);
    s->ownerItem = owner;
    s->targetConditions = Conditions::ForUse(targetConditions);
    s->fireConditions = Conditions::ForUse(fireConditions);
    // A buff given by the firing is copied again by whatever takes it, so the
    // table's own serves, unless a test of its conditions changes them (an
    // AndRemove list carries its progress in the firing's copy) or its values
    // are read, as the choice of one random buff does: a copy works them out
    // afresh from its entries.
    s->buffs.reserve(buffs.size());
    for (const auto& b : buffs) {
        if (!b) continue;
        const bool shared = !applyOnlyOneRandomBuff && b->applyConditions &&
                            !b->applyConditions->IsConsumedByTests();
        s->buffs.push_back(shared ? b : b->Clone());
    }
    s->effects.reserve(effects.size());
    for (const auto& e : effects) {
        if (!e) continue;
        const bool owned = !e->triggerTime.IsStanding();
        if (!e->IsConsumedByTests() && !e->PayloadHasText() &&
            (!owned || e->ownerItem.lock() == owner)) {
            s->effects.push_back(e);
            continue;
        }
        EffectPtr copy = e->CloneForUse();
        if (owned) copy->ownerItem = owner;
        s->effects.push_back(std::move(copy));
    }
    return s;
}

SkillPtr Skill::Clone() const {
    auto s = std::make_shared<Skill>(UnfilledCopy{});
    CopyFields(*this, *s);
    s->targetConditions =
        targetConditions ? targetConditions->Clone() : std::make_shared<Conditions>();
    s->fireConditions = fireConditions ? fireConditions->Clone() : std::make_shared<Conditions>();
    for (const auto& b : buffs)
        if (b) s->buffs.push_back(b->Clone());
    s->effects = CloneEffects(effects);
    return s;
}

}  // namespace tovran
