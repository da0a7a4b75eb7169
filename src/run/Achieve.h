#pragma once
// One achievement, unlock record or (as the base of Score) score line: its
// texts and pictures, its conditions, and what reaching it gives.
#include <memory>
#include <string>
#include <vector>

#include "data/Status.h"
#include "run/AchieveCondition.h"

namespace tovran {

class Achieve;
using AchievePtr = std::shared_ptr<Achieve>;

class Achieve {
public:
    std::string name;  // text key
    int ID = -1;
    std::string icon, lockIcon;  // pictures
    std::string desc;            // text key
    // Identifier for an outside achievement service; carried only.
    std::string steamID;
    std::vector<AchieveConditionPtr> conditions;
    // What reaching it gives: UnlockItem entries (cards), UnlockUnit entries
    // (characters) or any other status data.
    StatusPtr result = std::make_shared<Status>();
    // A listed achievement; false for unlock records.
    bool isAchievement = false;
    bool unlockUnit = false;
    // Reached.
    bool unLock = false;

    // What a count asks of the caller once the record is finished in a run
    // that counts: a listed achievement was reached (save the table), or an
    // unlock record's result is to be raised.
    enum class Outcome { None, Reached, RaiseResult };
    // Counts the value on every condition of that kind (Clearance and
    // BattleVictory conditions only for the unit ID); then, in a run that
    // counts and while not yet reached, answers what finishing means.
    Outcome SetAchievement(AchieveType achieveType, int value, int ID, bool runCounts);
    // Every condition holds; an empty list holds.
    bool AchievementFinish() const;
    void SetTargetValue(AchieveType achieveType, int value);
    bool HaveCondition(AchieveType achieveType) const;
    AchieveConditionPtr GetConditionByType(AchieveType achieveType) const;
    // Progress back to 0 for the conditions of that reset scope, or of that kind.
    void ClearAchievement(ClearValueType clearValueType);
    void ClearAchievement(AchieveType achieveType);
    // Progress back to 0 for every condition whose scope is not None.
    void NewGameClear();
    // The card identifiers of the result's UnlockItem entries.
    std::vector<int> GetLockItemIDs() const;
    bool HaveLockItemID(int itemID) const;
    // The texts, pictures and identifiers, clones of the conditions and a copy
    // of the result; lockIcon, unlockUnit and unLock keep their defaults.
    AchievePtr Clone() const;
    // Makes the conditions and the result its own: whole copies of what it
    // held, every field kept (progress and the entries' free texts too). A
    // record copied by value then shares nothing with its original.
    void OwnParts();
};

// The fields of Achieve, in order, into an object (Score adds its own after).
void PutAchieveFields(OrderedJson& out, const Achieve& achieve);
// Reads the fields of Achieve from an object being read.
void GetAchieveFields(JsonObject& o, Achieve& out);

OrderedJson ToJson(const Achieve& achieve);
void ReadJson(const Json& j, JsonPath& path, Achieve& out);

}  // namespace tovran
