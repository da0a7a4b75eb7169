#include "data/Status.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/AttributeType.h"
#include "data/Item.h"
#include "data/RecordPool.h"
#include "data/RecordServices.h"
#include "engine/core/Log.h"

// The entries of a list are let go by the vector's own loop, one test, count
// and branch per entry, and taken from another status a few at a time: a
// status's clear, its reuse and a share go through some fifty of them each
// time, and unrolled the loops' own steps are paid once in several entries.
// GCC unrolls only when asked; other compilers decide for themselves.
#if defined(__GNUC__) && !defined(__clang__)
#define TOVRAN_UNROLLED_LOOPS [[gnu::optimize("unroll-loops")]]
#else
#define TOVRAN_UNROLLED_LOOPS
#endif

namespace tovran {

namespace {
bool IsAttribute(const Data& d) {
    return d.dataType == DataType::Attribute;
}

// The running sums of an attribute's plain amounts (every kind but the
// fixed and referenced values), added in list order.
struct PlainSums {
    float P = 0, M = 1, Q = 0, M2 = 1, Q2 = 0;
    // Forced inline, as FindId below and a few helpers in the header: this
    // file is at the edge of the compiler's inlining budget, and a small
    // addition anywhere in it would otherwise put them out of line on the
    // paths every combination and setting takes.
    [[gnu::always_inline]] void Add(const Data& d) {
        switch (d.valueType) {
            case ValueType::Value:
                P += d.value;
                break;
            case ValueType::ValuePercentAdd:
                Q += d.value * 0.01f;
                break;
            case ValueType::ValuePercentMultiply:
                M *= d.value * 0.01f;
                break;
            case ValueType::SpecialValuePercentAdd:
                Q2 += d.value * 0.01f;
                break;
            case ValueType::SpecialValuePercentMultiply:
                M2 *= d.value * 0.01f;
                break;
            default:
                break;
        }
    }
};

// A combined amount as a whole number: anything between 0 and 1 counts as 1,
// and a fraction over 0.4 rounds up.
float RoundCombined(float v) {
    if (v > 0 && v < 1) v = 1;
    float whole = std::trunc(v);
    float fraction = v - whole;  // single precision, as content values are
    float r = whole;
    if (static_cast<double>(fraction) > 0.4) r += 1;
    return r;
}

// An entry goes to another slot as the bytes of its handle: a handle is its
// entry's pointer and nothing else, so the bytes carry it whole, with no
// count changed and no source emptied, which a move of a handle does for each
// entry. The slot the bytes came from is left holding a stale copy: it is
// written over with an empty handle in place, never destroyed, so nothing is
// let go twice.
static_assert(sizeof(DataPtr) == sizeof(void*));
inline void Relocate(DataPtr* to, const DataPtr* from, size_t count) {
    std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(DataPtr));
}
inline void EmptyStale(DataPtr* slot) {
    ::new (static_cast<void*>(slot)) DataPtr();
}

// What std::floor gives, bit for bit (a zero keeps its sign), without the
// library's general sequence for the values settings mostly hold: counts and
// amounts that are whole already, or small enough for an int.
inline float Floor(float v) {
#if defined(__SSE2__)
    // The truncation gives the lowest int, with no fault, for a value past an
    // int or not a number, so that a value whole already is told first with
    // no range test: every float at or past 2^23 is whole, and a value
    // truncated to itself is whole.
    const float t = static_cast<float>(_mm_cvttss_si32(_mm_set_ss(v)));
    if (t == v) return v;
    if (v > -8388608.0f && v < 8388608.0f) return t > v ? t - 1.0f : t;
#else
    if (v > -8388608.0f && v < 8388608.0f) {
        const float t = static_cast<float>(static_cast<int>(v));
        if (t == v) return v;
        return t > v ? t - 1.0f : t;
    }
#endif
    return std::floor(v);
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Whether the entry is exactly the one a setting of `id` to `value` makes.
// The amount is compared first: an entry that a setting finds mostly
// differs in nothing else.
bool IsPlainSetting(const Data* d, int id, float value) {
    return d && SameBits(d->value, value) && d->ID == id && d->affectType == AffectType::Self &&
           d->dataType == DataType::Attribute && d->valueType == ValueType::Value &&
           d->skillID == -1 && d->skillIDCondition == -1 && d->strValue.empty() &&
           SameBits(d->multiple, 1.0f) && SameBits(d->weight, 0.0f);
}

// The first position at or after `from` whose number is `id`, or n. The
// column is read in blocks that are compared all at once, since most numbers
// looked for have no entry or a few far apart.
[[gnu::always_inline]] inline size_t FindId(const int* ids, size_t from, size_t n, int id) {
    size_t p = from;
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi32(id);
    auto hits = [&](size_t at) {
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ids + at)), key))));
    };
    for (; p + 16 <= n; p += 16) {
        const auto* at = reinterpret_cast<const __m128i*>(ids + p);
        const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(at), key);
        const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(at + 1), key);
        const __m128i c = _mm_cmpeq_epi32(_mm_loadu_si128(at + 2), key);
        const __m128i d = _mm_cmpeq_epi32(_mm_loadu_si128(at + 3), key);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) continue;
        const unsigned m = hits(p) | hits(p + 4) << 4 | hits(p + 8) << 8 | hits(p + 12) << 12;
        return p + static_cast<size_t>(__builtin_ctz(m));
    }
    for (; p + 4 <= n; p += 4)
        if (const unsigned m = hits(p)) return p + static_cast<size_t>(__builtin_ctz(m));
#endif
    for (; p < n; ++p)
        if (ids[p] == id) return p;
    return n;
}

// The last position before n whose number is `id`, or n: for a number with
// one entry at most, which settings mostly left near the end.
inline size_t FindLastId(const int* ids, size_t n, int id) {
    size_t p = n;
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi32(id);
    for (; p >= 4; p -= 4) {
        const unsigned m = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ids + p - 4)), key))));
        if (m) return p - 4 + static_cast<size_t>(31 - __builtin_clz(m));
    }
#endif
    while (p > 0)
        if (ids[--p] == id) return p;
    return n;
}
}  // namespace

// A new table starts with room for 64 keys: most statuses built in a battle
// take the battle-wide values and their own, more than half of a smaller
// table, which would grow and be filled again for every new status.
template <class V>
void Status::AttributeTable<V>::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.resize(old.empty() ? 128 : old.size() * 2);
    FreeAll();
    mask_ = slots_.size() - 1;
    room_ = slots_.size() / 2;
    count_ = 0;
    for (const Slot& s : old)
        if (s.key != kFree) Get(s.key, s.value);
}
template class Status::AttributeTable<float>;

