/*
 * Wraps two or three integers in a stack array for the span overload a subclass supplies, and
 * turns hashes into fractions or bounded integers.
 */
#include "data/HashFunction.h"

#include <array>
#include <cmath>

namespace tovran {

uint32_t HashFunction::GetHash(int32_t a, int32_t b) const {
    const std::array<int32_t, 2> ints{a, b};
    return GetHash(std::span<const int32_t>(ints));
}

uint32_t HashFunction::GetHash(int32_t a, int32_t b, int32_t c) const {
    const std::array<int32_t, 3> ints{a, b, c};
    return GetHash(std::span<const int32_t>(ints));
}

float HashFunction::ToUnit(uint32_t hash) {
    // Scale in double (exact), then narrow; hashes close to 2^32 round to 1.0f.
    const float value = static_cast<float>(static_cast<double>(hash) * (1.0 / 4294967296.0));
    if (value >= 1.0f) return std::nextafter(1.0f, 0.0f);
    return value;
}

int HashFunction::ToRange(int min, int max, uint32_t hash) {
    // The subtraction is done in 64 bits because max - min can overflow int. With min 10, max 13
    // and hash 7, the result is 10 + 7 % 3 = 11.
    const int64_t span = static_cast<int64_t>(max) - static_cast<int64_t>(min);
    if (span == 0) return min;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(hash) % span);
}

}  // namespace tovran
