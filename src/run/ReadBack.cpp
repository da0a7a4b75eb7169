/*
 * Builds in memory the run or score lines that writing them to text and reading them back would
 * give, without making the text. The entry points each start a fresh copier, which walks the
 * object tree through the CopyOf overloads. The checks Enum, Number and Text clear the shared flag
 * ok_ when a value would not survive the trip. The walk carries on after a failed check, so the
 * flag is looked at once, at the end. TakeScoreLines saves copying by moving lines that have no
 * other owner.
 */
#include "run/ReadBack.h"

#include <cmath>

#include "data/Condition.h"
#include "data/Conditions.h"
#include "data/Enums.h"
#include "data/JsonReader.h"
#include "data/RecordPool.h"
#include "run/AchieveCondition.h"
#include "run/RunEnums.h"

namespace tovran {

namespace {

// The texts that are written and read exactly as they stand.
bool Plain(const std::string& text) {
    // Accepts 0x20 to 0x7E except the quote and the backslash. Bytes above 0x7F fail whether char
    // is signed (negative, so below 0x20) or unsigned (at least 0x7F). An empty text passes.
    for (char c : text)
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
    return true;
}

// The entries of a list that are saved: absent ones are left out of the text.
template <class Ptr>
size_t Present(const std::vector<Ptr>& list) {
    // Gives the exact size to reserve: a list of a, null, b counts 2.
    size_t count = 0;
    for (const auto& entry : list)
        if (entry) ++count;
    return count;
}

}  // namespace

// The entries of a list that are saved, each copied: absent ones are left out
// of the text.
template <class Ptr>
std::vector<Ptr> ReadBack::CopiesOf(const std::vector<Ptr>& list) {
    std::vector<Ptr> copies;
    copies.reserve(Present(list));
    // Order is kept but positions close up: a, null, b becomes a, b, so an index into the source
    // may not fit the copy.
    for (const auto& entry : list)
        if (entry) copies.push_back(CopyOf(*entry));
    return copies;
}

ArchivePtr ReadBack::Run(const Archive& archive) {
    ReadBack copier;
    ArchivePtr copy = copier.CopyOf(archive);
    // One failed check anywhere in the tree, such as an infinite weight deep inside an effect,
    // makes the whole result null.
    return copier.ok_ ? copy : nullptr;
}

bool ReadBack::ScoreLines(const std::vector<ScorePtr>& lines, std::vector<ScorePtr>& out) {
    ReadBack copier;
    // The output is filled even when the answer is false, so the result must be tested before the
    // lines are used.
    out = copier.CopiesOf(lines);
    return copier.ok_;
}

bool ReadBack::TakeScoreLines(std::vector<ScorePtr>& lines, std::vector<ScorePtr>& out) {
    ReadBack copier;
    // The two lists must be different objects, because the output is cleared before the input is
    // read.
    out.clear();
    out.reserve(Present(lines));
    for (ScorePtr& line : lines) {
        if (!line) continue;
        ScorePtr taken = copier.Taken(line);
        // Taken leaves the line untouched when it returns null, so it can still be dereferenced
        // here for the copy.
        out.push_back(taken ? std::move(taken) : copier.CopyOf(*line));
    }
    // The input is emptied even when a check failed, so the caller cannot fall back on it after a
    // false result.
    lines.clear();
    return copier.ok_;
}

ScorePtr ReadBack::Taken(ScorePtr& score) {
    // Changing a line in place is allowed when this list holds the sole reference to it and to its
    // conditions; otherwise another holder would see the change. A null condition also refuses,
    // since the copying path is what drops it. The result is not tested for sharing because it is
    // copied below in either case.
    if (score.use_count() != 1) return nullptr;
    for (const AchieveConditionPtr& c : score->conditions)
        if (!c || c.use_count() != 1) return nullptr;
    // Each field as CopyOf checks it.
    Score& line = *score;
    // These texts and the enumerations below must match those checked in CopyOf for a Score and an
    // AchieveCondition, or the same line could pass when taken and fail when copied.
    for (const std::string* text :
         {&line.name, &line.icon, &line.lockIcon, &line.desc, &line.steamID})
        if (!Plain(*text)) ok_ = false;
    for (const AchieveConditionPtr& c : line.conditions) {
        Enum(c->achieveType);
        Enum(c->victoryType);
        Enum(c->clearanceType);
        Enum(c->valueOperation);
        Enum(c->updateValueType);
        Enum(c->clearValueType);
    }
    // A line read without a result has a fresh one.
    line.result = line.result ? CopyOf(*line.result) : std::make_shared<Status>();
    Enum(line.scoreType);
    Enum(line.updateValueType);
    Enum(line.calculateType);
    Enum(line.scoreMergeType);
    // The parameter refers to the caller's list entry, so the explicit move hands over ownership
    // and leaves that entry null.
    return std::move(score);
}

// The reader refuses a number that names no value of a named enumeration.
template <class E>
E ReadBack::Enum(E value) {
    // Enumerations that are not NamedEnum pass unchecked. The value comes back unchanged either
    // way, so the call can wrap an assignment or, as in Taken, serve as a check alone.
    if constexpr (NamedEnum<E>) {
        if (EnumName(value).empty()) ok_ = false;
    }
    return value;
}

// A finite float is written with the digits that read back to it bit for bit;
// the others are written as other numbers.
float ReadBack::Number(float value) {
    // Infinities and NaN clear the flag, yet the value is still returned.
    if (!std::isfinite(value)) ok_ = false;
    return value;
}

std::string ReadBack::Text(const std::string& value) {
    if (!Plain(value)) ok_ = false;
    return value;
}

DataPtr ReadBack::CopyOf(const Data& data) {
    auto copy = MakeData();
    copy->affectType = Enum(data.affectType);
    copy->dataType = Enum(data.dataType);
    copy->ID = data.ID;
    copy->valueType = Enum(data.valueType);
    copy->value = Number(data.value);
    copy->skillID = data.skillID;
    copy->skillIDCondition = data.skillIDCondition;
    // An empty text is not assigned, so the copy keeps what MakeData gave it.
    if (!data.strValue.empty()) copy->strValue = Text(data.strValue);
    copy->multiple = Number(data.multiple);
    copy->weight = Number(data.weight);
    return copy;
}

StatusPtr ReadBack::CopyOf(const Status& status) {
    auto copy = MakePooled<Status>();
    // Filled in the room a kept status has.
    copy->list.reserve(Present(status.list));
    // Entries are appended to the list the pooled status already has, which relies on MakePooled
    // handing it out empty; assigning the vector from CopiesOf would replace its storage.
    for (const DataPtr& entry : status.list)
        if (entry) copy->list.push_back(CopyOf(*entry));
    copy->effectiveType = Enum(status.effectiveType);
    copy->randomCount = status.randomCount;
    copy->removeOthers = status.removeOthers;
    return copy;
}

ConditionsPtr ReadBack::CopyOf(const Conditions& conditions) {
    auto copy = MakePooled<Conditions>();
    copy->isOnlySelfCondition = conditions.isOnlySelfCondition;
    copy->list = CopiesOf(conditions.list);
    copy->conditionOperation = Enum(conditions.conditionOperation);
    return copy;
}

EffectPtr ReadBack::CopyOf(const Effect& effect) {
    // Its parts are set below, each a copy or, where the text leaves the part
    // out, a fresh one as a fresh effect has. A run read back at every scene
    // load holds one effect per backpack card: they take pooled storage, as
    // copies of effects do.
    auto copy = MakePooled<Effect>(UnfilledCopy{});
    // The conditions and the status are non-null in the copy even when the source has none, as the
    // fallback on each supplies a fresh object.
    copy->auraConditions =
        effect.auraConditions ? CopyOf(*effect.auraConditions) : MakePooled<Conditions>();
    copy->chance = Number(effect.chance);
    copy->chanceAttributeType = Enum(effect.chanceAttributeType);
    copy->triggerTime =
        TriggerTime(Enum(effect.triggerTime.unitType), Enum(effect.triggerTime.triggerState));
    copy->triggerConditions =
        effect.triggerConditions ? CopyOf(*effect.triggerConditions) : MakePooled<Conditions>();
    copy->status = effect.status ? CopyOf(*effect.status) : std::make_shared<Status>();
    if (!effect.popup.empty()) copy->popup = Text(effect.popup);
    return copy;
}

ConditionPtr ReadBack::CopyOf(const Condition& condition) {
    auto copy = MakePooled<Condition>();
    copy->valueOperation = Enum(condition.valueOperation);
    // Without data in the source, the copy keeps whatever a fresh Condition holds.
    if (condition.data) copy->data = CopyOf(*condition.data);
    return copy;
}

CustomPtr ReadBack::CopyOf(const Custom& custom) {
    auto copy = std::make_shared<Custom>();
    copy->ID = custom.ID;
    copy->name = Text(custom.name);
    copy->desc = Text(custom.desc);
    copy->customType = Enum(custom.customType);
    // Both exclusion lists are copied without checks, unlike the effects below, which are copied
    // entry by entry.
    copy->mutexCustomIDs = custom.mutexCustomIDs;
    copy->mutexUnitIDs = custom.mutexUnitIDs;
    copy->allowChallenge = custom.allowChallenge;
    copy->playerEffects = CopiesOf(custom.playerEffects);
    copy->enemyEffects = CopiesOf(custom.enemyEffects);
    return copy;
}

AchieveConditionPtr ReadBack::CopyOf(const AchieveCondition& condition) {
    auto copy = MakePooled<AchieveCondition>();
    copy->achieveType = Enum(condition.achieveType);
    copy->victoryType = Enum(condition.victoryType);
    copy->clearanceType = Enum(condition.clearanceType);
    copy->valueOperation = Enum(condition.valueOperation);
    copy->unitID = condition.unitID;
    copy->value = condition.value;
    copy->goValue = condition.goValue;
    copy->updateValueType = Enum(condition.updateValueType);
    copy->clearValueType = Enum(condition.clearValueType);
    return copy;
}

ScorePtr ReadBack::CopyOf(const Score& score) {
    auto copy = MakePooled<Score>();
    copy->name = Text(score.name);
    copy->ID = score.ID;
    copy->icon = Text(score.icon);
    copy->lockIcon = Text(score.lockIcon);
    copy->desc = Text(score.desc);
    copy->steamID = Text(score.steamID);
    copy->conditions = CopiesOf(score.conditions);
    // A missing result leaves the one a fresh Score has; Taken creates a Status for the same case.
    if (score.result) copy->result = CopyOf(*score.result);
    copy->isAchievement = score.isAchievement;
    copy->unlockUnit = score.unlockUnit;
    copy->unLock = score.unLock;
    copy->scoreType = Enum(score.scoreType);
    copy->updateValueType = Enum(score.updateValueType);
    copy->calculateType = Enum(score.calculateType);
    copy->scoreMergeType = Enum(score.scoreMergeType);
    copy->value = score.value;
    copy->scorePoint = score.scorePoint;
    return copy;
}

ArchivePtr ReadBack::CopyOf(const Archive& archive) {
    // Fields are carried over one by one, so a new Archive field stays at its default in the copy
    // until it is added here.
    auto copy = std::make_shared<Archive>();
    copy->ID = archive.ID;
    copy->archiveType = Enum(archive.archiveType);
    copy->unitID = archive.unitID;
    copy->gameOverState = Enum(archive.gameOverState);
    copy->sceneIndex = archive.sceneIndex;
    copy->archiveState = Enum(archive.archiveState);
    copy->lastGameBossIndex = archive.lastGameBossIndex;
    copy->endlessIndex = archive.endlessIndex;
    copy->hardLevel = archive.hardLevel;
    copy->customs = CopiesOf(archive.customs);
    copy->itemEffects = CopiesOf(archive.itemEffects);
    copy->scorePoint = archive.scorePoint;
    copy->time = Text(archive.time);
    copy->scores = CopiesOf(archive.scores);
    if (archive.playerStatus) copy->playerStatus = CopyOf(*archive.playerStatus);
    copy->playerEffects = CopiesOf(archive.playerEffects);
    copy->enemyEffects = CopiesOf(archive.enemyEffects);
    copy->seed = archive.seed;
    copy->randomSeeds = archive.randomSeeds;
    copy->startGameReward = archive.startGameReward;
    return copy;
}

}  // namespace tovran