namespace {
// Gives each named attribute its memo slot before anything runs.
const bool gMemoSlotsNamed = [] {
    uint16_t next = 1;
    for (uint32_t key = 0; key < Status::Memo::kNumbers && next < Status::Memo::kSlots; ++key)
        if (!EnumName(static_cast<AttributeType>(key)).empty())
            Status::Memo::NoteNamed(static_cast<int>(key), next++);
    return true;
}();
}  // namespace

Status::Memo& Status::Memo::operator=(const Memo& other) {
    if (this == &other) return *this;
    others_ = other.others_;
    if (other.block_ == &unstamped_) {
        // Nothing named is held there: this status's own values go.
        if (block_ != &unstamped_ && ++stamp_ == 0) Restamp();
        return *this;
    }
    if (block_ == &unstamped_) block_ = new Block;
    std::memcpy(static_cast<void*>(block_), other.block_, sizeof(Block));
    stamp_ = other.stamp_;
    return *this;
}

Status::Memo& Status::Memo::operator=(Memo&& other) noexcept {
    if (this == &other) return *this;
    if (block_ != &unstamped_) delete block_;
    block_ = std::exchange(other.block_, &unstamped_);
    stamp_ = std::exchange(other.stamp_, uint8_t{1});
    others_ = std::exchange(other.others_, AttributeTable<float>{});
    return *this;
}

size_t Status::Memo::size() const {
    size_t n = others_.size();
    for (size_t slot = 1; slot < kSlots; ++slot) n += block_->stamp[slot] == stamp_;
    return n;
}

void Status::Memo::Own() {
    block_ = new Block;
    std::memset(block_->stamp, 0, sizeof(block_->stamp));
    stamp_ = 1;
}

void Status::Memo::Restamp() {
    std::memset(block_->stamp, 0, sizeof(block_->stamp));
    stamp_ = 1;
}

void Status::Refresh() const {
    stale_ = false;
    std::shared_ptr<Item> owner = staleOwner_.lock();
    staleOwner_.reset();
    staleOwnerAt_ = nullptr;
    if (owner && owner->curStatus.get() == this) owner->RebuildStaleStatus();
}

StatusPtr Status::Clone() const {
    Fresh();
    auto s = MakePooled<Status>();
    s->effectiveType = effectiveType;
    s->randomCount = randomCount;
    s->unit = unit;
    s->item = item;
    // The column of entry numbers is left to be made on first need: many
    // copies (a card's for the shop or the pool of a battle) are dropped
    // without a value ever looked up in them.
    s->list.reserve(list.size());
    for (const auto& d : list)
        if (d) s->list.push_back(MakeData(*d, Data::WithoutText{}));  // as Data::Clone
    return s;
}

// A status's bits are cleared on every clear and reuse. Written as plain
// vector stores: a fill of this size is otherwise made one string store,
// whose start costs more time than the stores themselves.
inline void Status::ForgetIdBits() {
#if defined(__SSE2__)
    // Written out, not as a loop, which the compiler would make a fill again.
    static_assert(kIdWords == 16);
    const __m128i zero = _mm_setzero_si128();
    auto clear = [zero](uint64_t* words) {
        auto* at = reinterpret_cast<__m128i*>(words);
        _mm_storeu_si128(at, zero);
        _mm_storeu_si128(at + 1, zero);
        _mm_storeu_si128(at + 2, zero);
        _mm_storeu_si128(at + 3, zero);
        _mm_storeu_si128(at + 4, zero);
        _mm_storeu_si128(at + 5, zero);
        _mm_storeu_si128(at + 6, zero);
        _mm_storeu_si128(at + 7, zero);
    };
    clear(idBits_);
    clear(twiceBits_);
#else
    std::fill(std::begin(idBits_), std::end(idBits_), 0);
    std::fill(std::begin(twiceBits_), std::end(twiceBits_), 0);
#endif
    kinds_ = 0;
}

TOVRAN_UNROLLED_LOOPS void Status::ReadyForReuse() {
    effectiveType = EffectiveType::AllEffective;
    randomCount = 0;
    removeOthers = false;
    unit.reset();
    item.reset();
    list.clear();
    tempValue.clear();
    computing_.clear();
    MarkFresh();
    ids_.clear();
    ForgetIdBits();
    // The column stands for the empty list, as a new status's does.
    idsSize_ = 0;
    idsData_ = list.data();
    columnEdits_ = 0;
    aloneAsOf_ = ~uint64_t{0};
    aloneFrom_ = 0;
    spare_.clear();
}

DataPtr Status::MakeEntry(DataType dataType, int ID, float value) {
    return MakeData(dataType, ID, value);
}

TOVRAN_UNROLLED_LOOPS void Status::AppendWhole(const std::vector<DataPtr>& entries) {
    const size_t old = list.size();
    const size_t count = entries.size();
    // The new slots are made empty in one fill and then take the entries.
    // The other's storage is read after the growth, which moves it when the
    // entries are this status's own.
    list.resize(old + count);
    DataPtr::ShareInto(list.data() + old, entries.data(), count);
}

inline void Status::NoteIdBits(const Status& other, bool emptyBefore) {
    kinds_ |= other.kinds_;
    if (emptyBefore) {
        // An empty column notes nothing: its bits become the other's.
        std::memcpy(idBits_, other.idBits_, sizeof(idBits_));
        std::memcpy(twiceBits_, other.twiceBits_, sizeof(twiceBits_));
        return;
    }
    // A number may have an entry on each side, or two on the other's.
#if defined(__SSE2__)
    // Two words at a time: a status takes another's bits for every rebuild.
    static_assert(kIdWords % 2 == 0);
    for (size_t i = 0; i < kIdWords; i += 2) {
        auto* own = reinterpret_cast<__m128i*>(idBits_ + i);
        auto* ownTwice = reinterpret_cast<__m128i*>(twiceBits_ + i);
        const __m128i a = _mm_loadu_si128(own);
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other.idBits_ + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other.twiceBits_ + i));
        _mm_storeu_si128(ownTwice, _mm_or_si128(_mm_loadu_si128(ownTwice),
                                                _mm_or_si128(t, _mm_and_si128(a, w))));
        _mm_storeu_si128(own, _mm_or_si128(a, w));
    }
#else
    for (size_t i = 0; i < kIdWords; ++i) {
        twiceBits_[i] |= other.twiceBits_[i] | (idBits_[i] & other.idBits_[i]);
        idBits_[i] |= other.idBits_[i];
    }
