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
    static const Data fresh;
    CopyFrom(fresh);
    dataType = type;
    ID = id;
    value = amount;
}

}  // namespace tovran
