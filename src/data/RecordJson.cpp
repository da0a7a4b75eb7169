/*
 * Fills records from content documents, with one ReadJson overload for each kind of record. An
 * overload names its record's fields on a JsonObject, and a field that holds another record goes
 * to that record's own overload, so reading a unit works down through its effects, statuses and
 * conditions. The same JsonPath is handed along all the way, which lets a fault name the place
 * where it was found. Entries and effect lists are built apart and moved in when complete. The
 * from_json functions at the end begin a path of their own and then join the same overloads.
 */
#include "data/RecordJson.h"

#include <map>
#include <string>
#include <vector>

namespace tovran {
namespace {

// The shared body of the from_json functions. Their callers have no path to hand over, so a new
// one begins here at "(document)", and faults are placed relative to the value passed in. The type
// of out picks the ReadJson overload.
template <class T>
void FromJson(const Json& j, T& out) {
    JsonPath path("(document)");
    ReadJson(j, path, out);
}

}  // namespace

void ReadJson(const Json& j, JsonPath& path, Data& out) {
    JsonObject o(j, path);
    o.Get("affectType", out.affectType)
        .Get("dataType", out.dataType)
        .Get("ID", out.ID)
        .Get("valueType", out.valueType)
        .Get("value", out.value)
        .Get("skillID", out.skillID)
        .Get("skillIDCondition", out.skillIDCondition)
        .Get("strValue", out.strValue)
        .Get("multiple", out.multiple)
        .Get("weight", out.weight)
        .Done();
}

// The entry is made and read on its own, and out takes it only when the whole object has been
// read. A fault on the way leaves out with the entry it had, and other holders of that old entry
// never see it change. A JSON null is not an object, so it is refused rather than read as an empty
// pointer.
void ReadJson(const Json& j, JsonPath& path, DataPtr& out) {
    if (!j.is_object()) path.Fail(std::string("expected an object, found ") + JsonTypeName(j));
    DataPtr made = MakeData();
    ReadJson(j, path, *made);
    out = std::move(made);
}

void ReadJson(const Json& j, JsonPath& path, Status& out) {
    JsonObject o(j, path);
    o.Get("list", out.list)
        .Get("effectiveType", out.effectiveType)
        .Get("randomCount", out.randomCount)
        .Get("removeOthers", out.removeOthers)
        .Done();
    // tempValue is no content field, so nothing above has set it. A status that is read over may
    // still hold values belonging to its former list, and without this they would outlast those
    // entries.
    out.tempValue.clear();
}

void ReadJson(const Json& j, JsonPath& path, Condition& out) {
    JsonObject o(j, path);
    o.Get("valueOperation", out.valueOperation).Get("data", out.data).Done();
}

void ReadJson(const Json& j, JsonPath& path, Conditions& out) {
    JsonObject o(j, path);
    o.Get("isOnlySelfCondition", out.isOnlySelfCondition)
        .Get("list", out.list)
        .Get("conditionOperation", out.conditionOperation)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, TriggerTime& out) {
    JsonObject o(j, path);
    o.Get("unitType", out.unitType).Get("triggerState", out.triggerState).Done();
}

void ReadJson(const Json& j, JsonPath& path, Effect& out) {
    JsonObject o(j, path);
    o.Get("auraConditions", out.auraConditions)
        .Get("chance", out.chance)
        .Get("chanceAttributeType", out.chanceAttributeType)
        .Get("triggerTime", out.triggerTime)
        .Get("triggerConditions", out.triggerConditions)
        .Get("status", out.status)
        .Get("popup", out.popup)
        .Done();
}

// In content this is a bare list of effects, with no object around it. The list is read into a
// local first and handed over in one assignment, so a fault in a later effect leaves out as it
// was.
void ReadJson(const Json& j, JsonPath& path, MomentEffects& out) {
    EffectList effects;
    ReadJson(j, path, effects);
    out = std::move(effects);
}

// The names given here are the whole content form of a skill. A new member of Skill stays unread,
// and its name is refused in content, until it is added to this chain; the same holds for the
// other records.
void ReadJson(const Json& j, JsonPath& path, Skill& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("filter", out.filter)
        .Get("name", out.name)
        .Get("desc", out.desc)
        .Get("descUpgraded", out.descUpgraded)
        .Get("windowTitle", out.windowTitle)
        .Get("windowDesc", out.windowDesc)
        .Get("weight", out.weight)
        .Get("skillAudio", out.skillAudio)
        .Get("skillStartAudio", out.skillStartAudio)
        .Get("useDescUpgraded", out.useDescUpgraded)
        .Get("fireConditions", out.fireConditions)
        .Get("effects", out.effects)
        .Get("buffs", out.buffs)
        .Get("applyOnlyOneRandomBuff", out.applyOnlyOneRandomBuff)
        .Get("skillSelectType", out.skillSelectType)
        .Get("prior", out.prior)
        .Get("skillTargetType", out.skillTargetType)
        .Get("cardDrawOption", out.cardDrawOption)
        .Get("targetConditions", out.targetConditions)
        .Get("exceptSelf", out.exceptSelf)
        .Get("moveToTarget", out.moveToTarget)
        .Get("moveToTargetSpeed", out.moveToTargetSpeed)
        .Get("moveDuration", out.moveDuration)
        .Get("targetEffectID", out.targetEffectID)
        .Get("selfEffectID", out.selfEffectID)
        .Get("bulletPrefab", out.bulletPrefab)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, Buff& out) {
    JsonObject o(j, path);
    o.Get("name", out.name)
        .Get("icon", out.icon)
        .Get("desc", out.desc)
        .Get("ID", out.ID)
        .Get("times", out.times)
        .Get("loopCounter", out.loopCounter)
        .Get("isLoop", out.isLoop)
        .Get("releaseWhenSpellcasterDies", out.releaseWhenSpellcasterDies)
        .Get("releaseAll", out.releaseAll)
        .Get("removeBuffNoReleaseEffects", out.removeBuffNoReleaseEffects)
        .Get("mergeSameIDBuffEffect", out.mergeSameIDBuffEffect)
        .Get("mergeSameIDBuff", out.mergeSameIDBuff)
        .Get("isDisplay", out.isDisplay)
        .Get("isDisplayNumber", out.isDisplayNumber)
        .Get("isRelease", out.isRelease)
        .Get("applyChance", out.applyChance)
        .Get("effectObject", out.effectObject)
        .Get("triggerAudio", out.triggerAudio)
        .Get("applyConditions", out.applyConditions)
        .Get("type", out.type)
        .Get("resetTime", out.resetTime)
        .Get("releaseTime", out.releaseTime)
        .Get("effects", out.effects)
        .Get("releaseEffects", out.releaseEffects)
        .Done();
}

void ReadJson(const Json& j, JsonPath& path, Item& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("filter", out.filter)
        .Get("name", out.name)
        .Get("desc", out.desc)
        .Get("icon", out.icon)
        .Get("equipIcon", out.equipIcon)
        .Get("itemType", out.itemType)
        .Get("owner", out.owner)
        .Get("cardRareType", out.cardRareType)
        .Get("cardAbilityType", out.cardAbilityType)
        .Get("selectType", out.selectType)
        .Get("itemState", out.itemState)
        .Get("triggerConditions", out.triggerConditions)
        .Get("useConditions", out.useConditions)
        .Get("effects", out.effects)
        .Get("libraryTopEffectsEnemy", out.libraryTopEffectsEnemy)
        .Get("libraryTopEffectsPlayer", out.libraryTopEffectsPlayer)
        .Get("parasiticEffectsHost", out.parasiticEffectsHost)
        .Get("parasiticEffectsPlayer", out.parasiticEffectsPlayer)
        .Get("effectsSummonCard", out.effectsSummonCard)
        .Get("buffs", out.buffs)
        .Get("basicStatus", out.basicStatus)
        .Get("itemSkills", out.itemSkills)
        .Get("commandSkills", out.commandSkills)
        .Get("cannotRandom", out.cannotRandom)
        .Get("onlyShop", out.onlyShop)
        .Get("cannotEndless", out.cannotEndless)
        .Done();
}

namespace {

// basicData: an object whose keys are attribute numbers.
void ReadBasicData(const Json& j, JsonPath& path,
                   std::map<AttributeType, std::vector<DataPtr>>& out) {
    // This must come before the loop, because the iterator's key() exists only for objects and
    // throws on arrays and plain values. Standing before the clear, it also leaves the old map
    // whole when the value is of the wrong kind.
    if (!j.is_object()) path.Fail(std::string("expected an object, found ") + JsonTypeName(j));
    // Attributes of an earlier read must not mix with the new ones. From here on the map is filled
    // in place, so a fault at the third key leaves the first two attributes in it.
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = it.key();
        // The scope lasts for one turn of the loop, so a fault in the key or anywhere in its
        // entries is reported under this attribute. The key is a named copy declared before it,
        // which keeps the characters alive for as long as the scope.
        auto scope = path.Field(key.c_str());
        int number = 0;
        size_t used = 0;
        try {
            // stoi stops quietly at the first character that is no digit and reports in used how
            // far it came. It throws when there is no number at all or when the number does not
            // fit an int.
            number = std::stoi(key, &used);
        } catch (const std::exception&) {
            // Makes a failed conversion miss the length test below: "abc" has length 3 against 0
            // used.
            used = 0;
        }
        // Both tests are needed. "12x" converts to 12 with 2 of its 3 characters used and fails
        // the first, while a clean number that no attribute bears has an empty name and fails the
        // second.
        if (used != key.size() || EnumName(static_cast<AttributeType>(number)).empty())
            path.Fail("key is not an attribute number");
        // Indexing makes the attribute's empty list, which is then filled in place. An attribute
        // with an empty list in content therefore still has a key in the map.
        ReadJson(*it, path, out[static_cast<AttributeType>(number)]);
    }
}

}  // namespace

