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
        out.push_back(e);
    }
    return out;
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

// The fields of the skill itself, the same in either kind of copy.
void CopyFields(const Skill& from, Skill& to) {
    to.ID = from.ID;
    to.filter = from.filter;
    to.name = from.name;
    to.desc = from.desc;
    to.descUpgraded = from.descUpgraded;
    to.windowTitle = from.windowTitle;
    to.windowDesc = from.windowDesc;
    to.useDescUpgraded = from.useDescUpgraded;
    to.weight = from.weight;
    to.exceptSelf = from.exceptSelf;
    to.skillAudio = from.skillAudio;
    to.skillStartAudio = from.skillStartAudio;
    to.prior = from.prior;
    to.skillSelectType = from.skillSelectType;
    to.skillTargetType = from.skillTargetType;
    to.cardDrawOption = from.cardDrawOption;
    to.applyOnlyOneRandomBuff = from.applyOnlyOneRandomBuff;
    to.targetEffectID = from.targetEffectID;
    to.selfEffectID = from.selfEffectID;
    to.bulletPrefab = from.bulletPrefab;
}

// A firing's copy: pooled storage keeps a dropped one and fills its room again,
// instead of asking the general allocator for its names and lists and handing
// them back.
SkillPtr NewCopy() {
#if TOVRAN_POOLED_RECORDS
    return MakePooled<Skill>();
#else
    return std::make_shared<Skill>(UnfilledCopy{});
#endif
}

}  // namespace

void Skill::ReadyForReuse() {
    bulletPrefab.clear();
    selfEffectID = -1;
    targetEffectID = -1;
    moveDuration = 0;
    moveToTargetSpeed = 0;
    moveToTarget = false;
    targetLeftCount = 0;
    targetCards.clear();
    exceptSelf = false;
    targetConditions.reset();
    cardDrawOption = CardDrawOption::Random;
    skillTargetType = UnitType::Enemy;
    prior = 0;
    skillSelectType = SkillSelectType::AutoTarget;
    applyOnlyOneRandomBuff = false;
    buffs.clear();
    effects.clear();
    fireConditions.reset();
    useDescUpgraded = false;
    skillStartAudio.clear();
    skillAudio.clear();
    weight = 0;
    windowDesc.clear();
    windowTitle.clear();
    descUpgraded.clear();
    desc.clear();
    name.clear();
    filter.clear();
    ID = -1;
    ownerItem.reset();
}

SkillPtr Skill::CloneForUse(const ItemPtr& owner) const {
    // One is made for every firing and dropped when it ends: pooled storage
    // hands the same blocks out again.
    SkillPtr s = NewCopy();
    CopyFields(*this, *s);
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