#endif
}

void Status::SyncIds() {
    ids_.resize(list.size());
    ForgetIdBits();
    for (size_t i = 0; i < list.size(); ++i) {
        ids_[i] = list[i] ? list[i]->ID : kNoEntry;
        NoteId(ids_[i]);
        if (list[i]) NoteKind(*list[i]);
    }
    NoteIds();
}

void Status::Add(const std::vector<DataPtr>& dataList, AffectType affectType) {
    Fresh();
    auto matches = [affectType](const DataPtr& d) { return d && d->affectType == affectType; };
    const size_t count =
        static_cast<size_t>(std::count_if(dataList.begin(), dataList.end(), matches));
    if (count == 0) return;
    // Room is made at the front in one insertion and filled in list order,
    // with no list of the matches made first; from its own list, a status
    // takes a copy of the matches, as the insertion moves them.
    if (&dataList == &list) {
        std::vector<DataPtr> own;
        own.reserve(count);
        for (const auto& d : dataList)
            if (matches(d)) own.push_back(d);
        Add(own, affectType);
        return;
    }
    const bool kept = IdsCurrent();
    // The list and the column grow at their ends and their entries move back
    // as their bytes, and the matches are copied into the stale front slots.
    // Mostly one or two entries come: the new slots are then made one by
    // one, as a fill of so few would cost more in its call than it writes.
    auto grow = [count](auto& v) {
        if (count <= 4)
            for (size_t k = 0; k < count; ++k) v.emplace_back();
        else
            v.resize(v.size() + count);
    };
    const size_t old = list.size();
    grow(list);
    DataPtr* slots = list.data();
    Relocate(slots + count, slots, old);
    if (kept) {
        grow(ids_);
        std::memmove(ids_.data() + count, ids_.data(), old * sizeof(int));
    }
    size_t i = 0;
    for (const auto& d : dataList) {
        if (!matches(d)) continue;
        // The slot holds a stale copy of a handle moved back: it is written
        // over, not let go.
        ::new (static_cast<void*>(slots + i)) DataPtr(d);
        if (kept) {
            ids_[i] = d->ID;
            NoteId(d->ID);
            NoteKind(*d);
        }
        ++i;
        Forget(d->ID);
    }
    if (kept) NoteIds();
}

void Status::InsertData(size_t index, const DataPtr& data) {
    Fresh();
    if (!data) return;
    if (index > list.size()) {
        engine::Log::WarningOf([index] {
            return "Status::InsertData index " + std::to_string(index) + " past the end; appended";
        });
        index = list.size();
    }
    const bool kept = IdsCurrent();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), data);
    if (kept) {
        ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(index), data->ID);
        NoteId(data->ID);
        NoteKind(*data);
        NoteIds();
    }
    if (IsAttribute(*data)) Forget(data->ID);
}

void Status::AddData(const DataPtr& data) {
    Fresh();
    if (!data) return;
    const bool kept = IdsCurrent();
    list.push_back(data);
    if (kept) {
        PushId(data->ID);
        NoteKind(*data);
        NoteIds();
    }
    if (IsAttribute(*data)) Forget(data->ID);
}

DataPtr Status::AddData(DataType dataType, int ID, float value) {
    Fresh();
    if (dataType == DataType::Attribute) Forget(ID);
    DataPtr d = NewEntry(dataType, ID, value);
    const bool kept = IdsCurrent();
    list.push_back(d);
    if (kept) {
        PushId(ID);
        // The entry is handed back to be filled in, and may become any kind.
        kinds_ = kSpecialKind | kOtherKind;
        NoteIds();
    }
    return d;
}

void Status::MakeRoomForShared(size_t count, bool column) {
    // A status that takes another's entries is mostly a new one, or one just
    // cleared for a rebuild, and its own values and the battle-wide ones are
    // set after them: room for as many again is made at once, so that those
    // settings do not move the list and the column a second time.
    const size_t n = list.size() + count;
    if (list.capacity() < n) list.reserve(2 * n);
    if (column && ids_.capacity() < n) ids_.reserve(list.capacity());
}

void Status::AddRange(const Status* status) {
    if (!status) return;
    Fresh();
    status->Fresh();
    if (!list.empty())
        tempValue.clear();
    else
        tempValue = status->tempValue;
    const bool kept = IdsCurrent();
    const bool theirsKept = status->IdsCurrent();
    const size_t old = list.size();
    MakeRoomForShared(status->list.size(), kept);
    // The other's bits tell at once, mostly, that it has no empty slot.
    if (theirsKept && !status->MayHold(kNoEntry))
        AppendWhole(status->list);
    else
        list.insert(list.end(), status->list.begin(), status->list.end());
    if (!kept) return;
    // A status whose column is not made yet (a fresh copy) gives its numbers
    // from the entries, so that this column stays whole.
    if (theirsKept) {
        ids_.insert(ids_.end(), status->ids_.begin(), status->ids_.end());
        NoteIdBits(*status, old == 0);
    } else {
        for (const DataPtr& d : status->list) {
            PushId(d ? d->ID : kNoEntry);
            if (d) NoteKind(*d);
        }
    }
    NoteIds();
}

void Status::AddShared(const Status& status) {
    Fresh();
    status.Fresh();
    tempValue.clear();
    const bool kept = IdsCurrent();
    const size_t old = list.size();
    MakeRoomForShared(status.list.size(), kept);
    // The other's column tells that it has no empty slot, mostly at once by
    // its bits (an empty slot notes its own), and then the entries and their
    // numbers go over in one piece each. A status whose column is not made
    // yet (a fresh copy) is searched for empty slots and gives its numbers
    // from the entries.
    const bool theirsKept = status.IdsCurrent();
    const bool whole =
        theirsKept
            ? !status.MayHold(kNoEntry) ||
                  std::find(status.ids_.begin(), status.ids_.end(), kNoEntry) == status.ids_.end()
            : std::find(status.list.begin(), status.list.end(), nullptr) == status.list.end();
    if (whole) {
        AppendWhole(status.list);
        if (!kept) return;
        if (theirsKept) {
            ids_.insert(ids_.end(), status.ids_.begin(), status.ids_.end());
            NoteIdBits(status, old == 0);
        } else {
            for (const DataPtr& d : status.list) {
                PushId(d->ID);
                NoteKind(*d);
            }
        }
        NoteIds();
        return;
    }
    for (const DataPtr& d : status.list) {
        if (!d) continue;
        list.push_back(d);
        if (kept) {
            PushId(d->ID);
            NoteKind(*d);
        }
    }
    if (kept) NoteIds();
}

