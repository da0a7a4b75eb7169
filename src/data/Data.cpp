#include "data/Data.h"

namespace tovran {

DataPtr Data::Clone() const {
    auto d = std::make_shared<Data>();
    d->affectType = affectType;
    d->dataType = dataType;
    d->ID = ID;
    d->valueType = valueType;
    d->value = value;
    d->skillID = skillID;
    d->skillIDCondition = skillIDCondition;
    d->multiple = multiple;
    d->weight = weight;
    return d;
}

}  // namespace tovran
