#pragma once
// One entry of a status: an attribute amount, or a reference to a card, skill,
// dialogue, unit and the like, with whom it applies to and how it combines.
#include <memory>
#include <string>

#include "data/Enums.h"

namespace tovran {

class Data;
using DataPtr = std::shared_ptr<Data>;

class Data {
public:
    AffectType affectType = AffectType::Self;
    DataType dataType = DataType::Attribute;
    // The attribute identifier of an Attribute entry, else the identifier of the
    // card, skill, dialogue, unit ... the entry names.
    int ID = -1;
    ValueType valueType = ValueType::Value;
    // The amount; for the special value types it holds an AttributeType number.
    float value = 0;
    // The skill whose target count a SkillTargetCount special value counts.
    int skillID = -1;
    // The same for the compared value of a condition.
    int skillIDCondition = -1;
    // Free text carried in content; no rule reads it.
    std::string strValue;
    // Factor applied to a special value.
    float multiple = 1;
    // Weight for random choices.
    float weight = 0;

    Data() = default;
    Data(DataType type, int id, float amount) : dataType(type), ID(id), value(amount) {}

    // A copy of every field of `from` except strValue, which starts empty:
    // made field by field in one go, as statuses copy every entry they clone.
    struct WithoutText {};
    Data(const Data& from, WithoutText)
        : affectType(from.affectType),
          dataType(from.dataType),
          ID(from.ID),
          valueType(from.valueType),
          value(from.value),
          skillID(from.skillID),
          skillIDCondition(from.skillIDCondition),
          multiple(from.multiple),
          weight(from.weight) {}

    // A copy of every field except strValue, which stays empty.
    DataPtr Clone() const;
    // Makes this entry what Data(type, id, amount) is. Field by field, the
    // defaults of a new entry: statuses reset an entry for every value they
    // set, so this is written out here where they can inline it.
    void Reset(DataType type, int id, float amount) {
        affectType = AffectType::Self;
        dataType = type;
        ID = id;
        valueType = ValueType::Value;
        value = amount;
        skillID = -1;
        skillIDCondition = -1;
        strValue.clear();
        multiple = 1;
        weight = 0;
    }
};

}  // namespace tovran