DataPtr Status::At(size_t index) const {
    Fresh();
    if (index >= list.size()) {
        engine::Log::WarningOf([&] {
            return "Status::At index " + std::to_string(index) + " of " +
                   std::to_string(list.size()) + " entries";
        });
        return nullptr;
    }
    return list[index];
}

void Status::RemoveAt(size_t index) {
    Fresh();
    if (index >= list.size()) {
        engine::Log::WarningOf([&] {
            return "Status::RemoveAt index " + std::to_string(index) + " of " +
                   std::to_string(list.size()) + " entries";
        });
        return;
    }
    DataPtr d = list[index];
    const bool kept = IdsCurrent();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (kept) {
        ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(index));
        NoteIds();
    }
    if (d && IsAttribute(*d)) Forget(d->ID);
}

void Status::Remove(const DataPtr& data) {
    Fresh();
    auto it = std::find(list.begin(), list.end(), data);
    if (it == list.end()) return;
    const bool kept = IdsCurrent();
    const auto at = it - list.begin();
    list.erase(it);
    if (kept) {
        ids_.erase(ids_.begin() + at);
        NoteIds();
    }
    if (data && IsAttribute(*data)) Forget(data->ID);
}

TOVRAN_UNROLLED_LOOPS void Status::Clear() {
    Fresh();
    // The entries this status alone holds are the settings at the end of its
    // list; the ones before them are shared with the statuses they came
    // from. So spares are taken from the back, up to the first shared entry,
    // and the shared ones are read once, as they are let go.
    size_t room = kMaxSpare - std::min(kMaxSpare, spare_.size());
    for (size_t i = list.size(); i-- > 0 && room != 0;) {
        DataPtr& d = list[i];
        if (!d) continue;
        if (d.use_count() != 1) break;
        spare_.push_back(std::move(d));
        --room;
    }
    list.clear();
    ids_.clear();
    ForgetIdBits();
    NoteIds();
    tempValue.clear();
}

std::vector<DataPtr> Status::GetDataByType(DataType dataType) const {
    Fresh();
    auto matches = [dataType](const DataPtr& d) { return d && d->dataType == dataType; };
    std::vector<DataPtr> out;
    // Counted first, so that the answer is allocated once at its size.
    const auto count = std::count_if(list.begin(), list.end(), matches);
    if (count == 0) return out;
    out.reserve(static_cast<size_t>(count));
    for (const auto& d : list)
        if (matches(d)) out.push_back(d);
    return out;
}

bool Status::ContainsData(DataType dataType, int ID) const {
    Fresh();
    // The number is tested first: most entries are of one kind, few of the
    // number asked for.
    for (const auto& d : list)
        if (d && d->ID == ID && d->dataType == dataType) return true;
    return false;
}

size_t Status::NextEntryOf(AttributeType attributeType, size_t from) const {
    const int id = static_cast<int>(attributeType);
    const size_t n = list.size();
    if (from >= n) return n;
    if (IdsCurrent()) return MayHold(id) ? FindId(ids_.data(), from, n, id) : n;
    for (size_t i = from; i < n; ++i)
        if (list[i] && list[i]->ID == id) return i;
    return n;
}

int Status::GetItemID() const {
    Fresh();
    for (const auto& d : list)
        if (d && d->dataType == DataType::Item) return d->ID;
    engine::Log::Warning("Status::GetItemID: the status holds no card entry");
    return -1;
}

float Status::CombineAndNote(AttributeType attributeType, bool computeSpecial) {
    // Called when the memo had no value or the status was stale: only a
    // rebuild can have put the value in the memo since.
    if (stale_) {
        Refresh();
        if (const float* memo = tempValue.Find(attributeType)) return *memo;
    }
    // An attribute with no entry combines to 0, told by the column's bits
    // before the full combination is entered.
    float r = IdsCurrent() && !MayHold(static_cast<int>(attributeType))
                  ? 0.0f
                  : Combine(attributeType, computeSpecial);
    tempValue.Set(attributeType, r);
    return r;
}

inline float Status::Combine(AttributeType attributeType, bool computeSpecial) {
    const int id = static_cast<int>(attributeType);
    if (!IdsCurrent()) SyncIds();
    if (!MayHold(id)) return 0;  // no entry: every sum below is 0
    const int* ids = ids_.data();
    const size_t n = ids_.size();
    const size_t first = FindId(ids, 0, n, id);
    if (first == n) return 0;
    const size_t second = MayHoldTwice(id) ? FindId(ids, first + 1, n, id) : n;
    // Most attributes have one entry, a plain amount: it is summed as the
    // passes below sum it, with the same operations in the same order, and
    // the positions are not gathered.
    if (second == n) {
        const Data* d = list[first].get();
        if (d && IsAttribute(*d) && d->valueType != ValueType::ValueFixed &&
            d->valueType != ValueType::SpecialValueFixed &&
            d->valueType != ValueType::SpecialValue) {
            PlainSums plain;
            plain.Add(*d);
            const float T = 0;
            const float S = computeSpecial ? T * (plain.M2 + plain.Q2) : 0.0f;
            return RoundCombined((S + plain.P) * (plain.M + plain.Q));
        }
    }
    return CombineEntries(attributeType, computeSpecial, first, second);
}

