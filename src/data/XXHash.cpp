/*
 * Computes a seeded 32-bit xxHash over bytes or 32-bit integers. Every overload ends in one core,
 * Hash32, which pulls its input through a byte-reading callable, so nothing is copied into a byte
 * buffer first. Integers are presented low byte first, so they hash like their little-endian byte
 * sequence on a host of either byte order.
 */
#include "data/XXHash.h"

#include <array>

namespace tovran {
namespace {

// The count must stay within 1 to 31: at 0 the right shift would be by 32, which is undefined.
constexpr uint32_t RotateLeft(uint32_t value, int count) {
    return (value << count) | (value >> (32 - count));
}

// Reads the i-th 32-bit lane of the input as little-endian bytes. The input
// is a sequence of little-endian words either way, so byte and word inputs
// share one core.
template <class Reader>
uint32_t Hash32(uint32_t seed, size_t length, Reader&& byteAt) {
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(byteAt(at)) | (static_cast<uint32_t>(byteAt(at + 1)) << 8) |
               (static_cast<uint32_t>(byteAt(at + 2)) << 16) |
               (static_cast<uint32_t>(byteAt(at + 3)) << 24);
    };
    size_t index = 0;
    uint32_t h;
    if (length >= 16) {
        uint32_t v1 = seed + XXHash::PRIME32_1 + XXHash::PRIME32_2;
        uint32_t v2 = seed + XXHash::PRIME32_2;
        uint32_t v3 = seed;
        uint32_t v4 = seed - XXHash::PRIME32_1;
        auto round = [](uint32_t acc, uint32_t lane) {
            acc += lane * XXHash::PRIME32_2;
            return RotateLeft(acc, 13) * XXHash::PRIME32_1;
        };
        // Cannot wrap below zero, since length is at least 16 here. A length of 23 gives limit 7:
        // one block is taken, then one word at 16, then the bytes 20 to 22.
        const size_t limit = length - 16;
        do {
            v1 = round(v1, word(index));
            v2 = round(v2, word(index + 4));
            v3 = round(v3, word(index + 8));
            v4 = round(v4, word(index + 12));
            index += 16;
        } while (index <= limit);
        h = RotateLeft(v1, 1) + RotateLeft(v2, 7) + RotateLeft(v3, 12) + RotateLeft(v4, 18);
    } else {
        h = seed + XXHash::PRIME32_5;
    }
    h += static_cast<uint32_t>(length);
    while (index + 4 <= length) {
        h += word(index) * XXHash::PRIME32_3;
        h = RotateLeft(h, 17) * XXHash::PRIME32_4;
        index += 4;
    }
    // Runs at most three times, and not at all for integer input, whose length is a multiple of 4.
    while (index < length) {
        h += static_cast<uint32_t>(byteAt(index)) * XXHash::PRIME32_5;
        h = RotateLeft(h, 11) * XXHash::PRIME32_1;
        ++index;
    }
    h ^= h >> 15;
    h *= XXHash::PRIME32_2;
    h ^= h >> 13;
    h *= XXHash::PRIME32_3;
    h ^= h >> 16;
    return h;
}

// Byte 0 is the lowest; position 5 of a word input is byte 1 of word 1.
uint8_t ByteOfWord(uint32_t word, size_t byte) {
    return static_cast<uint8_t>(word >> (8 * byte));
}

}  // namespace

uint32_t XXHash::GetHash(std::span<const uint8_t> bytes) const {
    return Hash32(seed, bytes.size(), [&](size_t at) { return bytes[at]; });
}

uint32_t XXHash::GetHash(std::span<const uint32_t> words) const {
    return Hash32(seed, words.size() * 4,
                  [&](size_t at) { return ByteOfWord(words[at / 4], at % 4); });
}

uint32_t XXHash::GetHash(std::span<const int32_t> ints) const {
    return Hash32(seed, ints.size() * 4, [&](size_t at) {
        return ByteOfWord(static_cast<uint32_t>(ints[at / 4]), at % 4);
    });
}

// Gives the same hash as a span holding this one value.
uint32_t XXHash::GetHash(int32_t value) const {
    const std::array<int32_t, 1> one{value};
    return GetHash(std::span<const int32_t>(one));
}

}  // namespace tovran
