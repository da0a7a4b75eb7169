#include "data/Status.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The plan of a batch of settings, made once for many batches. Apart from
// the status's own file, whose hot paths take all the room for inlining the
// compiler leaves one file.

namespace tovran {

Status::SettingPlan::SettingPlan(const std::vector<AttributeType>& numbers) : numbers_(numbers) {
    for (const AttributeType t : numbers_) {
        slots_.push_back(Memo::SlotOf(t));
        if (slots_.back() == 0) named_ = false;
    }
    if (numbers_.empty()) return;
    int low = static_cast<int>(numbers_.front()), high = low;
    for (const AttributeType t : numbers_) {
        low = std::min(low, static_cast<int>(t));
        high = std::max(high, static_cast<int>(t));
    }
    // Numbers spread wider than this (far outside the attribute range) go
    // through the general batch rather than a table of over a million bytes.
    constexpr uint64_t kMostSpan = uint64_t{1} << 20;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    if (span > kMostSpan) {
        plain_ = false;
        return;
    }
    low_ = low;
    span_ = static_cast<uint32_t>(span);
    members_.assign(span, 0);
    for (const AttributeType t : numbers_) {
        const int id = static_cast<int>(t);
        const uint32_t at = static_cast<uint32_t>(id) - static_cast<uint32_t>(low_);
        if (members_[at] != 0 || id == kNoEntry) plain_ = false;
        members_[at] = 1;
        const uint32_t b = IdBit(id);
        filter_[b >> 6] |= uint64_t{1} << (b & 63);
    }
    size_t bits = 0;
    for (const uint64_t word : filter_)
        for (uint64_t w = word; w != 0; w &= w - 1) ++bits;
    ownBits_ = bits == numbers_.size();
    for (size_t k = 0; k < kIdWords; ++k) {
        if (filter_[k] == 0) continue;
        filterAt_[filterWords_] = static_cast<uint8_t>(k);
        filterWord_[filterWords_++] = filter_[k];
    }
    // The ranges part at the widest gaps between the numbers, and only at
    // gaps wider than the numbers mostly set together: each range costs a
    // test of every block of the column.
    constexpr int kLeastGap = 64;
    std::vector<int> sorted;
    for (const AttributeType t : numbers_) sorted.push_back(static_cast<int>(t));
    std::sort(sorted.begin(), sorted.end());
    std::vector<size_t> cuts;  // a range ends before each
    for (size_t i = 1; i < sorted.size(); ++i)
        if (static_cast<int64_t>(sorted[i]) - sorted[i - 1] > kLeastGap) cuts.push_back(i);
    if (cuts.size() > kRanges - 1) {
        std::stable_sort(cuts.begin(), cuts.end(), [&sorted](size_t a, size_t b) {
            return static_cast<int64_t>(sorted[a]) - sorted[a - 1] >
                   static_cast<int64_t>(sorted[b]) - sorted[b - 1];
        });
        cuts.resize(kRanges - 1);
        std::sort(cuts.begin(), cuts.end());
    }
    cuts.push_back(sorted.size());
    size_t start = 0, r = 0;
    for (const size_t end : cuts) {
        rangeLow_[r] = sorted[start];
        rangeWidth_[r] =
            static_cast<uint32_t>(sorted[end - 1]) - static_cast<uint32_t>(sorted[start]);
        ++r;
        start = end;
    }
    // Ranges left over repeat the first, which changes no answer.
    for (; r < kRanges; ++r) {
        rangeLow_[r] = rangeLow_[0];
        rangeWidth_[r] = rangeWidth_[0];
    }
    for (r = 0; r < kRanges; ++r) {
        for (int32_t& lane : laneLow_[r])
            lane = static_cast<int32_t>(static_cast<uint32_t>(rangeLow_[r]) ^ 0x80000000u);
        for (int32_t& lane : laneTop_[r]) lane = static_cast<int32_t>(rangeWidth_[r] ^ 0x80000000u);
    }
}

Status::SettingPlan::SettingPlan(const std::vector<AttributeType>& numbers, SharingEntries)
    : SettingPlan(numbers) {
    shares_ = named_ && plain_;
}

size_t Status::SettingPlan::Next(const int* ids, size_t from, size_t n) const {
    size_t p = from;
#if defined(__SSE2__)
    // A number is inside a range when its distance above the lowest, as an
    // unsigned number, is at most the width: with the sign bits of both
    // flipped, a signed comparison tells it. Flipping the sign bit of the
    // distance is adding 2^31 to it, which is taken off the lowest once, as
    // the plan is made.
    static_assert(kRanges == 3);
    auto lanes = [](const int32_t(&four)[4]) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(four));
    };
    const __m128i low0 = lanes(laneLow_[0]), low1 = lanes(laneLow_[1]), low2 = lanes(laneLow_[2]);
    const __m128i top0 = lanes(laneTop_[0]), top1 = lanes(laneTop_[1]), top2 = lanes(laneTop_[2]);
    auto outside = [](__m128i v, __m128i low, __m128i top) {
        return _mm_cmpgt_epi32(_mm_sub_epi32(v, low), top);
    };
    auto outsideAll = [&](const int* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_and_si128(_mm_and_si128(outside(v, low0, top0), outside(v, low1, top1)),
                             outside(v, low2, top2));
    };
    // Eight numbers at a time, their answers packed into one mask of two
    // bits each: most of the column lies outside every range.
    for (; p + 8 <= n; p += 8) {
        const __m128i out = _mm_packs_epi32(outsideAll(ids + p), outsideAll(ids + p + 4));
        for (unsigned inside = ~static_cast<unsigned>(_mm_movemask_epi8(out)) & 0xFFFFu;
             inside != 0; inside &= inside - 1) {
            const size_t at = p + static_cast<size_t>(__builtin_ctz(inside) >> 1);
            inside &= inside - 1;  // the second bit of the same number
            if (Holds(ids[at])) return at;
        }
    }
    for (; p + 4 <= n; p += 4) {
        const __m128i out = outsideAll(ids + p);
        for (unsigned inside = ~static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(out))) & 15u;
             inside != 0; inside &= inside - 1) {
            const size_t at = p + static_cast<size_t>(__builtin_ctz(inside));
            if (Holds(ids[at])) return at;
        }
    }
