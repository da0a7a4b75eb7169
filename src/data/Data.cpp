/*
 * Copies an entry into a new one without its text.
 */
#include "data/Data.h"

namespace tovran {

DataPtr Data::Clone() const {
    return MakeData(*this, WithoutText{});
}

}  // namespace tovran
