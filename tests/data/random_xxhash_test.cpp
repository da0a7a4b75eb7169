/*
 * Checks the 32-bit xxHash used for seeded draws against fixed expected values, and the helpers
 * that turn a hash into a fraction or a range. Bytes, words and separate integers must agree
 * wherever they stand for the same little-endian bytes. A changed hash value would change the
 * draws that a stored root seed gives.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/HashFunction.h"
#include "data/XXHash.h"

namespace tovran {
namespace {

// Only a view: the text must outlive the span. The length comes from the view, so no terminating
// zero is hashed.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct ByteVector {
    std::string_view text;
    uint32_t seed;
    uint32_t expected;
};

TEST(RandomXXHash, MatchesPublishedVectorsForBytes) {
    const ByteVector vectors[] = {
        {"", 0, 0x02CC5D05u},
        {"", 2654435761u, 0x36B78AE7u},
        {"a", 0, 0x550D7456u},
        {"abc", 0, 0x32D153FFu},
        {"Nobody inspects the spammish repetition", 0, 0xE2293B2Fu},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(XXHash(v.seed).GetHash(Bytes(v.text)), v.expected)
            << "\"" << v.text << "\" seed " << v.seed;
    }
    // xxHash32 takes input in 16-byte stripes, so 40 bytes run two full stripes and then two
    // 4-byte words of tail.
    std::vector<uint8_t> forty(40);
    for (size_t i = 0; i < forty.size(); ++i) forty[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(XXHash(99).GetHash(std::span<const uint8_t>(forty)), 0xF90FE1B7u);
}

TEST(RandomXXHash, IntegersHashAsTheirLittleEndianBytes) {
    // The n-th draw of a stream hashes the integer n under root seed + key.
    const uint32_t seed = 12345 + 300;
    const uint32_t expected[] = {0x6C0B8A1Du, 0xA2CA2CD7u, 0x4C6EE965u};
    for (int n = 0; n < 3; ++n) EXPECT_EQ(XXHash(seed).GetHash(int32_t{n}), expected[n]) << n;
    EXPECT_EQ(XXHash(0).GetHash(int32_t{0}), 0x08D6D969u);

    // Twelve bytes that spell 1, 2 and 3 as little-endian 32-bit integers, so all four calls below
    // must give one hash.
    const std::array<uint8_t, 12> bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    const std::array<uint32_t, 3> words{1, 2, 3};
    const std::array<int32_t, 3> ints{1, 2, 3};
    const XXHash hash(7);
    EXPECT_EQ(hash.GetHash(std::span<const uint8_t>(bytes)), 0x53F299B3u);
    EXPECT_EQ(hash.GetHash(std::span<const uint32_t>(words)), 0x53F299B3u);
    EXPECT_EQ(hash.GetHash(std::span<const int32_t>(ints)), 0x53F299B3u);
    EXPECT_EQ(hash.GetHash(1, 2, 3), 0x53F299B3u);
    EXPECT_EQ(hash.GetHash(1, 2), hash.GetHash(std::span<const int32_t>(ints.data(), 2)));
}

TEST(RandomXXHash, ValueStaysBelowOneAndRangeHandlesEmptySpans) {
    EXPECT_EQ(HashFunction::ToUnit(0), 0.0f);
    EXPECT_EQ(HashFunction::ToUnit(0x80000000u), 0.5f);
    // These round up to 1.0f when scaled naively.
    for (uint32_t h : {0xFFFFFFFFu, 0xFFFFFF80u, 0xFFFFFFC0u}) {
        // A float keeps 24 significant bits, so these hashes round to 2^32 on conversion, and
        // dividing by 2^32 would give exactly 1.
        EXPECT_LT(HashFunction::ToUnit(h), 1.0f) << h;
        EXPECT_GT(HashFunction::ToUnit(h), 0.99f) << h;
    }
    // An empty span answers its minimum; taking a remainder by its width would divide by zero.
    EXPECT_EQ(HashFunction::ToRange(5, 5, 0xDEADBEEFu), 5);
    // 4294967295 mod 10 is 5, so the expected value is 15.
    EXPECT_EQ(HashFunction::ToRange(10, 20, 0xFFFFFFFFu),
              10 + static_cast<int>(0xFFFFFFFFull % 10));
    const XXHash hash(3);
    for (int i = 0; i < 200; ++i) {
        const int r = hash.Range(-3, 4, i);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
        const float f = hash.Range(1.0f, 2.0f, i);
        EXPECT_GE(f, 1.0f);
        EXPECT_LT(f, 2.0f);
    }
}

}  // namespace
}  // namespace tovran
