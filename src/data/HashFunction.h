#pragma once
// A deterministic hash of integer inputs, and the draws derived from it: the
// same inputs always give the same value, which is what makes seeded streams
// repeat. Kinds implement the byte, word and integer hashes; the combined
// forms (two or three integers, Value, Range) are built on them here.
#include <cstdint>
#include <span>

namespace tovran {

class HashFunction {
public:
    virtual ~HashFunction() = default;

    virtual uint32_t GetHash(std::span<const uint8_t> bytes) const = 0;
    virtual uint32_t GetHash(std::span<const uint32_t> words) const = 0;
    virtual uint32_t GetHash(std::span<const int32_t> ints) const = 0;
    virtual uint32_t GetHash(int32_t value) const = 0;
    uint32_t GetHash(int32_t a, int32_t b) const;
    uint32_t GetHash(int32_t a, int32_t b, int32_t c) const;

    // The hash scaled into [0, 1). The largest hashes would round up to 1.0 as
    // a float; they are kept just below it so callers can use the value as an
    // index fraction safely.
    float Value(std::span<const uint8_t> bytes) const { return ToUnit(GetHash(bytes)); }
    float Value(std::span<const uint32_t> words) const { return ToUnit(GetHash(words)); }
    float Value(std::span<const int32_t> ints) const { return ToUnit(GetHash(ints)); }
    float Value(int32_t value) const { return ToUnit(GetHash(value)); }
    float Value(int32_t a, int32_t b) const { return ToUnit(GetHash(a, b)); }
    float Value(int32_t a, int32_t b, int32_t c) const { return ToUnit(GetHash(a, b, c)); }

    // min + hash mod (max - min); an empty range (max == min) gives min.
    int Range(int min, int max, std::span<const int32_t> ints) const {
        return ToRange(min, max, GetHash(ints));
    }
    int Range(int min, int max, int32_t value) const { return ToRange(min, max, GetHash(value)); }
    int Range(int min, int max, int32_t a, int32_t b) const {
        return ToRange(min, max, GetHash(a, b));
    }
    int Range(int min, int max, int32_t a, int32_t b, int32_t c) const {
        return ToRange(min, max, GetHash(a, b, c));
    }
    // min + (max - min) * Value.
    float Range(float min, float max, std::span<const int32_t> ints) const {
        return min + (max - min) * Value(ints);
    }
    float Range(float min, float max, int32_t value) const {
        return min + (max - min) * Value(value);
    }
    float Range(float min, float max, int32_t a, int32_t b) const {
        return min + (max - min) * Value(a, b);
    }
    float Range(float min, float max, int32_t a, int32_t b, int32_t c) const {
        return min + (max - min) * Value(a, b, c);
    }

    static float ToUnit(uint32_t hash);
    static int ToRange(int min, int max, uint32_t hash);
};

}  // namespace tovran
