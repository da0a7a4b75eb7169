#pragma once
// One live random stream: the hash seeded with root seed plus key, and the
// number of draws already made (the next draw hashes that number).
#include "data/XXHash.h"

namespace tovran {

struct RandomSeedHash {
    XXHash xxHash;
    int buf = 0;
};

}  // namespace tovran
