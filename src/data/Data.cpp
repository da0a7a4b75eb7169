#include "data/Data.h"

#include "data/RecordPool.h"

namespace tovran {

DataPtr Data::Clone() const {
    auto d = MakePooled<Data>();
    d->CopyFrom(*this);
    return d;
}

}  // namespace tovran