float Status::CombineEntries(AttributeType attributeType, bool computeSpecial, size_t first,
                             size_t second) {
    const int id = static_cast<int>(attributeType);
    const int* ids = ids_.data();
    const size_t n = ids_.size();
    // The positions of the attribute's entries, in list order, found once.
    // Reading a referenced value changes only the memo, never the list.
    size_t local[16];
    std::vector<size_t> spill;
    size_t found = 0;
    for (size_t p = first; p < n; p = p == first ? second : FindId(ids, p + 1, n, id)) {
        if (found < std::size(local)) {
            local[found] = p;
        } else {
            if (spill.empty()) spill.assign(local, local + found);
            spill.push_back(p);
        }
        ++found;
    }
    const size_t* at = spill.empty() ? local : spill.data();
    auto each = [this, at, found, id](auto&& f) {
        for (size_t k = 0; k < found; ++k) {
            const size_t p = at[k];
            if (p >= ids_.size() || p >= list.size() || ids_[p] != id) continue;
            const Data* d = list[p].get();
            if (d && IsAttribute(*d)) f(*d);
        }
    };
    // One pass notes which kinds of entries there are and sums the plain
    // amounts, each in list order; the referenced values, if any are read,
    // take a pass of their own.
    bool haveFixed = false, haveSpecialFixed = false, haveSpecial = false;
    float fixed = 0;
    PlainSums plain;
    each([&](const Data& d) {
        if (d.valueType == ValueType::ValueFixed) {
            haveFixed = true;
            fixed = d.value;
        } else if (d.valueType == ValueType::SpecialValueFixed) {
            haveSpecialFixed = true;
        } else if (d.valueType == ValueType::SpecialValue) {
            haveSpecial = true;
        } else {
            plain.Add(d);
        }
    });

    // The attribute is noted as under way only while it reads other values;
    // most combine plain amounts and read none.
    const bool reads = !haveFixed && (haveSpecialFixed || (computeSpecial && haveSpecial));
    if (reads) computing_.emplace_back(attributeType, computeSpecial);
    float v = 0;
    if (haveFixed) {
        v = fixed;
    } else if (haveSpecialFixed) {
        each([&](const Data& d) {
            if (d.valueType == ValueType::SpecialValueFixed) v += d.multiple * ReferencedValue(d);
        });
    } else {
        float T = 0;
        if (computeSpecial && haveSpecial) {
            // Reading a referenced value may reach other code, so the
            // amounts are summed again in the same pass as the references,
            // from the entries as they are then.
            plain = PlainSums{};
            each([&](const Data& d) {
                if (d.valueType == ValueType::SpecialValue)
                    T += d.multiple * ReferencedValue(d);
                else
                    plain.Add(d);
            });
        }
        float S = computeSpecial ? T * (plain.M2 + plain.Q2) : 0.0f;
        v = (S + plain.P) * (plain.M + plain.Q);
    }
    if (reads) computing_.pop_back();
    return RoundCombined(v);
}

float Status::ReferencedValue(const Data& entry) {
    const int ref = static_cast<int>(entry.value);
    if (ref == static_cast<int>(AttributeType::SkillTargetCount))
        return static_cast<float>(RecordServices::SkillTargetCount(entry.skillID, unit.lock()));
    const auto refType = static_cast<AttributeType>(ref);
    auto inProgress = [this, refType](bool special) {
        return std::find(computing_.begin(), computing_.end(), std::pair{refType, special}) !=
               computing_.end();
    };
    // An attribute may refer to its own plain value.
    bool special = entry.ID != ref;
    // A chain of references that comes back to an attribute still being combined
    // would never end: it reads that attribute's plain value instead, and when
    // even the plain value is under way (fixed special values), 0.
    if (special && inProgress(true)) {
        engine::Log::WarningOf([&] {
            return "Status: special value of attribute " + std::to_string(entry.ID) +
                   " leads back to attribute " + std::to_string(ref) + "; its plain value is used";
        });
        special = false;
    }
    if (!special && inProgress(false)) {
        engine::Log::WarningOf([&] {
            return "Status: special value of attribute " + std::to_string(entry.ID) +
                   " refers to itself endlessly; it reads 0";
        });
        return 0;
    }
    return GetAttribute(refType, special);
}

void Status::SetAttribute(AttributeType attributeType, float value) {
    Fresh();
    const int id = static_cast<int>(attributeType);
    if (!IdsCurrent()) SyncIds();
    const size_t n = ids_.size();
    const bool twice = MayHoldTwice(id);
    const size_t at = !MayHold(id) ? n
                      : twice      ? FindId(ids_.data(), 0, n, id)
                                   : FindLastId(ids_.data(), n, id);
    // No entry of the number: the new one is appended, nothing leaves.
    if (at == n) {
        list.push_back(NewEntry(DataType::Attribute, id, Floor(value)));
        PushId(id);
        NoteIds();
        tempValue.Set(attributeType, value);
        return;
    }
    if (!twice || FindId(ids_.data(), at + 1, n, id) == n) {
        // The one entry of the number leaves and a new one goes last: the
        // entries after it move up one place, which is where the removal
        // and the append would leave everything, with no growth of the
        // list. Held by no one else, the entry itself becomes the new one;
        // shared with another status, it takes the last place itself when
        // it already is what the setting makes (every write into an entry
        // first asks whether another status holds it), else it leaves this
        // list only and an entry of this status's own takes the last place.
        // Moved rather than rotated: a rotation swaps each entry, twice the
        // stores of a move.
        std::copy(ids_.begin() + static_cast<std::ptrdiff_t>(at) + 1, ids_.end(),
                  ids_.begin() + static_cast<std::ptrdiff_t>(at));
        ids_.back() = id;
        // The entry is held as its bytes while the others move up over its
        // slot, and goes back into the last one the same way: no count
        // changes and nothing can fail on the way.
        DataPtr* slots = list.data();
        alignas(DataPtr) unsigned char held[sizeof(DataPtr)];
        std::memcpy(held, static_cast<const void*>(slots + at), sizeof(DataPtr));
        Relocate(slots + at, slots + at + 1, n - at - 1);
        DataPtr& last = slots[n - 1];
        std::memcpy(static_cast<void*>(&last), held, sizeof(DataPtr));
        const float v = Floor(value);
        if (last.use_count() == 1)
            last->Reset(DataType::Attribute, id, v);
        else if (!IsPlainSetting(last.get(), id, v))
            last = NewEntry(DataType::Attribute, id, v);
        // The column changed in place.
        ++columnEdits_;
        tempValue.Set(attributeType, value);
        return;
    }
    const std::pair<AttributeType, float> set{attributeType, value};
    SetAttributes(&set, 1);
}

void Status::ResetSettingAt(size_t index, float value) {
    Fresh();
    DataPtr& entry = list[index];
    const int id = entry->ID;
    const float v = Floor(value);
    if (entry.use_count() == 1)
        entry->Reset(DataType::Attribute, id, v);
    else if (!IsPlainSetting(entry.get(), id, v))
        entry = NewEntry(DataType::Attribute, id, v);
    tempValue.Set(static_cast<AttributeType>(id), value);
}