// basicData is keyed by attribute number instead of by field names, so the chain only passes over
// it with Skip, which keeps it a known name, and ReadBasicData does the reading.
void ReadJson(const Json& j, JsonPath& path, Unit& out) {
    JsonObject o(j, path);
    o.Get("ID", out.ID)
        .Get("unitName", out.unitName)
        .Get("desc", out.desc)
        .Get("unitState", out.unitState)
        .Get("icon", out.icon)
        .Get("smallIcon", out.smallIcon)
        .Get("selectSmallIcon", out.selectSmallIcon)
        .Get("bigIconName", out.bigIconName)
        .Get("parent", out.parent)
        .Get("isBoss", out.isBoss)
        .Get("isUnlock", out.isUnlock)
        .Get("isShowInManual", out.isShowInManual)
        .Get("isDieWithParent", out.isDieWithParent)
        .Get("rewards", out.rewards)
        .Get("deadSound", out.deadSound)
        .Get("moveSound", out.moveSound)
        .Get("selectedSound", out.selectedSound)
        .Get("basicStatus", out.basicStatus)
        .Get("curStatus", out.curStatus)
        .Get("skillStatus", out.skillStatus)
        .Get("effects", out.effects)
        .Get("behindAuraEffects", out.behindAuraEffects)
        .Get("sameRowAuraEffects", out.sameRowAuraEffects)
        .Get("auraEffectsPlayer", out.auraEffectsPlayer)
        .Get("buffs", out.buffs)
        .Skip("basicData");
    // The field may be missing, and then the map stays as the caller passed it; an empty object,
    // in contrast, clears it.
    if (auto it = j.find("basicData"); it != j.end()) {
        auto scope = path.Field("basicData");
        ReadBasicData(*it, path, out.basicData);
    }
    o.Done();
}

// nlohmann finds these by argument type when a caller converts a document with get, so they must
// stay in the namespace of the records and keep this signature.
void from_json(const Json& j, Data& out) {
    FromJson(j, out);
}
void from_json(const Json& j, Status& out) {
    FromJson(j, out);
}
void from_json(const Json& j, Condition& out) {
    FromJson(j, out);
}
void from_json(const Json& j, Conditions& out) {
    FromJson(j, out);
}
void from_json(const Json& j, TriggerTime& out) {
    FromJson(j, out);
}
void from_json(const Json& j, Effect& out) {
    FromJson(j, out);
}
void from_json(const Json& j, Skill& out) {
    FromJson(j, out);
}
void from_json(const Json& j, Buff& out) {
    FromJson(j, out);
}
void from_json(const Json& j, Item& out) {
    FromJson(j, out);
}
void from_json(const Json& j, Unit& out) {
    FromJson(j, out);
}

}  // namespace tovran
