#include "run/RecordText.h"

#include <algorithm>
#include <array>
#include <bit>

#include "data/Condition.h"
#include "data/Conditions.h"
#include "data/Effect.h"
#include "run/AchieveCondition.h"
#include "run/AchieveDB.h"
#include "run/AchieveDBData.h"
#include "run/AchieveData.h"
#include "run/Archive.h"
#include "run/ArchiveDB.h"
#include "run/Score.h"

namespace tovran {

RecordText::RecordText(std::string& out)
    : out_(out), start_(out.size()), buffer_(out.data() + out.size()) {
    first_.reserve(16);
}

void RecordText::Finish() {
    out_.resize(start_ + length_);
    start_ = out_.size();
    buffer_ = out_.data() + start_;
    capacity_ = 0;
    length_ = 0;
}

void RecordText::Grow(size_t size) {
    // Lengthened a step at a time: the characters added are filled before
    // they are written, so the filled end is kept close to the text's end.
    // A step holds about a dozen data records: a battle snapshot takes a
    // dozen steps. Storage grows by doubling, from a size most records fit in.
    constexpr size_t kStep = 2000;
    capacity_ = std::max(length_ + size, capacity_ + kStep);
    const size_t wanted = start_ + capacity_;
    if (wanted > out_.capacity())
        out_.reserve(std::max({wanted, out_.capacity() * 2, size_t{16384}}));
    out_.resize(wanted);
    buffer_ = out_.data() + start_;
}

namespace {

using DataFields = RecordText::DataFields;

// Recently written data records with their texts, by a hash of their fields.
// A text is a pure function of the fields (floats compared by their bits, as
// they are written), so a copy is the text made again.
struct DataTextMemo {
    static constexpr size_t kSlots = 512;
    static constexpr size_t kMaxText = 240;
    static_assert(kMaxText % RecordText::kBlock == 0 &&
                  kMaxText >= RecordText::kFirstBlocks * RecordText::kBlock &&
                  kMaxText <= RecordText::kLongestKept);
    struct Slot {
        DataFields fields;
        uint8_t size = 0;  // 0: empty
        char text[kMaxText];
    };
    std::array<Slot, kSlots> slots;
};

DataTextMemo& Memo() {
    thread_local DataTextMemo memo;
    return memo;
}

// The fields of a record whose text may be kept: one without a text value
// (rare, and of any length) or a value that is not a finite number (written
// with a warning each time).
bool MemoFields(const Data& d, DataFields& out) {
    if (!d.strValue.empty() || !std::isfinite(d.value) || !std::isfinite(d.multiple) ||
        !std::isfinite(d.weight))
        return false;
    out.values = {EnumToJson(d.affectType),
                  EnumToJson(d.dataType),
                  d.ID,
                  EnumToJson(d.valueType),
                  std::bit_cast<int32_t>(d.value),
                  d.skillID,
                  d.skillIDCondition,
                  std::bit_cast<int32_t>(d.multiple),
                  std::bit_cast<int32_t>(d.weight)};
    return true;
}

// Whether a record has the fields a kept text was made from, read off the
// record where it stands. Texts are kept only for records without a text
// value and with finite numbers, so a record with the same bits is one too:
// the record needs no check of its own before it is compared.
bool HasFields(const Data& d, const DataFields& kept) {
    const std::array<int32_t, 9>& v = kept.values;
    return d.strValue.empty() && d.ID == v[2] && std::bit_cast<int32_t>(d.value) == v[4] &&
           EnumToJson(d.dataType) == v[1] && EnumToJson(d.affectType) == v[0] &&
           EnumToJson(d.valueType) == v[3] && d.skillID == v[5] && d.skillIDCondition == v[6] &&
           std::bit_cast<int32_t>(d.multiple) == v[7] && std::bit_cast<int32_t>(d.weight) == v[8];
}

// The fields taken eight bytes at a time, each word by its own factor, so
// that the products do not wait on one another.
size_t MemoSlot(const DataFields& fields) {
    static_assert(sizeof(fields.values) == 36);
    uint64_t w[4];
    std::memcpy(w, fields.values.data(), sizeof w);
    const uint64_t hash =
        (w[0] * 0x9e3779b97f4a7c15ull) ^ (w[1] * 0xff51afd7ed558ccdull) ^
        (w[2] * 0xc4ceb9fe1a85ec53ull) ^ (w[3] * 0xd6e8feb86659fd93ull) ^
        (static_cast<uint64_t>(static_cast<uint32_t>(fields.values[8])) * 0xa0761d6478bd642full);
    return static_cast<size_t>((hash ^ (hash >> 29)) >> 32) % DataTextMemo::kSlots;
}

}  // namespace

void RecordText::DataText(const Data& d) {
    DataFields fields;
    if (MemoFields(d, fields))
        DataText(d, fields, nullptr);
    else
        DataFieldsText(d);
}

void RecordText::DataText(const Data& d, const DataFields& fields,
                          const StatusListMemo::Entry* before) {
    DataTextMemo::Slot& slot = Memo().slots[MemoSlot(fields)];
    if (slot.size > 0 && slot.fields == fields) {
        PutKept(slot.text, slot.size);
        return;
    }
    const size_t start = length_;
    if (!before || !PutWithValue(*before, fields, d.value)) DataFieldsText(d);
    const size_t size = length_ - start;
    if (size <= DataTextMemo::kMaxText) {
        slot.fields = fields;
        slot.size = static_cast<uint8_t>(size);
        Room(kLongestKept + kBlock);
        CopyBlocks(slot.text, buffer_ + start, size);
    }
}

void RecordText::DataFieldsText(const Data& d) {
    // A record's fields are numbers and a text, one after another: each key
    // is written with the comma before it, without the bookkeeping of an open
    // object.
    Put('{');
    KeyText("affectType");
    Int(EnumToJson(d.affectType));
    NextKeyText("dataType");
    Int(EnumToJson(d.dataType));
    NextKeyText("ID");
    Int(d.ID);
    NextKeyText("valueType");
    Int(EnumToJson(d.valueType));
    NextKeyText("value");
    Float(d.value);
    NextKeyText("skillID");
    Int(d.skillID);
    NextKeyText("skillIDCondition");
    Int(d.skillIDCondition);
    NextKeyText("strValue");
    String(d.strValue);
    NextKeyText("multiple");
    Float(d.multiple);
    NextKeyText("weight");
    Float(d.weight);
    Put('}');
}

bool RecordText::PutWithValue(const StatusListMemo::Entry& kept, const DataFields& fields,
                              float value) {
    // Only the value differs (a count or an amount that moved since the last
    // turn, the most common change): the kept text is written with the new
    // value's text in place of the old one, instead of the record anew.
    constexpr size_t kValue = 4;
    for (size_t i = 0; i < fields.values.size(); ++i)
        if (i != kValue && fields.values[i] != kept.fields.values[i]) return false;
    const std::string_view was(kept.text, kept.size);
    constexpr std::string_view kKey = "\"value\":";
    // The four fields before the value take at least one digit each: the
    // search starts past the shortest text they can have.
    constexpr size_t kBefore = std::string_view(
                                   "{\"affectType\":0,\"dataType\":0,\"ID\":0,"
                                   "\"valueType\":0")
                                   .size();
    const size_t key = was.find(kKey, kBefore);
    if (key == std::string_view::npos) return false;
    const size_t at = key + kKey.size();
    const size_t end = was.find(',', at);
    if (end == std::string_view::npos) return false;
    Put(kept.text, at);
    Float(value);
    Put(kept.text + end, kept.size - end);
    return true;
}

void RecordText::StatusText(const Status& status, StatusListMemo& memo) {
    // The status's fields, and the commas of its list, are told here without
    // the bookkeeping of an open object and array.
    Put('{');
    KeyText("list");
    Put('[');
    // The memo's entries, read again only when they grow: the text is
    // written through character pointers, which could alias them as far as
    // the compiler knows, so it would read them again after every write.
    StatusListMemo::Entry* entries = memo.entries.data();
    size_t known = memo.entries.size();
    size_t place = 0;
    for (const DataPtr& entry : status.list) {
        if (!entry) continue;
        if (place < known) {
            const StatusListMemo::Entry& kept = entries[place];
            if (kept.size > 0 && HasFields(*entry, kept.fields)) {
                // The comma and the kept text in one go.
                const size_t comma = place > 0 ? 1 : 0;
                char* at = Room(1 + kLongestKept + kBlock);
                at[0] = ',';
                CopyBlocks(at + comma, kept.text, kept.size);
                length_ += comma + kept.size;
                ++place;
                continue;
            }
        }
        if (place > 0) Put(',');
        DataFields fields;
        if (!MemoFields(*entry, fields)) {
            DataText(*entry);
            ++place;
            continue;
        }
        if (place >= known) {
            memo.entries.resize(place + 1);
            entries = memo.entries.data();
            known = memo.entries.size();
        }
        StatusListMemo::Entry& kept = entries[place++];
        const size_t start = length_;
        DataText(*entry, fields, kept.size > 0 ? &kept : nullptr);
        const size_t size = length_ - start;
        kept.size = size <= StatusListMemo::kMaxText ? static_cast<uint8_t>(size) : 0;
        if (kept.size > 0) {
            kept.fields = fields;
            // Room past the text, for the blocks copied past its end.
            Room(kLongestKept + kBlock);
            CopyBlocks(kept.text, buffer_ + start, size);
        }
    }
    Put(']');
    NextKeyText("effectiveType");
    Int(EnumToJson(status.effectiveType));
    NextKeyText("randomCount");
    Int(status.randomCount);
    NextKeyText("removeOthers");
    Bool(status.removeOthers);
    Put('}');
}

void RecordText::IntsText(const std::vector<int>& values) {
    Open('[');
    for (int v : values) {
        Item();
        Int(v);
    }
    Close(']');
}

void RecordText::RandomSeedsText(const std::vector<RandomSeed>& seeds) {
    IntPairs(seeds, "key", &RandomSeed::key, "buf", &RandomSeed::buf);
}

void RecordText::ConditionsText(const Conditions& conditions) {
    Open('{');
    BoolField("isOnlySelfCondition", conditions.isOnlySelfCondition);
    Key("list");
    Records(conditions.list, [this](const Condition& condition) {
        Open('{');
        EnumField("valueOperation", condition.valueOperation);
        if (condition.data) {
            Key("data");
            DataText(*condition.data);
        }
        Close('}');
    });
    EnumField("conditionOperation", conditions.conditionOperation);
    Close('}');
}

void RecordText::EffectHeadText(const Effect& effect) {
    if (effect.auraConditions) {
        Key("auraConditions");
        ConditionsText(*effect.auraConditions);
    }
    FloatField("chance", effect.chance);
    EnumField("chanceAttributeType", effect.chanceAttributeType);
    Key("triggerTime");
    Open('{');
    EnumField("unitType", effect.triggerTime.unitType);
    EnumField("triggerState", effect.triggerTime.triggerState);
    Close('}');
    if (effect.triggerConditions) {
        Key("triggerConditions");
        ConditionsText(*effect.triggerConditions);
    }
}

namespace {

// The fields before the status of an effect whose conditions are empty and
// whose chance and trigger time are as a new effect has them, which is what
// nearly every effect a run saves (one per backpack card) looks like: their
// text is the same every time, so it is made once.
struct PlainHead {
    Conditions conditions;
    Effect effect{UnfilledCopy{}};
    std::string text;