namespace {

// The numbers being set by one SetAttributes call, for the attribute numbers
// (small and dense): the index of the number's last setting, or -1. Kept per
// thread and put back to -1 after each call, so a call pays only for its own
// numbers. Numbers outside the range go through a filter and a search of the
// settings.
class SetMarks {
public:
    static constexpr int kRange = 16384;
    SetMarks() { std::fill(std::begin(last_), std::end(last_), -1); }
    static bool InRange(int id) { return id >= 0 && id < kRange; }
    int& operator[](int id) { return last_[id]; }

private:
    int last_[kRange];
};

SetMarks& Marks() {
    thread_local SetMarks marks;
    return marks;
}

// Whether any bit of `bits` is also in `of`.
template <size_t N>
bool AnyBitIn(const uint64_t (&bits)[N], const uint64_t (&of)[N]) {
    uint64_t any = 0;
    for (size_t i = 0; i < N; ++i) any |= bits[i] & of[i];
    return any != 0;
}

}  // namespace

// Entries of the numbers set leave; empty slots stay, as SetAttribute keeps
// them. The column alone is read up to the first entry that leaves (most
// batches find none), and only from there are entries moved.
template <class IsSet>
size_t Status::DropSetEntries(const IsSet& isSet) {
    const size_t n = ids_.size();
    const int* ids = ids_.data();
    size_t w = 0;
    while (w < n && !isSet(ids[w])) ++w;
    if (w == n) return n;
    // Room for every spare this can make first, so that nothing below can
    // fail while stale copies are about.
    const size_t most = std::min(kMaxSpare, spare_.size() + (n - w));
    if (spare_.capacity() < most)
        spare_.reserve(std::min(kMaxSpare, std::max(most, 2 * spare_.capacity())));
    DataPtr* slots = list.data();
    int* column = ids_.data();
    const size_t from = w;
    for (size_t i = from; i < n; ++i) {
        if (isSet(column[i])) {
            Spare(std::move(slots[i]));
            slots[i].reset();
            continue;
        }
        Relocate(slots + w, slots + i, 1);
        column[w] = column[i];
        ++w;
    }
    for (size_t i = w; i < n; ++i) EmptyStale(slots + i);
    list.resize(w);
    ids_.resize(w);
    return w;
}

void Status::MakeRoomForSettings(size_t kept, size_t count, const uint64_t (&filter)[kIdWords]) {
    // Grown by half again rather than to the exact size, so that the
    // entries added after these do not move the list once more.
    if (list.capacity() < kept + count) list.reserve(std::max(kept + count, kept + kept / 2));
    if (ids_.capacity() < kept + count) ids_.reserve(list.capacity());
    // The filter holds the numbers set, which all get an entry.
    NoteIdBits(filter);
}

// As DropSetEntries, the entries between those that leave moving up in one
// piece each: the numbers of a plan are mostly found side by side, as the
// same batch or a basic status's settings left them.
size_t Status::DropPlanEntries(const SettingPlan& plan, size_t first) {
    const size_t n = ids_.size();
    int* column = ids_.data();
    size_t i = first;
    if (i == n) return n;
    // Room for every spare this can make first, so that nothing below can
    // fail while stale copies are about.
    const size_t most = std::min(kMaxSpare, spare_.size() + (n - i));
    if (spare_.capacity() < most)
        spare_.reserve(std::min(kMaxSpare, std::max(most, 2 * spare_.capacity())));
    DataPtr* slots = list.data();
    size_t w = i;
    // With none of the plan's numbers noted twice, and each having a bit of
    // the column's to itself, the status holds no more of the plan's entries
    // than the column has of the plan's bits: once that many are taken out,
    // the rest of the column is not searched. Mostly the first run holds them
    // all. The bits are counted only before a long rest, once: a short one
    // costs less to search.
    constexpr size_t kUnknown = ~size_t{0};
    constexpr size_t kLeastCounted = 20;
    size_t atMost = kUnknown;
    while (i < n) {
        do {
            // The slot is written over below, by the entries after it or as
            // an empty one: an entry that is not kept is only let go.
            DataPtr& d = slots[i];
            if (d.use_count() == 1 && spare_.size() < kMaxSpare)
                spare_.push_back(std::move(d));
            else
                std::destroy_at(&d);
            ++i;
        } while (i < n && plan.Holds(column[i]));
        size_t next = n;
        if (i < n && n - i < kLeastCounted) {
            next = plan.Next(column, i, n);
        } else if (i < n) {
            if (atMost == kUnknown) atMost = PlanEntriesAtMost(plan, n);
            // Each entry taken out is one of the plan's numbers, none twice.
            if (i - w < atMost) next = plan.Next(column, i, n);
        }
        Relocate(slots + w, slots + i, next - i);
        std::memmove(column + w, column + i, (next - i) * sizeof(int));
        w += next - i;
        i = next;
    }
    return w;
}

// The battle-wide values are mostly the same for every status built between
// two changes of the battle, so a sharing plan's entries are kept per thread,
// one for each memo slot, and every status takes the one that holds its
// value: the same few entries stay in the cache instead of a new one being
// made, written and let go for every number of every status. An entry is
// never written while another handle holds it, so a kept entry holds the
// value it was made with as long as any status holds it; it is written in
// place only when no status does. Its unrounded value is noted beside it, so
// that a value seen last time is known without rounding it again.
void Status::ShareSettings(const SettingPlan& plan, const float* values, DataPtr* slots,
                           int* column, bool filled) {
    // The unrounded value is noted wider than a value's bits: a slot with no
    // entry yet holds a number that no value's bits can be, so that the test
    // of the value alone tells that the kept entry is there and holds it.
    struct Kept {
        DataPtr entry;
        uint64_t unrounded = ~uint64_t{0};
    };
    // Never destroyed, as the block lists the entries come from are not.
    thread_local Kept* kept = new Kept[Memo::kSlots]();
    const size_t count = plan.size();
    const uint16_t* memoSlots = plan.slots_.data();
    const AttributeType* numbers = plan.numbers_.data();
    auto take = [&](size_t k) -> const DataPtr& {
        Kept& c = kept[memoSlots[k]];
        // Read as the bits they are compared by, with no float load.
        uint32_t valueBits;
        std::memcpy(&valueBits, values + k, sizeof(valueBits));
        const uint64_t unrounded = valueBits;
        if (c.unrounded == unrounded) [[likely]]
            return c.entry;
        const float v = Floor(values[k]);
        c.unrounded = unrounded;
        if (c.entry && SameBits(c.entry->value, v)) return c.entry;
        if (c.entry.use_count() == 1)
            c.entry->value = v;
        else
            c.entry = MakeData(DataType::Attribute, static_cast<int>(numbers[k]), v);
        return c.entry;
    };
    // Every number of a sharing plan has a memo slot.
    tempValue.MakeOwn();
    if (filled) {
        // The slots hold the plan's entries: each that is not the kept one
        // goes to the spares if this status alone held it.
        for (size_t k = 0; k < count; ++k) {
            const DataPtr& c = take(k);
            if (slots[k] == c) continue;
            Spare(std::move(slots[k]));
            slots[k] = c;
        }
        tempValue.SetSlots(memoSlots, values, count);
        return;
    }
    // Each value goes into the memo as its entry is taken, its slot read
    // once for both. The memo's stamp is a byte, whose store could be taken
    // to change anything: it is written last, after the loads of each number.
    uint8_t* const stamps = tempValue.Stamps();
    float* const memoValues = tempValue.Values();
    const uint8_t stamp = tempValue.Stamp();
    for (size_t k = 0; k < count; ++k) {
        const size_t slot = memoSlots[k];
        // The kept entry taken is never none: the slot takes it with no test.
        DataPtr::ShareInto(slots + k, &take(k), 1);
        memoValues[slot] = values[k];
        stamps[slot] = stamp;
    }
    // The numbers in a pass of their own, which is copied a few at a time.
    for (size_t k = 0; k < count; ++k) column[k] = static_cast<int>(numbers[k]);
}

