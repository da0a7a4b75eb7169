/*
 * Counts run events on a record's conditions and tells the caller when all of them hold.
 * SetAchievement feeds a value to the matching conditions, asks AchievementFinish and answers with
 * an Outcome; saving or raising the result is left to the caller. The clear methods set progress
 * back by scope or by kind. Clone and OwnParts copy to different depths, and the JSON functions
 * keep the field lists apart so that Score can reuse them.
 */
#include "run/Achieve.h"

#include "data/Data.h"
#include "data/RecordPool.h"

namespace tovran {

// Values are counted before runCounts and unLock are looked at, so progress moves even in a run
// that cannot finish the record.
Achieve::Outcome Achieve::SetAchievement(AchieveType achieveType, int value, int ID,
                                         bool runCounts) {
    const bool perUnit =
        achieveType == AchieveType::Clearance || achieveType == AchieveType::BattleVictory;
    for (const AchieveConditionPtr& c : conditions) {
        if (!c || c->achieveType != achieveType) continue;
        // A Clearance of unit 3 moves only Clearance conditions with unitID 3; for kinds that are
        // not per unit, ID is not looked at.
        if (perUnit && c->unitID != ID) continue;
        c->UpdateValue(value);
    }
    if (!runCounts || unLock || !AchievementFinish()) return Outcome::None;
    if (isAchievement) {
        unLock = true;
        return Outcome::Reached;
    }
    // unLock is not set here, so a finished unlock record gives the same answer on each later
    // count until something else sets it.
    return unlockUnit ? Outcome::RaiseResult : Outcome::None;
}

bool Achieve::AchievementFinish() const {
    for (const AchieveConditionPtr& c : conditions)
        if (c && !c->Holds()) return false;
    return true;
}

void Achieve::SetTargetValue(AchieveType achieveType, int value) {
    for (const AchieveConditionPtr& c : conditions)
        if (c && c->achieveType == achieveType) c->goValue = value;
}

bool Achieve::HaveCondition(AchieveType achieveType) const {
    return GetConditionByType(achieveType) != nullptr;
}

AchieveConditionPtr Achieve::GetConditionByType(AchieveType achieveType) const {
    for (const AchieveConditionPtr& c : conditions)
        if (c && c->achieveType == achieveType) return c;
    return nullptr;
}

void Achieve::ClearAchievement(ClearValueType clearValueType) {
    for (const AchieveConditionPtr& c : conditions)
        if (c && c->clearValueType == clearValueType) c->value = 0;
}

void Achieve::ClearAchievement(AchieveType achieveType) {
    for (const AchieveConditionPtr& c : conditions)
        if (c && c->achieveType == achieveType) c->value = 0;
}

void Achieve::NewGameClear() {
    for (const AchieveConditionPtr& c : conditions)
        if (c && c->clearValueType != ClearValueType::None) c->value = 0;
}

std::vector<int> Achieve::GetLockItemIDs() const {
    std::vector<int> ids;
    if (!result) return ids;
    for (const DataPtr& d : result->GetDataByType(DataType::UnlockItem))
        if (d) ids.push_back(d->ID);
    return ids;
}

bool Achieve::HaveLockItemID(int itemID) const {
    for (int id : GetLockItemIDs())
        if (id == itemID) return true;
    return false;
}

AchievePtr Achieve::Clone() const {
    auto copy = std::make_shared<Achieve>();
    copy->name = name;
    copy->ID = ID;
    copy->icon = icon;
    copy->desc = desc;
    copy->steamID = steamID;
    copy->isAchievement = isAchievement;
    // Null conditions are dropped, and a missing result becomes an empty Status.
    for (const AchieveConditionPtr& c : conditions)
        if (c) copy->conditions.push_back(c->Clone());
    copy->result = result ? result->Clone() : std::make_shared<Status>();
    return copy;
}

void Achieve::OwnParts() {
    for (AchieveConditionPtr& c : conditions)
        if (c) c = MakePooled<AchieveCondition>(*c);
    if (!result) return;
    // Keeps the old result alive: the next line replaces what may be its last owner, and its
    // fields are still read below.
    const StatusPtr original = result;
    result = original->Clone();
    // The status copy leaves these at their defaults; a whole copy keeps them.
    result->removeOthers = original->removeOthers;
    // k advances only on non-null entries, to match a copied list without the nulls: from {A,
    // null, B}, the text of B goes to index 1.
    size_t k = 0;
    for (const DataPtr& d : original->list)
        if (d && k < result->list.size()) result->list[k++]->strValue = d->strValue;
}

// Each key has to match the one in GetAchieveFields, or a written field does not read back.
void PutAchieveFields(OrderedJson& out, const Achieve& achieve) {
    out["name"] = achieve.name;
    out["ID"] = achieve.ID;
    out["icon"] = achieve.icon;
    out["lockIcon"] = achieve.lockIcon;
    out["desc"] = achieve.desc;
    out["steamID"] = achieve.steamID;
    out["conditions"] = ToJson(achieve.conditions);
    PutRecord(out, "result", achieve.result);
    out["isAchievement"] = achieve.isAchievement;
    out["unlockUnit"] = achieve.unlockUnit;
    out["unLock"] = achieve.unLock;
}

void GetAchieveFields(JsonObject& o, Achieve& out) {
    o.Get("name", out.name)
        .Get("ID", out.ID)
        .Get("icon", out.icon)
        .Get("lockIcon", out.lockIcon)
        .Get("desc", out.desc)
        .Get("steamID", out.steamID)
        .Get("conditions", out.conditions)
        .Get("result", out.result)
        .Get("isAchievement", out.isAchievement)
        .Get("unlockUnit", out.unlockUnit)
        .Get("unLock", out.unLock);
}

OrderedJson ToJson(const Achieve& achieve) {
    OrderedJson out = OrderedJson::object();
    PutAchieveFields(out, achieve);
    return out;
}

// Done is called here and not in GetAchieveFields, so that a derived record can read its own
// fields in between.
void ReadJson(const Json& j, JsonPath& path, Achieve& out) {
    JsonObject o(j, path);
    GetAchieveFields(o, out);
    o.Done();
}

}  // namespace tovran
