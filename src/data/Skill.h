#pragma once
// A rule that a card, unit or piece of equipment fires: its effects by trigger
// time (each with a chance), the buffs it applies and how it chooses targets.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/Buff.h"
#include "data/Conditions.h"
#include "data/Effect.h"

namespace tovran {

class Item;
class Skill;
using SkillPtr = std::shared_ptr<Skill>;
using ItemPtr = std::shared_ptr<Item>;
using ItemList = std::vector<ItemPtr>;

class Skill : public std::enable_shared_from_this<Skill> {
public:
    std::weak_ptr<Item> ownerItem;
    int ID = -1;
    std::string filter, name, desc, descUpgraded, windowTitle, windowDesc;
    float weight = 0;
    std::string skillAudio, skillStartAudio;
    bool useDescUpgraded = false;
    ConditionsPtr fireConditions = std::make_shared<Conditions>();
    EffectList effects;
    BuffList buffs;
    bool applyOnlyOneRandomBuff = false;
    SkillSelectType skillSelectType = SkillSelectType::AutoTarget;
    float prior = 0;
    UnitType skillTargetType = UnitType::Enemy;
    CardDrawOption cardDrawOption = CardDrawOption::Random;
    ConditionsPtr targetConditions = std::make_shared<Conditions>();
    bool exceptSelf = false;
    // Working state of one resolution.
    ItemList targetCards;
    int targetLeftCount = 0;
    // Presentation settings carried in content.
    bool moveToTarget = false;
    float moveToTargetSpeed = 0;
    float moveDuration = 0;
    int targetEffectID = -1;
    int selfEffectID = -1;
    std::string bulletPrefab;

    Skill() = default;
    explicit Skill(UnfilledCopy) : fireConditions(), targetConditions() {}

    // Sets ownerItem here and on every triggered (not standing) effect.
    void setOwnerItem(const ItemPtr& item);
    bool HasAttributeType(AttributeType attributeType) const;
    float GetAttribute(AttributeType attributeType) const;
    const EffectList& GetEffects() const { return effects; }
    // Whether an effect's chance is read from a value of the status the
    // skill fires with, which must then hold its values when it is drawn.
    bool TakesChanceFromValue() const {
        return std::any_of(effects.begin(), effects.end(), [](const EffectPtr& e) {
            return e && e->chanceAttributeType != AttributeType::None;
        });
    }
    float GetWeight() const { return weight; }
    // The effects that fire now. An effect whose chance comes from an attribute
    // is returned as a copy carrying the chance read from skillStatus, so the
    // skill's own records keep what content gave them.
    EffectList GetEffects(const TriggerTime& triggerTime, const StatusPtr& skillStatus,
                          bool descSkip);
    // The same effects, drawn for in the same order, put after those `out`
    // holds: a firing gathers two moments into one list.
    void AppendEffects(EffectList& out, const TriggerTime& triggerTime,
                       const StatusPtr& skillStatus, bool descSkip);
    void ApplyBuff(const BuffPtr& buff, const StatusPtr& selfStatus, const StatusPtr& targetStatus);
    void ApplyBuffs(const StatusPtr& selfStatus, const StatusPtr& targetStatus);
    SkillPtr Clone() const;
    // The copy one firing works on, owned by the card (or none) as
    // setOwnerItem leaves it. What a firing changes is the copy's own: its
    // fields, its buffs, the conditions a test consumes (and the effects that
    // hold such conditions) and the owner of each triggered effect. The
    // payloads and the conditions that only test are shared with this skill,
    // as nothing writes into them; a payload whose entries carry a text is
    // copied, as Clone leaves the text out. The texts that only the table's
    // skill is read for (its filter, descriptions, start sound and bullet),
    // and the choice window's texts unless the player chooses with the
    // skill, are left empty.
    SkillPtr CloneForUse(const ItemPtr& owner) const;
};

}  // namespace tovran