    bool PlainConditions(const ConditionsPtr& c) const {
        return c && c->list.empty() && c->isOnlySelfCondition == conditions.isOnlySelfCondition &&
               c->conditionOperation == conditions.conditionOperation;
    }
    bool Matches(const Effect& e) const {
        return PlainConditions(e.auraConditions) && PlainConditions(e.triggerConditions) &&
               std::bit_cast<uint32_t>(e.chance) == std::bit_cast<uint32_t>(effect.chance) &&
               e.chanceAttributeType == effect.chanceAttributeType &&
               e.triggerTime.unitType == effect.triggerTime.unitType &&
               e.triggerTime.triggerState == effect.triggerTime.triggerState;
    }
};

}  // namespace

void RecordText::EffectText(const Effect& effect) {
    static const PlainHead* const plain = [] {
        auto* head = new PlainHead();
        head->effect.auraConditions = std::make_shared<Conditions>(head->conditions);
        head->effect.triggerConditions = std::make_shared<Conditions>(head->conditions);
        std::string text;
        {
            RecordText writer(text);
            writer.Open('{');
            writer.EffectHeadText(head->effect);
            writer.Close('}');
        }
        // Without the braces: the effect's own are written around it.
        head->text = text.substr(1, text.size() - 2);
        return head;
    }();
    Open('{');
    if (plain->Matches(effect)) {
        Put(plain->text);
        // The fields put count as written: the next one takes a comma.
        first_.back() = 0;
    } else {
        EffectHeadText(effect);
    }
    StatusField("status", effect.status);
    StringField("popup", effect.popup);
    Close('}');
}

void RecordText::EffectsText(const EffectList& effects) {
    Records(effects, [this](const Effect& effect) { EffectText(effect); });
}

void RecordText::CustomText(const Custom& custom) {
    Open('{');
    IntField("ID", custom.ID);
    StringField("name", custom.name);
    StringField("desc", custom.desc);
    EnumField("customType", custom.customType);
    Key("mutexCustomIDs");
    IntsText(custom.mutexCustomIDs);
    Key("mutexUnitIDs");
    IntsText(custom.mutexUnitIDs);
    BoolField("allowChallenge", custom.allowChallenge);
    Key("playerEffects");
    EffectsText(custom.playerEffects);
    Key("enemyEffects");
    EffectsText(custom.enemyEffects);
    Close('}');
}

void RecordText::AchieveConditionText(const AchieveCondition& c) {
    Open('{');
    EnumField("achieveType", c.achieveType);
    EnumField("victoryType", c.victoryType);
    EnumField("clearanceType", c.clearanceType);
    EnumField("valueOperation", c.valueOperation);
    IntField("unitID", c.unitID);
    IntField("value", c.value);
    IntField("goValue", c.goValue);
    EnumField("updateValueType", c.updateValueType);
    EnumField("clearValueType", c.clearValueType);
    Close('}');
}

void RecordText::AchieveFields(const Achieve& achieve) {
    StringField("name", achieve.name);
    IntField("ID", achieve.ID);
    StringField("icon", achieve.icon);
    StringField("lockIcon", achieve.lockIcon);
    StringField("desc", achieve.desc);
    StringField("steamID", achieve.steamID);
    Key("conditions");
    Records(achieve.conditions, [this](const AchieveCondition& c) { AchieveConditionText(c); });
    StatusField("result", achieve.result);
    BoolField("isAchievement", achieve.isAchievement);
    BoolField("unlockUnit", achieve.unlockUnit);
    BoolField("unLock", achieve.unLock);
}

void RecordText::AchieveDBText(const AchieveDB& db) {
    Open('{');
    Key("achieves");
    Records(db.achieves, [this](const Achieve& achieve) {
        Open('{');
        AchieveFields(achieve);
        Close('}');
    });
    Key("unlockItemIDs");
    IntsText(db.unlockItemIDs);
    IntField("maxHardLevel", db.maxHardLevel);
    FloatField("version", db.version);
    Close('}');
}

void RecordText::ScoreLineText(const Score& score) {
    Open('{');
    AchieveFields(score);
    EnumField("scoreType", score.scoreType);
    EnumField("updateValueType", score.updateValueType);
    EnumField("calculateType", score.calculateType);
    EnumField("scoreMergeType", score.scoreMergeType);
    IntField("value", score.value);
    IntField("scorePoint", score.scorePoint);
    Close('}');
}

void RecordText::ArchiveText(const Archive& a) {
    Open('{');
    IntField("ID", a.ID);
    EnumField("archiveType", a.archiveType);
    IntField("unitID", a.unitID);
    EnumField("gameOverState", a.gameOverState);
    IntField("sceneIndex", a.sceneIndex);
    EnumField("archiveState", a.archiveState);
    IntField("lastGameBossIndex", a.lastGameBossIndex);
    IntField("endlessIndex", a.endlessIndex);
    IntField("hardLevel", a.hardLevel);
    Key("customs");
    Records(a.customs, [this](const Custom& custom) { CustomText(custom); });
    Key("itemEffects");
    EffectsText(a.itemEffects);
    IntField("scorePoint", a.scorePoint);
    StringField("time", a.time);
    Key("scores");
    Records(a.scores, [this](const Score& score) { ScoreLineText(score); });
    StatusField("playerStatus", a.playerStatus);
    Key("playerEffects");
    EffectsText(a.playerEffects);
    Key("enemyEffects");
    EffectsText(a.enemyEffects);
    IntField("seed", a.seed);
    Key("randomSeeds");
    RandomSeedsText(a.randomSeeds);
    BoolField("startGameReward", a.startGameReward);
    Close('}');
}

void RecordText::AchieveDBDataText(const AchieveDBData& data) {
    Open('{');
    Key("achieveDatas");
    Records(data.achieveDatas, [this](const AchieveData& achieve) {
        Open('{');
        IntField("ID", achieve.ID);
        BoolField("unLock", achieve.unLock);
        Key("conditionDatas");
        Open('[');
        for (const ConditionData& c : achieve.conditionDatas) {
            Item();
            Open('{');
            EnumField("achieveType", c.achieveType);
            IntField("unitID", c.unitID);
            IntField("value", c.value);
            IntField("goValue", c.goValue);
            Close('}');
        }
        Close(']');
        Close('}');
    });
    Key("unlockItemIDs");
    IntsText(data.unlockItemIDs);
    Close('}');
}

void RecordText::ArchiveDBText(const ArchiveDB& db) {
    Open('{');
    Key("archives");
    Records(db.archives, [this](const Archive& archive) { ArchiveText(archive); });
    IntField("archiveID", db.archiveID);
    Key("unlockUnitIDs");
    IntsText(db.unlockUnitIDs);
    Key("nextGameEffects");
    EffectsText(db.nextGameEffects);
    if (db.achieveDBData) {
        Key("achieveDBData");
        AchieveDBDataText(*db.achieveDBData);
    }
    IntField("diamonds", db.diamonds);
    BoolField("nextStartGameReward", db.nextStartGameReward);
    Close('}');
}

}  // namespace tovran
