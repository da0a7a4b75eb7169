#pragma once
// The saved form of one random stream: its key and how many draws it made.

namespace tovran {

struct RandomSeed {
    int key = 0;
    int buf = 0;
    bool operator==(const RandomSeed&) const = default;
};

}  // namespace tovran
