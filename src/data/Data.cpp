#include "data/Data.h"

#include "data/RecordPool.h"

namespace tovran {

DataPtr Data::Clone() const {
    auto d = MakePooled<Data>();
    d->CopyFrom(*this);
    return d;
}

void Data::CopyFrom(const Data& from) {
    affectType = from.affectType;
    dataType = from.dataType;
    ID = from.ID;
    valueType = from.valueType;
    value = from.value;
    skillID = from.skillID;
    skillIDCondition = from.skillIDCondition;
    strValue.clear();
    multiple = from.multiple;
    weight = from.weight;
}

void Data::Reset(DataType type, int id, float amount) {
    // Field by field, the defaults of a new entry: statuses reset an entry
    // for every value they set.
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

}  // namespace tovran