// A status given the same batch again (a working copy's second firing, a
// basic status's counts gathered anew) mostly ends with the plan's entries
// in the plan's order, with none of its numbers before them: the batch then
// leaves the list as it stands.
bool Status::PlanTailStands(const SettingPlan& plan) const {
    const size_t count = plan.size();
    const size_t n = ids_.size();
    if (count > n) return false;
    const size_t tail = n - count;
    const int* column = ids_.data() + tail;
    for (size_t k = 0; k < count; ++k)
        if (column[k] != static_cast<int>(plan.numbers_[k])) return false;
    // Numbers never noted twice have no entry before these.
    return AloneFrom(tail) || !AnyBitIn(twiceBits_, plan.filter_) ||
           plan.Next(ids_.data(), 0, tail) == tail;
}

// Or the plan's entries stand together in its order with others after
// them (the settings came first, entries were added since): the batch then
// leaves those entries last, in the same order, which they are moved to in
// one piece.
bool Status::MovePlanRunLast(const SettingPlan& plan, size_t first) {
    const size_t count = plan.size();
    const size_t n = ids_.size();
    if (count > kMostMovedRun || first >= n || n - first < count) return false;
    int* column = ids_.data();
    // The numbers are compared as their bytes, in one go: the callers have
    // found the first where it stands, and mostly the rest follow.
    static_assert(sizeof(AttributeType) == sizeof(int));
    const AttributeType* numbers = plan.numbers_.data();
    if (std::memcmp(column + first, numbers, count * sizeof(int)) != 0) return false;
    const size_t after = first + count;
    if (AnyBitIn(twiceBits_, plan.filter_) && plan.Next(column, after, n) != n) return false;
    // Moved as they lie in memory: no entry changes hands, so nothing here
    // can fail half way.
    DataPtr* slots = list.data();
    alignas(DataPtr) unsigned char run[kMostMovedRun * sizeof(DataPtr)];
    std::memcpy(static_cast<void*>(run), static_cast<const void*>(slots + first),
                count * sizeof(DataPtr));
    Relocate(slots + first, slots + after, n - after);
    std::memcpy(static_cast<void*>(slots + (n - count)), static_cast<const void*>(run),
                count * sizeof(DataPtr));
    // The column's numbers after the run move up the same way, and the
    // run's, which are the plan's, go after them.
    std::memmove(column + first, column + after, (n - after) * sizeof(int));
    std::memcpy(column + (n - count), numbers, count * sizeof(int));
    return true;
}

// The values of the plan written into its entries at the end of the list.
// An entry shared with another status is replaced by one of this status's
// own, unless it already is what the setting makes: a basic status's counts
// shared into a status that takes the same counts mostly have not changed.
void Status::WritePlanTail(const SettingPlan& plan, const float* values) {
    const size_t count = plan.size();
    const size_t tail = ids_.size() - count;
    const int* column = ids_.data() + tail;
    DataPtr* slots = list.data() + tail;
    if (plan.shares_) {
        ShareSettings(plan, values, slots, ids_.data() + tail, true);
    } else {
        for (size_t k = 0; k < count; ++k) {
            const float v = Floor(values[k]);
            if (slots[k].use_count() == 1)
                slots[k]->Reset(DataType::Attribute, column[k], v);
            else if (!IsPlainSetting(slots[k].get(), column[k], v))
                slots[k] = NewEntry(DataType::Attribute, column[k], v);
        }
    }
    if (plan.shares_) {
        // The memo took the values with the entries.
    } else if (plan.named_) {
        tempValue.MakeOwn();
        tempValue.SetSlots(plan.slots_.data(), values, count);
    } else {
        for (size_t k = 0; k < count; ++k) tempValue.Set(plan.numbers_[k], values[k]);
    }
    NoteIdBits(plan.filter_);
    NoteIds();
    NoteAloneFrom(tail);
}