#endif
    for (; p < n; ++p)
        if (Holds(ids[p])) return p;
    return n;
}

// A unit's rebuild shares its basic entries into its cleared status and then
// sets the battle-wide values, whose entries the basic status holds too: the
// batch would search the copy for them, take them out and put its own after
// the rest. Here they are left out of the copy, and the batch's entries go
// straight after the others, which leaves the same list, column and memo.
size_t Status::PlanEntriesAtMost(const SettingPlan& plan, size_t n) const {
    if (!plan.ownBits_) return n;
    uint64_t twice = 0;
    size_t bits = 0;
    for (size_t k = 0; k < plan.filterWords_; ++k) {
        const size_t at = plan.filterAt_[k];
        const uint64_t filter = plan.filterWord_[k];
        twice |= twiceBits_[at] & filter;
        for (uint64_t b = idBits_[at] & filter; b != 0; b &= b - 1) ++bits;
    }
    return twice != 0 ? n : bits;
}

void Status::AddSharedThenSet(const Status& status, const SettingPlan& plan, const float* values) {
    Fresh();
    status.Fresh();
    const size_t count = plan.size();
    // Anything else (a status holding entries, a column not kept, an empty
    // slot to leave out, a plan that does not share) takes the general way.
    if (!list.empty() || !IdsCurrent() || !status.IdsCurrent() || status.MayHold(kNoEntry) ||
        !plan.shares_ || count == 0) {
        AddShared(status);
        SetAttributes(plan, values);
        return;
    }
    // The runs of the other's entries that go over, between those of the
    // plan's numbers, found first so that the list is sized once. The plan's
    // entries mostly stand side by side: a list with more runs than this
    // takes the general way.
    constexpr size_t kMostRuns = 8;
    size_t runFrom[kMostRuns], runTo[kMostRuns];
    size_t runs = 0, kept = 0;
    const size_t n = status.list.size();
    const int* fromIds = status.ids_.data();
    // With none of the plan's numbers noted twice, and each having a bit of
    // the column's to itself, the other holds no more of the plan's entries
    // than its column has of the plan's bits: once that many are passed, a
    // long rest is not searched. The bits are counted only then, once.
    constexpr size_t kUnknown = ~size_t{0};
    constexpr size_t kLeastCounted = 20;
    size_t atMost = kUnknown, passed = 0;
    for (size_t i = 0; i < n;) {
        size_t next = n;
        if (passed == 0 || n - i < kLeastCounted) {
            next = plan.Next(fromIds, i, n);
        } else {
            if (atMost == kUnknown) atMost = status.PlanEntriesAtMost(plan, n);
            if (passed < atMost) next = plan.Next(fromIds, i, n);
        }
        if (next > i) {
            if (runs == kMostRuns) {
                AddShared(status);
                SetAttributes(plan, values);
                return;
            }
            runFrom[runs] = i;
            runTo[runs++] = next;
            kept += next - i;
        }
        for (i = next; i < n && plan.Holds(fromIds[i]); ++i) ++passed;
    }
    tempValue.clear();
    // Room for the entries that follow too, as a status that takes
    // another's makes.
    const size_t size = kept + count;
    if (list.capacity() < size) list.reserve(std::max(2 * n, size));
    if (ids_.capacity() < size) ids_.reserve(list.capacity());
    list.resize(size);
    ids_.resize(size);
    DataPtr* slots = list.data();
    int* column = ids_.data();
    size_t at = 0;
    for (size_t r = 0; r < runs; ++r) {
        const size_t length = runTo[r] - runFrom[r];
        DataPtr::ShareInto(slots + at, status.list.data() + runFrom[r], length);
        std::memcpy(column + at, fromIds + runFrom[r], length * sizeof(int));
        at += length;
    }
    // The column's bits are the other's (this one was empty) and the plan's.
    kinds_ |= status.kinds_;
    std::memcpy(idBits_, status.idBits_, sizeof(idBits_));
    std::memcpy(twiceBits_, status.twiceBits_, sizeof(twiceBits_));
    NoteIdBits(plan.filter_);
    ShareSettings(plan, values, slots + kept, column + kept, false);
    NoteIds();
    NoteAloneFrom(kept);
}

}  // namespace tovran
