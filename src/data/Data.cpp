#include "data/Data.h"

#include "data/RecordPool.h"

namespace tovran {

DataPtr Data::Clone() const {
    return MakePooled<Data>(*this, WithoutText{});
}

}  // namespace tovran
