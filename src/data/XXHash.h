#pragma once
// xxHash32 over the little-endian bytes of the input, with a 32-bit seed. A
// word or integer array hashes exactly as its bytes would, and one integer as
// its four bytes, so results do not depend on the host's byte order.
#include <cstdint>
#include <span>

#include "data/HashFunction.h"

namespace tovran {

class XXHash : public HashFunction {
public:
    static constexpr uint32_t PRIME32_1 = 2654435761u;
    static constexpr uint32_t PRIME32_2 = 2246822519u;
    static constexpr uint32_t PRIME32_3 = 3266489917u;
    static constexpr uint32_t PRIME32_4 = 668265263u;
    static constexpr uint32_t PRIME32_5 = 374761393u;

    explicit XXHash(uint32_t seed = 0) : seed(seed) {}

    using HashFunction::GetHash;
    uint32_t GetHash(std::span<const uint8_t> bytes) const override;
    uint32_t GetHash(std::span<const uint32_t> words) const override;
    uint32_t GetHash(std::span<const int32_t> ints) const override;
    uint32_t GetHash(int32_t value) const override;

    uint32_t seed = 0;
};

}  // namespace tovran