void Status::SetAttributes(const SettingPlan& plan, const float* values) {
    const size_t count = plan.size();
    if (!plan.plain_) {
        std::vector<std::pair<AttributeType, float>> sets(count);
        for (size_t k = 0; k < count; ++k) sets[k] = {plan.numbers_[k], values[k]};
        SetAttributes(sets.data(), count);
        return;
    }
    Fresh();
    if (count == 0) return;
    if (!IdsCurrent()) SyncIds();
    const size_t n = list.size();
    // Either shortcut needs the plan's first number where its entries would
    // start, which is tested here before either is called: most batches
    // take entries out instead.
    const int lead = static_cast<int>(plan.numbers_[0]);
    bool last = count <= n && ids_[n - count] == lead && PlanTailStands(plan);
    // Most often one entry was set or added last since the batch stood at
    // the end. None of the plan's numbers having been noted twice, each has
    // one entry at most, and when all of them stand there in order there are
    // none before them: the column is not searched.
    last = last || (count < n && ids_[n - count - 1] == lead &&
                    !AnyBitIn(twiceBits_, plan.filter_) && MovePlanRunLast(plan, n - count - 1));
    const size_t first = last ? n : plan.Next(ids_.data(), 0, n);
    last = last || (first < n && ids_[first] == lead && MovePlanRunLast(plan, first));
    // The entries stand last in the plan's order: the values are written
    // there, by the one call of the writing, which is inlined here.
    if (last) {
        WritePlanTail(plan, values);
        return;
    }
    const size_t kept = DropPlanEntries(plan, first);
    // The slots after the kept entries hold nothing of the status's own:
    // emptied first, so that the list can be sized once, in the room made for
    // the batch, to the kept entries and the new ones, which are filled below.
    for (size_t j = kept; j < n; ++j) EmptyStale(list.data() + j);
    MakeRoomForSettings(kept, count, plan.filter_);
    list.resize(kept + count);
    ids_.resize(kept + count);
    // Each number once: its entry goes in the order of the plan. The spares
    // are taken from the back, as NewEntry takes them; one that is not this
    // status's alone any more is let go. The numbers are read through a
    // pointer of their own: a store into an entry could otherwise be taken to
    // change the plan's list, whose storage would be read again for each.
    DataPtr* slots = list.data() + kept;
    int* column = ids_.data() + kept;
    const AttributeType* numbers = plan.numbers_.data();
    DataPtr* spares = spare_.data();
    size_t left = spare_.size();
    size_t k = 0;
    // A sharing plan takes no spare: its entries are the kept ones.
    if (plan.shares_) {
        ShareSettings(plan, values, slots, column, false);
        k = count;
    }
    while (k < count && left > 0) {
        DataPtr& d = spares[--left];
        if (d.use_count() != 1) {
            d.reset();
            continue;
        }
        const int id = static_cast<int>(numbers[k]);
        d->Reset(DataType::Attribute, id, Floor(values[k]));
        // The slot is empty: the spare goes over as its bytes, and its own
        // slot is emptied for the resize below.
        Relocate(slots + k, &d, 1);
        EmptyStale(&d);
        column[k++] = id;
    }
    spare_.resize(left);
    for (; k < count; ++k) {
        const int id = static_cast<int>(numbers[k]);
        // Made straight into the empty slot.
        ::new (static_cast<void*>(slots + k))
            DataPtr(MakeEntry(DataType::Attribute, id, Floor(values[k])));
        column[k] = id;
    }
    if (plan.shares_) {
        // The memo took the values with the entries.
    } else if (plan.named_) {
        tempValue.MakeOwn();
        tempValue.SetSlots(plan.slots_.data(), values, count);
    } else {
        for (size_t k = 0; k < count; ++k) tempValue.Set(plan.numbers_[k], values[k]);
    }
    NoteIds();
    // Each number of a plain plan once, all others of them taken out.
    NoteAloneFrom(kept);
}

void Status::SetAttributes(const std::pair<AttributeType, float>* sets, size_t count) {
    Fresh();
    if (count == 0) return;
    if (!IdsCurrent()) SyncIds();
    // Each number set in range marks the index of its last setting, so that
    // an entry is tested with one look-up and each number gets one new entry.
    SetMarks& marks = Marks();
    uint64_t filter[kIdWords] = {};
    bool outside = false;
    auto bit = [](int id) { return IdBit(id); };
    // Every number set also goes into a small filter, read first: it stays
    // in the nearest cache, where the marks are spread over 64 KiB, and it
    // turns away most entries of a long list.
    for (size_t k = 0; k < count; ++k) {
        const int id = static_cast<int>(sets[k].first);
        const uint32_t b = bit(id);
        filter[b >> 6] |= uint64_t{1} << (b & 63);
        if (SetMarks::InRange(id))
            marks[id] = static_cast<int>(k);
        else
            outside = true;
    }
    // Whether the entry numbered `id` leaves; an empty slot never does, and
    // is told apart only when it passes the filter.
    auto isSet = [&](int id) {
        const uint32_t b = bit(id);
        if (!(filter[b >> 6] & (uint64_t{1} << (b & 63)))) return false;
        if (SetMarks::InRange(id)) return marks[id] >= 0;
        if (!outside || id == kNoEntry) return false;
        for (size_t k = 0; k < count; ++k)
            if (static_cast<int>(sets[k].first) == id) return true;
        return false;
    };
    const size_t kept = DropSetEntries(isSet);
    MakeRoomForSettings(kept, count, filter);
    // Each number set once (an empty slot's number aside) ends alone at the
    // end, after the entries that stayed.
    bool once = true;
    // One new entry per number, where its last setting put it. A number's
    // mark is read by its earlier settings only, so it is put back at its
    // last one.
    for (size_t k = 0; k < count; ++k) {
        const int id = static_cast<int>(sets[k].first);
        bool later = false;
        if (SetMarks::InRange(id)) {
            later = marks[id] != static_cast<int>(k);
            if (!later) marks[id] = -1;
        } else {
            for (size_t j = k + 1; j < count && !later; ++j)
                later = static_cast<int>(sets[j].first) == id;
        }
        if (!later) {
            list.push_back(NewEntry(DataType::Attribute, id, Floor(sets[k].second)));
            ids_.push_back(id);
            // The empty slots stay beside an entry of their number: noted
            // again, its bit (set by the filter) counts as noted twice.
            if (id == kNoEntry) NoteId(id);
        }
        once = once && !later && id != kNoEntry;
        tempValue.Set(sets[k].first, sets[k].second);
    }
    NoteIds();
    if (once) NoteAloneFrom(kept);
}

void Status::SetAttributesUnlessSame(const std::pair<AttributeType, float>* sets, size_t count) {
    Fresh();
    if (count == 0) return;
    if (!IdsCurrent()) SyncIds();
    const size_t n = ids_.size();
    bool same = count <= n;
    const size_t tail = same ? n - count : 0;
    // Numbers at the end known to be alone in the column are neither found
    // earlier nor twice among the settings, with no search for either.
    const bool alone = same && AloneFrom(tail);
    for (size_t k = 0; same && k < count; ++k) {
        const int id = static_cast<int>(sets[k].first);
        if (!alone)
            for (size_t j = 0; same && j < k; ++j) same = sets[j].first != sets[k].first;
        same = same && ids_[tail + k] == id &&
               IsPlainSetting(list[tail + k].get(), id, Floor(sets[k].second)) &&
               (alone || !MayHold(id) || FindId(ids_.data(), 0, tail, id) == tail);
    }
    if (!same) {
        SetAttributes(sets, count);
        return;
    }
    if (!alone) NoteAloneFrom(tail);
    for (size_t k = 0; k < count; ++k) tempValue.Set(sets[k].first, sets[k].second);
}

void Status::AddAttribute(AttributeType attributeType, float value) {
    Fresh();
    const int id = static_cast<int>(attributeType);
    const bool kept = IdsCurrent();
    list.push_back(NewEntry(DataType::Attribute, id, Floor(value)));
    if (kept) {
        PushId(id);
        NoteIds();
    }
    Forget(id);
}

}  // namespace tovran
